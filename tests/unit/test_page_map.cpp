/*
 * Checks how a text of fixed-size cells is divided into lines and pages, how paging, seeking and
 * counting move over the pages, and how a page maps to a scroll position and back. Load puts in a
 * text and lays out its page 1; a test then moves with NextPage, PreviousPage or SeekPage and
 * reads the result from ed->page. A new page starts at the pageEnd of the one before, so a page
 * has to be laid out or measured before a walk goes on. LayoutPage also fills the counts per line,
 * which MeasurePage leaves alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "layout/PageMap.h"

namespace rxm {
namespace {

// Cells from a pattern: '\n' is a newline cell, any other character the full-width あ.
std::string Cells(std::string_view pattern) {
  std::string out;
  // Both kinds of cell are two bytes long, so character n of the pattern is text position n and
  // starts at byte 2n.
  for (char c : pattern) out += c == '\n' ? "\r\n" : "\x82\xa0";
  return out;
}

// Pages of 8 lines of 4 cells, 32 cells a page.
class PageMapTest : public testing::Test {
 protected:
  void SetUp() override {
    ed->settings.ketaSuu = 4;
    // lineCells has one entry more than there are lines, here 9.
    ed->settings.gyouSuu = 8;
  }
  // Puts the text in and shows its page 1, as after opening a document.
  void Load(std::string_view pattern) { test::LoadFirstPage(*ed, Cells(pattern)); }
  std::vector<int> Counts() const { return {ed->page.lineCells.begin(), ed->page.lineCells.end()}; }

  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
};

TEST_F(PageMapTest, LayoutOfOnePage) {
  const std::string full(32, 'a');
  // A newline right after a full line is counted in that line instead of opening a new one: four
  // cells, a newline and a cell give the counts 5 and 1. pageFull means that the last line is
  // finished, by its fourth cell or by a newline, and not that text is left over, so 32 cells fill
  // the page although the text ends there. firstEmptyLine equals the number of lines that hold a
  // cell.
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> lineCells;
    TextPos pageEnd;
    bool pageFull;
    int firstEmptyLine;
  } cases[] = {
      {"empty text", "", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, false, 0},
      {"five cells", "aaaaa", {4, 1, 0, 0, 0, 0, 0, 0, 0}, 5, false, 2},
      {"newline after a full line", "aaaa\na", {5, 1, 0, 0, 0, 0, 0, 0, 0}, 6, false, 2},
      {"newline inside a line", "aa\naa", {3, 2, 0, 0, 0, 0, 0, 0, 0}, 5, false, 2},
      {"two newlines", "\n\n", {1, 1, 0, 0, 0, 0, 0, 0, 0}, 2, false, 2},
      {"full line, two newlines", "aaaa\n\n", {5, 1, 0, 0, 0, 0, 0, 0, 0}, 6, false, 2},
      {"one full line ending the text", "aaaa", {4, 0, 0, 0, 0, 0, 0, 0, 0}, 4, false, 1},
      {"32 cells", full, {4, 4, 4, 4, 4, 4, 4, 4, 0}, 32, true, 8},
      {"33 cells", full + "a", {4, 4, 4, 4, 4, 4, 4, 4, 0}, 32, true, 8},
      {"32 cells and a newline", full + "\n", {4, 4, 4, 4, 4, 4, 4, 5, 0}, 33, true, 8},
      {"last line ends with the final newline", std::string(28, 'a') + "a\n", {4, 4, 4, 4, 4, 4, 4, 2, 0}, 30, true, 8},
      {"newlines only, beyond the page", std::string(9, '\n'), {1, 1, 1, 1, 1, 1, 1, 1, 0}, 8, true, 8},
  };
  for (const Case& c : cases) {
    Load(c.text);
    EXPECT_EQ(Counts(), c.lineCells) << c.name;
    EXPECT_EQ(ed->page.pageEnd, c.pageEnd) << c.name;
    EXPECT_EQ(ed->page.pageFull, c.pageFull) << c.name;
    EXPECT_EQ(ed->page.firstEmptyLine, c.firstEmptyLine) << c.name;

    // MeasurePage ends the page in the same place and leaves the painters' counts alone.
    ed->page.lineCells.assign(9, 7);
    // Wrong values go in first, so that the checks below fail if MeasurePage leaves either one
    // unset.
    ed->page.pageEnd = -5;
    ed->page.pageFull = !c.pageFull;
    MeasurePage(*ed);
    EXPECT_EQ(ed->page.pageEnd, c.pageEnd) << c.name;
    EXPECT_EQ(ed->page.pageFull, c.pageFull) << c.name;
    EXPECT_EQ(Counts(), std::vector<int>(9, 7)) << c.name;
  }
}

TEST_F(PageMapTest, VisitorSeesEveryCellWhereCellTextPosFindsIt) {
  Load("aaaa\na\n\naa");
  std::vector<LaidCell> seen;
  LayoutPage(*ed, [&](const LaidCell& c) { seen.push_back(c); });
  const std::vector<std::vector<int>> expected = {
      {0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 4, 4},  // the newline pulled up below the full line
      {1, 0, 5}, {1, 1, 6}, {2, 0, 7}, {3, 0, 8}, {3, 1, 9},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ((std::vector<int>{seen[i].line, seen[i].cell, seen[i].pos}), expected[i]) << i;
    EXPECT_EQ(CellTextPos(*ed, seen[i].line, seen[i].cell), seen[i].pos) << i;
  }
  // An empty cell past a line's text lies behind it.
  EXPECT_EQ(CellTextPos(*ed, 1, 3), 8);
  EXPECT_EQ(CellTextPos(*ed, 4, 0), 10);
}

// The position is pageStart, plus the counts of the lines before, plus the cell. Here that is 1000
// + 59800 + 5 = 60805, which is above 32767 although a single count is far below it.
TEST_F(PageMapTest, CellTextPosAddsUpInMoreThan16Bits) {
  ed->settings.gyouSuu = 300;
  ed->page.pageStart = 1000;
  ed->page.lineCells.assign(301, 200);
  EXPECT_EQ(CellTextPos(*ed, 299, 5), 1000 + 299 * 200 + 5);
}

TEST_F(PageMapTest, PagingForwardOntoAnEmptyPageAndOneHoldingTheLastCell) {
  Load(std::string(32, 'a'));
  ASSERT_TRUE(ed->page.pageFull);
  // The text ends exactly where page 1 does, yet NextPage goes on: page 2 starts and ends at 32
  // and holds nothing.
  NextPage(*ed);
  LayoutPage(*ed);
  EXPECT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(ed->page.pageStart, 32);
  EXPECT_EQ(ed->page.pageStarts[1], 32);
  EXPECT_EQ(ed->page.pageEnd, 32);
  EXPECT_FALSE(ed->page.pageFull);
  EXPECT_EQ(ed->page.firstEmptyLine, 0);

  Load(std::string(33, 'a'));
  NextPage(*ed);
  LayoutPage(*ed);
  EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ed->page.pageEnd, 33);
  EXPECT_FALSE(ed->page.pageFull);

  PreviousPage(*ed);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
  PreviousPage(*ed);  // page 1 has nothing before it
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
}

TEST_F(PageMapTest, SeekPageForwardAndBack) {
  Load(std::string(100, 'a'));  // pages start at 0, 32, 64, 96
  // The steps run one after the other on the same editor, so they seek forwards, backwards and
  // within the page shown. A page holds its start but not its end: 64 and 95 lie on page 3, while
  // 96 starts page 4.
  struct Step {
    TextPos target;
    int page;
    TextPos start;
  } steps[] = {
      {70, 3, 64}, {64, 3, 64}, {95, 3, 64}, {5, 1, 0}, {1000, 4, 96},  // beyond the text: the last page
      {40, 2, 32}, {-1, 1, 0},                                          // before the text: page 1
  };
  for (const Step& s : steps) {
    SeekPage(*ed, s.target);
    EXPECT_EQ(ed->page.currentPage, s.page) << "target " << s.target;
    EXPECT_EQ(ed->page.pageStart, s.start) << "target " << s.target;
  }
  EXPECT_EQ(ed->page.pageStarts[1], 32);
  EXPECT_EQ(ed->page.pageStarts[2], 64);
  EXPECT_EQ(ed->page.pageStarts[3], 96);
}

TEST_F(PageMapTest, SeekPageToTheCellAfterAFullLastPageOpensTheEmptyPage) {
  Load(std::string(64, 'a'));
  SeekPage(*ed, 64);
  EXPECT_EQ(ed->page.currentPage, 3);
  EXPECT_EQ(ed->page.pageStart, 64);
  EXPECT_FALSE(ed->page.pageFull);
}

TEST_F(PageMapTest, CountPagesPutsTheDisplayedPageBack) {
  Load(std::string(100, 'a'));
  SeekPage(*ed, 40);
  ASSERT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(CountPages(*ed), 4);
  EXPECT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(ed->page.pageStart, 32);
  EXPECT_EQ(ed->page.pageStarts[3], 96);  // recorded on the way stays
  MeasurePage(*ed);                       // the caller's repaint

  // The displayed page lies after a text that was shortened: count backwards.
  SeekPage(*ed, 99);
  ASSERT_EQ(ed->page.currentPage, 4);
  // lastPos is the index of the last cell, so 40 leaves 41 cells: page 1 from 0 and page 2 from
  // 32. Page 4 stays displayed although no text is left on it.
  ed->state.lastPos = 40;
  MeasurePage(*ed);
  EXPECT_EQ(CountPages(*ed), 2);
  EXPECT_EQ(ed->page.currentPage, 4);
  EXPECT_EQ(ed->page.pageStart, 96);

  // An exactly full page is the last one; the empty page after it holds no character.
  Load(std::string(32, 'a'));
  EXPECT_EQ(CountPages(*ed), 1);
  Load("");
  EXPECT_EQ(CountPages(*ed), 0);
}

TEST_F(PageMapTest, CountPagesLeavesTheDisplayedPageAsItWas) {
  struct Case {
    const char* name;
    std::string text;
    TextPos seek;     // the displayed page holds this cell
    TextPos lastPos;  // the text's end when counting, -2 for the text's own
    std::int32_t count;
  } cases[] = {
      {"page 1 of 4", std::string(100, 'a'), 0, -2, 4},
      {"page 2 of 4", std::string(100, 'a'), 40, -2, 4},
      {"the last page", std::string(100, 'a'), 99, -2, 4},
      {"the empty page after an exactly full one", std::string(64, 'a'), 64, -2, 2},
      {"lines ending in newlines", "aaaa\naa\n\n\n\naaaa\naaaa\n\n\n\n\n\naaaa\naa", 3, -2, 2},
      {"the text now ends two pages before", std::string(100, 'a'), 99, 40, 2},
      {"the text now ends on the page before", std::string(100, 'a'), 70, 63, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text);
    SeekPage(*ed, c.seek);
    LayoutPage(*ed);
    // -2 can stand for no change because -1 is already the lastPos of an empty text.
    if (c.lastPos != -2) ed->state.lastPos = c.lastPos;
    const PageMap before = ed->page;
    EXPECT_EQ(CountPages(*ed), c.count);
    const PageMap& after = ed->page;
    EXPECT_EQ(after.currentPage, before.currentPage);
    EXPECT_EQ(after.pageStart, before.pageStart);
    EXPECT_EQ(after.pageEnd, before.pageEnd);
    EXPECT_EQ(after.pageFull, before.pageFull);
    EXPECT_EQ(after.lineCells, before.lineCells);
    EXPECT_EQ(after.firstEmptyLine, before.firstEmptyLine);
    // The starts up to the displayed page, which a jump back goes to, are the ones recorded.
    for (std::int32_t n = 1; n <= before.currentPage; ++n) {
      EXPECT_EQ(after.pageStarts[n - 1], before.pageStarts[n - 1]) << "page " << n;
    }
  }
}

TEST_F(PageMapTest, CountPagesRecordsTheStartsEnteringThePagesWould) {
  Load("aaaa\naa\n\n\n\naaaa\naaaa\n\n\n\n\n\naaaa\naa\n\n\n\n\n\n\n\n\na");  // pages from 0, 22, 36
  // No page starts at -7, so an entry that still holds it was not written. The first four entries
  // thus show the three starts and also that nothing was recorded for a page 4.
  std::fill(ed->page.pageStarts.begin() + 1, ed->page.pageStarts.end(), -7);
  ASSERT_EQ(CountPages(*ed), 3);
  const std::vector<TextPos> counted(ed->page.pageStarts.begin(), ed->page.pageStarts.begin() + 4);
  std::fill(ed->page.pageStarts.begin() + 1, ed->page.pageStarts.end(), -7);
  // NextPage needs the end of the page it leaves, so the page entered is measured before the walk
  // goes on.
  while (CanWalkOn(ed->page)) {
    NextPage(*ed);
    MeasurePage(*ed);
  }
  ASSERT_EQ(ed->page.currentPage, 3);
  EXPECT_EQ(counted, (std::vector<TextPos>{0, 22, 36, -7}));
  EXPECT_EQ(counted, std::vector<TextPos>(ed->page.pageStarts.begin(), ed->page.pageStarts.begin() + 4));
}

TEST_F(PageMapTest, PageStartsGrowPastTheTableAndPageNumbersPast16Bits) {
  constexpr int kPages = 70000;  // 8 newline cells a page
  // 560000 cells of two bytes need a larger editor. The settings go in again because SetUp applied
  // them to the editor replaced here.
  ed = test::MakeEditor(shell, kPages * 8 * 2);
  ed->settings.ketaSuu = 4;
  ed->settings.gyouSuu = 8;
  Load(std::string(kPages * 8, '\n'));
  EXPECT_EQ(CountPages(*ed), kPages);
  EXPECT_EQ(ed->page.currentPage, 1);
  ASSERT_GE(ed->page.pageStarts.size(), static_cast<std::size_t>(kPages));
  EXPECT_EQ(ed->page.pageStarts[kPages - 1], (kPages - 1) * 8);
  MeasurePage(*ed);

  SeekPage(*ed, ed->state.lastPos);
  EXPECT_EQ(ed->page.currentPage, kPages);
  SeekPage(*ed, 0);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
}

// With no cells in a line the page ends where it starts but counts as full, so the next page would
// start at 0 again and a walk towards position 3 would not end. SeekPage and CountPages have to
// stop on page 1.
TEST_F(PageMapTest, APageThatHoldsNoCellStopsTheForwardWalks) {
  Load("aaaa");
  ed->settings.ketaSuu = 0;
  MeasurePage(*ed);
  ASSERT_TRUE(ed->page.pageFull);
  ASSERT_EQ(ed->page.pageEnd, 0);
  SeekPage(*ed, 3);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(CountPages(*ed), 1);
}

// A page's position is 101 - 100 * pageStart / lastPos in whole numbers, so it falls as the text
// goes on. ScrollPosOfPage differs for the last page of a longer text, which gives 1, and for a
// lone page, which gives 100.
TEST_F(PageMapTest, ScrollPositions) {
  Load(std::string(1000, 'a'));          // LastPos 999
  EXPECT_EQ(ScrollPosOfPage(*ed), 101);  // page 1 of a longer text: past the right end
  SeekPage(*ed, 32);
  EXPECT_EQ(ScrollPosOfPage(*ed), 98);  // 101 - 3200 / 999
  SeekPage(*ed, 999);
  ASSERT_FALSE(ed->page.pageFull);
  EXPECT_EQ(ScrollPosOfPage(*ed), 1);       // the last page
  EXPECT_EQ(ScrollPosOfPageStart(*ed), 2);  // 101 - 99200 / 999, what the fast painter shows
  Load("aaa");
  EXPECT_EQ(ScrollPosOfPage(*ed), 100);  // the only page
  Load("a");
  EXPECT_EQ(ScrollPosOfPageStart(*ed), 101);  // LastPos 0 divides nothing by zero
  Load("");
  EXPECT_EQ(ScrollPosOfPageStart(*ed), 101);

  ed->state.lastPos = 1048575;  // the largest text
  ed->page.pageStart = 1048000;
  EXPECT_EQ(ScrollPosOfPageStart(*ed), 2);
}

// The cases agree with lastPos * (101 - pos) / 100 in whole numbers: position 50 of a text ending
// at 999 gives 999 * 51 / 100 = 509.
TEST_F(PageMapTest, TextPosOfScroll) {
  struct Case {
    TextPos lastPos;
    int pos;
    TextPos expected;
  } cases[] = {
      {999, 50, 509},        {999, 1, 999}, {999, 100, 9},
      {999, 101, 0},         {999, 0, 999}, {999, 500, 0},  // outside the bar: its nearest end
      {1048575, 1, 1048575}, {-1, 50, 0},
  };
  for (const Case& c : cases) {
    ed->state.lastPos = c.lastPos;
    EXPECT_EQ(TextPosOfScroll(*ed, c.pos), c.expected) << c.lastPos << " at " << c.pos;
  }

  Load(std::string(1000, 'a'));
  SeekPage(*ed, TextPosOfScroll(*ed, 50));
  EXPECT_EQ(ed->page.currentPage, 16);  // 509 lies on the page from 480
  EXPECT_EQ(ed->page.pageStart, 480);
}

}  // namespace
}  // namespace rxm
