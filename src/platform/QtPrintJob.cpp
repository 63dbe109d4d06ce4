#include "platform/QtPrintJob.h"

#include <QFile>
#include <QPageLayout>
#include <QPrintEngine>

#include "platform/CupsJobs.h"

#include "platform/Fonts.h"

namespace rxm {
namespace {

// The CUPS print engine's own options (name, value, ...), which it reads as it submits the job.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

}  // namespace

QtPrintJob::QtPrintJob(QPrinter& printer, bool upright) : printer_(printer), upright_(upright) {}

QtPrintJob::~QtPrintJob() {
  if (painter_) Abandon();
}

PrinterPage QtPrintJob::PageMetrics(bool landscape) {
  if (upright_) {
    // The sheet lies; the canvas drawn on it stands, and all of it is printable.
    printer_.setFullPage(true);
    printer_.setPageOrientation(QPageLayout::Landscape);
    const QRect full = printer_.pageLayout().fullRectPixels(printer_.resolution());
    canvasHeight_ = full.width();
    return {full.height(), full.width(), 0, 0, full.height(), full.width()};
  }
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  const int dpi = printer_.resolution();
  const QPageLayout layout = printer_.pageLayout();
  const QRect full = layout.fullRectPixels(dpi);
  const QRect paint = layout.paintRectPixels(dpi);
  return {full.width(), full.height(), paint.left(), paint.top(), paint.width(), paint.height()};
}

bool QtPrintJob::Begin(const PrintJobSetup& setup) {
  completed_ = false;
  printer_.setDocName(QString::fromStdString(setup.title));
  // The loops make the copies; the printer's own count would multiply them.
  printer_.setCopyCount(1);
  printer_.setPrintRange(QPrinter::AllPages);
  FontSpec face = setup.face;
  QFont vertical = BodyQFont(face);
  vertical.setPixelSize(std::max(1, setup.fontHeight));
  FontSpec horizontal = setup.horizontalFace;
  horizontal_ = BodyQFont(horizontal);
  horizontal_.setPixelSize(std::max(1, setup.fontHeight));
  vertical_ = std::make_unique<VerticalFont>(vertical);
  if (!vertical_->IsValid()) return false;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    return false;
  }
  painter_->setRenderHint(QPainter::TextAntialiasing);
  surface_ = std::make_unique<PaperSurface>(*painter_, *vertical_, horizontal_, setup.fontHeight);
  SetCanvas();
  return true;
}

void QtPrintJob::SetCanvas() {
  // Canvas (x, y) lands at (H - y, x) on the lying sheet: turned a quarter turn clockwise.
  if (upright_) painter_->setTransform(QTransform(0, 1, -1, 0, canvasHeight_, 0));
}

void QtPrintJob::NewPage() {
  if (surface_) surface_->Flush();
  printer_.newPage();
  SetCanvas();
}

void QtPrintJob::End() {
  if (surface_) surface_->Flush();
  surface_.reset();
  completed_ = painter_ && painter_->end();
  painter_.reset();
}

void QtPrintJob::Abandon() {
  completed_ = false;
  surface_.reset();
  const bool toFile = !printer_.outputFileName().isEmpty();
  if (!printer_.abort() && painter_ && painter_->isActive()) {
    if (toFile) {
      painter_->end();
      QFile::remove(printer_.outputFileName());  // a file being written cannot be abandoned: it goes
    } else {
      // Qt hands the job to CUPS as it ends: it arrives held, and is cancelled there.
      QPrintEngine* engine = printer_.printEngine();
      const QVariant options = engine->property(kCupsOptions);
      engine->setProperty(kCupsOptions, HeldJobOptions(options.toStringList()));
      painter_->end();
      CancelHeldJob(printer_.printerName(), printer_.docName());
      engine->setProperty(kCupsOptions, options);
    }
  }
  painter_.reset();
}

}  // namespace rxm
