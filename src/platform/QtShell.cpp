#include "platform/QtShell.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QMouseEvent>

#include "app/forms/Mainunit.h"
#include "platform/PageDisplay.h"

namespace rxm {
namespace {

constexpr char kCaption[] = "RXM for Windows";
constexpr char kFilter[] =
    "RXM ﾌｧｲﾙ　　　*.rxm (*.rxm);;ﾃｷｽﾄﾌｧｲﾙ　　　*.txt (*.txt);;すべてのﾌｧｲﾙ　*.* (*)";

// Keyboard, mouse and touch input, which the paging loops keep from reaching any widget.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// While the scroll-bar paging loop polls: input is dropped, except the left button's release, which is
// noted and passed on so that the bar ends its press; the bar's own repeat timer is held back so that it
// cannot start a second paging loop inside the first.
class PagingFilter : public QObject {
 public:
  explicit PagingFilter(QObject* bar) : bar_(bar) {}
  bool released = false;  // the left button went up

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      released = true;
      return false;
    }
    if (event->type() == QEvent::Timer) return target == bar_;
    return IsInput(event->type());
  }

 private:
  QObject* bar_;
};

// While the key paging loop polls: all input is dropped, so that the auto-repeated presses of the held key
// do not pile up and no command runs inside the loop; a real key release (not one of the auto-repeat's
// release and press pairs) is noted.
class KeyPagingFilter : public QObject {
 public:
  bool released = false;  // a key went up

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) released = true;
    return IsInput(event->type());
  }
};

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

QString MessageText(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QtShell::QtShell() { clock_.start(); }

QWidget* QtShell::Owner(BoxOwner owner) const {
  return owner == BoxOwner::MainWindow ? main_ : nullptr;
}

BoxAnswer QtShell::MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) {
  QMessageBox box(Owner(owner));
  box.setWindowTitle(QString::fromUtf8(kCaption));
  box.setText(MessageText(text));
  QMessageBox::Icon icon = QMessageBox::Warning;
  bool yesNo = false, cancel = false;
  switch (style) {
    case BoxStyle::Error: icon = QMessageBox::Critical; break;
    case BoxStyle::Warning: icon = QMessageBox::Warning; break;
    case BoxStyle::Information: icon = QMessageBox::Information; break;
    case BoxStyle::WarningYesNoCancel: yesNo = cancel = true; break;
    case BoxStyle::WarningYesNo: yesNo = true; break;
    case BoxStyle::InformationYesNo: icon = QMessageBox::Information; yesNo = true; break;
  }
  box.setIcon(icon);
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* cancelBtn = nullptr;
  if (yesNo) {
    yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    if (cancel) cancelBtn = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel ? static_cast<QAbstractButton*>(cancelBtn) : no);
  } else {
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  }
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  if (!yesNo) return BoxAnswer::Ok;
  if (clicked == yes) return BoxAnswer::Yes;
  if (clicked == no) return BoxAnswer::No;
  return cancel ? BoxAnswer::Cancel : BoxAnswer::No;
}

std::optional<std::string> QtShell::RunFileDialog(FileDialog dialog, std::string_view initialName) {
  const DialogSpec spec = SpecOf(dialog);
  QFileDialog fd(main_, QString::fromUtf8(spec.title));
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

void QtShell::InvalidatePage(const PixelRect& rect, bool erase) {
  if (main_) main_->InvalidatePage(rect, erase);
}

void QtShell::InvalidateWholePage(bool erase) {
  if (main_) main_->InvalidateWholePage(erase);
}

void QtShell::SetCaption(std::string_view caption) {
  if (main_) main_->setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void QtShell::UpdateCellsInUse(std::int32_t) {}  // the button palette shows it once it exists

std::uint32_t QtShell::TickCount() { return static_cast<std::uint32_t>(clock_.elapsed()); }

void QtShell::ApplyGeometry() {
  if (main_) main_->ApplyGeometry();
}

void QtShell::PlaceToolWindows() {}
void QtShell::ShowOptionSetOk() {}

void QtShell::FocusMainWindow() {
  if (main_) main_->FocusPage();
}

void QtShell::ShowToolWindows() {}
void QtShell::ShowGreeting() {}

void QtShell::RunWindowCommand(Command c) {
  if (main_) main_->Run(c);
}

void QtShell::BuildGlyphCaches() {
  if (main_) main_->Display().BuildGlyphCaches();
}

void QtShell::WarmFontCache() {
  if (main_) main_->Display().WarmFontCache();
}

void QtShell::RecreateCaret() {
  if (main_) main_->Display().RecreateCaret();
}

void QtShell::MoveEditCaret() {
  if (main_) main_->Display().MoveEditCaret();
}

void QtShell::PlaceImeWindow() {
  if (main_) main_->Display().Ime().PlaceImeWindow();
}

void QtShell::PaintPageNow(PaintKind kind) {
  if (main_) main_->Display().PaintPageNow(kind);
}

void QtShell::SetPageScrollPos(std::int32_t pos) {
  if (main_) main_->Page()->ScrollBar()->setValue(pos);
}

bool QtShell::LeftButtonHeld() {
  if (!main_) return false;
  PagingFilter filter(main_->Page()->ScrollBar());
  qApp->installEventFilter(&filter);
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&filter);
  return !filter.released && (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

bool QtShell::PagingKeyReleased() {
  KeyPagingFilter filter;
  qApp->installEventFilter(&filter);
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&filter);
  return filter.released;
}

void QtShell::SetClipboardText(std::string_view utf8) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::optional<std::string> QtShell::ClipboardText() {
  if (!ClipboardHasText()) return std::nullopt;
  return QGuiApplication::clipboard()->text().toStdString();
}

bool QtShell::ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

}  // namespace rxm
