// Hanging punctuation: the one page layout with the option off (today's pages) and on, checked against a
// walk written apart from it, and the caret on the hung cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "EditorFixture.h"
#include "SmallGrid.h"
#include "RecordingPrintJob.h"
#include "RecordingSurface.h"
#include "app/Information.h"
#include "app/PageClick.h"
#include "app/UnsavedChanges.h"
#include "editor/CaretMoves.h"
#include "editor/Input.h"
#include "files/TextCells.h"
#include "layout/Hanging.h"
#include "layout/PageLayout.h"
#include "layout/PageMap.h"
#include "print/PrintDocument.h"
#include "render/PageMarks.h"
#include "render/PagePainter.h"
#include "search/PageJump.h"
#include "search/Search.h"
#include "search/SearchTexts.h"
#include "render/CaretPlace.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

// Cells of a notation: a-z full-width letters, '|' a newline, '*' 。, ',' 、, ']' 」, '}' 』, '%' a lone
// half-width ｡, '&' the pair ｡｣, '#' a lone half-width a (no hanging character).
std::string Cells(std::string_view notation) {
  std::string out;
  for (const char c : notation) {
    switch (c) {
      case '*': out += "\x81\x42"; break;
      case ',': out += "\x81\x41"; break;
      case ']': out += "\x81\x76"; break;
      case '}': out += "\x81\x78"; break;
      case '%': out += std::string("\xA1\x00", 2); break;
      case '&': out += "\xA1\xA3"; break;
      case '#': out += std::string("a\x00", 2); break;
      default: out += test::GridCells(std::string(1, c));
    }
  }
  return out;
}

struct Laid {
  std::vector<int> lineCells;
  TextPos end;
  bool full;
};

TEST(Hanging, TheCellsThatHang) {
  const struct {
    std::uint8_t first, second;
    bool hangs;
  } cases[] = {
      {0x81, 0x41, true},  {0x81, 0x42, true},  {0x81, 0x43, true},  {0x81, 0x44, true},   // 、。，．
      {0x81, 0x76, true},  {0x81, 0x78, true},  {0x81, 0x6A, true},  {0x81, 0x6C, true},   // 」』）〕
      {0x81, 0x6E, true},  {0x81, 0x70, true},  {0x81, 0x72, true},  {0x81, 0x74, true},   // ］｝〉》
      {0x81, 0x7A, true},  {0x81, 0x68, true},  {0x81, 0x66, true},                        // 】”’
      {0x81, 0x75, false}, {0x81, 0x65, false}, {0x81, 0x67, false}, {0x81, 0x69, false},  // 「‘“（
      {0x81, 0x5B, false}, {0x82, 0xA0, false}, {0x0D, 0x0A, false},                       // ー あ newline
      {0xA1, 0x00, true},  {0xA4, 0x00, true},  {0xA1, 0xA3, true},  {'.', 0x00, true},    // ｡ ､ ｡｣ .
      {',', ')', true},    {']', '}', true},    {0xA1, 'a', false},  {'a', 0xA1, false},   // ,) ]} ｡a a｡
      {'"', 0x00, false},  {'\'', 0x00, false}, {'>', 0x00, false},  {0xA2, 0x00, false},  // " ' > ｢
      {' ', ' ', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
    EXPECT_EQ(IsHangingCell(c.first, c.second), c.hangs);
  }
}

TEST(Hanging, LayoutsOffAndOn) {
  struct Case {
    const char* name;
    const char* text;
    Laid off, on;
  } cases[] = {
      {"。 at the first cell of a run-on line", "aaaa*a", {{4, 2, 0, 0}, 6, false}, {{5, 1, 0, 0}, 6, false}},
      {"。」 both hang", "aaaa*]a", {{4, 3, 0, 0}, 7, false}, {{6, 1, 0, 0}, 7, false}},
      {"three closing marks: the third opens the line", "aaaa*]}a", {{4, 4, 0, 0}, 8, false},
       {{6, 2, 0, 0}, 8, false}},
      {"a newline before the punctuation", "aaaa|*a", {{5, 2, 0, 0}, 7, false}, {{5, 2, 0, 0}, 7, false}},
      {"a newline behind the hung cell is pulled up", "aaaa*|a", {{4, 2, 1, 0}, 7, false},
       {{6, 1, 0, 0}, 7, false}},
      {"a line not yet full hangs nothing", "aaa*a", {{4, 1, 0, 0}, 5, false}, {{4, 1, 0, 0}, 5, false}},
      {"、 between words hangs too", "aaaa,aa", {{4, 3, 0, 0}, 7, false}, {{5, 2, 0, 0}, 7, false}},
      {"the last line: the hang keeps 。 on the page", "aaaaaaaaaaaa*", {{4, 4, 4, 0}, 12, true},
       {{4, 4, 5, 0}, 13, true}},
      {"the last line, more text behind", "aaaaaaaaaaaa*a", {{4, 4, 4, 0}, 12, true},
       {{4, 4, 5, 0}, 13, true}},
      {"the text ends on a hung cell of a middle line", "aaaa*", {{4, 1, 0, 0}, 5, false},
       {{5, 0, 0, 0}, 5, false}},
      {"half-width ｡ alone", "aaaa%a", {{4, 2, 0, 0}, 6, false}, {{5, 1, 0, 0}, 6, false}},
      {"half-width ｡｣", "aaaa&a", {{4, 2, 0, 0}, 6, false}, {{5, 1, 0, 0}, 6, false}},
      {"a half-width letter never hangs", "aaaa#a", {{4, 2, 0, 0}, 6, false}, {{4, 2, 0, 0}, 6, false}},
      {"a newline never hangs", "aaaa||", {{5, 1, 0, 0}, 6, false}, {{5, 1, 0, 0}, 6, false}},
  };
  for (const Case& c : cases) {
    const std::string bytes = Cells(c.text) + std::string(2, '\0');  // a cell past LastPos
    const TextView text{reinterpret_cast<const std::uint8_t*>(bytes.data()),
                        static_cast<TextPos>(bytes.size() / 2) - 2};
    for (const bool hang : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (hang ? ", on" : ", off"));
      const Laid& want = hang ? c.on : c.off;
      const PageGrid grid{4, 3, hang};
      const PageLayout layout = LayOutPageAt(text, grid, 0);
      EXPECT_EQ(std::vector<int>(layout.lineCells.begin(), layout.lineCells.end()), want.lineCells);
      EXPECT_EQ(layout.bounds.end, want.end);
      EXPECT_EQ(layout.bounds.full, want.full);
      // The walk for the bounds alone decides the same.
      const PageBounds fast = WalkPage(text, grid, 0);
      EXPECT_EQ(fast.end, want.end);
      EXPECT_EQ(fast.full, want.full);
    }
  }
}

TEST(Hanging, HungCellsAreLaidFromKetaSuuOn) {
  const std::string bytes = Cells("aaaa*]|b");
  const TextView text{reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<TextPos>(bytes.size() / 2) - 1};
  std::vector<std::vector<int>> seen;
  LayOutPageAt(text, {4, 3, true}, 0, [&](const LaidCell& c) { seen.push_back({c.line, c.cell, c.pos}); });
  const std::vector<std::vector<int>> want = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3},
                                              {0, 4, 4}, {0, 5, 5}, {0, 6, 6}, {1, 0, 7}};
  EXPECT_EQ(seen, want);
}

// The reference walk, cell by cell as a writer counts a manuscript, kept apart from the layout: the start
// of every page.
std::vector<TextPos> ReferencePageStarts(const std::uint8_t* bytes, TextPos last, int cells, int lines, bool hang) {
  std::vector<TextPos> starts;
  int line = 0, col = 0, hung = 0;
  bool closed = false;  // the line takes no more cells
  bool started = false;
  for (TextPos p = 0; p <= last; ++p) {
    const std::uint8_t a = bytes[2 * p], b = bytes[2 * p + 1];
    const bool newline = a == 0x0D && b == 0x0A;
    if (!started) {
      starts.push_back(p);
      started = true;
    }
    if (closed || (col == cells && !newline && !(hang && hung < kMaxHungCells && IsHangingCell(a, b)))) {
      line += 1;
      col = hung = 0;
      closed = false;
      if (line == lines) {
        starts.push_back(p);
        line = 0;
      }
    }
    if (col < cells) {
      ++col;
      closed = newline;
    } else if (newline) {
      closed = true;  // pulled up below the full line
    } else {
      ++hung;
    }
  }
  return starts;
}

// The Debian Reference in Shift-JIS (RXM_CORPUS names its folder, /tmp/rxm-corpus by default) as cells.
std::vector<std::uint8_t> CorpusCells() {
  const char* folder = std::getenv("RXM_CORPUS");
  std::ifstream in(std::string(folder ? folder : "/tmp/rxm-corpus") + "/ref.sjis.txt", std::ios::binary);
  const std::vector<std::uint8_t> text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::uint8_t> cells(2 * text.size() + 2);
  const PackedText packed = TextToCells(text, false, cells);
  cells.resize(packed.cellBytes);
  return cells;
}

TEST(Hanging, TheCorpusPageCountAgreesWithAReferenceWalk) {
  const std::vector<std::uint8_t> cells = CorpusCells();
  if (cells.size() < 2) {
    // The test command makes the corpus and names it; without it, a run by hand has none to walk.
    if (std::getenv("RXM_CORPUS")) FAIL() << "no ref.sjis.txt in RXM_CORPUS (bench/make_corpus.sh makes it)";
    GTEST_SKIP() << "no corpus: run bench/make_corpus.sh, or set RXM_CORPUS";
  }
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, static_cast<std::int32_t>(cells.size() + 2));
  test::SetText(*ed, std::string_view(reinterpret_cast<const char*>(cells.data()), cells.size()));
  ed->page.pageStarts.assign(1, 0);
  const TextPos last = ed->state.lastPos;
  for (const auto& [k, g] : {std::pair{20, 20}, std::pair{7, 5}, std::pair{40, 30}}) {
    std::vector<TextPos> starts[2];
    for (const bool hang : {false, true}) {
      SCOPED_TRACE(std::to_string(k) + " x " + std::to_string(g) + (hang ? ", on" : ", off"));
      ed->settings.ketaSuu = static_cast<std::uint16_t>(k);
      ed->settings.gyouSuu = static_cast<std::uint16_t>(g);
      ed->options.hangingPunctuation = hang;
      ed->page = PageMap{};
      ed->page.pageStarts.assign(1, 0);
      const std::int32_t count = CountPages(*ed);
      const std::vector<TextPos> want = ReferencePageStarts(ed->text.bytes.get(), last, k, g, hang);
      EXPECT_EQ(count, static_cast<std::int32_t>(want.size()));
      ed->page.pageStarts.resize(want.size());
      EXPECT_EQ(ed->page.pageStarts, want);
      starts[hang] = want;
    }
    EXPECT_NE(starts[1], starts[0]);  // the corpus's punctuation does hang and move pages
  }
}

// 400 full-width cells and a 。 on the default 20 x 20 grid: one page with the option on, two with it off,
// for every reader of the layout: the page count of the information dialog, the print loop, the page
// jump and the page a search shows.
TEST(Hanging, EveryReaderOfTheLayoutFollowsTheOption) {
  for (const bool hang : {false, true}) {
    SCOPED_TRACE(hang ? "on" : "off");
    const std::int32_t pages = hang ? 1 : 2;
    test::TestShell shell;
    auto ed = test::MakeEditor(shell, 1 << 16);
    ed->options.hangingPunctuation = hang;
    test::LoadFirstPage(*ed, test::Repeat("\x82\xa0", 400) + "\x81\x42");
    EXPECT_EQ(ReadInformation(*ed).pages, "000" + std::to_string(pages));
    test::RecordingPrintJob job{*ed};
    shell.onPrintDialog = [](PrintRange& r) {
      r.fromPage = r.minPage;
      r.toPage = r.maxPage;
      return true;
    };
    shell.onSpecialPrnSet = [](SpecialPrintOptions&) { return true; };
    PrintDocument(*ed, job);
    ASSERT_EQ(job.jobs.size(), 1u);
    EXPECT_EQ(job.jobs[0].pages.size(), static_cast<std::size_t>(pages));
    // The search for 。 shows the page that holds it.
    JumpToPage(*ed, 1);
    AcceptSearchTexts(*ed, {"。", {}, true}, false);
    EXPECT_EQ(FindNext(*ed), 400);
    EXPECT_EQ(ed->page.currentPage, pages);
    // The page jump to page 2 enters the page after the 。's.
    JumpToPage(*ed, 1);
    JumpToPage(*ed, 2);
    EXPECT_EQ(ed->page.pageStart, hang ? 401 : 400);
  }
}

// A 4 x 8 grid with the option on: "aaaa。」b" puts 。 and 」 below line 0.
struct HungGrid : test::SmallGrid {
  HungGrid() : SmallGrid("") {
    ed->options.hangingPunctuation = true;
    test::SetText(*ed, Cells("aaaa*]b"));
    LayoutPage(*ed);
  }
};

TEST(Hanging, TheCaretWalksOntoTheHungCells) {
  for (const bool freeDown : {false, true}) {
    SCOPED_TRACE(freeDown ? "free down key" : "text down key");
    HungGrid g;
    g.ed->settings.downKeyType = freeDown;
    g.ed->settings.upKeyType = false;
    g.Caret(0, 3);
    CaretDown(*g.ed);
    EXPECT_EQ(g.Cell(), 4);
    EXPECT_EQ(CellTextPos(*g.ed, 0, 4), 4);  // 。
    CaretDown(*g.ed);
    EXPECT_EQ(g.Cell(), 5);  // 」
    CaretDown(*g.ed);
    EXPECT_EQ(g.Line(), 1);
    EXPECT_EQ(g.Cell(), 0);
    // Up from the top of the next line goes onto the last hung cell, then back through them.
    CaretUp(*g.ed);
    EXPECT_EQ(g.Line(), 0);
    EXPECT_EQ(g.Cell(), 5);
    CaretUp(*g.ed);
    EXPECT_EQ(g.Cell(), 4);
  }
}

TEST(Hanging, TheFreeCaretPastATextEndingOnAHungCell) {
  for (const bool freeDown : {false, true}) {
    SCOPED_TRACE(freeDown ? "free down key" : "text down key");
    test::SmallGrid g("");
    g.ed->options.hangingPunctuation = true;
    g.ed->settings.downKeyType = freeDown;
    test::SetText(*g.ed, Cells("aaaa*"));
    LayoutPage(*g.ed);
    g.Caret(0, 4);
    CaretDown(*g.ed);
    EXPECT_EQ(g.Line(), 1);
    EXPECT_EQ(g.Cell(), 0);
    GoToTextEnd(*g.ed);
    EXPECT_EQ(g.Line(), 1);
    EXPECT_EQ(g.Cell(), 0);
    EXPECT_NE(CaretBox(*g.ed).right, CaretBox(*g.ed).left);  // a caret that shows
  }
}

TEST(Hanging, TheCaretOnAHungCellStandsInTheLastCell) {
  HungGrid g;
  const PageGeometry& geo = g.ed->geometry;
  g.Caret(0, 4);
  const PixelRect box = CaretBox(*g.ed);
  EXPECT_EQ(box.left, geo.charX[0]);
  EXPECT_EQ(box.top, geo.charY[3] + HungDrop(geo.cellHeight));
  // The bookmark dialogs' and the spot input's inversion of the caret's box: the hung cell's half.
  test::RecordingSurface s;
  InvertCaretBox(*g.ed, s);
  ASSERT_EQ(s.ops.size(), 1u);
  const PixelRect last = RuledBox(*g.ed, 0, 3);
  EXPECT_EQ(s.ops[0].rect.top, last.top + (last.bottom - last.top) / 2);
  EXPECT_EQ(s.ops[0].rect.bottom, last.bottom);
  // A string being converted on the second hung cell starts below the last cell, where the text goes on.
  g.Caret(0, 5);
  const std::vector<GridCell> preedit = PreeditCells(*g.ed, 2);
  ASSERT_EQ(preedit.size(), 2u);
  EXPECT_EQ(preedit[0].cell, 4);
  EXPECT_EQ(preedit[1].line, 1);
  EXPECT_EQ(CandidateAnchorRect(*g.ed, 2, {100, 0, 1000, 1000}).bottom, geo.charY[4]);
  // Another line without hung cells: a caret moved there from cell 5 comes back to the place below the last cell.
  g.Caret(0, 5);
  CaretNextLine(*g.ed);
  EXPECT_EQ(g.Line(), 1);
  EXPECT_EQ(g.Cell(), 4);
  // A click in the lower half of the last cell lands on the first hung cell; in its upper half on the cell.
  const int x = geo.charX[0] + 2;
  const auto lower = GridPositionAt(*g.ed, x, geo.ruleY[4] - 2);
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->cell, 4);
  const auto upper = GridPositionAt(*g.ed, x, geo.ruleY[3] + 2);
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->cell, 3);
  // Without hung cells the lower half is the last cell's.
  const auto plain = GridPositionAt(*g.ed, geo.charX[1] + 2, geo.ruleY[4] - 2);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->cell, 3);
}

TEST(Hanging, MarksAndTheSearchMatchOnAHungCell) {
  // A bookmark and the block's begin on the hung 。 (text cell 4), the search match on it: each drawn on the
  // lower half of the last cell, where the 。 is.
  HungGrid g;
  g.ed->bookmarks.slots[0] = 4;
  g.ed->bookmarks.lastBookmark = 0;
  g.ed->state.marks = {4, 6};
  g.ed->searchMatch = {SearchMode::Search, 4, 1};
  const PixelRect last = RuledBox(*g.ed, 0, 3);
  const int half = last.top + (last.bottom - last.top) / 2;
  test::RecordingSurface s;
  DrawCellMarks(*g.ed, s, 4, 0, 4);
  InvertSearchCell(*g.ed, s, 4, 0, 4);
  const std::vector<test::DrawOp> lines = s.Of(test::DrawOp::Kind::Line);
  ASSERT_FALSE(lines.empty());
  for (const test::DrawOp& l : lines) {
    EXPECT_GE(l.points[0].y, half);
    EXPECT_LE(l.points[1].y, last.bottom);
  }
  const std::vector<test::DrawOp> inverted = s.Of(test::DrawOp::Kind::Invert);
  ASSERT_EQ(inverted.size(), 1u);
  EXPECT_EQ(inverted[0].rect.top, half);
  EXPECT_EQ(inverted[0].rect.bottom, last.bottom);
}

TEST(Hanging, ShowPageOfKeepsACaretOnHungCells) {
  HungGrid g;
  ShowPageOf(*g.ed, 5, 0, 5);
  EXPECT_TRUE(g.shell.boxes.empty());
  EXPECT_EQ(g.Cell(), 5);
  // Where no cell hangs the place below the last cell is the last one.
  ShowPageOf(*g.ed, 5, 1, 5);
  EXPECT_TRUE(g.shell.boxes.empty());
  EXPECT_EQ(g.Cell(), 4);
  // With the option off a cell past KetaSuu is off the grid, as ever.
  g.ed->options.hangingPunctuation = false;
  ShowPageOf(*g.ed, 5, 0, 5);
  EXPECT_EQ(g.shell.boxes.size(), 1u);
  EXPECT_EQ(g.Cell(), 4);
}

TEST(Hanging, RecordsKeepTheCaretOnTheGrid) {
  // A caret on the second hung cell is kept as the place below the last cell, which every reader of a
  // document, a settings file or a recovery copy takes; a saved caret there counts as unchanged.
  HungGrid g;
  g.Caret(0, 5);
  EXPECT_EQ(StoredCaret(*g.ed), (CaretRecord{0, 0, 4}));
  g.ed->settings.posUpdateQuery = true;
  CaptureSettings(*g.ed);
  g.ed->state.documentSaved = true;
  EXPECT_EQ(RecordCaret(g.ed->record), (CaretRecord{0, 0, 4}));
  EXPECT_FALSE(HasUnsavedChanges(*g.ed));
  g.Caret(0, 3);
  EXPECT_TRUE(HasUnsavedChanges(*g.ed));
}

TEST(Hanging, TypedCellsThatHangTakeTheCaretWithThem) {
  struct Case {
    const char* name;
    const char* text;
    int line, cell;  // where the caret stands to type
    const char* typed;
    const char* after;
    int caretLine, caretCell;
  } cases[] = {
      {"。 at the top of the next line goes up", "aaaab", 1, 0, "*", "aaaa*b", 1, 0},
      {"a letter on a hung 。 pushes it down", "aaaa*b", 0, 4, "x", "aaaax*b", 1, 1},
      {"a letter at the top of the next line", "aaaa*b", 1, 0, "x", "aaaa*xb", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::SmallGrid g("");
    g.ed->options.hangingPunctuation = true;
    test::SetText(*g.ed, Cells(c.text));
    LayoutPage(*g.ed);
    g.Caret(c.line, c.cell);
    InsertInputText(*g.ed, Cells(c.typed));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.ed->text.bytes.get()),
                          2 * static_cast<std::size_t>(g.ed->state.lastPos + 1)),
              Cells(c.after));
    EXPECT_EQ(g.Line(), c.caretLine);
    EXPECT_EQ(g.Cell(), c.caretCell);
  }
}

}  // namespace
}  // namespace rxm
