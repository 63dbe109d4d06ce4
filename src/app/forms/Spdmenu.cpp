/*
 * Lays out the button palette from one table and keeps its count of cells in use up to date. The
 * constructor turns each table row into a button through the base class, adds three labels under
 * them and then colours the whole. A click goes straight to the command callback held by the base.
 * A count is shown at once or posted to the event loop, and the two routes share a flag, so a
 * posted call finding it cleared does nothing.
 */
#include "app/forms/Spdmenu.h"

#include "app/LabelFormats.h"
#include "app/forms/FormFonts.h"

namespace rxm {
namespace {

const QColor kNavy(0, 0, 128), kRed(255, 0, 0), kBlue(0, 0, 255), kPurple(128, 0, 128), kGreen(0, 128, 0),
    kMaroon(128, 0, 0), kTeal(0, 128, 128), kYellow(255, 255, 0), kBlack(0, 0, 0);

// Places are client pixels in a 104 by 199 window, with rows 24 apart: the exit button starts at
// 65 and is 38 wide, so it ends at 103. The last full row ends at 165, just above the labels at
// 168. A new row must fit these limits, since no layout manager moves anything.
const ToolButtonSpec kButtons[] = {
    {"OpenSpdBtn", "開", "文書を開く", kNavy, false, {1, 1, 20, 20}, Command::Open},
    {"SaveSpdBtn", "保", "文書を保存", kNavy, false, {25, 1, 20, 20}, Command::Save},
    {"ExitSpdBtn", "終了", "確認終了", kNavy, false, {65, 1, 38, 20}, Command::Exit},
    {"MarkSpdBtn", "ﾏｰｸ", "ﾌﾞﾛｯｸ始･終点ﾏｰｸ", kRed, false, {1, 25, 28, 20}, Command::MarkBlock},
    {"AllSpdBtn", "全", "すべて選択", kRed, false, {33, 25, 20, 20}, Command::SelectAll},
    {"DeleteMarkSpdBtn", "ﾏｰｸ削", "ﾌﾞﾛｯｸﾏｰｸ削除", kRed, false, {65, 25, 38, 20}, Command::DeleteMarks},
    {"CutSpdBtn", "切", "切り取り", kBlue, false, {1, 49, 20, 20}, Command::Cut},
    {"PasteSpdBtn", "貼", "貼り付け", kBlue, false, {25, 49, 20, 20}, Command::Paste},
    {"CopySpdBtn", "複", "複写", kBlue, false, {49, 49, 20, 20}, Command::Copy},
    {"DeleteSpdBtn", "削", "削除", kBlue, false, {83, 49, 20, 20}, Command::DeleteBlock},
    {"InsertShioriSpdBtn", "栞挿入", "栞をはさむ", kPurple, false, {1, 73, 44, 20}, Command::InsertBookmark},
    {"GotoShioriSpdBtn", "移", "栞へ移動", kPurple, false, {49, 73, 20, 20}, Command::GoToBookmark},
    {"DeleteShioriSpdBtn", "削", "栞を削除", kPurple, false, {82, 73, 20, 20}, Command::DeleteBookmark},
    {"JumpPageSpdBtn", "頁", "指定ページへ", kGreen, false, {1, 97, 20, 20}, Command::JumpPage},
    {"EndPageSpdBtn", "終", "文書の最後へ", kGreen, false, {25, 97, 20, 20}, Command::TextEnd},
    {"NextSpdBtn", "<", "次のページ", kBlack, true, {46, 98, 18, 18}, Command::NextPage},
    {"PriorSpdBtn", ">", "前のページ", kBlack, true, {64, 98, 18, 18}, Command::PriorPage},
    {"BeginPageSpdBtn", "始", "文書の先頭へ", kGreen, false, {83, 97, 20, 20}, Command::TextStart},
    {"SearchSpdBtn", "検", "検索", kMaroon, false, {1, 121, 20, 20}, Command::Search},
    {"ReplaceSpdBtn", "置", "置換", kMaroon, false, {25, 121, 20, 20}, Command::Replace},
    {"YokoSpotSpdBtn", "横入力", "横書きｽﾎﾟｯﾄ入力", kBlack, false, {57, 121, 46, 20}, Command::SpotInput},
    {"SetOptionSpdBtn", "設", "ｵﾌﾟｼｮﾝ設定", kTeal, false, {1, 145, 20, 20}, Command::OptionSet},
    {"HelpSpdBtn", "助", "RXMﾍﾙﾌﾟ", kYellow, false, {25, 145, 20, 20}, Command::Help},
    {"VersionSpdBtn", "報", "RXM情報", kYellow, false, {50, 145, 20, 20}, Command::Information},
    {"ReturnSpdBtn", "", "ﾃﾞﾌｫﾙﾄの位置", kBlack, false, {86, 148, 16, 16}, Command::PlaceSpeedMenu},
};

// The parent owns the label and deletes it. Callers give only the horizontal alignment; vertical
// centring is added here.
QLabel* Label(QWidget* parent, const char* name, const char* text, const QRect& place, Qt::Alignment align) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(FormFont(kGothic, 13));
  l->setGeometry(place);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

}  // namespace

TSpeedMenu::TSpeedMenu(QWidget* owner, std::function<void(Command)> run, std::function<void()> shown)
    : ToolWindow(owner, QString::fromUtf8("RXM for Windows　ボタン"), QSize(104, 199), std::move(run),
                 std::move(shown)) {
  setObjectName(QStringLiteral("TSpeedMenu"));
  const QFont font = FormFont(kGothic, 12);
  for (const ToolButtonSpec& spec : kButtons) AddButton(spec, font);
  // Right-aligned up to x = 66, two pixels before the unit label, so a longer number grows to the
  // left.
  usingZenkakuLbl_ = Label(this, "UsingZenkakuLbl", "0", QRect(3, 168, 63, 16), Qt::AlignRight);
  mojiLbl_ = Label(this, "MojiLbl", "文字", QRect(68, 168, 34, 16), Qt::AlignLeft);
  zenkakuLbl_ = Label(this, "ZenkakuLbl", "(全角)", QRect(61, 184, 43, 15), Qt::AlignLeft);
  // Must follow the three labels, whose pointers SetColors dereferences.
  SetColors(palette().color(QPalette::Window), Qt::black);
}

void TSpeedMenu::SetCellsInUse(std::int32_t cells) {
  // Cancels a count still waiting: after queueing 500 and setting 620 directly, the posted call
  // finds the flag false and 620 stays.
  cellsQueued_ = false;
  usingZenkakuLbl_->setText(QString::fromStdString(WithThousands(cells)));
}

void TSpeedMenu::QueueCellsInUse(std::int32_t cells) {
  // Stored before the early return, so a call already posted picks up the newest count.
  queuedCells_ = cells;
  if (cellsQueued_) return;
  cellsQueued_ = true;
  // A window's repaint is requested by its first change: set at once, the palette would be repainted and
  // flushed to the screen before the page that the same key changed.
  QMetaObject::invokeMethod(this, &TSpeedMenu::ShowQueuedCells, Qt::QueuedConnection);
}

void TSpeedMenu::ShowQueuedCells() {
  // Runs from the event loop; SetCellsInUse clears the flag, letting the next count post again.
  if (cellsQueued_) SetCellsInUse(queuedCells_);
}

void TSpeedMenu::SetColors(const QColor& window, const QColor& labels) {
  SetColor(window);
  for (QLabel* l : {usingZenkakuLbl_, mojiLbl_, zenkakuLbl_}) {
    // Starts from the label's own palette so that only the text role changes.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, labels);
    l->setPalette(pal);
  }
}

}  // namespace rxm
