/*
 * Runs a frameless one-line input window over the page and hands what is typed to the editor as
 * CP932. Showing it calls SpotInputOpened and places the edit below the caret; each Enter passes
 * the text on, then empties and places the edit again, so the window stays open for more. Escape
 * goes through reject to done, which calls SpotInputClosed before the dialog ends.
 */
#include "editor/forms/Yokospot.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include "core/Cp932.h"
#include "editor/Input.h"
#include "platform/DialogOf.h"

namespace rxm {

TYokoSpotInputDLG::TYokoSpotInputDLG(Editor& ed, QWidget& main, PageAccess& page)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint), ed_(ed), page_(page), edit_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("YokoSpotInputDLG"));
  edit_->setObjectName(QStringLiteral("YokoSpotInputEdt"));
  edit_->setFrame(false);
  QFont font(QStringLiteral("System"));
  font.setPixelSize(13);
  edit_->setFont(font);
  edit_->setGeometry(0, 0, 312, 26);
  resize(311, 26);
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  edit_->installEventFilter(this);
}

void TYokoSpotInputDLG::Run(Editor& ed, QWidget& main, PageAccess& page) {
  DialogOf<TYokoSpotInputDLG>(main, ed, main, page).exec();
}

void TYokoSpotInputDLG::PlaceSpotInput() {
  const QWidget& page = page_.Widget();
  const int width = page.width();
  edit_->setFont(page_.BodyFont());
  edit_->clear();
  edit_->setCursorPosition(0);
  edit_->setGeometry(0, 0, width, edit_->sizeHint().height());
  resize(width, edit_->height());
  // Directly below the caret's cell: the caret's top plus its height (one body-font cell).
  const PageGeometry& g = ed_.geometry;
  const std::size_t cell = static_cast<std::size_t>(ed_.state.caretCell);
  // A caretCell outside charY, including a negative one that the cast makes huge, counts as the
  // top of the page. Otherwise, with the page at screen y 100, the cell at 48 and a cell height of
  // 24, the window goes to y 172.
  const int caretY = cell < g.charY.size() ? g.charY[cell] : 0;
  const QPoint origin = page.mapToGlobal(QPoint(0, 0));
  move(origin.x(), origin.y() + caretY + g.cellHeight);
}

bool TYokoSpotInputDLG::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: EnterPressed(); return true;
    case Qt::Key_Escape: reject(); return true;
    // Other keys go on to the edit.
    default: return false;
  }
}

void TYokoSpotInputDLG::EnterPressed() {
  const QString text = edit_->text();
  SpotInputEnter(ed_, text.isEmpty() ? Cp932Result{} : Utf8ToCp932(text.toStdString()));
  // Placed anew because the caret may have moved with the input.
  PlaceSpotInput();
}

void TYokoSpotInputDLG::showEvent(QShowEvent* event) {
  // The editor is told of the opening before the window is placed from the caret's position.
  QDialog::showEvent(event);
  SpotInputOpened(ed_);
  PlaceSpotInput();
  activateWindow();
  edit_->setFocus();
}

void TYokoSpotInputDLG::done(int result) {
  SpotInputClosed(ed_);
  QDialog::done(result);
}

}  // namespace rxm
