/*
 * Checks what the page painter draws by giving it a RecordingSurface, which keeps the drawing
 * calls in order for comparison as text or by kind. SetUp measures the geometry before a test puts
 * in its text. Painting takes text, marks and settings from the editor and works out the page for
 * itself, while RepaintPage fills the page map and asks the test shell to invalidate areas instead
 * of drawing. Continuous paging reaches the painter through the shell's onPaintNow callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "RecordingSurface.h"
#include "layout/PageGeometry.h"
#include "layout/PageMap.h"
#include "render/PageFrame.h"
#include "render/PageMarks.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

using test::DrawOp;
using test::RecordingSurface;
using test::Repeat;

// A cell is two bytes of Shift_JIS, so cell n of a text begins at byte 2n; the tests that patch a
// text rely on this.
constexpr char kA[] = "\x82\xa0";  // あ
constexpr char kNewline[] = "\r\n";

// A 20 x 20 page of 16-pixel cells: CharX[j] = 8 + 24 (19 - j), CharY[k] = 2 + 18 k.
class PagePainterTest : public testing::Test {
 protected:
  void SetUp() override { Geometry(16); }
  // Measures first, then builds the character and rule tables from scratch, so a test that calls
  // it again with another height has no table left over from the old one.
  void Geometry(std::int16_t cellHeight) {
    MeasureCells(*ed, {16, cellHeight}, {16, cellHeight});
    BuildCharTables(*ed);
    BuildRuleTables(*ed);
  }
  // Leaves the page map filled in for page 1. The newline test depends on that: it reads lineCells
  // after a paint, and a paint does not write them.
  void Load(const std::string& cells) { test::LoadFirstPage(*ed, cells); }
  PixelRect Whole() const { return {0, 0, 488, 400}; }
  // The cell is always at text position 0, while j and k choose the line and cell of the page it
  // is drawn in; DrawCell takes the two independently.
  std::vector<std::string> CellOps(const std::string& cell, int j = 0, int k = 0) {
    test::SetText(*ed, cell);
    RecordingSurface s;
    DrawCell(*ed, ScreenFrame(*ed), s, 0, j, k);
    return s.Summary();
  }

  // Declared before the editor made with it, so it is destroyed after the editor.
  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
  // Refers into the editor, so it shows each rebuilt geometry at once. It needs ed declared above
  // it, and ed must not be given another editor afterwards.
  const PageGeometry& g = ed->geometry;
};

// In the expected strings "S" and "H" mark the two sets of slots a copy is taken from. A
// half-width byte on its side uses its own value as the slot: "A" is 0x41, so H65 at y 2, and "B"
// is H66 half a cell lower, at 2 + 8 = 10. Upright, both bytes go out as one text, with a space in
// place of a byte that cannot be shown.
TEST_F(PagePainterTest, EachCellTakesItsRoute) {
  struct Case {
    const char* name;
    // A std::string built with its length, as a cell may hold a zero byte at which a plain C
    // string would end.
    std::string cell;
    bool hankakuOhten;
    bool kaigyouMark;
    std::vector<std::string> ops;  // line 0, cell 0: the box at (464, 2)
  } cases[] = {
      {"comma from special slot 0", "\x81\x41", true, true, {"copy S0 @464,2"}},
      {"hiragana upright", kA, true, true, {"text 82a0 @464,2"}},
      {"corner bracket from its slot", "\x81\x75", false, true, {"copy S30 @464,2"}},
      {"minus from its slot", "\x81\x7c", true, true, {"copy S36 @464,2"}},
      {"kanji upright", "\x8a\xbf", true, true, {"text 8abf @464,2"}},
      {"A B side by side", "AB", false, true, {"text 4142 @464,2"}},
      {"A B on their side", "AB", true, true, {"copy H65 @464,2", "copy H66 @464,10"}},
      {"A and a fill byte, upright", std::string("A\0", 2), false, true, {"text 4120 @464,2"}},
      {"A above the empty box", std::string("A\0", 2), true, true, {"copy H65 @464,2", "copy H0 @464,10"}},
      {"control byte becomes a space", "\x01\x41", false, true, {"text 2041 @464,2"}},
      {"control byte keeps its slot on its side", "\x01\x41", true, true, {"copy H1 @464,2", "copy H65 @464,10"}},
      {"0x80 and a would-be lead byte", "\x80\x9f", false, true, {"text 2020 @464,2"}},
      {"0xFD and 0xE0", "\xfd\xe0", false, true, {"text 2020 @464,2"}},
      {"katakana stays", "\xb1\xdf", false, true, {"text b1df @464,2"}},
      {"two spaces upright", "  ", false, true, {"text 2020 @464,2"}},
      {"two spaces on their side draw as text", "  ", true, true, {"text 2020 @464,2"}},
      {"newline mark", kNewline, true, true, {"copy S60 @464,2"}},
      {"newline without its mark", kNewline, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed->settings.hankakuOhten = c.hankakuOhten;
    ed->settings.kaigyouMark = c.kaigyouMark;
    EXPECT_EQ(CellOps(c.cell), c.ops);
  }
}

// With 17-pixel cells the step is 19, so cell 3 starts at 2 + 3 * 19 = 59. The lower half begins 9
// below that, at 68: half of 17 is rounded up.
TEST_F(PagePainterTest, LowerHalfStartsBelowTheMiddleOfAnOddCell) {
  Geometry(17);
  EXPECT_EQ(CellOps("AB", 2, 3), (std::vector<std::string>{"copy H65 @416,59", "copy H66 @416,68"}));
}

TEST_F(PagePainterTest, ACellIsDrawnWhereItsFrameSays) {
  const std::vector<std::int16_t> charX{32, 12}, charY{7, 27, 47, 67}, ruleX{10, 30, 50}, ruleY{5, 25, 45, 65, 75};
  const PageFrame frame{charX, charY, ruleX, ruleY, 16, 16, 9, 2, 3};
  struct Case {
    std::string cell;
    int j, k;
    std::vector<std::string> ops;
  } cases[] = {
      {kA, 1, 2, {"text 82a0 @12,47"}},
      {"AB", 0, 1, {"copy H65 @32,27", "copy H66 @32,36"}},  // the frame's lower half, not the screen's
      {kNewline, 0, 3, {"copy S60 @32,67"}},
      {kA, 2, 0, {}},  // off the frame's grid, though on the screen's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell + " at " + std::to_string(c.j) + ":" + std::to_string(c.k));
    test::SetText(*ed, c.cell);
    RecordingSurface s;
    DrawCell(*ed, frame, s, 0, c.j, c.k);
    EXPECT_EQ(s.Summary(), c.ops);
  }
}

TEST_F(PagePainterTest, NewlineAfterAFullLineIsDrawnInTheCentreMarkRow) {
  for (const bool mark : {true, false}) {
    SCOPED_TRACE(mark);
    ed->settings.kaigyouMark = mark;
    Load(Repeat(kA, 20) + kNewline + kA);
    RecordingSurface s;
    PaintPage(*ed, s, Whole());
    const std::vector<DrawOp> copies = s.Of(DrawOp::Kind::Copy);
    if (mark) {
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(copies[0].slot, 60);
      EXPECT_EQ(copies[0].at.x, g.charX[0]);
      EXPECT_EQ(copies[0].at.y, g.charY[20]);
      EXPECT_EQ(g.charY[20], g.centreMarkY);
    } else {
      EXPECT_TRUE(copies.empty());
    }
    // The newline counts in its line either way.
    EXPECT_EQ(ed->page.lineCells[0], 21);
    EXPECT_EQ(ed->page.lineCells[1], 1);
    EXPECT_EQ(ed->page.firstEmptyLine, 2);
  }
}

TEST_F(PagePainterTest, PaintingLaysOutForItselfAndLeavesThePageMapAlone) {
  Load(Repeat(kA, 25));
  ed->settings.fastDisplayPage = 0;  // the text-only paint draws page 1 too
  // With -1 there is no block begin, so the end mark accounts for all three extra lines.
  ed->state.marks = {-1, 10};
  // A page map that disagrees with the text: the paint must neither read nor mend it.
  PageMap& page = ed->page;
  page.lineCells.assign(21, 7);
  page.pageEnd = 3;
  page.pageFull = true;
  page.firstEmptyLine = 11;
  const PageMap before = page;
  for (const PaintKind kind : {PaintKind::Full, PaintKind::TextOnly}) {
    SCOPED_TRACE(kind == PaintKind::Full ? "full" : "text only");
    RecordingSurface s;
    PaintPage(*ed, s, Whole(), kind);
    int cells = 0;
    // Texts from the centre mark's row downwards belong to the status display and are left out of
    // the count.
    for (const DrawOp& op : s.Of(DrawOp::Kind::Text)) cells += op.at.y < g.centreMarkY;
    EXPECT_EQ(cells, 25);
    // A grid of 20 lines by 20 cells has 21 rules each way, hence 42.
    if (kind == PaintKind::Full) {
      // The grid and the block end's three lines; no mark of a block end after the page.
      EXPECT_EQ(s.Of(DrawOp::Kind::Line).size(), 42u + 3u);
    }
    EXPECT_EQ(page.lineCells, before.lineCells);
    EXPECT_EQ(page.pageStart, before.pageStart);
    EXPECT_EQ(page.pageEnd, before.pageEnd);
    EXPECT_EQ(page.pageFull, before.pageFull);
    EXPECT_EQ(page.firstEmptyLine, before.firstEmptyLine);
    EXPECT_EQ(page.currentPage, before.currentPage);
  }
}

// Caret line and cell are kept from 0 and shown from 1, so 2 and 11 read "003:012". The recorded
// text is in hex: 30303037 is "0007". Both formats pad to a least width and never cut a longer
// number.
TEST_F(PagePainterTest, StatusRowShowsPageAndPosition) {
  Load(kA);
  ed->page.currentPage = 7;
  ed->state.caretLine = 2;
  ed->state.caretCell = 11;
  RecordingSurface s;
  PaintPage(*ed, s, Whole());
  std::vector<std::string> texts;
  for (const DrawOp& op : s.Of(DrawOp::Kind::Text))
    if (op.at.y >= g.centreMarkY) texts.push_back(test::Describe(op));
  const std::string statusY = std::to_string(g.statusY);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "text 81a3 @" + std::to_string(g.centreMarkX) + "," + std::to_string(g.centreMarkY),
                       "text 917d93fc @" + std::to_string(g.insertLabelX) + "," + statusY + " opaque",
                       "text 30303037 @" + std::to_string(g.pageNumberX) + "," + statusY + " opaque",
                       "text 3030333a303132 @" + std::to_string(g.positionX) + "," + statusY + " opaque",
                   }));
  EXPECT_EQ(PageNumberText(7), "0007");
  EXPECT_EQ(PageNumberText(1234), "1234");
  EXPECT_EQ(PageNumberText(12345), "12345");  // wider than four digits, as printf's %04d
  EXPECT_EQ(CaretPositionText(2, 11), "003:012");
  EXPECT_EQ(CaretPositionText(0, 20), "001:021");
  EXPECT_EQ(CaretPositionText(998, 1000), "999:1001");
}

// The order matters: the inversion flips what is already on the surface, so it has to follow the
// text it covers, and the rules come first so that cells and marks lie over them.
TEST_F(PagePainterTest, FullPaintDrawsGridThenCellsThenMarks) {
  Load(kA + std::string(kA));
  ed->state.marks = {0, 1};
  ed->searchMatch = {SearchMode::Search, 1, 1};
  RecordingSurface s;
  PaintPage(*ed, s, Whole());
  std::vector<std::string> kinds;
  for (const DrawOp& op : s.ops) {
    const std::string d = test::Describe(op);
    // Keeps just the first word of each description, so the test fixes the order of kinds and not
    // the coordinates.
    kinds.push_back(d.substr(0, d.find(' ')));
  }
  // Erase, 21 + 21 rules, the begin mark (3 lines), the cell, the end mark (3 lines), the cell, the
  // inversion of the matched cell, then the status row.
  std::vector<std::string> expected{"clip", "fill"};
  expected.insert(expected.end(), 42, "line");
  expected.insert(expected.end(), 3, "line");
  expected.push_back("text");
  expected.insert(expected.end(), 3, "line");
  expected.push_back("text");
  expected.push_back("invert");
  // The four texts of the status row: centre mark, insert label, page number and position.
  expected.insert(expected.end(), 4, "text");
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(s.Of(DrawOp::Kind::Fill)[0].color, ed->settings.windowColor);
}

TEST_F(PagePainterTest, SuppressedPaintingDrawsAndLaysOutNothing) {
  Load(kA);
  ed->process.paintSuppressed = true;
  ed->page.lineCells.assign(21, 5);
  RecordingSurface s;
  PaintPage(*ed, s, Whole());
  RepaintPage(*ed, true);
  RepaintPageRect(*ed, {0, 0, 10, 10});
  EXPECT_TRUE(s.ops.empty());
  EXPECT_EQ(ed->page.lineCells[0], 5);
  EXPECT_EQ(shell.wholePageInvalidations, 0);
  EXPECT_TRUE(shell.invalidated.empty());
  EXPECT_TRUE(shell.scrollPositions.empty());
}

TEST_F(PagePainterTest, RepaintLaysOutAtOnceAndSetsTheScrollBar) {
  test::SetText(*ed, Repeat(kA, 30));
  // Cleared so that the counts below can come from RepaintPage alone: 30 cells give 20 and 10.
  ed->page.lineCells.assign(21, 0);
  RepaintPage(*ed, false);
  EXPECT_EQ(ed->page.lineCells[0], 20);
  EXPECT_EQ(ed->page.lineCells[1], 10);
  EXPECT_EQ(ed->page.pageEnd, 30);
  // The page and the position display are invalidated by separate requests, the second being four
  // cells wide, 64 pixels here.
  EXPECT_EQ(shell.wholePageInvalidations, 1);
  ASSERT_EQ(shell.invalidated.size(), 1u);  // the line:cell display
  EXPECT_EQ(shell.invalidated[0].left, g.positionX);
  EXPECT_EQ(shell.invalidated[0].right, g.positionX + 4 * g.cellWidth);
  EXPECT_EQ(shell.scrollPositions, std::vector<std::int32_t>{100});
  // Invalidating leaves the drawing to a later paint; no immediate paint is asked for.
  EXPECT_TRUE(shell.paintsNow.empty());
}

// Without inverted boxes the strip is passed on as it is. A search match or active spot input each
// turns the same request into one for the whole page, and the counter adds up: 0, then 1, then 2.
TEST_F(PagePainterTest, RepaintOfARectangleWidensWhileBoxesAreInverted) {
  test::SetText(*ed, Repeat(kA, 3));
  const PixelRect strip{0, 0, 48, 400};
  RepaintPageRect(*ed, strip);
  EXPECT_EQ(shell.wholePageInvalidations, 0);
  ASSERT_EQ(shell.invalidated.size(), 2u);
  EXPECT_EQ(shell.invalidated[0].right, 48);
  ed->searchMatch = {SearchMode::Search, 0, 1};
  RepaintPageRect(*ed, strip);
  EXPECT_EQ(shell.wholePageInvalidations, 1);
  // Cleared so that the spot input alone has to cause the next widening.
  ed->searchMatch = {};
  ed->input.spotInputActive = true;
  RepaintPageRect(*ed, strip);
  EXPECT_EQ(shell.wholePageInvalidations, 2);
}

TEST_F(PagePainterTest, ContinuousPagingDrawsOnlyEvenPages) {
  ed->settings.fastDisplayPage = 1;
  // Six full pages and a bit; page 4 begins with a user-defined character, page 6 has a newline ending its first line.
  std::string text = Repeat(kA, 400 * 6 + 5);
  // Pages start at multiples of 400 cells, so cells 1200 and 1201 open page 4. Cell 2019 is the
  // twentieth of page 6's first line: the newline there shortens nothing, and page 6 still ends at
  // 2400.
  text.replace(2 * 1200, 2, "\xf0\x40");
  text.replace(2 * 1201, 2, "\x81\x41");
  text.replace(2 * 2019, 2, kNewline);
  Load(text);
  // The map of page 1, kept to show at the end that five page turns have not rewritten the line
  // counts, though the page's start and end did move.
  const std::vector<std::int16_t> lineCells = ed->page.lineCells;
  struct Paint {
    std::int32_t page;
    int cells;  // text drawn in the grid
    std::string pageNumber;
  };
  std::vector<Paint> paints;
  // FastDrawPage calls this while the page is current, so the paint and the page number are taken
  // at the moment each page is shown.
  shell.onPaintNow = [&](PaintKind kind) {
    EXPECT_EQ(kind, PaintKind::TextOnly);
    RecordingSurface s;
    PaintPage(*ed, s, Whole(), kind);
    Paint p{ed->page.currentPage, 0, ""};
    for (const DrawOp& op : s.Of(DrawOp::Kind::Text)) {
      // The page number is known by its row. Whatever else is text counts as a cell, so an exact
      // 400 also proves that no centre mark or label was drawn.
      if (op.at.y == g.statusY) {
        p.pageNumber = op.text;
        EXPECT_FALSE(op.opaque);
      } else {
        ++p.cells;
      }
    }
    EXPECT_TRUE(s.Of(DrawOp::Kind::Line).empty());
    EXPECT_TRUE(s.Of(DrawOp::Kind::Copy).empty());
    paints.push_back(p);
  };
  // NextPage moves to the page and FastDrawPage shows it. Odd pages get their number but no cells,
  // hence the zeros for pages 3 and 5.
  for (int n = 2; n <= 6; ++n) {
    NextPage(*ed);
    FastDrawPage(*ed);
  }
  ASSERT_EQ(paints.size(), 5u);
  // Page 4 leaves its 0xF0 cell blank but draws the comma as text; page 6 does not draw its newline.
  const int expectedCells[] = {400, 0, 399, 0, 399};
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n + 2);
    EXPECT_EQ(paints[n].page, n + 2);
    EXPECT_EQ(paints[n].cells, expectedCells[n]);
    EXPECT_EQ(paints[n].pageNumber, PageNumberText(n + 2));
  }
  EXPECT_EQ(ed->page.lineCells, lineCells);  // measured, not laid out
  EXPECT_EQ(ed->page.pageStart, 2000);
  EXPECT_EQ(ed->page.pageEnd, 2400);
  // The bar runs the opposite way to the text: it falls as the page start grows, from 100 on the
  // first page. The division drops its remainder, so the order of the operations matters.
  EXPECT_EQ(shell.scrollPositions.back(), 101 - (100 * 2000) / ed->state.lastPos);
}

TEST_F(PagePainterTest, WithoutFastDisplayEveryPageIsDrawn) {
  ed->settings.fastDisplayPage = 0;
  Load(Repeat(kA, 900));
  int drawn = 0;
  shell.onPaintNow = [&](PaintKind kind) {
    RecordingSurface s;
    PaintPage(*ed, s, Whole(), kind);
    // One text of each paint is the page number, so it is taken off. The 900 cells leave 400 for
    // page 2 and 100 for page 3.
    drawn += static_cast<int>(s.Of(DrawOp::Kind::Text).size()) - 1;
  };
  NextPage(*ed);
  FastDrawPage(*ed);
  NextPage(*ed);
  FastDrawPage(*ed);
  EXPECT_EQ(drawn, 400 + 100);
}

// A caret move repaints two boxes and the position display: each must draw the cells around it, not the page.
TEST_F(PagePainterTest, ASmallAreaDrawsOnlyWhatCanReachIt) {
  Load(Repeat(kA, 400));
  ed->state.marks = {5 * 20 + 7, 6 * 20 + 8};  // on cells drawn for the caret box below
  ed->state.caretLine = 5;
  ed->state.caretCell = 7;
  const PixelPoint caret = ScreenFrame(*ed).CharBox(5, 7);
  const PixelRect status = CaretPositionRect(g);
  const PixelRect line5{g.ruleX[14], 0, g.ruleX[15] + 1, g.statusY};
  struct Case {
    const char* name;
    PixelRect area;
    // The area covers a single box, yet its neighbours on all sides are expected too, nine cells
    // in all.
    std::vector<std::pair<int, int>> cells;  // (line, cell) drawn, in the page's order
    std::vector<std::string> status;         // status-row texts drawn
    int blockLines;                          // the block marks' lines (three each)
  } cases[] = {
      {"the caret's box",
       {caret.x, caret.y, caret.x + 16, caret.y + 16},
       {{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}, {6, 6}, {6, 7}, {6, 8}},
       {},
       6},
      {"the position display", status, {}, {CaretPositionText(5, 7)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface s;
    PaintPage(*ed, s, c.area);
    std::vector<std::pair<int, int>> cells;
    std::vector<std::string> texts;
    for (const DrawOp& op : s.Of(DrawOp::Kind::Text)) {
      if (op.at.y >= g.centreMarkY) {
        texts.push_back(op.text);
        continue;
      }
      const int j = 19 - (op.at.x - g.charX[19]) / (g.charX[0] - g.charX[1]);
      cells.emplace_back(j, (op.at.y - g.charY[0]) / (g.charY[1] - g.charY[0]));
    }
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(texts, c.status);
    // Grid lines only where they cross the area, besides the block marks.
    for (const DrawOp& op : s.Of(DrawOp::Kind::Line)) {
      const PixelPoint a = op.points[0], b = op.points[1];
      // Block marks are told from grid lines by colour alone, so the check needs the two colours
      // to differ.
      const bool blockMark = op.color == PaletteColor(ed->settings.blockColor);
      if (blockMark) continue;
      EXPECT_TRUE(std::min(a.x, b.x) < c.area.right && c.area.left <= std::max(a.x, b.x));
      EXPECT_TRUE(std::min(a.y, b.y) < c.area.bottom && c.area.top <= std::max(a.y, b.y));
    }
    int marks = 0;
    for (const DrawOp& op : s.Of(DrawOp::Kind::Line)) marks += op.color == PaletteColor(ed->settings.blockColor);
    EXPECT_EQ(marks, c.blockLines);
  }
  // A strip of one line draws that line and its neighbours, no more.
  RecordingSurface s;
  PaintPage(*ed, s, line5);
  int cells = 0;
  for (const DrawOp& op : s.Of(DrawOp::Kind::Text)) cells += op.at.y < g.centreMarkY;
  EXPECT_EQ(cells, 3 * 20);
}

// Whatever the area, what is drawn is the whole page's drawing with what cannot reach the area left out,
// in the same order.
TEST_F(PagePainterTest, AnAreaDrawsASubsequenceOfTheWholePage) {
  Load(Repeat(kA, 30) + kNewline + "AB" + Repeat("\x81\x41", 5) + Repeat(kA, 14) + kNewline + kA);
  ed->state.marks = {3, 40};
  ed->settings.hankakuOhten = true;
  RecordingSurface whole;
  PaintPage(*ed, whole, Whole());
  std::vector<std::string> all = whole.Summary();
  // The clip and the erase name the painted area, so they differ from paint to paint and cannot be
  // compared; the loop below starts at 2 for the same reason.
  all.erase(all.begin(), all.begin() + 2);  // its clip and erase
  const PixelRect areas[] = {{0, 0, 10, 10}, {400, 0, 488, 60}, {200, 100, 260, 400}, {0, 360, 488, 400}};
  for (const PixelRect& area : areas) {
    SCOPED_TRACE(std::to_string(area.left) + "," + std::to_string(area.top));
    RecordingSurface s;
    PaintPage(*ed, s, area);
    const std::vector<std::string> part = s.Summary();
    ASSERT_GE(part.size(), 2u);
    EXPECT_LT(part.size(), all.size() + 2);
    std::size_t at = 0;
    // The search goes on from the last match and never back, so a call that is missing from the
    // whole drawing, or out of its order, runs off the end.
    for (std::size_t n = 2; n < part.size(); ++n) {
      while (at < all.size() && all[at] != part[n]) ++at;
      ASSERT_LT(at, all.size()) << part[n] << " is not in the whole page's drawing, in that order";
      ++at;
    }
  }
}

TEST_F(PagePainterTest, NoGeometryMeansOnlyTheErase) {
  // Assigned in place after SetUp, so the tables built there are gone while g still refers to the
  // same object.
  ed->geometry = PageGeometry{};
  Load(kA);
  RecordingSurface s;
  PaintPage(*ed, s, Whole());
  EXPECT_EQ(s.Summary(), (std::vector<std::string>{"clip 0,0-488,400", "fill 0,0-488,400"}));
}

}  // namespace
}  // namespace rxm
