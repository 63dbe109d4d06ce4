#include "app/forms/Mainunit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QTimer>

#include <algorithm>

#include "app/forms/Farewell.h"
#include "app/forms/HelpViewer.h"
#include "app/Lifecycle.h"
#include "core/MessageBox.h"
#include "app/PageClick.h"
#include "platform/SecondCopy.h"
#include "editor/forms/Delshior.h"
#include "editor/forms/Goshior.h"
#include "editor/Input.h"
#include "editor/forms/Yokospot.h"
#include "core/Cp932.h"
#include "render/PagePainter.h"
#include "search/forms/Jumppage.h"

namespace rxm {
namespace {

constexpr char kFontFailedText[] = "ＩＭＥのフォントを確保できませんでした。\r\rプログラムを終了します。";
constexpr char kHelpMissingText[] = "ヘルプファイル rxmwin.html が見つかりません。";
constexpr char kYokoFarewellText[] = "横書き表示でした！";

// One item of a menu; the separator follows it when separatorAfter is set.
struct ItemSpec {
  const char* name;
  const char* caption;
  Command command;
  const char* key;  // the short-cut text shown beside the caption, or null
  bool separatorAfter;
};

struct MenuSpec {
  const char* name;
  const char* title;
  std::initializer_list<ItemSpec> items;
};

const MenuSpec kMenus[] = {
    {"M_File", "ﾌｧｲﾙ(&F)",
     {
         {"MS_More", "RXMをもう一つ起動(&M)", Command::StartSecondCopy, nullptr, true},
         {"MS_New", "文書を新規作成(&N)", Command::New, nullptr, false},
         {"MS_Open", "文書を開く(&O)...", Command::Open, nullptr, true},
         {"MS_Save", "文書を保存(&S)...", Command::Save, nullptr, false},
         {"MS_SaveAs", "文書を名前を付けて保存(&A)...", Command::SaveAs, nullptr, true},
         {"MS_OpenTXT", "ﾃｷｽﾄﾌｧｲﾙを開く(&I)...", Command::OpenText, nullptr, false},
         {"MS_SaveTXT", "ﾃｷｽﾄﾌｧｲﾙで保存(&E)...", Command::SaveText, nullptr, true},
         {"MS_PrinterSetup", "ﾌﾟﾘﾝﾀ設定(&R)...", Command::PrinterSetup, nullptr, false},
         {"MS_VPrint", "縦書き印刷(&P)...", Command::VerticalPrint, nullptr, false},
         {"MS_Yoko", "横書き...(&L)", Command::YokoFarewell, nullptr, true},
         {"MS_Destroy", "強制終了(&!)", Command::ForcedEnd, nullptr, true},
         {"MS_Exit", "確認終了(&X)", Command::Exit, "F9", false},
     }},
    {"M_Edit", "編集(&E)",
     {
         {"MS_MarkBlk", "マーク 始･終(&M)", Command::MarkBlock, "F1", false},
         {"MS_DelMark", "マーク 削除 (&E)", Command::DeleteMarks, "F2", false},
         {"MS_SelectAll", "すべて選択(&L)", Command::SelectAll, nullptr, true},
         {"MS_Cut", "切り取り(&T)", Command::Cut, "F5", false},
         {"MS_Paste", "貼り付け(&P)", Command::Paste, "F6", false},
         {"MS_Copy", "複写(&C)", Command::Copy, "F7", false},
         {"MS_Del", "削除(&D)", Command::DeleteBlock, "F4", true},
         {"MS_InsShiori", "栞をはさむ(&I)", Command::InsertBookmark, "F3", false},
         {"MS_DelShiori", "栞を削除(&R)...", Command::DeleteBookmark, nullptr, true},
         {"MS_GoShiori", "栞へ移動(&G)...", Command::GoToBookmark, nullptr, true},
         {"MS_JumpPage", "指定ページへ(&J)...", Command::JumpPage, "F8", true},
         {"MS_BlkBegin", "ﾌﾞﾛｯｸ 始点へ(&B)", Command::BlockBegin, nullptr, false},
         {"MS_BlkEnd", "ﾌﾞﾛｯｸ 終点へ(&K)", Command::BlockEnd, nullptr, true},
         {"MS_Begin", "文書の先頭へ(&A)", Command::TextStart, nullptr, false},
         {"MS_End", "文書の最後へ(&Z)", Command::TextEnd, nullptr, true},
         {"MS_YokoSpotInput", "横書きｽﾎﾟｯﾄ入力(&S)", Command::SpotInput, "Tab", false},
     }},
    {"M_Search", "検索(&S)",
     {
         {"MS_Search", "検索(&S)...", Command::Search, nullptr, true},
         {"MS_Replace", "置換(&R)...", Command::Replace, nullptr, false},
     }},
    {"M_Option", "ｵﾌﾟｼｮﾝ(&O)",
     {
         {"MS_OptionSet", "設定(&S)...", Command::OptionSet, nullptr, true},
         {"MS_OptionReserve", "設定保存(&R)", Command::OptionReserve, nullptr, true},
         {"MS_OptionInitialize", "初期化(&I)...", Command::OptionInitialize, nullptr, false},
     }},
    {"M_Help", "ﾍﾙﾌﾟ(&H)",
     {
         {"MS_Help", "RXMﾍﾙﾌﾟ(&H)...", Command::Help, nullptr, true},
         {"MS_Information", "RXM情報(&I)...", Command::Information, nullptr, true},
         {"MS_Function", "ﾌｧﾝｸｼｮﾝｷｰ表示(&F)", Command::ShowFunctionKeys, nullptr, true},
         {"MS_DefaultPos", "ﾃﾞﾌｫﾙﾄの位置(&P)", Command::DefaultPosition, nullptr, false},
     }},
};

const ItemSpec kPopupItems[] = {
    {"PM_MarkBlk", "マーク 始･終(&M)", Command::MarkBlock, nullptr, false},
    {"PM_DelMark", "マーク 削除(&E)", Command::DeleteMarks, nullptr, true},
    {"PM_Cut", "切り取り(&T)", Command::Cut, nullptr, false},
    {"PM_Paste", "貼り付け(&P)", Command::Paste, nullptr, false},
    {"PM_Copy", "複写(&C)", Command::Copy, nullptr, true},
    {"PM_InsShiori", "栞をはさむ(&I)", Command::InsertBookmark, nullptr, false},
    {"PM_GoShiori", "栞へ移動(&G)...", Command::GoToBookmark, nullptr, true},
    {"PM_Search", "検索(&S)...", Command::Search, nullptr, false},
    {"PM_Replace", "置換(&R)", Command::Replace, nullptr, true},
    {"PM_Exit", "確認終了(&X)", Command::Exit, nullptr, false},
};

// The core's key code of a Qt key.
Key ToKey(int qtKey) {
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

ScrollCode ToScrollCode(int action) {
  // The bar is not inverted: its left end is position 1, the text's end, as the pages run leftwards.
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineRight;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageLeft;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageRight;
    case QAbstractSlider::SliderMove: return ScrollCode::ThumbTrack;
    default: return ScrollCode::Other;
  }
}

std::int16_t ToInt16(int v) { return static_cast<std::int16_t>(std::clamp(v, 0, 32767)); }

}  // namespace

PageWidget::PageWidget(Editor& ed, TMain& main, QWidget* parent)
    : QWidget(parent), ed_(ed), main_(main), scrollBar_(new QScrollBar(Qt::Horizontal, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);  // text reaches the page only through the input method
  scrollBar_->setObjectName(QStringLiteral("PageScrlBar"));
  scrollBar_->setRange(1, 100);
  scrollBar_->setValue(100);  // the start of the text, at the right end
  scrollBar_->setSingleStep(1);
  scrollBar_->setPageStep(1);
  scrollBar_->setFocusPolicy(Qt::NoFocus);  // typing always goes to the page
  scrollBar_->setLayoutDirection(Qt::LeftToRight);
  connect(scrollBar_, &QAbstractSlider::actionTriggered, this, [this](int action) {
    // The painters set the thumb after the command; the bar must not step it on its own.
    if (action != QAbstractSlider::SliderMove) scrollBar_->setSliderPosition(scrollBar_->value());
    main_.Scrolled(ToScrollCode(action), scrollBar_->sliderPosition());
  });
  connect(scrollBar_, &QAbstractSlider::sliderReleased, this,
          [this] { main_.Scrolled(ScrollCode::ThumbPosition, scrollBar_->sliderPosition()); });
}

void PageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  main_.Display().Paint(painter, event->rect());
  if (ed_.process.firstPaintPending) {
    ed_.process.firstPaintPending = false;
    // The first-paint tasks open windows and boxes; they run as soon as this paint has finished.
    QTimer::singleShot(0, this, &PageWidget::firstPainted);
  }
}

void PageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scrollBar_->setGeometry(0, height() - kScrollBarHeight, width(), kScrollBarHeight);
}

void PageWidget::keyPressEvent(QKeyEvent* event) {
  // Alt combinations are the system's and the menu bar's.
  if (event->modifiers() & Qt::AltModifier) {
    event->ignore();
    return;
  }
  main_.KeyPressed(*event);
}

void PageWidget::inputMethodEvent(QInputMethodEvent* event) {
  main_.InputMethod(*event);
  main_.Display().Ime().SetPreedit(*event);
  event->accept();
}

void PageWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) main_.Clicked(event->position().toPoint());
}

void PageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  main_.DoubleClicked(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
}

void PageWidget::contextMenuEvent(QContextMenuEvent* event) { main_.OpenPopupMenu(event->pos()); }

void PageWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // A closing pop-up menu gives the focus back without the page ever having lost it.
  if (event->reason() != Qt::PopupFocusReason) main_.PageFocusIn();
}

void PageWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;
  main_.Display().Ime().CloseIme();
  main_.Display().DestroyEditCaret();
}

QVariant PageWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  return main_.Display().Ime().Query(query);
}

bool PageWidget::focusNextPrevChild(bool) { return false; }

TMain::TMain(Editor& ed, std::optional<std::string> commandLinePath)
    : ed_(ed), page_(new PageWidget(ed, *this, this)), commandLinePath_(std::move(commandLinePath)) {
  setCentralWidget(page_);
  BuildMenus();
  PrepareMainWindow(ed_);
  ApplyGeometry();
  connect(page_, &PageWidget::firstPainted, this, &TMain::RunFirstPaintTasks);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TMain::CommitData);
  setWindowTitle(QString::fromStdString(ed_.document.name));
}

TMain::~TMain() {
  // The page still reaches the display through this window while it gives up the focus.
  page_->clearFocus();
  page_->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TMain::AddItem(QMenu* menu, const char* name, const char* caption, Command c, const char* key) {
  // The key text stands after a tab, where a menu shows short-cuts; the key itself is the page's to handle,
  // so that a disabled item's key still reaches the key dispatch.
  QString text = QString::fromUtf8(caption);
  if (key) text += QLatin1Char('\t') + QString::fromLatin1(key);
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, [this, c] { MenuCommand(c); });
  items_.push_back({action, c});
}

void TMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  bar->setNativeMenuBar(false);  // the page geometry counts the menu bar as part of the window
  for (const MenuSpec& spec : kMenus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(spec.title));
    menu->setObjectName(QString::fromLatin1(spec.name));
    for (const ItemSpec& item : spec.items) {
      AddItem(menu, item.name, item.caption, item.command, item.key);
      if (item.separatorAfter) menu->addSeparator();
    }
    connect(menu, &QMenu::aboutToShow, this, &TMain::EnableItems);
  }
  QAction* speed = bar->addAction(QStringLiteral("ﾎﾞﾀﾝ(&B)"));
  speed->setObjectName(QStringLiteral("M_SpeedBtn"));
  connect(speed, &QAction::triggered, this, [this] { MenuCommand(Command::ShowSpeedButtons); });

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMn"));
  for (const ItemSpec& item : kPopupItems) {
    AddItem(popup_, item.name, item.caption, item.command, item.key);
    if (item.separatorAfter) popup_->addSeparator();
  }
  connect(popup_, &QMenu::aboutToShow, this, &TMain::EnableItems);
}

void TMain::EnableItems() {
  const bool clip = ed_.system().ClipboardHasText();
  for (const Item& item : items_) item.action->setEnabled(IsEnabled(ed_, item.command, clip));
}

void TMain::MenuCommand(Command c) {
  if (ed_.process.messageBoxOpen && !RunsDuringMessageBox(c)) return;
  Run(c);
}

void TMain::Run(Command c) {
  if (!IsWindowCommand(c)) {
    RunCommand(ed_, c);
    return;
  }
  switch (c) {
    case Command::StartSecondCopy: StartSecondCopy(); break;
    case Command::PrinterSetup: PrinterSetup(); break;
    case Command::YokoFarewell: ShowFarewell(kYokoFarewellText); break;
    case Command::ForcedEnd: ForceEnd(); break;
    // A close request, as the close box makes: the close query runs once this command has returned.
    case Command::Exit: QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); break;
    case Command::Help: ShowHelp(); break;
    case Command::SpotInput:
      TYokoSpotInputDLG::Run(ed_, *this);
      FocusPage();
      break;
    case Command::PopupMenu: OpenPopupMenu(QPoint(0, 0)); break;
    case Command::GoToBookmark: ShowGotoShiori(ed_, this); break;
    case Command::DeleteBookmark: ShowDeleteShiori(ed_, this); break;
    case Command::JumpPage: RunJumpPage(ed_, this); break;
    case Command::DefaultPosition:
      SizeMainWindow();
      CentreMainWindow();
      break;
    default: break;  // the dialogs and tool windows of the commands' own units
  }
}

void TMain::DispatchKey(const KeyEvent& event) { KeyDown(ed_, event); }

void TMain::KeyPressed(const QKeyEvent& e) {
  if (ed_.process.messageBoxOpen) return;
  const Qt::KeyboardModifiers mods = e.modifiers();
  KeyEvent key{ToKey(e.key()), (mods & Qt::ShiftModifier) || e.key() == Qt::Key_Backtab,
               bool(mods & Qt::ControlModifier), e.isAutoRepeat()};
  // A menu short-cut is the bare key; its item's command runs while the item is enabled.
  const bool bare = !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)) && !key.shift;
  if (bare) {
    if (const std::optional<Command> c = ShortcutCommand(key.key); c && IsEnabled(ed_, *c, ed_.system().ClipboardHasText())) {
      Run(*c);
      return;
    }
  }
  DispatchKey(key);
}

void TMain::InputMethod(const QInputMethodEvent& e) {
  // The commit replaces what was being converted, so the string goes in before the conversion ends.
  if (!e.commitString().isEmpty()) ImeReport(ed_, ImeReportKind::String, Utf8ToCp932(e.commitString().toStdString()));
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

void TMain::PageFocusIn() {
  RepaintPage(ed_, false);
  ed_.view().RecreateCaret();
  display_.Ime().OpenIme();
  ed_.view().PlaceImeWindow();
}

void TMain::OpenPopupMenu(const QPoint& clientPos) { popup_->popup(page_->mapToGlobal(clientPos)); }

void TMain::RunFirstPaintTasks() {
  const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  RunFirstPaint(ed_, shift, commandLinePath_);
}

void TMain::InvalidatePage(const PixelRect& r, bool) {
  page_->update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

void TMain::InvalidateWholePage(bool) { page_->update(); }

void TMain::ApplyGeometry(bool computeLimits) {
  const QScreen* s = screen();
  const QSize full = s ? s->geometry().size() : QSize(32767, 32767);
  if (!fonts_.Apply(ed_, ScreenSize{ToInt16(full.width()), ToInt16(full.height())}, computeLimits)) {
    AppMessageBox(ed_, BoxOwner::MainWindow, kFontFailedText, BoxStyle::Error);
    failed_ = true;
    ForceEnd();
    return;
  }
  SizeMainWindow();
  CentreMainWindow();
}

void TMain::SizeMainWindow() {
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  ed_.geometry.windowWidth = 32767;
  ed_.geometry.windowHeight = 32767;
  const ClientSize client = PageClientSize(ed_.geometry, ed_.settings);
  const QSize wanted(client.width, client.height);
  // Twice: the menu bar may wrap at the new width and take another row.
  for (int pass = 0; pass < 2; ++pass) {
    int menuHeight = menuBar()->heightForWidth(wanted.width());
    if (menuHeight < 0) menuHeight = menuBar()->sizeHint().height();
    resize(wanted.width(), wanted.height() + menuHeight);
    layout()->invalidate();
    layout()->activate();
  }
  // Whatever the layout gave the page beyond that is taken back from the window.
  if (page_->size() != wanted) {
    resize(size() + (wanted - page_->size()));
    layout()->invalidate();
    layout()->activate();
  }
  setMaximumSize(size());
  RecordOuterSize();
}

void TMain::RecordOuterSize() {
  // The frame is known only once the window is shown, and may change with the window manager.
  const QSize frame = frameGeometry().size() - geometry().size();
  ed_.geometry.windowWidth = maximumWidth() + frame.width();
  ed_.geometry.windowHeight = maximumHeight() + frame.height();
}

void TMain::CentreMainWindow() {
  const QScreen* s = screen();
  if (!s) return;
  const QRect avail = s->availableGeometry();
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  // The frame and caption as the window manager drew them; both are 0 before the window is first shown.
  const int frameHeight = std::max(0, outer.bottom() - inner.bottom());
  const int captionHeight = std::max(0, inner.top() - outer.top() - frameHeight);
  const WindowPlace place =
      rxm::CentreMainWindow(ScreenSize{ToInt16(avail.width()), ToInt16(avail.height())}, outer.width(),
                            outer.height(), page_->height(), frameHeight, captionHeight);
  move(avail.left() + place.left, avail.top() + place.top);
  normalPlace_ = pos();
}

void TMain::FocusPage() {
  activateWindow();
  page_->setFocus();
}

void TMain::ForceEnd() {
  forcedEnd_ = true;
  QApplication::exit(0);
}

QPrinter& TMain::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TMain::PrinterSetup() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
  FocusPage();
}

void TMain::StartSecondCopy() {
  const int code = StartProgramDetached(QCoreApplication::applicationFilePath());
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

void TMain::closeEvent(QCloseEvent* event) {
  if (forcedEnd_) {
    event->accept();
    QApplication::quit();
    return;
  }
  if (ed_.process.messageBoxOpen || !QueryEnd(ed_)) {
    event->ignore();
    return;
  }
  event->accept();
  QApplication::quit();
}

void TMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange &&
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    // After the platform has finished applying the state.
    QTimer::singleShot(0, this, &TMain::KeepPlaceWhenMaximized);
  }
}

void TMain::KeepPlaceWhenMaximized() {
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  // Maximized means the page's size where the window stands; the platform would move it and make it larger.
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  resize(maximumSize());
  move(normalPlace_);
}

void TMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) normalPlace_ = pos();
  RecordOuterSize();
  ed_.view().PlaceImeWindow();
}

void TMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RecordOuterSize();
  ed_.view().PlaceImeWindow();
}

void TMain::CommitData(QSessionManager& manager) {
  if (!manager.allowsInteraction()) return;
  const bool mayEnd = !ed_.process.messageBoxOpen && QueryEnd(ed_);
  manager.release();
  if (!mayEnd) manager.cancel();
}

}  // namespace rxm
