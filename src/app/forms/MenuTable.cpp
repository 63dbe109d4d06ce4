/*
 * Two constant tables describe the menu bar's menus and the pop-up menu, and one pass over them at
 * start-up turns every row into a menu action. An action does no work itself: it passes its
 * command to the run callback, which TMain points at its own guarded dispatcher. Actions made from
 * the tables are also handed back paired with their commands, so the enable callback, called each
 * time one of these menus is about to open, can grey them before the user sees them.
 */
#include "app/forms/MenuTable.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>
#include <span>

namespace rxm {
namespace {

// One item of a menu; the separator follows it when separatorAfter is set.
struct ItemSpec {
  const char* name;
  // UTF-8 text; the character after & is the item's mnemonic in the open menu.
  const char* caption;
  Command command;
  // Display only: TMain::KeyPressed finds the command through ShortcutCommand, so a new text here
  // does not move the key, and the two must be kept in step.
  const char* key;  // the short-cut text shown beside the caption, or null
  bool separatorAfter;
};

// The rows are held by an initializer_list, which does not own them. They live as long as the
// table because the list is initialised in place inside a static array; a list assigned later from
// a temporary would dangle.
struct MenuSpec {
  const char* name;
  const char* title;
  std::initializer_list<ItemSpec> items;
};

// Table order is screen order. The last row of each menu leaves separatorAfter false, so no menu
// ends in a line.
const MenuSpec kMenus[] = {
    {"M_File",
     "ﾌｧｲﾙ(&F)",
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
    {"M_Edit",
     "編集(&E)",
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
    {"M_Search",
     "検索(&S)",
     {
         {"MS_Search", "検索(&S)...", Command::Search, nullptr, true},
         {"MS_Replace", "置換(&R)...", Command::Replace, nullptr, false},
     }},
    {"M_Option",
     "ｵﾌﾟｼｮﾝ(&O)",
     {
         {"MS_OptionSet", "設定(&S)...", Command::OptionSet, nullptr, true},
         {"MS_OptionReserve", "設定保存(&R)", Command::OptionReserve, nullptr, true},
         {"MS_OptionInitialize", "初期化(&I)...", Command::OptionInitialize, nullptr, false},
     }},
    {"M_Help",
     "ﾍﾙﾌﾟ(&H)",
     {
         {"MS_Help", "RXMﾍﾙﾌﾟ(&H)...", Command::Help, nullptr, true},
         {"MS_Information", "RXM情報(&I)...", Command::Information, nullptr, true},
         {"MS_Function", "ﾌｧﾝｸｼｮﾝｷｰ表示(&F)", Command::ShowFunctionKeys, nullptr, true},
         {"MS_DefaultPos", "ﾃﾞﾌｫﾙﾄの位置(&P)", Command::DefaultPosition, nullptr, false},
     }},
};

// These rows repeat commands of the menu bar under PM_ names, so a command such as Cut has two
// actions, and both are recorded for enabling.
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

// Adds specs' items to menu, each calling run, and records them in items.
void AddItems(QMenu& menu, std::span<const ItemSpec> specs, const std::function<void(Command)>& run,
              std::vector<MenuItem>& items) {
  for (const ItemSpec& spec : specs) {
    // The key text stands after a tab, where a menu shows short-cuts; the key itself is the page's to
    // handle, so that a disabled item's key still reaches the key dispatch.
    QString text = QString::fromUtf8(spec.caption);
    if (spec.key) text += QLatin1Char('\t') + QString::fromLatin1(spec.key);
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(spec.name));
    // Both run and the command are captured by value, because the callback parameter is gone once
    // the menus are built while the action can fire at any later time.
    QObject::connect(action, &QAction::triggered, &menu, [run, c = spec.command] { run(c); });
    // The menu owns the action, so the recorded pointer is valid only while that menu exists.
    items.push_back({action, spec.command});
    // Separators are not recorded: the ten pop-up rows give ten entries and four lines.
    if (spec.separatorAfter) menu.addSeparator();
  }
}

}  // namespace

MainMenus BuildMainMenus(QMainWindow& window, std::function<void(Command)> run, std::function<void()> enable) {
  MainMenus out;
  QMenuBar* bar = window.menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  bar->setNativeMenuBar(false);  // the page geometry counts the menu bar as part of the window
  for (const MenuSpec& spec : kMenus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(spec.title));
    menu->setObjectName(QString::fromLatin1(spec.name));
    // The list is passed as pointer and count to form the span AddItems takes for both tables.
    AddItems(*menu, {spec.items.begin(), spec.items.size()}, run, out.items);
    QObject::connect(menu, &QMenu::aboutToShow, &window, enable);
  }
  // This entry sits directly on the bar and runs its command on a click, without opening a menu.
  // It is not added to the recorded items, so enabling never touches it.
  QAction* speed = bar->addAction(QStringLiteral("ﾎﾞﾀﾝ(&B)"));
  speed->setObjectName(QStringLiteral("M_SpeedBtn"));
  QObject::connect(speed, &QAction::triggered, &window, [run] { run(Command::ShowSpeedButtons); });

  // The window is the parent and deletes the menu; it is not attached to the bar and appears only
  // when TMain::OpenPopupMenu calls it up.
  out.popup = new QMenu(&window);
  out.popup->setObjectName(QStringLiteral("PopupMn"));
  AddItems(*out.popup, kPopupItems, run, out.items);
  QObject::connect(out.popup, &QMenu::aboutToShow, &window, enable);
  return out;
}

}  // namespace rxm
