/*
 * Translates Qt's key presses and scroll-bar actions into the core's own codes, without keeping
 * any state. A key press can be read in two ways: ToKeyEvent gives the key with its modifiers,
 * TypedText the characters it would insert. Whatever has no counterpart becomes Other or an empty
 * text instead of an error.
 */
#include "platform/QtKeys.h"

#include <QAbstractSlider>
#include <QKeyEvent>

namespace rxm {

Key ToKey(int qtKey) {
  // Letters and function keys are mapped by offset, so the codes in Key must run in the same
  // unbroken order: Key_C becomes 0x43, and F5 below becomes 0x74.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<Key>(0x41 + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<Key>(0x70 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace: return Key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Control;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_Help: return Key::Help;
    default: return Key::Other;
  }
}

KeyEvent ToKeyEvent(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers();
  // Qt reports Shift+Tab as Backtab, which ToKey folds into Tab; Shift is set here so that the two
  // stay distinguishable.
  return {ToKey(e.key()), (mods & Qt::ShiftModifier) || e.key() == Qt::Key_Backtab, bool(mods & Qt::ControlModifier),
          e.isAutoRepeat()};
}

ScrollCode ToScrollCode(int action) {
  // The bar is not inverted: its left end is position 1, the text's end, as the pages run leftwards.
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineRight;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageLeft;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageRight;
    case QAbstractSlider::SliderMove: return ScrollCode::ThumbTrack;
    // Includes the jumps to either end of the bar, which have no code of their own here.
    default: return ScrollCode::Other;
  }
}

QString TypedText(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString text = event.text();
  for (const QChar c : text) {
    // One control character discards the whole text, not just itself.
    if (c.category() == QChar::Other_Control || c.unicode() == 0x7F) return {};
  }
  return text;
}

}  // namespace rxm
