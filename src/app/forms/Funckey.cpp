/*
 * Builds the function-key strip from one table: each row gives a button's name, caption, place and
 * command, and the constructor hands the rows to ToolWindow together with the callbacks. A new
 * button needs only a new row, as long as it fits the fixed window size.
 */
#include "app/forms/Funckey.h"

#include "app/forms/FormFonts.h"

namespace rxm {
namespace {

// Stays above kButtons, because objects at namespace scope are initialised in the order they are
// defined and the table uses this colour.
const QColor kBlack(0, 0, 0);

// Larger vertical gaps set the groups apart: F1 ends at 20 and F2 starts at 22, but F3 starts at
// 50, 8 pixels after F2 ends.
const ToolButtonSpec kButtons[] = {
    {"F1SpdBtn", "F1 ﾌﾞﾛｯｸ ﾏｰｸ", "", kBlack, false, {0, 0, 92, 20}, Command::MarkBlock},
    {"F2SpdBtn", "F2 ﾏｰｸ 削除", "", kBlack, false, {0, 22, 86, 20}, Command::DeleteMarks},
    {"F3SpdBtn", "F3 栞 挿入", "", kBlack, false, {0, 50, 81, 20}, Command::InsertBookmark},
    {"F4SpdBtn", "F4 ﾌﾞﾛｯｸ 削除", "", kBlack, false, {0, 78, 97, 20}, Command::DeleteBlock},
    {"F5SpdBtn", "F5 ﾌﾞﾛｯｸ 切取", "", kBlack, false, {0, 104, 97, 20}, Command::Cut},
    {"F6SpdBtn", "F6 ﾌﾞﾛｯｸ 貼付", "", kBlack, false, {0, 126, 97, 20}, Command::Paste},
    {"F7SpdBtn", "F7 ﾌﾞﾛｯｸ 複写", "", kBlack, false, {0, 148, 97, 20}, Command::Copy},
    {"F8SpdBtn", "F8 ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ", "", kBlack, false, {0, 176, 100, 20}, Command::JumpPage},
    {"F9SpdBtn", "F9 終了", "", kBlack, false, {0, 204, 60, 20}, Command::Exit},
    {"ReturnSpdBtn", "", "ﾃﾞﾌｫﾙﾄの位置", kBlack, false, {86, 206, 16, 16}, Command::PlaceFunctionKeyStrip},
};

}  // namespace

TFunctionKeyDLG::TFunctionKeyDLG(QWidget* owner, std::function<void(Command)> run, std::function<void()> shown)
    : ToolWindow(owner, QString::fromUtf8("RXM for Windows　ﾌｧﾝｸｼｮﾝｷｰ"), QSize(104, 226), std::move(run),
                 std::move(shown)) {
  setObjectName(QStringLiteral("TFunctionKeyDLG"));
  const QFont font = FormFont(kGothic, 12);
  for (const ToolButtonSpec& spec : kButtons) AddButton(spec, font);
}

}  // namespace rxm
