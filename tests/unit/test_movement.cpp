#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editor/Movement.h"
#include "layout/PageMap.h"

namespace rxm::test {
namespace {

constexpr char kPosText[] = "指定位置はテキストの範囲外なので調整しました。";
constexpr char kLineText[] = "行位置は範囲外なので調整しました。";
constexpr char kCellText[] = "桁位置は範囲外なので調整しました。";

// 500 full-width cells on the default 20 x 20 grid: page 1 holds 0..399, page 2 400..499.
std::unique_ptr<Editor> TwoPageEditor(TestShell& shell, int cells = 500) {
  auto ed = MakeEditor(shell, 262144);
  std::string text;
  for (int i = 0; i < cells; ++i) text += "\x82\xA0";
  SetText(*ed, text);
  MeasurePage(*ed);
  return ed;
}

TEST(ShowPageOf, BringsBackWhatIsOffTheTextOrTheGrid) {
  struct Case {
    const char* what;
    int cells;  // text length
    TextPos pos;
    std::int16_t line, cell;
    std::vector<std::string> messages;
    std::int16_t caretLine, caretCell;
    std::int32_t page;
    bool repainted;
  };
  const Case cases[] = {
      {"on the current page", 500, 10, 2, 3, {}, 2, 3, 1, false},
      {"on the next page", 500, 450, 2, 3, {}, 2, 3, 2, true},
      {"just behind the text", 500, 500, 0, 0, {}, 0, 0, 2, true},
      {"cell below the last cell", 500, 10, 0, 20, {}, 0, 20, 1, false},
      {"before the text", 500, -1, 5, 5, {kPosText}, 0, 0, 1, false},
      {"beyond the text", 500, 501, 5, 5, {kPosText}, 0, 0, 1, false},
      {"line beyond the page", 500, 10, 25, 4, {kLineText}, 19, 4, 1, false},
      {"negative line", 500, 10, -1, 4, {kLineText}, 19, 4, 1, false},
      {"cell beyond the line", 500, 10, 1, 21, {kCellText}, 1, 20, 1, false},
      {"negative cell", 500, 10, 1, -3, {kCellText}, 1, 20, 1, false},
      {"line and cell off, next page", 500, 450, 30, 30, {kLineText, kCellText}, 19, 20, 2, true},
      {"empty text", 0, 0, 30, 2, {kLineText}, 19, 2, 1, false},
      {"empty text, position 1", 0, 1, 3, 2, {kPosText}, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = TwoPageEditor(shell, c.cells);
    ShowPageOf(*ed, c.pos, c.line, c.cell);
    EXPECT_EQ(shell.Texts(), c.messages);
    for (const ShownBox& box : shell.boxes) {
      EXPECT_EQ(box.style, box.text == kPosText ? BoxStyle::Error : BoxStyle::Warning);
      EXPECT_EQ(box.owner, BoxOwner::MainWindow);
    }
    EXPECT_EQ(ed->state.caretLine, c.caretLine);
    EXPECT_EQ(ed->state.caretCell, c.caretCell);
    EXPECT_EQ(ed->page.currentPage, c.page);
    EXPECT_EQ(shell.wholePageInvalidations > 0, c.repainted);
    EXPECT_TRUE(shell.calls.empty());  // the screen caret is the caller's
  }
}

TEST(ShowPageOf, WalksBackToAnEarlierPage) {
  TestShell shell;
  auto ed = TwoPageEditor(shell);
  SeekPage(*ed, 450);
  ASSERT_EQ(ed->page.currentPage, 2);
  ShowPageOf(*ed, 5, 0, 5);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
  EXPECT_GT(shell.wholePageInvalidations, 0);
  EXPECT_TRUE(shell.boxes.empty());
}

}  // namespace
}  // namespace rxm::test
