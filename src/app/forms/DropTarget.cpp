#include "app/forms/DropTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace rxm {

bool OffersFiles(const QMimeData& data) { return data.hasUrls(); }

DroppedFile ReadDrop(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() > 1) return {DropKind::Several, {}};
  if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
  const QString path = urls.front().toLocalFile();
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(7);
  // The type database knows text by name and by content; documents the program tells for itself, so a tree
  // without the document type installed still opens them.
  const bool isText = QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain"));
  const std::string name = QFileInfo(path).fileName().toStdString();
  return {KindOfDroppedFile(name, std::string_view(head.constData(), static_cast<std::size_t>(head.size())), isText),
          path.toStdString()};
}

}  // namespace rxm
