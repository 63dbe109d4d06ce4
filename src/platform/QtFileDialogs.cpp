#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <utility>

namespace rxm {
namespace {

constexpr char kFilter[] = "RXM ﾌｧｲﾙ　　　*.rxm (*.rxm);;ﾃｷｽﾄﾌｧｲﾙ　　　*.txt (*.txt);;すべてのﾌｧｲﾙ　*.* (*)";
// The text save dialog offers UTF-8 as a kind of its own, behind the Shift-JIS text files.
constexpr char kTextSaveFilter[] =
    "RXM ﾌｧｲﾙ　　　*.rxm (*.rxm);;ﾃｷｽﾄﾌｧｲﾙ　　　*.txt (*.txt);;UTF-8 ﾃｷｽﾄﾌｧｲﾙ　*.txt (*.txt);;"
    "すべてのﾌｧｲﾙ　*.* (*)";
constexpr int kShiftJisFilter = 2;  // 1-based, in either list
constexpr int kUtf8Filter = 3;      // in the text save list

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

// The place (1-based) of the filter selected at the end, 0 for none. With its details hidden the dialog
// reports a filter without its pattern in brackets.
int SelectedFilter(const QFileDialog& fd, const QStringList& filters) {
  const QString selected = fd.selectedNameFilter();
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" (")))
      return static_cast<int>(i) + 1;
  return 0;
}

// Shows notice in a line of its own below the dialog's fields; the dialog is then Qt's own, whose layout
// takes one.
void AddNotice(QFileDialog& fd, std::string_view notice) {
  if (notice.empty()) return;
  fd.setOption(QFileDialog::DontUseNativeDialog);
  auto* grid = qobject_cast<QGridLayout*>(fd.layout());
  if (!grid) return;
  auto* label = new QLabel(QString::fromUtf8(notice.data(), static_cast<qsizetype>(notice.size())), &fd);
  label->setObjectName(QStringLiteral("textSaveNotice"));
  label->setWordWrap(true);
  grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

// Runs the dialog with filter, filterIndex (1-based) selected first and notice shown; the chosen path and
// the index of the filter selected at the end.
std::optional<std::pair<std::string, int>> RunDialog(QWidget* parent, const DialogSpec& spec, const char* filter,
                                                     int filterIndex, std::string_view initialName,
                                                     std::string_view notice = {}) {
  QFileDialog fd(parent, QString::fromUtf8(spec.title));
  AddNotice(fd, notice);
  fd.setNameFilter(QString::fromUtf8(filter));
  fd.setOption(QFileDialog::HideNameFilterDetails);  // show the filter texts as they are written
  fd.setOption(QFileDialog::DontConfirmOverwrite);   // the program replaces the file as asked
  const QStringList filters = fd.nameFilters();
  if (filterIndex - 1 < filters.size()) fd.selectNameFilter(filters[filterIndex - 1]);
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
    const int selected = SelectedFilter(fd, filters);
    if (!spec.save) return std::pair{chosen.toStdString(), selected};
    const QFileInfo info(chosen);
    QString refusal;
    if (!info.absoluteDir().exists())
      refusal = QStringLiteral("%1\nフォルダが見つかりません。").arg(info.absolutePath());
    else if (info.exists() && !info.isWritable())
      refusal = QStringLiteral("%1\nは読み取り専用です。別の名前を指定してください。").arg(info.fileName());
    if (refusal.isEmpty()) return std::pair{chosen.toStdString(), selected};
    QMessageBox::warning(&fd, fd.windowTitle(), refusal);
  }
}

}  // namespace

std::optional<std::string> RunQtFileDialog(QWidget* parent, FileDialog dialog, std::string_view initialName) {
  const DialogSpec spec = SpecOf(dialog);
  auto chosen = RunDialog(parent, spec, kFilter, spec.filterIndex, initialName);
  if (!chosen) return std::nullopt;
  return std::move(chosen->first);
}

std::optional<TextSaveChoice> RunQtTextSaveDialog(QWidget* parent, std::string_view initialName, TextKind proposed,
                                                  std::string_view notice) {
  auto chosen = RunDialog(parent, SpecOf(FileDialog::SaveText), kTextSaveFilter,
                          proposed == TextKind::Utf8 ? kUtf8Filter : kShiftJisFilter, initialName, notice);
  if (!chosen) return std::nullopt;
  // The two text filters name the kind; the others keep the one proposed.
  TextKind kind = proposed;
  if (chosen->second == kShiftJisFilter) kind = TextKind::ShiftJis;
  if (chosen->second == kUtf8Filter) kind = TextKind::Utf8;
  return TextSaveChoice{std::move(chosen->first), kind};
}

}  // namespace rxm
