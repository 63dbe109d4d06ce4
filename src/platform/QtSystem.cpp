/*
 * Passes clipboard text between the core's UTF-8 and Qt's application clipboard, and hands event
 * pumping to the free function PumpEvents.
 */
#include "platform/QtSystem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/EventPump.h"

namespace rxm {

void QtSystem::SetClipboardText(std::string_view utf8) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::optional<std::string> QtSystem::ClipboardText() {
  if (!ClipboardHasText()) return std::nullopt;
  return QGuiApplication::clipboard()->text().toStdString();
}

bool QtSystem::ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

// The qualified name reaches the free function; unqualified, this method would call itself.
PumpReport QtSystem::PumpEvents(PumpPolicy policy) { return rxm::PumpEvents(policy); }

}  // namespace rxm
