// What the button palette and the function-key strip share: a floating window that never takes the focus,
// and flat buttons that run one command each.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>

#include "core/Command.h"

namespace rxm {

// One button as the tables give it.
struct ToolButtonSpec {
  const char* name;     // object name, e.g. "OpenSpdBtn"
  const char* caption;  // UTF-8; empty for the default-place glyph
  const char* hint;     // UTF-8 tool tip; empty for none
  QColor color;         // text colour
  bool bold;            // bold caption
  QRect place;          // x, y, width, height in the client area
  Command command;      // what a click runs
};

// A tool window's base: caption and close box, above owner and below owner's dialogs, never takes the
// keyboard focus; its client area is client.
class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  // run takes every button's command; shown runs from the show event.
  ToolWindow(QWidget* owner, const QString& caption, QSize client, std::function<void(Command)> run,
             std::function<void()> shown);

  // Adds a flat button in font; the default-place glyph when its caption is empty.
  QToolButton* AddButton(const ToolButtonSpec& spec, const QFont& font);
  // The window's colour, behind its buttons and labels.
  void SetColor(const QColor& color);

 protected:
  void showEvent(QShowEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void(Command)> run_;  // the one command route
  std::function<void()> shown_;       // the show event's placement
};

}  // namespace rxm
