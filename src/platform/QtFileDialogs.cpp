#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace rxm {
namespace {

constexpr char kFilter[] = "RXM ﾌｧｲﾙ　　　*.rxm (*.rxm);;ﾃｷｽﾄﾌｧｲﾙ　　　*.txt (*.txt);;すべてのﾌｧｲﾙ　*.* (*)";

struct DialogSpec {
  const char* title;
  int filterIndex;  // 1-based, as the menu table numbers them
  bool save;
};

DialogSpec SpecOf(FileDialog d) {
  switch (d) {
    case FileDialog::Open: return {"文書を開く", 1, false};
    case FileDialog::Save: return {"文書を保存", 1, true};
    case FileDialog::SaveAs: return {"文書に名前を付けて保存", 1, true};
    case FileDialog::OpenText: return {"ﾃｷｽﾄﾌｧｲﾙを開く", 2, false};
    case FileDialog::SaveText: return {"ﾃｷｽﾄﾌｧｲﾙで保存", 2, true};
  }
  return {"", 1, false};
}

}  // namespace

std::optional<std::string> RunQtFileDialog(QWidget* parent, FileDialog dialog, std::string_view initialName) {
  const DialogSpec spec = SpecOf(dialog);
  QFileDialog fd(parent, QString::fromUtf8(spec.title));
  fd.setNameFilter(QString::fromUtf8(kFilter));
  fd.setOption(QFileDialog::HideNameFilterDetails);  // show the filter texts as they are written
  fd.setOption(QFileDialog::DontConfirmOverwrite);   // the program replaces the file as asked
  const QStringList filters = fd.nameFilters();
  if (spec.filterIndex - 1 < filters.size()) fd.selectNameFilter(filters[spec.filterIndex - 1]);
  fd.setAcceptMode(spec.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  fd.setFileMode(spec.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QString initial = QString::fromUtf8(initialName.data(), static_cast<qsizetype>(initialName.size()));
  if (!initial.isEmpty() && !initial.contains(QLatin1Char('*'))) {
    const QFileInfo info(initial);
    if (initial.contains(QLatin1Char('/'))) fd.setDirectory(info.absolutePath());
    fd.selectFile(info.fileName());
    // A folder that has gone since the document was opened: the dialog would silently show the working
    // folder and save there. The name keeps its whole path, so the save is refused below with the folder
    // named, and the writer chooses where it goes.
    if (initial.contains(QLatin1Char('/')) && !info.absoluteDir().exists()) {
      if (auto* edit = fd.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(info.absoluteFilePath());
    }
  }
  // A save must name a file in an existing folder that may be written; the dialog asks again otherwise.
  for (;;) {
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = fd.selectedFiles().front();
    if (!spec.save) return chosen.toStdString();
    const QFileInfo info(chosen);
    QString refusal;
    if (!info.absoluteDir().exists())
      refusal = QStringLiteral("%1\nフォルダが見つかりません。").arg(info.absolutePath());
    else if (info.exists() && !info.isWritable())
      refusal = QStringLiteral("%1\nは読み取り専用です。別の名前を指定してください。").arg(info.fileName());
    if (refusal.isEmpty()) return chosen.toStdString();
    QMessageBox::warning(&fd, fd.windowTitle(), refusal);
  }
}

}  // namespace rxm
