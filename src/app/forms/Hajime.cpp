/*
 * Shows the first-start greeting as a frameless window that takes no focus, with one label for
 * each character. ShowGreeting paints it before waiting and blocks for the whole wait; the window
 * is a local object, so it goes on return.
 */
#include "app/forms/Hajime.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include "app/Greeting.h"
#include "app/TickWait.h"
#include "app/forms/FormFonts.h"
#include "app/forms/PaintNow.h"

namespace rxm {

THajimemasiteDLG::THajimemasiteDLG(bool lowColorDisplay)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("THajimemasiteDLG"));
  setWindowTitle(QStringLiteral("RXM"));
  setFixedSize(120, 333);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, PaletteColor(GreetingColorIndex(lowColorDisplay)));
  setPalette(pal);
  static const char* const kChars[] = {"は", "じ", "め", "ま", "し", "て"};
  const QFont font = FormFont(kMincho, 48, true);
  for (int i = 0; i < 6; ++i) {
    auto* l = new QLabel(QString::fromUtf8(kChars[i]), this);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    QPalette lp = l->palette();
    lp.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(lp);
    // Each cell is 48 pixels high, equal to the font size, so the characters stack without gaps:
    // the first starts at 17 and the sixth at 257, ending at 305 of 333. The side margins are 35
    // each, which centres the 50-pixel column in 120.
    l->setGeometry(35, 17 + 48 * i, 50, 48);
  }
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    // Centred, then up by one caption as the window becomes active.
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    move(s->geometry().center() - rect().center() - QPoint(0, caption));
  }
}

void ShowGreeting(Editor& ed) {
  THajimemasiteDLG greeting(ed.env.lowColorDisplay);
  ShowAndPaintNow(greeting);
  WaitWithWindow(ed.system(), kGreetingWait);
}

}  // namespace rxm
