/*
 * Checks that a settings record applied to the editor gives usable settings, and that capturing
 * those settings gives the record back. The tests build a record image, poke little-endian values
 * at fixed offsets, send it through Apply and ApplySettingsRecord, and compare either ed.settings
 * or the image that CapturedImage returns. Display depth and the old-Windows flag decide some
 * results, so they are set before a record is applied. The last two tests cover bookmarks and
 * caret, which the same calls handle beside the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "SettingsImages.h"
#include "TestShell.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::test {
namespace {

// An editor whose settings are as start-up leaves them on this platform.
class SettingsValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { StartUpSettings(ed); }

  // The record CaptureSettings makes of the current settings, caret zero.
  Bytes CapturedImage() {
    CaptureSettings(ed);
    return RecordBytes(ed.record);
  }

  // Puts image into the record and applies it.
  void Apply(const Bytes& image) {
    // The copy is unchecked: image must not be longer than the record, and a shorter one would
    // leave earlier bytes standing after it.
    std::copy(image.begin(), image.end(), ed.record.bytes.begin());
    ApplySettingsRecord(ed);
  }

  // ed is constructed from shell, and members are built in declaration order, so shell has to come
  // first.
  TestShell shell;
  test::TestEditor ed{shell};
};

TEST_F(SettingsValuesTest, ResetChoosesColoursByDisplayAndKeepsTheBodyFont) {
  struct Case {
    bool lowColor;
    std::int16_t kei, bk;
  };
  for (const Case c : {Case{false, 8, 10}, Case{true, 7, 19}}) {
    SCOPED_TRACE(c.lowColor);
    ed.env.lowColorDisplay = c.lowColor;
    // These values differ from what a reset gives, so a skipped field would show: 33 against 20, 1
    // against 2, 0 against 1, 0 against 4.
    ed.settings.ketaSuu = 33;
    ed.settings.kaigyouMarkType = 1;
    ed.settings.quotationType = 0;
    ed.settings.minKetaSuu = 0;
    ed.settings.bodyFont = {"ＭＳ 明朝", 0x00112233, 12, 3};
    ResetSettings(ed);
    const Settings& s = ed.settings;
    EXPECT_EQ(s.keiColor, c.kei);
    EXPECT_EQ(s.bkColor, c.bk);
    EXPECT_EQ(s.keiColorRef, 0x01000000u + static_cast<std::uint32_t>(c.kei));
    EXPECT_EQ(s.windowColor, 0x01000000u + static_cast<std::uint32_t>(c.bk));
    EXPECT_EQ(s.ketaSuu, 20);
    EXPECT_EQ(s.kaigyouMarkType, 2);
    EXPECT_EQ(s.kaigyouMarkGlyph[0], 0x81);
    EXPECT_EQ(s.kaigyouMarkGlyph[1], 0xCC);
    EXPECT_EQ(s.quotationType, 1);
    EXPECT_EQ(s.minKetaSuu, 4);
    EXPECT_EQ(s.minGyouSuu, 8);
    EXPECT_EQ(s.minVSpace, 2);
    EXPECT_EQ(s.minHSpace, 4);
    EXPECT_EQ(s.bodyFont, (FontSpec{"ＭＳ 明朝", 0x00112233, 12, 3}));
  }
}

// --- Applying a record -----------------------------------------------------------------------------

TEST_F(SettingsValuesTest, BodyFontNameFollowsTheSystem) {
  struct Case {
    const char* stored;
    bool oldWindows;
    const char* expected;
  };
  // A name is swapped only on an exact match with the one that belongs to the other system:
  // FixedSys becomes System on an old one, System becomes FixedSys on a new one, while fixedsys
  // and SYSTEM pass through.
  const Case cases[] = {
      {"FixedSys", true, "System"},   {"System", false, "FixedSys"},    {"FixedSys", false, "FixedSys"},
      {"System", true, "System"},     {"ＭＳ 明朝", true, "ＭＳ 明朝"}, {"ＭＳ 明朝", false, "ＭＳ 明朝"},
      {"fixedsys", true, "fixedsys"}, {"SYSTEM", false, "SYSTEM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + (c.oldWindows ? " old" : " new"));
    shell.oldWindows = c.oldWindows;
    Bytes image = FirstStartImage(c.stored, 10);
    Apply(image);
    EXPECT_EQ(ed.settings.bodyFont.name, c.expected);
  }
}

TEST_F(SettingsValuesTest, NewlineMarkGlyphFollowsTheMarkType) {
  struct Case {
    std::int16_t stored;
    std::int16_t type;
    std::uint8_t trail;
  };
  // Types 1 and 2 are kept, 0 and 3 become 2, and the second glyph byte follows the corrected type
  // rather than the stored one.
  for (const Case c : {Case{0, 2, 0xCC}, Case{1, 1, 0xA9}, Case{2, 2, 0xCC}, Case{3, 2, 0xCC}}) {
    SCOPED_TRACE(c.stored);
    Bytes image = FirstStartImage("FixedSys", 14);
    Poke(image, 33, {static_cast<std::uint8_t>(c.stored), 0});
    Apply(image);
    EXPECT_EQ(ed.settings.kaigyouMarkType, c.type);
    EXPECT_EQ(ed.settings.kaigyouMarkGlyph[0], 0x81);
    EXPECT_EQ(ed.settings.kaigyouMarkGlyph[1], c.trail);
  }
}

TEST_F(SettingsValuesTest, DamagedFieldsAreBroughtIntoRange) {
  struct Case {
    const char* name;
    std::size_t offset;
    Bytes stored;
    Bytes expected;  // what the field holds when the settings are captured again
    bool lowColor = false;
  };
  const Bytes longName(32, 'A');
  Bytes defaultName = Text("FixedSys");
  defaultName.resize(32, 0);
  // Sizes go to the nearest limit: KetaSuu 3 becomes 4, 255 becomes 254. Colour indexes, switches
  // and types take a fixed value instead, as KeiColor 20 becomes 8. HSpace 40000 ends at 1024, so
  // its two bytes count as unsigned; read as signed they would be negative and end at 4. The font
  // size is signed: 0xFFFD is -3 and gives 14, not the upper limit 512.
  const Case cases[] = {
      {"KetaSuu 0", 8, {0, 0}, {4, 0}},
      {"KetaSuu 3", 8, {3, 0}, {4, 0}},
      {"KetaSuu 255", 8, {255, 0}, {254, 0}},
      {"KetaSuu 65535", 8, {0xFF, 0xFF}, {254, 0}},
      {"GyouSuu 0", 10, {0, 0}, {8, 0}},
      {"GyouSuu 7", 10, {7, 0}, {8, 0}},
      {"GyouSuu 256", 10, {0, 1}, {255, 0}},
      {"GyouSuu 65535", 10, {0xFF, 0xFF}, {255, 0}},
      {"VSpace 0", 12, {0, 0}, {2, 0}},
      {"VSpace 65535", 12, {0xFF, 0xFF}, {0x00, 0x04}},
      {"HSpace 1", 14, {1, 0}, {4, 0}},
      {"HSpace 40000", 14, {0x40, 0x9C}, {0x00, 0x04}},
      {"KeiDisplay 2", 16, {2}, {1}},
      {"KeiColor 20", 17, {20, 0}, {8, 0}},
      {"KeiColor -1", 17, {0xFF, 0xFF}, {8, 0}},
      {"KeiColor 20, low colour", 17, {20, 0}, {7, 0}, true},
      {"BkColor 32767", 19, {0xFF, 0x7F}, {10, 0}},
      {"BkColor 20, low colour", 19, {20, 0}, {19, 0}, true},
      {"UpKeyType 255", 21, {0xFF}, {1}},
      {"ShioriColor 20", 26, {20, 0}, {17, 0}},
      {"BlockColor -5", 28, {0xFB, 0xFF}, {13, 0}},
      {"KaigyouMark 7", 32, {7}, {1}},
      {"KaigyouMarkType -1", 33, {0xFF, 0xFF}, {2, 0}},
      {"KaigyouMarkColor palette flag", 35, {5, 0, 0, 1}, {0x80, 0x80, 0x80, 0}},
      {"KaigyouMarkColor top byte", 35, {0x80, 0x80, 0x80, 0xFF}, {0x80, 0x80, 0x80, 0}},
      {"FastDisplayPage 2", 39, {2, 0}, {1, 0}},
      {"FunctionKey 9", 42, {9}, {1}},
      {"QuotationType 3", 43, {3}, {1}},
      {"QuotationType 255", 43, {0xFF}, {1}},
      {"XCAssign 2", 44, {2}, {0}},
      {"face name without zero", 53, longName, defaultName},
      {"empty face name", 53, Bytes(32, 0), defaultName},
      {"font colour palette flag", 85, {3, 0, 0, 1}, {0, 0, 0, 0}},
      {"font size 0", 89, {0, 0}, {14, 0}},
      {"font size -3", 89, {0xFD, 0xFF}, {14, 0}},
      {"font size 30000", 89, {0x30, 0x75}, {0x00, 0x02}},
      {"font style high bits", 91, {0xF3}, {0x03}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed.env.lowColorDisplay = c.lowColor;
    const Bytes valid = FirstStartImage("FixedSys", 14);
    Bytes image = valid;
    Poke(image, c.offset, c.stored);
    Apply(image);
    // The wanted image differs from the valid one in the damaged field alone, so a repair that
    // also touched a neighbouring field fails here.
    Bytes want = valid;
    Poke(want, c.offset, c.expected);
    EXPECT_EQ(CapturedImage(), want);
    // The colour reference must come from the repaired index: a stored 20 becomes 8 and so gives
    // 0x01000008.
    EXPECT_EQ(ed.settings.keiColorRef, 0x01000000u + static_cast<std::uint32_t>(ed.settings.keiColor));
    EXPECT_EQ(ed.settings.windowColor, 0x01000000u + static_cast<std::uint32_t>(ed.settings.bkColor));
  }
}

TEST_F(SettingsValuesTest, ValidRecordsComeThroughUnchanged) {
  Bytes varied(kSettingsRecordSize, 0);
  Poke(varied, 0, Text(std::string("ID-RXM8\0", 8)));
  Poke(varied, 8, {30, 0, 15, 0, 5, 0, 11, 0});
  // Fills offsets 16 to 44, right up to the caret at 45. Colour indexes 0 and 19 are the ends of
  // the accepted range; the test above has -1 and 20 replaced.
  Poke(varied, 16, {0, 0, 0, 19, 0, 0, 1, 0, 1, 0, 0, 0, 19, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 1});
  Poke(varied, 45, {0x70, 0x11, 0x01, 0x00, 3, 0, 7, 0});  // the live caret below
  Poke(varied, 53, Cp932Text("ＭＳ 明朝"));
  Poke(varied, 85, {0x56, 0x34, 0x12, 0x00, 12, 0, 0x0F});
  Poke(varied, 92, {0xDE, 0xAD});  // reserved bytes are not the settings' business

  Bytes extremes = FirstStartImage("FixedSys", 1);
  // Together with largest this covers both ends of the four size fields: 254 and 4, 255 and 8,
  // 1024 and 2, 4 and 1024. A value on a limit must not count as damaged.
  Poke(extremes, 8, {254, 0, 255, 0, 0x00, 0x04, 4, 0});
  Poke(extremes, 53, Text(std::string(31, 'N')));
  Bytes largest = FirstStartImage("FixedSys", 0);
  Poke(largest, 8, {4, 0, 8, 0, 2, 0, 0x00, 0x04});
  Poke(largest, 89, {0x00, 0x02});
  // 30 bytes in the record, 45 as UTF-8: the limit is the record's.
  std::string fifteen;
  for (int i = 0; i < 15; ++i) fifteen += "明";
  const Bytes longName = FirstStartImage(fifteen, 14);

  for (const Bytes& image : {varied, extremes, largest, longName, FirstStartImage("FixedSys", 14)}) {
    // Applying a record drops bookmarks beyond the last position, so the text has to reach past
    // 70000.
    ed.state.lastPos = 100000;
    std::copy(image.begin(), image.end(), ed.record.bytes.begin());
    // Capturing writes the live caret into the record, so the editor first gets the image's caret;
    // otherwise bytes 45 to 52 would differ.
    const CaretRecord caret = RecordCaret(ed.record);
    ed.page.pageStart = caret.pageStart;
    ed.state.caretLine = caret.line;
    ed.state.caretCell = caret.cell;
    ed.savedBookmarks = SavedBookmarks{};
    ed.savedBookmarks.slots[0] = 3;
    ed.savedBookmarks.slots[1] = 70000;
    const SavedBookmarks marks = ed.savedBookmarks;

    Apply(image);
    Settings again = ed.settings;
    Settings defaults;
    EXPECT_FALSE(SanitizeSettings(again, defaults));
    EXPECT_EQ(CapturedImage(), image);
    EXPECT_EQ(ed.savedBookmarks.slots, marks.slots);
  }
}

// --- The document fields beside the settings ------------------------------------------------------

TEST_F(SettingsValuesTest, ValidationKeepsTheLeadingRunOfUsableBookmarks) {
  struct Case {
    const char* name;
    TextPos lastPos;
    std::vector<TextPos> stored;
    int kept;
  };
  std::vector<TextPos> all32;
  for (int i = 0; i < kBookmarkSlots; ++i) all32.push_back(i * 3);
  // The run ends at the first slot that lies past lastPos, holds kNoPos or is not greater than the
  // slot before it. With {40, 90, 60, 120} two are kept, because 60 follows 90.
  const Case cases[] = {
      {"out of order", 100, {40, 90, 60, 120}, 2},
      {"beyond the text first", 100, {101, 5}, 0},
      {"last cell is usable", 100, {0, 100}, 2},
      {"equal neighbours", 100, {5, 5, 9}, 1},
      {"gap before a later slot", 100, {5, kNoPos, 9}, 1},
      {"empty text", kNoPos, {0}, 0},
      {"all slots", 100, all32, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed.state.lastPos = c.lastPos;
    ed.savedBookmarks = SavedBookmarks{};
    std::copy(c.stored.begin(), c.stored.end(), ed.savedBookmarks.slots.begin());
    ApplySettingsRecord(ed);
    EXPECT_EQ(ed.bookmarks.lastBookmark, c.kept - 1);
    for (int i = 0; i < kBookmarkSlots; ++i) {
      const TextPos want = i < c.kept ? c.stored[static_cast<std::size_t>(i)] : kNoPos;
      EXPECT_EQ(ed.bookmarks.slots[i], want) << "slot " << i;
      EXPECT_EQ(ed.savedBookmarks.slots[i], want) << "saved slot " << i;
    }
  }
}

TEST_F(SettingsValuesTest, DocumentFieldsAreClearedAroundTheSettings) {
  ed.page.pageStart = 70000;
  ed.state.caretLine = 3;
  ed.state.caretCell = 20;
  ed.bookmarks.slots[0] = 9;
  Bytes image = CapturedImage();
  EXPECT_EQ(RecordCaret(ed.record), (CaretRecord{70000, 3, 20}));
  EXPECT_EQ(ed.savedBookmarks.slots[0], 9);
  // Changed after image was taken, so the comparison below shows that clearing puts these bytes
  // back as captured, while the eight caret bytes from 45 become zero.
  std::fill(ed.record.bytes.begin() + 92, ed.record.bytes.end(), std::uint8_t{0x77});

  ClearDocumentFields(ed);
  Poke(image, 45, Bytes(8, 0));
  EXPECT_EQ(RecordBytes(ed.record), image);
  EXPECT_EQ(ed.savedBookmarks.slots, SavedBookmarks{}.slots);
}

}  // namespace
}  // namespace rxm::test
