/*
 * Joins the Qt main window to the editor core: events from the page, the menus, drops and the
 * session become editor commands, and the core's requests for captions, geometry and tool windows
 * come back through the Desktop interface. Commands meet in Run, which carries out window commands
 * itself and passes the rest to RunCommand. Construction fits the window to the page and attaches
 * it to the editor; the first paint then triggers the remaining start-up work. While a message box
 * is open, ed_.process.messageBoxOpen holds back keys, clicks, scrolling, drops and closing, so a
 * new entry point needs the same check.
 */
#include "app/forms/Mainunit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QTimer>

#include <cstdlib>

#include "app/DroppedFiles.h"
#include "app/Lifecycle.h"
#include "app/PageClick.h"
#include "app/ToolButtons.h"
#include "app/ToolPlacement.h"
#include "app/UnsavedChanges.h"
#include "app/forms/DropTarget.h"
#include "app/forms/Ending.h"
#include "app/forms/FormFonts.h"
#include "app/forms/Funckey.h"
#include "app/forms/Hajime.h"
#include "app/forms/HelpViewer.h"
#include "app/forms/Informat.h"
#include "app/forms/Spdmenu.h"
#include "core/Cp932.h"
#include "core/MessageBox.h"
#include "editor/Input.h"
#include "editor/forms/Delshior.h"
#include "editor/forms/Goshior.h"
#include "editor/forms/Yokospot.h"
#include "platform/QtKeys.h"
#include "platform/QtPrintJob.h"
#include "platform/SecondCopy.h"
#include "platform/WindowFrames.h"
#include "print/PrintDocument.h"
#include "print/forms/PrintForms.h"
#include "print/forms/PrinterChoice.h"
#include "render/PagePainter.h"
#include "settings/forms/Opt_ok.h"

namespace rxm {
namespace {

constexpr char kFontFailedText[] = "ＩＭＥのフォントを確保できませんでした。\r\rプログラムを終了します。";
constexpr char kHelpMissingText[] = "ヘルプファイル rxmwin.html が見つかりません。";
constexpr char kYokoFarewellText[] = "横書き表示でした！";

}  // namespace

// The page is made in the initializer list because display_ and placement_, declared after page_
// in the class, dereference it in their own initializers. Moving page_ below them would make them
// use an unset pointer.
TMain::TMain(Editor& ed, std::optional<std::string> commandLinePath)
    : ed_(ed), page_(new PageWidget(ed, *this, this)), commandLinePath_(std::move(commandLinePath)) {
  setCentralWidget(page_);
  MainMenus menus = BuildMainMenus(
      *this, [this](Command c) { MenuCommand(c); }, [this] { EnableItems(); });
  popup_ = menus.popup;
  items_ = std::move(menus.items);
  PrepareMainWindow(ed_);
  // The tool windows do not exist yet and the editor has no window attached, so this step must
  // touch neither. If it fails, the constructor still runs to its end and Failed() reports it.
  ApplyGeometry();
  connect(page_, &PageWidget::firstPainted, this, &TMain::RunFirstPaintTasks);
  setAcceptDrops(true);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TMain::CommitData);
  setWindowTitle(QString::fromStdString(ed_.document.name));
  ed_.AttachWindow(&display_, this);
  // The page is painted once, when the first-paint tasks are over.
  if (ed_.process.firstPaintPending) display_.Hold();

  // The callbacks capture this and read speed_ and keys_ when they run, because neither pointer is
  // assigned until its constructor has returned.
  const auto runButton = [this](Command c) { RunToolButton(ed_, c); };
  speed_ = new TSpeedMenu(this, runButton, [this] {
    // lastPos is an index counted from 0, so a last position of 399 means 400 cells.
    speed_->SetCellsInUse(ed_.state.lastPos + 1);
    PlaceSpeedMenu();
  });
  keys_ = new TFunctionKeyDLG(this, runButton, [this] { PlaceFunctionKeyStrip(); });
  speed_->show();
}

void TMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show raises the palette; later shows leave the stacking order alone.
  if (paletteRaised_) return;
  paletteRaised_ = true;
  // The palette was shown before this window: a window manager that framed it first stacks this window above
  // it. Raised once this window is mapped, it stands above the window it belongs to.
  QMetaObject::invokeMethod(speed_, &QWidget::raise, Qt::QueuedConnection);
}

// Detaching comes first, so the editor no longer holds the display or this window while they go.
// The page is a child widget, deleted by the base class after display_ and the other members are
// destroyed, so it has to give up focus and input method here, while what it calls still exists.
TMain::~TMain() {
  ed_.AttachWindow(nullptr, nullptr);
  // The page still reaches the display through this window while it gives up the focus.
  page_->clearFocus();
  page_->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TMain::EnableItems() {
  // Asked once, so every item is judged by the same clipboard state.
  const bool clip = ed_.system().ClipboardHasText();
  for (const MenuItem& item : items_) item.action->setEnabled(IsEnabled(ed_, item.command, clip));
}

// Menus are less strict than the page's events: a command that RunsDuringMessageBox accepts still
// runs while a box is open.
void TMain::MenuCommand(Command c) {
  if (ed_.process.messageBoxOpen && !RunsDuringMessageBox(c)) return;
  Run(c);
}

// Does not test for an open message box itself; callers do that. RunWindowCommand enters here
// directly, so window commands sent by the core are not held back.
void TMain::Run(Command c) {
  if (!IsWindowCommand(c)) {
    RunCommand(ed_, c);
    return;
  }
  switch (c) {
    case Command::StartSecondCopy: StartSecondCopy(); break;
    case Command::PrinterSetup: PrinterSetup(); break;
    case Command::VerticalPrint: VerticalPrint(); break;
    case Command::YokoFarewell:
      ShowFarewell(ed_, kYokoFarewellText);
      FocusPage();
      break;
    case Command::ForcedEnd: ForceEnd(); break;
    // A close request, as the close box makes: the close query runs once this command has returned.
    case Command::Exit: QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); break;
    case Command::Help: ShowHelp(); break;
    case Command::SpotInput:
      TYokoSpotInputDLG::Run(ed_, *this, display_);
      FocusPage();
      break;
    // A command carries no pointer position, so the menu opens at the page's top left corner.
    case Command::PopupMenu: OpenPopupMenu(QPoint(0, 0)); break;
    case Command::GoToBookmark: ShowGotoShiori(ed_, *this, display_); break;
    case Command::DeleteBookmark: ShowDeleteShiori(ed_, *this, display_); break;
    case Command::DefaultPosition:
      // Sizing goes first because centring works from the window and page sizes it sets.
      SizeMainWindow();
      CentreMainWindow();
      break;
    case Command::Information:
      InformationDialog()->Run();
      FocusPage();
      break;
    case Command::ShowSpeedButtons:
      // Showing a window that is already visible brings no show event, so the palette is placed
      // explicitly as well.
      speed_->show();
      PlaceSpeedMenu();
      break;
    case Command::ShowFunctionKeys:
      keys_->show();
      PlaceFunctionKeyStrip();
      break;
    case Command::PlaceSpeedMenu: PlaceSpeedMenu(); break;
    case Command::PlaceFunctionKeyStrip: PlaceFunctionKeyStrip(); break;
    default: break;  // the dialogs and tool windows of the commands' own units
  }
}

void TMain::DispatchKey(const KeyEvent& event) { KeyDown(ed_, event); }

void TMain::KeyPressed(const QKeyEvent& e) {
  if (ed_.process.messageBoxOpen) return;
  // Plain text without the input method goes in as its strings do; every key of the table keeps its command.
  if (const QString text = TypedText(e); !text.isEmpty()) {
    TypeText(ed_, Utf8ToCp932(text.toStdString()));
    return;
  }
  const Qt::KeyboardModifiers mods = e.modifiers();
  const KeyEvent key = ToKeyEvent(e);
  // A menu short-cut is the bare key; its item's command runs while the item is enabled.
  const bool bare = !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)) && !key.shift;
  if (bare) {
    // A short-cut whose command is disabled is not swallowed: it falls through to DispatchKey like
    // any other key.
    if (const std::optional<Command> c = ShortcutCommand(key.key);
        c && IsEnabled(ed_, *c, ed_.system().ClipboardHasText())) {
      Run(*c);
      return;
    }
  }
  DispatchKey(key);
}

void TMain::InputMethod(const QInputMethodEvent& e) {
  // The commit replaces what was being converted, so the string goes in before the conversion ends.
  if (!e.commitString().isEmpty()) ImeReport(ed_, ImeReportKind::String, Utf8ToCp932(e.commitString().toStdString()));
  // For example, the first preedit text reports OpenConvert and then ChangeConvert, and further
  // text reports ChangeConvert alone while converting is set. A commit with no preedit left
  // reports String and then CloseConvert. An empty event outside a conversion reports nothing.
  if (!e.preeditString().isEmpty()) {
    if (!ed_.input.converting) ImeReport(ed_, ImeReportKind::OpenConvert);
    ImeReport(ed_, ImeReportKind::ChangeConvert);
  } else if (ed_.input.converting) {
    ImeReport(ed_, ImeReportKind::CloseConvert);
  }
}

void TMain::Clicked(const QPoint& p) {
  if (ed_.process.messageBoxOpen) return;
  ClickPage(ed_, p.x(), p.y());
}

void TMain::DoubleClicked(bool shift, bool ctrl) {
  if (ed_.process.messageBoxOpen) return;
  Run(DoubleClickCommand(shift, ctrl));
}

void TMain::Scrolled(ScrollCode code, int pos) {
  if (ed_.process.messageBoxOpen) return;
  RunScroll(ed_, code, pos);
}

void TMain::Wheeled(int pages) {
  if (ed_.process.messageBoxOpen) return;
  // Each page is a separate command: -3 runs PriorPage three times, and 0 runs nothing.
  for (int i = 0; i < std::abs(pages); ++i) Run(pages > 0 ? Command::NextPage : Command::PriorPage);
}

void TMain::PageFocusIn() {
  RepaintPage(ed_, false);
  ed_.view().RecreateCaret();
  display_.Ime().OpenIme();
  ed_.view().PlaceImeWindow();
}

void TMain::OpenPopupMenu(const QPoint& clientPos) { popup_->popup(page_->mapToGlobal(clientPos)); }

void TMain::RunFirstPaintTasks() {
  // Asks the keyboard itself: Shift may have been pressed before this program received any key
  // event, and the modifiers Qt tracks from events would miss it.
  const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  RunFirstPaint(ed_, shift, commandLinePath_);
  // Ends the hold taken in the constructor; it has to come before the repaint, which is the one
  // meant to be seen.
  display_.Release();
  RepaintPage(ed_, false);
}

void TMain::SetCaption(std::string_view caption) {
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TMain::UpdateCellsInUse(std::int32_t cells) { speed_->QueueCellsInUse(cells); }

// Moves the palette without showing it, so a hidden palette stays hidden, while the strip is shown
// or hidden to match the functionKey setting.
void TMain::PlaceToolWindows() {
  PlaceSpeedMenu();
  if (ed_.settings.functionKey) {
    keys_->show();
    PlaceFunctionKeyStrip();
  } else {
    keys_->hide();
  }
}

void TMain::ShowToolWindows() {
  // Their show events place them.
  speed_->show();
  if (ed_.settings.functionKey) keys_->show();
}

void TMain::ShowGreeting() {
  // The rxm:: is needed: inside the class the plain name finds this member function, which takes
  // no argument.
  rxm::ShowGreeting(ed_);
  // Some window systems activate every window shown, this one included.
  FocusPage();
}

void TMain::HideToolWindows() {
  speed_->hide();
  keys_->hide();
}

namespace {

FrameRect FrameOf(QWidget& w) {
  const QRect f = OuterFrame(w);
  return FrameRect{f.left(), f.top(), f.width(), f.height()};
}

}  // namespace

// Works from the main window's outer frame, so it has to run again after that frame moves or
// changes size. The colours are refreshed at the same time, which is how changed settings reach
// the palette.
void TMain::PlaceSpeedMenu() {
  const FramePlace p = SpeedMenuPlace(FrameOf(*this));
  MoveFrameTo(*speed_, QPoint(p.left, p.top));
  speed_->SetColors(ToQColor(ed_.settings.windowColor), ToQColor(ed_.settings.bodyFont.color));
}

void TMain::PlaceFunctionKeyStrip() {
  const QScreen* s = screen();
  // With no screen known, the largest 16-bit length stands in, so the screen's foot sets no
  // practical limit.
  const int screenHeight = s ? s->geometry().height() : 32767;
  const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const FramePlace p = FunctionKeyStripPlace(FrameOf(*this), OuterFrame(*keys_).height(), screenHeight, caption);
  MoveFrameTo(*keys_, QPoint(p.left, p.top));
  keys_->SetColor(ToQColor(ed_.settings.windowColor));
}

void TMain::ShowOptionSetOk() {
  ShowOptionSetOkNotice(*this, ToQColor(ed_.settings.windowColor));
}

void TMain::ApplyGeometry() { ApplyGeometry(true); }

void TMain::ApplyGeometryWithoutLimits() { ApplyGeometry(false); }

// Fonts and page geometry come before sizing, since the window is fitted to the page they produce.
// On failure it returns early and the window keeps the size it had.
void TMain::ApplyGeometry(bool computeLimits) {
  const QScreen* s = screen();
  // ToInt16 clamps to 0 through 32767, so a length of 40000 would be passed on as 32767, the same
  // value used when there is no screen.
  const QSize full = s ? s->geometry().size() : QSize(32767, 32767);
  if (!fonts_.Apply(ed_, ScreenSize{ToInt16(full.width()), ToInt16(full.height())}, computeLimits)) {
    AppMessageBox(ed_, BoxOwner::MainWindow, kFontFailedText, BoxStyle::Error);
    // QApplication::exit does nothing while no event loop is running, which can be the case during
    // construction; the flag lets the creator of the window find out.
    failed_ = true;
    ForceEnd();
    return;
  }
  SizeMainWindow();
  CentreMainWindow();
}

void TMain::SizeMainWindow() { placement_.Size(); }

void TMain::CentreMainWindow() { placement_.Centre(); }

void TMain::FocusPage() {
  activateWindow();
  page_->setFocus();
}

void TMain::ForceEnd() {
  // Set before exit so that a close event still to come is accepted without QueryEnd asking
  // anything.
  forcedEnd_ = true;
  QApplication::exit(0);
}

TInformationDLG* TMain::InformationDialog() {
  if (!info_) info_ = new TInformationDLG(ed_, this);
  return info_;
}

// One printer serves the set-up dialog, the print forms and vertical printing, so a choice made in
// one holds for the others. printer_ is declared before printForms_ and therefore outlives it.
QPrinter& TMain::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Until the printer set-up is opened the queue prints on its own default paper.
    UseQueuePaper(*printer_);
  }
  return *printer_;
}

PrintForms& TMain::Print() {
  if (!printForms_) printForms_ = std::make_unique<PrintForms>(ed_, *this, Printer());
  return *printForms_;
}

void TMain::VerticalPrint() {
  QtPrintJob job(Printer());
  PrintDocument(ed_, job);
  FocusPage();
}

void TMain::PrinterSetup() {
  RunPrinterSetup(Printer(), this);
  FocusPage();
}

void TMain::StartSecondCopy() {
  const int code = StartProgramDetached(QCoreApplication::applicationFilePath());
  // Zero means the copy was started; any other code is passed on for the report.
  if (code != 0) ReportStartFailure(ed_, code);
}

void TMain::ShowHelp() {
  const QString topic = QString::fromLatin1(NextHelpTopic(ed_));
  const QString file = FindHelpFile();
  if (file.isEmpty()) {
    AppMessageBox(ed_, BoxOwner::MainWindow, kHelpMissingText, BoxStyle::Warning);
    return;
  }
  if (!help_) help_ = new HelpViewer(this);
  help_->ShowTopic(file, topic);
}

// Enter, move and drop all pass through here, so a message box that opens in mid-drag still causes
// the drop to be refused.
bool TMain::TakeDrag(QDropEvent& event) {
  if (ed_.process.messageBoxOpen || !OffersFiles(*event.mimeData())) return false;
  event.setDropAction(Qt::CopyAction);  // a file manager's move would take the file away
  event.accept();
  return true;
}

void TMain::dragEnterEvent(QDragEnterEvent* event) { TakeDrag(*event); }

void TMain::dragMoveEvent(QDragMoveEvent* event) { TakeDrag(*event); }

void TMain::dropEvent(QDropEvent* event) {
  if (!TakeDrag(*event)) return;
  // Opened once the drop is answered: the source waits for that answer while a question stands open.
  QTimer::singleShot(0, this, [this, dropped = ReadDrop(*event->mimeData())] {
    if (ed_.process.messageBoxOpen) return;
    OpenDroppedFile(ed_, dropped.kind, dropped.path);
    FocusPage();
  });
}

void TMain::closeEvent(QCloseEvent* event) {
  if (forcedEnd_) {
    event->accept();
    QApplication::quit();
    return;
  }
  // The order matters: with a box already open, QueryEnd is not called, so no second question
  // appears on top of it.
  if (ed_.process.messageBoxOpen || !QueryEnd(ed_)) {
    event->ignore();
    return;
  }
  event->accept();
  QApplication::quit();
}

void TMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) placement_.StateChanged(*static_cast<QWindowStateChangeEvent*>(event));
}

void TMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  placement_.Moved();
  ed_.view().PlaceImeWindow();
}

void TMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // False means the window has just been resized back; that resize brings an event of its own,
  // which places the input-method window.
  if (placement_.Resized()) ed_.view().PlaceImeWindow();
}

// The session manager wants its answer within this call, so QueryEnd runs synchronously. Where
// interaction is not allowed nothing is asked and the session end goes on. release() follows the
// question so that other programs can ask theirs, and cancel() stops the session end if the user
// declined or a message box was already open.
void TMain::CommitData(QSessionManager& manager) {
  if (!manager.allowsInteraction()) return;
  const bool mayEnd = !ed_.process.messageBoxOpen && QueryEnd(ed_);
  manager.release();
  if (!mayEnd) manager.cancel();
}

}  // namespace rxm
