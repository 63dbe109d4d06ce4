#include "app/forms/ToolWindow.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWindow>

#include "app/forms/Pictures.h"
#include "platform/WindowFrames.h"

namespace rxm {

ToolWindow::ToolWindow(QWidget* owner, const QString& caption, QSize client, std::function<void(Command)> run,
                       std::function<void()> shown)
    // A tool window of its owner, not one that stays on top: the owner's dialogs stand above it.
    : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      run_(std::move(run)),
      shown_(std::move(shown)) {
  // Typing goes on in the page: neither the window nor its buttons take the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  // Hints show only over active windows otherwise, and this one never becomes active.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setWindowTitle(caption);
  setFixedSize(client);
  setAutoFillBackground(true);
}

// The window owns the button; the returned pointer is for further set-up only.
QToolButton* ToolWindow::AddButton(const ToolButtonSpec& spec, const QFont& font) {
  auto* b = new QToolButton(this);
  b->setObjectName(QString::fromLatin1(spec.name));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(spec.place);
  // Bold is set on a copy, leaving the caller's font unchanged for the next button.
  QFont f = font;
  f.setBold(spec.bold);
  b->setFont(f);
  const QString caption = QString::fromUtf8(spec.caption);
  if (caption.isEmpty()) {
    b->setIcon(QIcon(DefaultPlaceGlyph()));
    b->setIconSize(QSize(16, 16));
  } else {
    b->setText(caption);
  }
  if (spec.hint && *spec.hint) b->setToolTip(QString::fromUtf8(spec.hint));
  QPalette pal = b->palette();
  pal.setColor(QPalette::ButtonText, spec.color);
  pal.setColor(QPalette::WindowText, spec.color);
  b->setPalette(pal);
  // Copied by value because spec is only a reference and a click comes long after this call. run_
  // is called untested, so it must hold a callable.
  const Command c = spec.command;
  connect(b, &QToolButton::clicked, this, [this, c] { run_(c); });
  return b;
}

// Buttons take over these two roles from the window but keep the text colours AddButton set on
// them.
void ToolWindow::SetColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  pal.setColor(QPalette::Button, color);
  setPalette(pal);
}

void ToolWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Before it is mapped, and before its place is worked out from the frame that this kind of window gets.
  DeclareToolWindow(*this);
  if (shown_) shown_();
}

bool ToolWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  // A click raises the window it falls on, this one too while a modal dialog holds its buttons: the dialog
  // goes back on top, where it stays while it is open.
  if (IsNativeButtonPress(eventType, message))
    if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal != windowHandle()) modal->raise();
  return QWidget::nativeEvent(eventType, message, result);
}

}  // namespace rxm
