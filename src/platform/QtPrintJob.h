// The print-job port on a QPrinter: a CUPS queue, or Qt's own PDF output.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <memory>
#include <optional>

#include "core/PrintJob.h"
#include "platform/PaperSurface.h"
#include "platform/VerticalFont.h"

namespace rxm {

class QtPrintJob : public PrintJob {
 public:
  // Prints on printer, which must outlive the job. With upright, each page is the canvas turned a quarter
  // turn clockwise onto a landscape sheet (a PDF to read on screen); the metrics are then the portrait
  // sheet's, the whole sheet printable.
  explicit QtPrintJob(QPrinter& printer, bool upright = false);
  ~QtPrintJob() override;

  PrinterPage PageMetrics(bool landscape) override;
  bool Begin(const PrintJobSetup& setup) override;
  void NewPage() override;
  Surface& PageSurface() override { return *surface_; }
  void End() override;
  void Abandon() override;
  // The last job was ended and its painter finished writing it.
  bool Completed() const { return completed_; }

 private:
  // The painter's transform for a new page.
  void SetCanvas();

  QPrinter& printer_;
  bool upright_;
  bool completed_ = false;
  int canvasHeight_ = 0;  // H of the portrait canvas, for turning it onto the sheet
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<VerticalFont> vertical_;
  QFont horizontal_;
  std::unique_ptr<PaperSurface> surface_;
};

}  // namespace rxm
