/*
 * Checks the routines that hold a document as two-byte cells: packing raw bytes into cells,
 * testing for free space, splicing the byte array, and the append, insert, delete and reset steps
 * built on them. Most tests walk a table of cases, and the editor tests build a fresh shell and
 * editor, change the document, then compare text, last position, block marks and bookmarks. The
 * shell records the reported cell count and the message boxes, which shows whether a step
 * succeeded or was refused. Positions and marks count cells while capacities count bytes, so each
 * position stands for two bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "TestShell.h"
#include "editor/TextPrimitives.h"

namespace rxm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Shift-JIS bytes are spelled in hex, so the constants hold the same two bytes whatever encoding
// the source is read in.
const std::string kFull = "\x82\xA0";      // あ
const std::string kFullMark = "\x81\x5B";  // ー: trail byte 0x5B is also an ASCII character

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Copies by iterator, so zero bytes inside the string, such as fill bytes, are kept and counted.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Occurs in no input or expected output of the packing cases, so a stray write or an overlong read
// shows up.
constexpr std::uint8_t kGuard = 0xEE;

// --- PackCells ------------------------------------------------------------------------------------

struct PackCase {
  const char* name;
  std::string input;     // bytes placed at the start of the area
  // Without a NUL, the end of the area is what ends the text.
  bool terminated;       // a NUL follows the input
  std::size_t areaSize;  // size of the span handed over
  std::string expected;  // packed bytes
  // True when part of the input is missing from the packed bytes: a lead byte without its trail,
  // or text that found no space.
  bool cut;
};

// A full-width character has to start on an even offset, so a zero byte fills the gap after an odd
// run of half-width ones: 41 82 A0 becomes 41 00 82 A0. An odd total is filled up at the end too.
// Packing can therefore lengthen the text: 682 groups of three bytes and one more make 2,047
// bytes, but each group packs to four, so 512 groups fill the 2,048 bytes and the rest is cut. In
// an area of five, the final "e" would need its fill byte at offset 5, so it is dropped.
TEST(PackCells, PacksInPlaceAndNeverWritesPastTheArea) {
  // Expected strings that hold a zero byte are built with an explicit length, since a plain
  // literal would end at the first NUL.
  const PackCase cases[] = {
      {"empty", "", true, kPackAreaSize, "", false},
      {"two half-width", "ab", true, kPackAreaSize, "ab", false},
      {"two half-width then full-width", "AB" + kFull, true, kPackAreaSize, "AB" + kFull, false},
      {"half-width then full-width", "A" + kFull, true, kPackAreaSize, std::string("A\0", 2) + kFull, false},
      {"odd half-width count", "ABC", true, kPackAreaSize, std::string("ABC\0", 4), false},
      {"trail byte that looks like ASCII", "a" + kFullMark + "b", true, kPackAreaSize,
       std::string("a\0", 2) + kFullMark + std::string("b\0", 2), false},
      {"CR LF on an even position", "\r\nx", true, kPackAreaSize, std::string("\r\nx\0", 4), false},
      {"CR LF on an odd position", "x\r\n", true, kPackAreaSize, std::string("x\r\n\0", 4), false},
      {"lead byte without trail", "a\x82", true, kPackAreaSize, std::string("a\0", 2), true},
      {"whole area of half-width, no NUL", std::string(2048, 'a'), false, kPackAreaSize, std::string(2048, 'a'), false},
      {"fill byte lands on the last byte", std::string(2047, 'a'), true, kPackAreaSize,
       std::string(2047, 'a') + std::string(1, '\0'), false},
      {"lead byte at the very end, no NUL", std::string(2047, 'a') + "\x82", false, kPackAreaSize,
       std::string(2047, 'a') + std::string(1, '\0'), true},
      {"full-width pair ends the area, no NUL", std::string(2046, 'a') + kFull, false, kPackAreaSize,
       std::string(2046, 'a') + kFull, false},
      {"fill bytes push the text past the area", Repeat("a" + kFull, 682) + "a", true, kPackAreaSize,
       Repeat(std::string("a\0", 2) + kFull, 512), true},
      {"odd area: fill byte would fall past the end", "abcde", false, 5, "abcd", true},
      {"odd area: the input fits", "abc", true, 5, std::string("abc\0", 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sixteen guard bytes follow the area. The unused part of the area holds the same value, so
    // reading on past the NUL would change the result.
    Bytes buffer(c.areaSize + 16, kGuard);
    std::memcpy(buffer.data(), c.input.data(), c.input.size());
    if (c.terminated) buffer[c.input.size()] = 0;
    const Packed packed = PackCells(std::span<std::uint8_t>(buffer.data(), c.areaSize));
    EXPECT_EQ(packed.bytes, c.expected.size());
    EXPECT_EQ(packed.cut, c.cut);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + packed.bytes), ToBytes(c.expected));
    // The span ends at areaSize, so these bytes must be as they were, above all in the cases where
    // fill bytes lengthen the text.
    EXPECT_EQ(Bytes(buffer.begin() + c.areaSize, buffer.end()), Bytes(16, kGuard));
  }
}

// --- Capacity -------------------------------------------------------------------------------------

TEST(HasRoomFor, ComparesFreeBytesWithoutOverflow) {
  // n is a number of bytes, lastPos a cell. With lastPos 131070 there are 131,071 cells, or
  // 262,142 bytes, in use, which leaves 2 of 262,144. The largest n would overflow if it were
  // added to the bytes in use, so it has to be compared with the free bytes instead; a negative n
  // fits even in a full buffer.
  struct Case {
    std::int32_t capacity;
    TextPos lastPos;
    std::int64_t n;
    bool room;
  } const cases[] = {
      {262144, -1, 262144, true},
      {262144, -1, 262145, false},
      {262144, 131070, 2, true},
      {262144, 131071, 0, true},
      {262144, 131071, 1, false},
      {2097152, 1048575, std::numeric_limits<std::int64_t>::max(), false},
      {2097152, -1, std::numeric_limits<std::int64_t>::max(), false},
      {2097152, 1048575, std::numeric_limits<std::int64_t>::min(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.capacity << " " << c.lastPos << " " << c.n);
    test::TestShell shell;
    auto ed = test::MakeEditor(shell, c.capacity);
    // Set directly, with no text behind it, as only the capacity and the last position matter for
    // the answer.
    ed->state.lastPos = c.lastPos;
    EXPECT_EQ(HasRoomFor(*ed, c.n), c.room);
  }
}

// Returns nothing because gtest's ASSERT macros need a void function. The ASSERT ends only this
// helper, and it keeps boxes[0] from being read when there is no box.
void ExpectOneBufferFullBox(const test::TestShell& shell) {
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, "バッファがいっぱいで、これ以上テキストを拡張できません。");
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
  EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
}

TEST(AppendCells, SmallestBufferTakesTheLastCellAndRefusesTheNext) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 262144);
  // Leaves two free bytes, exactly one cell.
  ed->state.lastPos = 131070;  // 131,071 cells
  ASSERT_TRUE(AppendFillCell(*ed));
  EXPECT_EQ(ed->state.lastPos, 131071);
  EXPECT_EQ(ed->text.Word(131071), kHalfSpacesWord);
  EXPECT_EQ(shell.cellsInUse, 131072);
  EXPECT_FALSE(ed->state.documentSaved);
  EXPECT_TRUE(shell.boxes.empty());

  // Set back to true so that a refused append that still marked the document as changed would be
  // noticed.
  ed->state.documentSaved = true;
  EXPECT_FALSE(AppendFillCell(*ed));
  EXPECT_FALSE(AppendNewlineCell(*ed));
  EXPECT_EQ(ed->state.lastPos, 131071);
  EXPECT_TRUE(ed->state.documentSaved);
  // Each refusal shows its own box. The second is dropped because the helper expects exactly one.
  ASSERT_EQ(shell.boxes.size(), 2u);
  shell.boxes.pop_back();
  ExpectOneBufferFullBox(shell);
  EXPECT_FALSE(ed->process.messageBoxOpen);
}

// The setting is read at each call and cells already written stay as they are: off gives a
// full-width space, on gives two half-width spaces, and the first cell keeps its value after the
// switch.
TEST(AppendCells, FillCellFollowsTheSettingAtTheMomentOfFilling) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 64);
  ed->settings.freeCursorFill = false;
  ASSERT_TRUE(AppendFillCell(*ed));
  ed->settings.freeCursorFill = true;
  ASSERT_TRUE(AppendFillCell(*ed));
  ASSERT_TRUE(AppendNewlineCell(*ed));
  EXPECT_EQ(ed->state.lastPos, 2);
  EXPECT_EQ(ed->text.Word(0), kFullSpaceWord);
  EXPECT_EQ(ed->text.Word(1), kHalfSpacesWord);
  EXPECT_TRUE(ed->text.IsNewline(2));
  EXPECT_EQ(shell.cellsInUse, 3);
}

// --- TextBuffer::Splice ---------------------------------------------------------------------------

// A text buffer filled with a byte pattern that repeats only every 251 bytes, so a misplaced chunk shows.
Bytes Pattern(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i % 251);
  return b;
}

// The block holds the capacity plus room bytes on both sides, and the array takes ownership of it.
// make_unique zeroes the block, so bytes behind the text read as 0. The text must not be longer
// than the capacity, as the copy does not check.
TextBuffer BufferOf(const Bytes& text, std::int32_t capacity, std::size_t room) {
  TextBuffer t;
  t.bytes = TextArray(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity) + 2 * room),
                      static_cast<std::size_t>(capacity), room);
  t.capacity = capacity;
  std::memcpy(t.bytes.get(), text.data(), text.size());
  return t;
}

// Every change, on either side, with and without room around the array, gives the bytes a plain vector
// gives; a change near the start moves the array's start instead of the text behind it, and once the room
// on that side is used up the text is centred again and the changes go on.
TEST(TextBufferSplice, GivesTheBytesOfAPlainSpliceWhicheverSideMoves) {
  constexpr std::int32_t kCapacity = 4096;
  struct Case {
    const char* name;
    std::size_t at, removed, added;
  } const cases[] = {
      {"insert at the start", 0, 0, 2},      {"insert near the start", 6, 0, 4},
      {"insert near the end", 3000, 0, 2},   {"insert at the end", 3200, 0, 8},
      {"delete at the start", 0, 2, 0},      {"delete near the end", 3100, 6, 0},
      {"replace, longer", 10, 2, 6},         {"replace, shorter", 10, 6, 2},
      {"replace, same length", 500, 4, 4},   {"replace in the middle", 1598, 4, 10},
  };
  // Room 0 leaves the start nowhere to go; 16 bytes are used up within the rounds, for instance by
  // eight insertions of 2 bytes; 1,024 outlast all twenty, whose largest total shift toward one
  // side is 120 bytes.
  for (const std::size_t room : {std::size_t{0}, std::size_t{16}, std::size_t{1024}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", room " << room);
      Bytes model = Pattern(3200);
      TextBuffer t = BufferOf(model, kCapacity, room);
      const Bytes added(c.added, 0xA5);
      // Twenty times, so that a small room runs out and the text is centred again.
      for (int round = 0; round < 20; ++round) {
        const std::uint8_t* start = t.bytes.get();
        const std::size_t used = model.size();
        // Stops before the change would reach past the text or the capacity. Deleting 6 bytes at
        // 3100 works sixteen times; then 3,104 bytes are left and the range would end at 3106.
        if (used - c.removed + c.added > static_cast<std::size_t>(kCapacity) || c.at + c.removed > used) break;
        t.Splice(used, c.at, c.removed, added.data(), added.size());
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(c.at),
                    model.begin() + static_cast<std::ptrdiff_t>(c.at + c.removed));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(c.at), added.begin(), added.end());
        ASSERT_EQ(Bytes(t.bytes.get(), t.bytes.get() + model.size()), model) << "round " << round;
        // The side with fewer bytes is the one to move, and a replacement of equal length moves
        // neither. In "replace in the middle" both sides first have 1,598 bytes, and a tie moves
        // the tail; after that round the tail has 1,604, so the head moves from then on.
        const bool headShorter = c.at < used - c.at - c.removed && c.added != c.removed;
        // With a room of 16 neither check on the start applies to a shorter head, because centring
        // may move it as well; the bytes alone are compared there.
        if (room >= 1024 && headShorter) {
          EXPECT_NE(t.bytes.get(), start) << "the start did not move";
        }
        if (room == 0 || !headShorter) {
          EXPECT_EQ(t.bytes.get(), start) << "the start moved";
        }
      }
    }
  }
}

// A change near the start larger than the room even centring would give moves the text behind it, and
// moves nothing else first.
TEST(TextBufferSplice, AChangeLargerThanTheRoomMovesTheTextBehind) {
  constexpr std::int32_t kCapacity = 8192;
  Bytes model = Pattern(6000);
  TextBuffer t = BufferOf(model, kCapacity, 256);
  const std::uint8_t* start = t.bytes.get();
  // Only 10 bytes lie in front, so moving the start would be cheaper, but it would have to move by
  // 2,000 bytes and both sides together offer just 512. Nothing is added, hence the null source.
  t.Splice(model.size(), 10, 2000, nullptr, 0);
  model.erase(model.begin() + 10, model.begin() + 2010);
  EXPECT_EQ(Bytes(t.bytes.get(), t.bytes.get() + model.size()), model);
  EXPECT_EQ(t.bytes.get(), start);
}

#if defined(__SANITIZE_ADDRESS__)
// The room around the array is out of bounds for AddressSanitizer, wherever the start has moved: a read past
// the array's end or before its start is a fault, as it is for a block without room.
TEST(TextBufferSpliceDeathTest, TheRoomIsOutOfBounds) {
  constexpr std::int32_t kCapacity = 4096;
  TextBuffer t = BufferOf(Pattern(100), kCapacity, 1024);
  // Reads the byte at p so that it cannot be left out.
  const auto read = [](const std::uint8_t* p) { return *static_cast<const volatile std::uint8_t*>(p); };
  // The last byte of the capacity lies far behind the 100 bytes of text but is still in bounds,
  // and zero from the allocation.
  EXPECT_EQ(read(&t.bytes[kCapacity - 1]), 0);
  EXPECT_DEATH(read(&t.bytes[kCapacity]), "");
  const std::uint8_t cells[4] = {1, 2, 3, 4};
  t.Splice(100, 0, 0, cells, 4);  // the start moves toward the block's start
  EXPECT_EQ(read(&t.bytes[0]), 1);
  // The permitted range moves with the start and keeps its length, so its last byte must be
  // readable again and the one after it must not.
  EXPECT_EQ(read(&t.bytes[kCapacity - 1]), 0);
  EXPECT_DEATH(read(&t.bytes[kCapacity]), "");
  // AddressSanitizer tracks groups of eight bytes and can bar only the tail of a group. With the
  // start moved by 4 it lies inside a group, so the bytes just before it would not be caught; 16
  // back is in an earlier group, yet still inside the block.
  EXPECT_DEATH(read(t.bytes.get() - 16), "");
}
#endif

// --- AdjustMarks ----------------------------------------------------------------------------------

struct MarksCase {
  const char* name;
  TextPos pos;
  // Cells inserted in front of pos when positive; when negative, that many cells deleted from pos
  // on, so 10 and -5 delete 10..14.
  std::int32_t delta;
  BlockMarks marks;
  std::vector<TextPos> bookmarks;
  BlockMarks expectedMarks;
  std::vector<TextPos> expectedBookmarks;
};

// Fills the slots from the first on without gaps, and the clearing leaves kNoPos in the rest. The
// positions must be ascending, as in every case here, and no more than the table has slots. An
// empty list gives a lastBookmark of -1.
void SetBookmarks(Editor& ed, const std::vector<TextPos>& positions) {
  ClearBookmarks(ed);
  for (std::size_t i = 0; i < positions.size(); ++i) ed.bookmarks.slots[i] = positions[i];
  ed.bookmarks.lastBookmark = static_cast<std::int16_t>(positions.size()) - 1;
}

std::vector<TextPos> Range(TextPos from, int count, TextPos step) {
  std::vector<TextPos> v;
  for (int i = 0; i < count; ++i) v.push_back(from + i * step);
  return v;
}

TEST(AdjustMarks, KeepsMarksOnTheirCharacters) {
  // An insertion moves marks at or behind pos: 3 cells at 10 take a mark at 10 to 13, while 9
  // stays. A deletion moves marks behind the range down, so {15, 30} becomes {10, 25}. A block
  // whose begin is deleted loses both marks; one whose end is deleted keeps its begin. Deleted
  // bookmarks leave no gap: {5, 11, 13, 20} becomes {5, 15}.
  const MarksCase cases[] = {
      {"insert 3 at 10", 10, 3, {10, 20}, {10, 15}, {13, 23}, {13, 18}},
      {"insert in front of nothing", 10, 3, {9, 9}, {2, 9}, {9, 9}, {2, 9}},
      {"insert between bookmarks", 10, 1, {kNoPos, kNoPos}, {5, 10, 40}, {kNoPos, kNoPos}, {5, 11, 41}},
      {"half-marked block", 0, 4, {3, kNoPos}, {}, {7, kNoPos}, {}},
      {"delete 10..14: begin inside", 10, -5, {12, 40}, {}, {kNoPos, kNoPos}, {}},
      {"delete 10..14: end inside", 10, -5, {8, 12}, {}, {8, kNoPos}, {}},
      {"delete 10..14: both behind", 10, -5, {15, 30}, {}, {10, 25}, {}},
      {"delete 10..14: end on the last deleted", 10, -5, {9, 14}, {}, {9, kNoPos}, {}},
      {"delete 10..14: bookmarks inside", 10, -5, {kNoPos, kNoPos}, {5, 11, 13, 20}, {kNoPos, kNoPos}, {5, 15}},
      {"delete 10..14: first and last inside", 10, -5, {kNoPos, kNoPos}, {10, 12, 15, 30}, {kNoPos, kNoPos}, {10, 25}},
      {"delete every bookmark", 0, -100, {kNoPos, kNoPos}, {0, 50, 99}, {kNoPos, kNoPos}, {}},
      {"full table, last slot deleted",
       320,
       -5,
       {kNoPos, kNoPos},
       Range(10, 32, 10),
       {kNoPos, kNoPos},
       Range(10, 31, 10)},
      {"full table, insertion", 0, 2, {kNoPos, kNoPos}, Range(0, 32, 1), {kNoPos, kNoPos}, Range(2, 32, 1)},
      {"nothing changed", 10, 0, {12, 13}, {11}, {12, 13}, {11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestShell shell;
    auto ed = test::MakeEditor(shell, 1024);
    ed->state.marks = c.marks;
    SetBookmarks(*ed, c.bookmarks);
    AdjustMarks(*ed, c.pos, c.delta);
    EXPECT_EQ(ed->state.marks.begin, c.expectedMarks.begin);
    EXPECT_EQ(ed->state.marks.end, c.expectedMarks.end);
    std::vector<TextPos> slots(ed->bookmarks.slots.begin(), ed->bookmarks.slots.end());
    std::vector<TextPos> expected = c.expectedBookmarks;
    // Padding to the full table makes the comparison cover the freed slots too: they must hold
    // kNoPos, not an old position.
    expected.resize(kBookmarkSlots, kNoPos);
    EXPECT_EQ(slots, expected);
    EXPECT_EQ(ed->bookmarks.Count(), static_cast<int>(c.expectedBookmarks.size()));
  }
}

// --- The insertion and deletion recipes ------------------------------------------------------------

std::string TextOf(const Editor& ed) {
  // The length is passed explicitly, two bytes for each cell, so a zero fill byte does not end the
  // string.
  return std::string(reinterpret_cast<const char*>(ed.text.bytes.get()), 2 * (ed.state.lastPos + 1));
}

TEST(InsertCells, MovesTheTailAndTheMarks) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 64);
  test::SetText(*ed, "aabbccdd");
  ed->state.marks = {1, 2};
  SetBookmarks(*ed, {0, 1, 3});
  const std::string cells = kFull + "xy";
  // Two cells go in before cell 1, so the marks 1 and 2 become 3 and 4, and the bookmarks 0, 1 and
  // 3 become 0, 3 and 5.
  ASSERT_TRUE(InsertCells(*ed, 1, ToBytes(cells)));
  EXPECT_EQ(TextOf(*ed), "aa" + kFull + "xybbccdd");
  EXPECT_EQ(ed->state.lastPos, 5);
  EXPECT_EQ(ed->state.marks.begin, 3);
  EXPECT_EQ(ed->state.marks.end, 4);
  EXPECT_EQ(std::vector<TextPos>(ed->bookmarks.slots.begin(), ed->bookmarks.slots.begin() + 3),
            (std::vector<TextPos>{0, 3, 5}));
  EXPECT_EQ(shell.cellsInUse, 6);
  EXPECT_FALSE(ed->state.documentSaved);

  // One past the last cell is a valid place to insert: there is no tail to move and the text is
  // simply extended.
  ASSERT_TRUE(InsertCells(*ed, ed->state.lastPos + 1, ToBytes("zz")));
  EXPECT_EQ(TextOf(*ed), "aa" + kFull + "xybbccddzz");
}

TEST(InsertCells, RefusesWhatDoesNotFitAndChangesNothing) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 8);
  test::SetText(*ed, "aabb");
  ed->state.marks = {0, 1};
  // The two literals join into three cells. With 4 of 8 bytes in use, 6 more would need 10, and
  // the refusal must come before the text or the marks are touched.
  EXPECT_FALSE(InsertCells(*ed, 0,
                           ToBytes("ccdd"
                                   "ee")));
  EXPECT_EQ(TextOf(*ed), "aabb");
  EXPECT_EQ(ed->state.marks.begin, 0);
  EXPECT_EQ(ed->state.marks.end, 1);
  EXPECT_TRUE(ed->state.documentSaved);
  // No count can be negative, so this shows that the refused insertion reported none.
  EXPECT_EQ(shell.cellsInUse, -1);
  ExpectOneBufferFullBox(shell);

  ASSERT_TRUE(InsertCells(*ed, 0, ToBytes("ccdd")));  // exactly fills the buffer
  EXPECT_EQ(TextOf(*ed), "ccddaabb");
}

TEST(DeleteCells, MovesTheTailDownAndDropsMarksInside) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 64);
  test::SetText(*ed, "aabbccddee");
  ed->state.marks = {0, 2};
  SetBookmarks(*ed, {1, 2, 4});
  // Cells 1 and 2 go. The block's end at 2 is lost with them while its begin at 0 stays, and of
  // the bookmarks only 4 survives, moved down to 2.
  DeleteCells(*ed, 1, 2);
  EXPECT_EQ(TextOf(*ed), "aaddee");
  EXPECT_EQ(ed->state.marks.begin, 0);
  EXPECT_EQ(ed->state.marks.end, kNoPos);
  EXPECT_EQ(ed->bookmarks.Count(), 1);
  EXPECT_EQ(ed->bookmarks.slots[0], 2);
  EXPECT_EQ(shell.cellsInUse, 3);
  EXPECT_FALSE(ed->state.documentSaved);

  // The last argument is the final cell to delete, not a count: 0 to 2 removes all three remaining
  // cells and leaves the document empty.
  DeleteCells(*ed, 0, ed->state.lastPos);
  EXPECT_EQ(ed->state.lastPos, kNoPos);
  EXPECT_EQ(shell.cellsInUse, 0);
}

// --- Reset ----------------------------------------------------------------------------------------

TEST(ResetEditorState, EmptiesTheDocumentStateOnly) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 64);
  test::SetText(*ed, "aabb");
  ed->state.caretLine = 3;
  ed->state.caretCell = 7;
  ed->state.marks = {0, 1};
  // Set to false so that a reset that marked the document as saved would be seen.
  ed->state.documentSaved = false;
  ed->page.currentPage = 4;
  ed->page.pageStarts[0] = 9;
  ed->page.pageStart = 30;
  ed->page.pageEnd = 40;
  SetBookmarks(*ed, {1});

  ResetEditorState(*ed);
  EXPECT_EQ(ed->state.lastPos, kNoPos);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 0);
  EXPECT_EQ(ed->state.marks.begin, kNoPos);
  EXPECT_EQ(ed->state.marks.end, kNoPos);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStarts[0], 0);
  EXPECT_EQ(ed->page.pageStart, 0);
  EXPECT_EQ(ed->page.pageEnd, 0);
  // The saved flag, the bookmarks and the text bytes outlive the reset. A caller that wants the
  // bookmarks gone as well has to clear them in a step of its own.
  EXPECT_FALSE(ed->state.documentSaved);
  EXPECT_EQ(ed->bookmarks.Count(), 1);
  EXPECT_EQ(ed->text.bytes[0], 'a');

  ClearBookmarks(*ed);
  EXPECT_EQ(ed->bookmarks.Count(), 0);
  EXPECT_EQ(ed->bookmarks.slots[0], kNoPos);
}

}  // namespace
}  // namespace rxm
