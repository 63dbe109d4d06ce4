// The print-job port on a QPrinter's settings: each job is drawn by the program's own PDF writer and either
// handed to the chosen CUPS queue or written to the chosen PDF file, every failure seen.
#pragma once

#include <QFont>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

#include <memory>

#include "core/PrintJob.h"
#include "platform/AtomicFileDevice.h"
#include "print/PrinterPaper.h"
#include "platform/PaperSurface.h"
#include "platform/PdfPages.h"
#include "platform/VerticalFont.h"

namespace rxm {

class QtPrintJob : public PrintJob {
 public:
  // Prints on printer, which must outlive the job. With upright, each page is the canvas turned a quarter
  // turn clockwise onto a landscape sheet (a PDF to read on screen); the metrics are then the portrait
  // sheet's, the whole sheet printable.
  // With qtWriter, a PDF file is drawn by Qt's PDF engine too (the text then neither in order nor mapped
  // back to its characters).
  explicit QtPrintJob(QPrinter& printer, bool upright = false, bool qtWriter = false);
  ~QtPrintJob() override;

  PrinterPage PageMetrics(bool landscape) override;
  bool Begin(const PrintJobSetup& setup) override;
  void NewPage() override;
  Surface& PageSurface() override { return pages_ ? pages_->PageSurface() : *surface_; }
  bool End() override;
  void Abandon() override;
  void AddBookmark(const std::string& title) override;
  JobFailure Failure() const override { return failure_; }
  bool OneFile() const override { return ToFile(); }
  // The last job was ended and handed over whole.
  bool Completed() const { return completed_; }

 private:
  bool ToFile() const {
    return printer_.outputFormat() == QPrinter::PdfFormat || !printer_.outputFileName().isEmpty();
  }
  // A job to a PDF file whose faces the program's own writer can embed: it writes the file, so that its text
  // reads in order and maps back to the characters. The queue takes Qt's PDF.
  bool OwnWriter() const;
  // Opens the job's output: the file's temporary, or the queue's spool file; false with failure_ set.
  bool OpenOutput();
  // Ends the painter; true when every page went out.
  bool EndPainter();
  // The CUPS options Qt would give the job: paper, sides, orientation and the print dialog's own.
  QList<QPair<QByteArray, QByteArray>> QueueOptions() const;
  // The canvas's pixels to the sheet's.
  QTransform CanvasTransform() const;
  // The painter's transform for a new page.
  void SetCanvas();
  bool Fail(JobFailure failure);

  QPrinter& printer_;
  bool upright_;
  bool qtWriter_;
  bool completed_ = false;
  JobFailure failure_ = JobFailure::None;
  PrinterPage page_;  // the page as PageMetrics answered it
  AtomicFileDevice file_;                  // the PDF file's temporary
  std::unique_ptr<QTemporaryFile> spool_;  // what goes to the queue
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<VerticalFont> vertical_;
  QFont horizontal_;
  std::unique_ptr<PaperSurface> surface_;
  std::unique_ptr<PdfPages> pages_;  // the program's own writer, in place of writer_ and painter_
};

// The unprintable margins of paper as the sheet stands or lies, in points.
QMarginsF QueueMargins(const PaperPoints& paper, bool landscape);

// Gives printer, when it prints on a CUPS queue whose paper it does not know, the queue's default sheet,
// and the sheet's unprintable margins as the queue's printer description gives them.
void UseQueuePaper(QPrinter& printer);

}  // namespace rxm
