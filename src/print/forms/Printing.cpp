/*
 * Shows a small fixed-size window with the page being printed, a swinging pen and an abort button.
 * ShowPrinting resets it before a run; the print loop then calls SetPage for each page and MovePen
 * for each copy. The button sets flags in the shared Editor, which the loop reads once the copy in
 * hand is drawn.
 */
#include "print/forms/Printing.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <cstdio>

#include "platform/EventPump.h"
#include "print/PrintDocument.h"

namespace rxm {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 110;

// A pen, drawn slanting down to the left as if writing.
QPixmap PenPicture() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(16, 16);
  // Qt turns clockwise with y downwards, so the nib's tip at (0, 14) lands near (6, 26) in the
  // pixmap, at the lower left.
  p.rotate(45);
  p.setPen(Qt::black);
  p.setBrush(QColor(0, 0, 128));
  p.drawRect(-3, -14, 6, 22);
  p.setBrush(QColor(192, 192, 192));
  const QPointF nib[] = {{-3, 8}, {3, 8}, {0, 14}};
  p.drawPolygon(nib, 3);
  return pixmap;
}

}  // namespace

TPrintingDLG::TPrintingDLG(Editor& ed, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      ed_(ed),
      penImg_(new QLabel(this)),
      printPageLbl_(new QLabel(QStringLiteral("0000"), this)),
      printAbortBtn_(new QPushButton(QStringLiteral("印刷中断"), this)) {
  setObjectName(QStringLiteral("PrintingDLG"));
  setProperty(kPrintPumpPassProperty, true);
  setFixedSize(kWidth, kHeight);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  penImg_->setObjectName(QStringLiteral("PenImg"));
  penImg_->setPixmap(PenPicture());
  penImg_->setGeometry(kPenShownLeft, 8, 32, 32);
  printPageLbl_->setObjectName(QStringLiteral("PrintPageLbl"));
  printPageLbl_->setGeometry(24, 44, 60, 20);
  auto* printingLbl = new QLabel(QStringLiteral("ページ印刷中"), this);
  printingLbl->setObjectName(QStringLiteral("PrintingLbl"));
  printingLbl->setGeometry(88, 44, 130, 20);
  printAbortBtn_->setObjectName(QStringLiteral("PrintAbortBtn"));
  printAbortBtn_->setGeometry(70, 74, 100, 28);
  printAbortBtn_->setDefault(true);
  connect(printAbortBtn_, &QPushButton::clicked, this, &TPrintingDLG::PrintAbortBtnClick);
}

void TPrintingDLG::ShowPrinting(std::string_view caption) {
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  printPageLbl_->setText(QStringLiteral("0000"));
  penImg_->move(kPenShownLeft, penImg_->y());
  // Both centres are relative to their own rectangles: a 1920 by 1080 area at the origin gives
  // (959, 539) less (119, 54), so the window goes to (840, 485).
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  show();
  // The event pump lets the abort button through by this mark on the window too.
  if (QWindow* w = windowHandle()) w->setProperty(kPrintPumpPassProperty, true);
  repaint();
}

void TPrintingDLG::SetPage(std::int32_t page) {
  char text[16];
  // Pads to at least four digits: 7 shows as 0007, while 12345 keeps all five.
  std::snprintf(text, sizeof text, "%.4d", static_cast<int>(page));
  printPageLbl_->setText(QString::fromLatin1(text));
  repaint();
}

void TPrintingDLG::MovePen(int left) {
  penImg_->move(left, penImg_->y());
  // Paints at once; a queued update would have to wait for events while the loop is busy printing.
  repaint();
}

// The qualifier is needed: the member of the same name hides the free function that takes the
// editor.
void TPrintingDLG::PrintAbortBtnClick() { rxm::PrintAbortBtnClick(ed_); }

}  // namespace rxm
