/*
 * Paints four pictures with QPainter rather than loading image files. Each function fills a pixmap
 * through Blank, paints from back to front, as later shapes cover earlier ones, and returns it.
 * The icon and the splash share RuleCells for their ruling; the splash then wipes parts of it with
 * paper colour to make room for lettering and the bird. As they make pixmaps, they need the
 * application object to exist.
 */
#include "app/forms/Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "app/forms/FormFonts.h"

namespace rxm {
namespace {

const QColor kPaper(255, 251, 240);
const QColor kRule(200, 64, 48);
const QColor kInk(24, 24, 64);

QPixmap Blank(int w, int h, const QColor& fill) {
  QPixmap p(w, h);
  p.fill(fill);
  return p;
}

// Columns of square cells from the right, as manuscript paper is ruled.
void RuleCells(QPainter& p, const QRect& area, int cell, int gap) {
  p.setPen(QPen(kRule, 1));
  // A column or cell that would cross the edge is left out, not clipped. The icon's area runs from
  // x 6 to 25 and y 4 to 27: cells of 6 with a gap of 1 give columns at x 19 and 12, as 5 is
  // outside, each with cells at y 4, 10 and 16.
  for (int x = area.right() - cell; x >= area.left(); x -= cell + gap) {
    for (int y = area.top(); y + cell <= area.bottom(); y += cell) p.drawRect(x, y, cell, cell);
  }
}

// A swallow in flight, nose at (x, y), span s.
void DrawSwallow(QPainter& p, qreal x, qreal y, qreal s) {
  // Points are fractions of the span measured from the nose, with y growing downwards. The
  // splash's nose (260, 130) and span 170 put the upper wing's tip at (166.5, 53.5) and the upper
  // tail tip at (90, 109.6).
  QPainterPath bird;
  bird.moveTo(x, y);
  bird.quadTo(x - 0.35 * s, y - 0.05 * s, x - 0.55 * s, y - 0.45 * s);  // upper wing
  bird.quadTo(x - 0.45 * s, y - 0.05 * s, x - 0.6 * s, y + 0.02 * s);
  bird.lineTo(x - 1.0 * s, y - 0.12 * s);  // forked tail
  bird.lineTo(x - 0.72 * s, y + 0.08 * s);
  bird.lineTo(x - 0.98 * s, y + 0.22 * s);
  bird.quadTo(x - 0.5 * s, y + 0.12 * s, x - 0.35 * s, y + 0.35 * s);  // lower wing
  bird.quadTo(x - 0.25 * s, y + 0.08 * s, x, y);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPath(bird);
}

}  // namespace

QPixmap ProgramIconPicture() {
  QPixmap pic = Blank(32, 32, Qt::transparent);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(96, 96, 96), 1));
  p.setBrush(kPaper);
  // With antialiasing on, half-pixel coordinates keep the one-pixel outline on whole pixels. The
  // ruling and strokes below use whole coordinates, so it is switched off for them.
  p.drawRect(QRectF(3.5, 1.5, 25, 29));
  p.setRenderHint(QPainter::Antialiasing, false);
  RuleCells(p, QRect(6, 4, 20, 24), 6, 1);
  p.setPen(QPen(kInk, 2));
  p.drawLine(22, 6, 22, 14);
  p.drawLine(15, 6, 15, 24);
  return pic;
}

QPixmap SplashPicture() {
  QPixmap pic = Blank(540, 400, kPaper);
  QPainter p(&pic);
  RuleCells(p, QRect(24, 24, 492, 352), 22, 6);
  p.setPen(QPen(kRule, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(12, 12, 516, 376));
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // The name down the paper, one character to a large cell.
  const QRect nameColumn(330, 40, 96, 220);
  // Wipes the ruling behind the name; the height of 220 holds two boxes of 110, at y 40 and 150.
  p.fillRect(nameColumn, kPaper);
  p.setPen(kInk);
  p.setFont(FormFont(kMincho, 88, true));
  p.drawText(QRect(nameColumn.left(), 40, 96, 110), Qt::AlignCenter, QString::fromUtf8("紙"));
  p.drawText(QRect(nameColumn.left(), 150, 96, 110), Qt::AlignCenter, QString::fromUtf8("燕"));

  const QRect caption(60, 290, 420, 80);
  p.fillRect(caption, kPaper);
  p.setFont(FormFont(kTimes, 28, true, true));
  p.drawText(QRect(caption.left(), caption.top(), caption.width(), 40), Qt::AlignCenter, QStringLiteral("for Windows"));
  p.setFont(FormFont(kTimes, 18, true));
  p.drawText(QRect(caption.left(), caption.top() + 42, caption.width(), 30), Qt::AlignCenter,
             QStringLiteral("Version 8.01c"));

  p.fillRect(QRect(70, 90, 200, 120), kPaper);
  DrawSwallow(p, 260, 130, 170);
  return pic;
}

QPixmap PenPicture() {
  QPixmap pic = Blank(32, 32, Qt::transparent);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  // Moving the origin to the centre before turning makes the pen rotate about the middle of the
  // picture. It is drawn upright: the nib's tip at (0, 15) lands near (5.4, 26.6).
  p.translate(16, 16);
  p.rotate(45);  // the nib points down to the left
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(32, 32, 96));
  p.drawRoundedRect(QRectF(-3.5, -15, 7, 20), 2, 2);  // barrel
  p.setBrush(QColor(200, 170, 60));
  p.drawRect(QRectF(-3.5, 2, 7, 3));  // ring
  QPainterPath nib;
  nib.moveTo(-3.5, 5);
  nib.lineTo(3.5, 5);
  nib.lineTo(0, 15);
  nib.closeSubpath();
  p.setBrush(QColor(220, 200, 120));
  p.drawPath(nib);
  p.drawLine(QPointF(0, 8), QPointF(0, 14));
  return pic;
}

QPixmap DefaultPlaceGlyph() {
  QPixmap pic = Blank(16, 16, Qt::transparent);
  QPainter p(&pic);
  // A window with its caption, and an arrow bringing it back to the corner.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(1, 1, 9, 8);
  // The outline covers x 1 to 10, so eight pixels from x 2 fill just the inside of the frame.
  p.fillRect(2, 2, 8, 2, QColor(0, 0, 128));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 128, 0), 1.6));
  // The shaft ends inside the head, whose tip is at (7, 7), so that no gap shows between them.
  p.drawLine(QPointF(14.5, 14.5), QPointF(8.5, 8.5));
  QPainterPath head;
  head.moveTo(7, 7);
  head.lineTo(12, 8);
  head.lineTo(8, 12);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 128, 0));
  p.drawPath(head);
  return pic;
}

}  // namespace rxm
