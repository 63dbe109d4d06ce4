/*
 * Records print jobs page by page: a Begin that is not refused opens a record, and PageSurface
 * adds a page on its first call after Begin or NewPage, so a page never drawn on leaves no entry.
 */
#include "RecordingPrintJob.h"

namespace rxm::test {

bool RecordingPrintJob::Begin(const PrintJobSetup& setup) {
  failed_ = refuseBegin;
  if (refuseBegin) return false;
  jobs.push_back(RecordedJob{setup, {}, {}, false, false});
  pageReady_ = false;
  return true;
}

bool RecordingPrintJob::End() {
  failed_ = refuseEnd;
  jobs.back().ended = !refuseEnd;
  return !refuseEnd;
}

Surface& RecordingPrintJob::PageSurface() {
  RecordedJob& job = jobs.back();
  if (!pageReady_) {
    job.pages.push_back(ed_.page.currentPage);
    job.drawn.emplace_back();
    pageReady_ = true;
  }
  // A deque keeps references to its elements valid when it grows at the end, so surfaces handed
  // out for earlier pages still hold.
  return job.drawn.back();
}

std::vector<std::int32_t> RecordingPrintJob::AllPages() const {
  std::vector<std::int32_t> out;
  for (const RecordedJob& job : jobs) out.insert(out.end(), job.pages.begin(), job.pages.end());
  return out;
}

}  // namespace rxm::test
