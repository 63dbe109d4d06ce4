/*
 * Builds the main window around one page widget and carries it from the first paint to the end of
 * the program. The first paint starts a zero timer whose signal runs the start-up tasks. Repaint
 * requests go to the page widget alone, and its fixed size in turn decides the window's. Closing
 * the window asks QueryEnd, as does a session end that allows interaction; an open message box
 * refuses both, and ForceEnd skips the question.
 */
#include "app/Mainunit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

#include "app/Lifecycle.h"
#include "render/Palette.h"

namespace rxm {
namespace {

QColor ToQColor(std::uint32_t value) {
  const Rgb c = ResolveColor(value);
  return QColor(c.r, c.g, c.b);
}

}  // namespace

PageWidget::PageWidget(Editor& ed, QWidget* parent) : QWidget(parent), ed_(ed) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void PageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), ToQColor(ed_.settings.windowColor));
  if (ed_.app.firstPaintPending) {
    // Cleared before the timer is set, so a later paint cannot queue the tasks a second time.
    ed_.app.firstPaintPending = false;
    // The first-paint tasks open windows and boxes; they run as soon as this paint has finished.
    QTimer::singleShot(0, this, &PageWidget::firstPainted);
  }
}

TMain::TMain(Editor& ed, std::optional<std::string> commandLinePath)
    : ed_(ed), page_(new PageWidget(ed, this)), commandLinePath_(std::move(commandLinePath)) {
  setCentralWidget(page_);
  PrepareMainWindow(ed_);
  ApplyGeometry();
  connect(page_, &PageWidget::firstPainted, this, &TMain::RunFirstPaintTasks);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TMain::CommitData);
  setWindowTitle(QString::fromStdString(ed_.app.documentName));
}

void TMain::RunFirstPaintTasks() {
  const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  RunFirstPaint(ed_, shift, commandLinePath_);
}

void TMain::InvalidatePage(const PixelRect& r, bool) {
  // A QRect made from two points includes both corners, while PixelRect excludes right and bottom:
  // left 10 and right 20 give columns 10 to 19.
  page_->update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

void TMain::InvalidateWholePage(bool) { page_->update(); }

void TMain::FitToPage() {
  const PageGeometry& g = ed_.geometry;
  const Settings& s = ed_.settings;
  const int clientW = g.pageWidth;
  const int clientH = g.cellHeight + g.cellHeight + (g.rowPitch * s.ketaSuu + s.vSpace) + kScrollBarHeight;
  page_->setFixedSize(clientW, clientH);
  adjustSize();
  setMaximumSize(size());
}

void TMain::ApplyGeometry() { FitToPage(); }

void TMain::FocusPage() {
  activateWindow();
  page_->setFocus();
}

void TMain::ForceEnd() {
  forcedEnd_ = true;
  QApplication::exit(0);
}

void TMain::closeEvent(QCloseEvent* event) {
  if (forcedEnd_) {
    event->accept();
    QApplication::quit();
    return;
  }
  if (ed_.app.messageBoxOpen || !QueryEnd(ed_)) {
    event->ignore();
    return;
  }
  event->accept();
  QApplication::quit();
}

void TMain::CommitData(QSessionManager& manager) {
  if (!manager.allowsInteraction()) return;
  // An open box refuses without reaching QueryEnd, so no second question appears over the first.
  const bool mayEnd = !ed_.app.messageBoxOpen && QueryEnd(ed_);
  manager.release();
  if (!mayEnd) manager.cancel();
}

}  // namespace rxm
