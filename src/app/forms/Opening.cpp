/*
 * Builds a frameless window around one picture and shows it while the program waits: ShowSplash
 * constructs it, has it painted without the message loop, holds it for the tick wait and only then
 * queues its deletion.
 */
#include "app/forms/Opening.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/TickWait.h"
#include "app/forms/PaintNow.h"
#include "app/forms/Pictures.h"

namespace rxm {

TOpeningDLG::TOpeningDLG()
    : QWidget(nullptr,
              Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("TOpeningDLG"));
  setWindowTitle(QStringLiteral("RXM"));
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("OpeningIMG"));
  const QPixmap picture = SplashPicture();
  image->setPixmap(picture);
  image->setAlignment(Qt::AlignCenter);
  // The window takes the picture's size.
  setFixedSize(picture.size());
  // rect() here and in the centring below already has the picture's size, which is why
  // setFixedSize comes first.
  image->setGeometry(rect());
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

QPointer<QWidget> ShowSplash(System& system) {
  auto* splash = new TOpeningDLG;
  ShowAndPaintNow(*splash);
  WaitWithWindow(system, kSplashWait);
  splash->deleteLater();
  return splash;
}

}  // namespace rxm
