/*
 * Plays the farewell as a blocking animation. The window is painted empty but for the pen, then
 * the text label is uncovered by widening it step by step from zero while the pen moves along.
 * Each step changes the geometry, paints at once and then waits, so the order inside the loop
 * decides what is seen during the wait. The window is a local object and goes when ShowFarewell
 * returns.
 */
#include "app/forms/Ending.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/FarewellSteps.h"
#include "app/forms/FormFonts.h"
#include "app/forms/PaintNow.h"
#include "app/forms/Pictures.h"

namespace rxm {
namespace {

constexpr std::size_t kMaxTextBytes = 255;

// text cut to at most kMaxTextBytes without splitting a UTF-8 sequence.
std::string_view Limited(std::string_view text) {
  if (text.size() <= kMaxTextBytes) return text;
  // text[n] is the first byte left out, and n steps back while that byte continues a character.
  // One ASCII byte followed by three-byte characters puts a character at 253 to 255, so n falls
  // from 255 to 253 and the whole character is dropped.
  std::size_t n = kMaxTextBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

}  // namespace

TEndingDLG::TEndingDLG()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("TEndingDLG"));
  setWindowTitle(QStringLiteral("RXM"));
  setFixedSize(392, 97);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  endingLbl_ = new QLabel(this);
  endingLbl_->setObjectName(QStringLiteral("EndingLbl"));
  endingLbl_->setFont(FormFont(kMincho, 32, true));
  QPalette lp = endingLbl_->palette();
  lp.setColor(QPalette::WindowText, Qt::black);
  endingLbl_->setPalette(lp);
  endingLbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  endingLbl_->move(32, 32);
  endingLbl_->hide();

  movePenImg_ = new QLabel(this);
  movePenImg_->setObjectName(QStringLiteral("MovePenImg"));
  movePenImg_->setPixmap(PenPicture());
  movePenImg_->setGeometry(180, 32, 32, 32);

  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void TEndingDLG::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter p(this);
  const int w = width(), h = height();
  p.setPen(Qt::black);
  // The last pixel column is w - 1, here 391. The red outlines are inset by 1 and 2 pixels and so
  // touch, reading as one line two pixels thick.
  p.drawPolyline(QPolygon({QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(0, 0)}));
  p.setPen(Qt::red);
  p.drawPolyline(QPolygon({QPoint(1, 1), QPoint(w - 2, 1), QPoint(w - 2, h - 2), QPoint(1, h - 2), QPoint(1, 1)}));
  p.drawPolyline(QPolygon({QPoint(2, 2), QPoint(w - 3, 2), QPoint(w - 3, h - 3), QPoint(2, h - 3), QPoint(2, 2)}));
}

void ShowFarewell(Editor& ed, std::string_view text) {
  TEndingDLG farewell;
  ShowAndPaintNow(farewell);
  QLabel* label = farewell.EndingLbl();
  const std::string_view t = Limited(text);
  label->setText(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
  label->adjustSize();  // the label takes the width of its text
  PaintNow(farewell);
  WaitWithWindow(ed.system(), kFarewellFirstWait);

  // The full width must be read before the label is shrunk to zero, since the steps are worked out
  // from it.
  const int full = label->width();
  const int left = label->x();
  const int height = label->height();
  label->resize(0, height);
  label->show();
  for (const FarewellStep& step : FarewellSteps(left, full)) {
    label->resize(step.labelWidth, height);
    farewell.MovePenImg()->move(step.penLeft, farewell.MovePenImg()->y());
    PaintNow(farewell);
    WaitWithWindow(ed.system(), kFarewellStepWait);
  }
  WaitWithWindow(ed.system(), kFarewellLastWait);
}

}  // namespace rxm
