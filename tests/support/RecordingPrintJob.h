// A print job for tests: a printer of a chosen page size that records its jobs and draws pages on recording surfaces.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "RecordingSurface.h"
#include "core/Editor.h"
#include "core/PrintJob.h"

namespace rxm::test {

struct RecordedJob {
  PrintJobSetup setup;                 // what it began with
  std::vector<std::int32_t> pages;     // CurrentPage as each page was drawn on
  std::deque<RecordingSurface> drawn;  // what each page holds, in order
  bool ended = false;                  // finished and handed to the printer
  bool abandoned = false;              // given up
};

class RecordingPrintJob : public PrintJob {
 public:
  // CurrentPage is read from ed whenever a page is drawn on.
  explicit RecordingPrintJob(const Editor& ed) : ed_(ed) {}

  PrinterPage page{2400, 3300, 50, 50, 2280, 3180};  // what PageMetrics answers, in either orientation
  std::vector<bool> orientationsAsked;               // PageMetrics' landscape argument, each time
  bool refuseBegin = false;                          // Begin fails
  bool refuseEnd = false;                            // End fails: the job is not handed over
  bool toFile = false;                               // OneFile's answer
  JobFailure failure = JobFailure::HandOver;         // Failure's answer once Begin or End failed
  std::vector<RecordedJob> jobs;

  PrinterPage PageMetrics(bool landscape) override {
    orientationsAsked.push_back(landscape);
    return page;
  }
  bool Begin(const PrintJobSetup& setup) override;
  void NewPage() override { pageReady_ = false; }
  Surface& PageSurface() override;
  bool End() override;
  void Abandon() override { jobs.back().abandoned = true; }
  JobFailure Failure() const override { return failed_ ? failure : JobFailure::None; }
  bool OneFile() const override { return toFile; }

  // Every page of every job, in order.
  std::vector<std::int32_t> AllPages() const;

 private:
  const Editor& ed_;
  bool pageReady_ = false;  // the current page has been recorded
  bool failed_ = false;     // the last Begin or End failed
};

}  // namespace rxm::test
