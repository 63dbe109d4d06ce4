/*
 * Shows a tiny modal strip that accepts itself about a millisecond after it appears, or earlier on
 * a key press. The timer starts in showEvent, not in the constructor, so it cannot run out before
 * the dialog is visible.
 */
#include "settings/forms/Opt_ok.h"

#include <QLineEdit>
#include <QScreen>
#include <QTimer>

namespace rxm {

TOptionSetOkDLG::TOptionSetOkDLG(const QColor& colour, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      setOkEdit_(new QLineEdit(this)),
      optionOkTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("OptionSetOkDLG"));
  setFixedSize(120, 5);
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  setAutoFillBackground(true);
  // Width 0: it only takes the focus, so that no key reaches the main window meanwhile.
  setOkEdit_->setObjectName(QStringLiteral("SetOkEdit"));
  setOkEdit_->setReadOnly(true);
  setOkEdit_->setGeometry(0, 0, 0, 5);
  QPalette red = setOkEdit_->palette();
  red.setColor(QPalette::Text, Qt::red);
  setOkEdit_->setPalette(red);
  optionOkTimer_->setObjectName(QStringLiteral("OptionOkTimer"));
  optionOkTimer_->setInterval(1);
  optionOkTimer_->setSingleShot(true);
  connect(optionOkTimer_, &QTimer::timeout, this, &QDialog::accept);
}

void TOptionSetOkDLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres by midpoints: on a 1920 by 1080 screen at the origin, (959, 539) minus (59, 2) puts
  // the corner at (900, 537).
  if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
  setOkEdit_->setFocus();
  setOkEdit_->setCursorPosition(0);
  optionOkTimer_->start();
}

void TOptionSetOkDLG::keyPressEvent(QKeyEvent*) { accept(); }

void ShowOptionSetOkNotice(QWidget& main, const QColor& colour) {
  // Lives on the stack, so it is destroyed before its parent could delete it.
  TOptionSetOkDLG notice(colour, &main);
  notice.exec();
}

}  // namespace rxm
