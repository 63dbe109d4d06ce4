/*
 * Carries a print job from page measurements to a finished PDF, which is then either committed as
 * a file or submitted to a print queue. PageMetrics comes first: it sets the printer's orientation
 * and paper and stores page_, which Begin and the canvas transform read. Begin prepares the fonts,
 * opens the output and chooses one of two drawing paths: pages_ alone, or writer_, painter_ and
 * surface_ together. NewPage, EndPainter and Abandon each branch on pages_, so at most one path is
 * live at a time. End closes the drawing before it delivers the output, while Abandon closes it
 * and drops the output.
 */
#include "platform/QtPrintJob.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinterInfo>

#include <optional>

#include "platform/CupsQueue.h"
#include "platform/Fonts.h"
#include "platform/FontSubset.h"

namespace rxm {
namespace {

// The CUPS print engine's own options (name, value, ...), which the print dialog's properties fill in.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The queue's sheet under printer's paper, when its printer description knows that size.
std::optional<QueueSheet> PrinterSheet(const QPrinter& printer) {
  // Output in PDF format has no queue to ask, so PageMetrics then measures the printer's own
  // layout.
  if (printer.outputFormat() != QPrinter::NativeFormat) return std::nullopt;
  return QueueSheetOf(printer.printerName(), printer.pageLayout().pageSize().key());
}

}  // namespace

// PaperPoints gives edges measured from the sheet's lower left corner, so top and right are
// subtracted from the size. A 595 by 842 sheet with left 10, right 583, top 828 and bottom 18 has
// margins left 10, top 14, right 12, bottom 18; lying, they become left 18, top 10, right 14,
// bottom 12.
QMarginsF QueueMargins(const PaperPoints& p, bool landscape) {
  const QMarginsF portrait(p.left, p.length - p.top, p.width - p.right, p.bottom);
  // Lying, the portrait bottom is the left and the portrait left the top.
  if (!landscape) return portrait;
  return {portrait.bottom(), portrait.left(), portrait.top(), portrait.right()};
}

void UseQueuePaper(QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat) return;
  std::optional<QueueSheet> sheet = PrinterSheet(printer);
  if (!sheet) {
    sheet = QueueSheetOf(printer.printerName(), QString());
    if (!sheet) return;
    const QPrinterInfo info(printer);
    for (const QPageSize& size : info.supportedPageSizes()) {
      if (size.key() == sheet->key) printer.setPageSize(size);
    }
  }
  // When no supported size carried the queue's key, the printer keeps its paper, and margins of a
  // different sheet must not be put on it.
  if (printer.pageLayout().pageSize().key() != sheet->key) return;
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Point);
  // The old minimum goes first, since margins below it would not be taken as given.
  layout.setMinimumMargins(QMarginsF());
  layout.setMargins(QueueMargins(sheet->paper, layout.orientation() == QPageLayout::Landscape));
  printer.setPageLayout(layout);
}

QtPrintJob::QtPrintJob(QPrinter& printer, bool upright, bool qtWriter)
    : printer_(printer), upright_(upright), qtWriter_(qtWriter) {}

QtPrintJob::~QtPrintJob() {
  if (painter_ || pages_) Abandon();
}

PrinterPage QtPrintJob::PageMetrics(bool landscape) {
  const int dpi = printer_.resolution();
  if (upright_) {
    // The sheet lies; the canvas drawn on it stands, and all of it is printable.
    printer_.setFullPage(true);
    printer_.setPageOrientation(QPageLayout::Landscape);
    const QRect full = printer_.pageLayout().fullRectPixels(dpi);
    // Width and height change places: a lying sheet of 7016 by 4961 pixels is reported as 4961
    // wide and 7016 high.
    page_ = {full.height(), full.width(), 0, 0, full.height(), full.width()};
    return page_;
  }
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Needs the orientation set just before, and may change the page size, so the sheet is looked up
  // only afterwards.
  UseQueuePaper(printer_);
  if (const std::optional<QueueSheet> sheet = PrinterSheet(printer_)) {
    // Qt rounds the queue's margins to whole points: the printer description has them exactly.
    page_ = PrinterPageOf(sheet->paper, dpi, landscape);
  } else {
    const QPageLayout layout = printer_.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    page_ = {full.width(), full.height(), paint.left(), paint.top(), paint.width(), paint.height()};
  }
  return page_;
}

bool QtPrintJob::Fail(JobFailure failure) {
  failure_ = failure;
  return false;
}

// Reads both faces, so Begin must have set vertical_ and horizontal_ before it opens the output.
bool QtPrintJob::OwnWriter() const {
  return ToFile() && !qtWriter_ && PdfEmbeds(vertical_->Face()) && PdfEmbeds(QRawFont::fromFont(horizontal_));
}

bool QtPrintJob::OpenOutput() {
  if (ToFile()) {
    if (printer_.outputFileName().isEmpty() || !file_.Create(printer_.outputFileName())) {
      return Fail(JobFailure::CreateFile);
    }
    // A null writer_ is how Begin learns that PdfPages is to write the file.
    if (!OwnWriter()) writer_ = std::make_unique<QPdfWriter>(&file_);
    return true;
  }
  spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/rxmwin-print-XXXXXX.pdf"));
  if (!spool_->open()) return Fail(JobFailure::HandOver);
  writer_ = std::make_unique<QPdfWriter>(spool_.get());
  return true;
}

bool QtPrintJob::Begin(const PrintJobSetup& setup) {
  completed_ = false;
  failure_ = JobFailure::None;
  printer_.setDocName(QString::fromStdString(setup.title));
  FontSpec face = setup.face;
  QFont vertical = BodyQFont(face);
  // Qt refuses a pixel size of zero or less, hence the floor of 1.
  vertical.setPixelSize(std::max(1, setup.fontHeight));
  FontSpec horizontal = setup.horizontalFace;
  horizontal_ = BodyQFont(horizontal);
  horizontal_.setPixelSize(std::max(1, setup.fontHeight));
  vertical_ = std::make_unique<VerticalFont>(vertical);
  if (!vertical_->IsValid()) return Fail(JobFailure::HandOver);
  if (!OpenOutput()) return false;
  if (!writer_) {
    const QPageLayout layout = printer_.pageLayout();
    const QRectF sheet = QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF()).fullRectPoints();
    pages_ = std::make_unique<PdfPages>(file_, *vertical_, horizontal_, setup.fontHeight, sheet.size(),
                                        printer_.resolution(), CanvasTransform());
    return true;
  }
  // The whole sheet is the writer's page: the printable area's place on it is the page's own offset, in
  // pixels, not Qt's margins.
  const QPageLayout layout = printer_.pageLayout();
  writer_->setResolution(printer_.resolution());
  writer_->setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Point));
  writer_->setTitle(printer_.docName());
  writer_->setCreator(QStringLiteral("rxmwin"));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) {
    // The painter never became active, so it is dropped before Abandon would try to end it.
    painter_.reset();
    Abandon();
    return Fail(ToFile() ? JobFailure::CreateFile : JobFailure::HandOver);
  }
  painter_->setRenderHint(QPainter::TextAntialiasing);
  surface_ = std::make_unique<PaperSurface>(*painter_, *vertical_, horizontal_, setup.fontHeight);
  SetCanvas();
  return true;
}

QTransform QtPrintJob::CanvasTransform() const {
  // Upright, canvas (x, y) lands at (H - y, x) on the lying sheet: turned a quarter turn clockwise.
  if (upright_) return QTransform(0, 1, -1, 0, page_.height, 0);
  return QTransform::fromTranslate(page_.offsetX, page_.offsetY);
}

void QtPrintJob::SetCanvas() { painter_->setTransform(CanvasTransform()); }

void QtPrintJob::AddBookmark(const std::string& title) {
  // Only the pages_ path keeps bookmarks; on the painter path the title is dropped.
  if (pages_) pages_->AddBookmark(title);
}

void QtPrintJob::NewPage() {
  if (pages_) {
    pages_->NewPage();
    return;
  }
  // Text still held by the surface belongs to the page being left, so it is flushed before the
  // writer moves on.
  if (surface_) surface_->Flush();
  writer_->newPage();
  SetCanvas();
}

bool QtPrintJob::EndPainter() {
  if (pages_) {
    const bool written = pages_->Finish(printer_.docName().toStdString());
    pages_.reset();
    return written;
  }
  // Teardown runs from user to used: the surface draws through the painter, and the painter on the
  // writer. With no painter the result is false, so Abandon may call this at any stage.
  if (surface_) surface_->Flush();
  surface_.reset();
  const bool ended = painter_ && painter_->end();
  painter_.reset();
  writer_.reset();
  return ended;
}

QList<QPair<QByteArray, QByteArray>> QtPrintJob::QueueOptions() const {
  const QPageLayout layout = printer_.pageLayout();
  const bool landscape = layout.orientation() == QPageLayout::Landscape;
  QList<QPair<QByteArray, QByteArray>> options;
  const auto add = [&options](const QByteArray& name, const QByteArray& value) { options.append({name, value}); };
  add("media", layout.pageSize().key().toLocal8Bit());
  switch (printer_.duplex()) {
    case QPrinter::DuplexNone: add("sides", "one-sided"); break;
    case QPrinter::DuplexAuto: add("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge"); break;
    case QPrinter::DuplexLongSide: add("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: add("sides", "two-sided-short-edge"); break;
  }
  if (landscape) add("landscape", "");
  const QStringList own = printer_.printEngine()->property(kCupsOptions).toStringList();
  // The list alternates names and values; a last name without a value is skipped, so five entries
  // give two options.
  for (qsizetype i = 0; i + 1 < own.size(); i += 2) add(own[i].toLocal8Bit(), own[i + 1].toLocal8Bit());
  return options;
}

bool QtPrintJob::End() {
  const bool ended = EndPainter();
  if (ToFile()) {
    if (!ended) {
      file_.Discard();
      return Fail(JobFailure::WriteFile);
    }
    if (!file_.Commit()) return Fail(JobFailure::WriteFile);
  } else {
    // The queue is given the file by name, so buffered bytes must be written out before it is
    // submitted.
    const bool written = ended && spool_ && spool_->flush() && spool_->error() == QFileDevice::NoError;
    const bool handed = written && SubmitJob(printer_.printerName(), spool_->fileName(), printer_.docName(),
                                             QueueOptions());
    // Destroying the temporary file also deletes it, whether or not the queue took the job.
    spool_.reset();
    if (!handed) return Fail(JobFailure::HandOver);
  }
  completed_ = true;
  return true;
}

void QtPrintJob::Abandon() {
  // Nothing has reached the queue or the file yet: the output is only dropped.
  completed_ = false;
  // Dropped first, or EndPainter would finish the document instead of throwing it away.
  pages_.reset();
  EndPainter();
  file_.Discard();
  spool_.reset();
}

}  // namespace rxm
