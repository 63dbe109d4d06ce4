/*
 * Pins down the byte layout of the settings record by encoding known settings and comparing whole
 * record images. The record has 128 bytes: the magic at 0, the option fields from 8, the last
 * caret at 45, the body font from 53 and reserved bytes from 92. EncodeSettings and DecodeSettings
 * handle the options and the font, while magic, caret and clearing have functions of their own.
 * Records are filled with a marker byte beforehand, so a write outside a function's own fields
 * shows up in the comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "SettingsImages.h"
#include "settings/SettingsCodec.h"

namespace rxm::test {
namespace {

constexpr std::uint8_t kUntouched = 0x77;

// A record whose every byte is kUntouched.
SettingsRecord Filled() {
  SettingsRecord r;
  r.bytes.fill(kUntouched);
  return r;
}

// The record is taken by value and starts out filled with the marker unless the caller passes
// another, so bytes that EncodeSettings does not write stay 0x77 in the result.
Bytes Encoded(const Settings& s, SettingsRecord record = Filled()) {
  EncodeSettings(s, record);
  return RecordBytes(record);
}

// Every field on its own: a value whose bytes all differ, so a wrong offset, width or byte order shows,
// and so does a neighbour written by mistake.
TEST(SettingsCodec, EveryFieldLiesAtItsOffset) {
  struct Case {
    const char* name;
    std::size_t offset;
    Bytes stored;
    void (*set)(Settings&);
  };
  // Values are stored low byte first, negative ones in two's complement: 0x1234 becomes 34 12 and
  // -2 becomes FE FF. The fields follow each other without padding, so two-byte values can start
  // at odd offsets such as 17.
  const Case cases[] = {
      {"KetaSuu", 8, {0x34, 0x12}, [](Settings& s) { s.ketaSuu = 0x1234; }},
      {"GyouSuu", 10, {0x56, 0x34}, [](Settings& s) { s.gyouSuu = 0x3456; }},
      {"VSpace", 12, {0x78, 0x56}, [](Settings& s) { s.vSpace = 0x5678; }},
      {"HSpace", 14, {0x9A, 0x78}, [](Settings& s) { s.hSpace = 0x789A; }},
      {"KeiDisplay", 16, {0}, [](Settings& s) { s.keiDisplay = false; }},
      {"KeiColor", 17, {0xFE, 0xFF}, [](Settings& s) { s.keiColor = -2; }},
      {"BkColor", 19, {0x02, 0x7F}, [](Settings& s) { s.bkColor = 0x7F02; }},
      {"UpKeyType", 21, {0}, [](Settings& s) { s.upKeyType = false; }},
      {"DownKeyType", 22, {0}, [](Settings& s) { s.downKeyType = false; }},
      {"EndKeyType", 23, {0}, [](Settings& s) { s.endKeyType = false; }},
      {"FreeCursorFill", 24, {0}, [](Settings& s) { s.freeCursorFill = false; }},
      {"ShioriDisplay", 25, {0}, [](Settings& s) { s.shioriDisplay = false; }},
      {"ShioriColor", 26, {0x03, 0x01}, [](Settings& s) { s.shioriColor = 0x0103; }},
      {"BlockColor", 28, {0x04, 0x80}, [](Settings& s) { s.blockColor = static_cast<std::int16_t>(0x8004); }},
      {"HankakuOhten", 30, {0}, [](Settings& s) { s.hankakuOhten = false; }},
      {"MinusOhten", 31, {0}, [](Settings& s) { s.minusOhten = false; }},
      {"KaigyouMark", 32, {0}, [](Settings& s) { s.kaigyouMark = false; }},
      {"KaigyouMarkType", 33, {0x05, 0x02}, [](Settings& s) { s.kaigyouMarkType = 0x0205; }},
      {"KaigyouMarkColor", 35, {0x01, 0x02, 0x03, 0x04}, [](Settings& s) { s.kaigyouMarkColor = 0x04030201; }},
      {"FastDisplayPage", 39, {0x06, 0x03}, [](Settings& s) { s.fastDisplayPage = 0x0306; }},
      {"PosUpdateQuery", 41, {1}, [](Settings& s) { s.posUpdateQuery = true; }},
      {"FunctionKey", 42, {1}, [](Settings& s) { s.functionKey = true; }},
      {"QuotationType", 43, {0xC3}, [](Settings& s) { s.quotationType = 0xC3; }},
      {"XCAssign", 44, {0xC4}, [](Settings& s) { s.xcAssign = 0xC4; }},
      {"face name", 53, Text(std::string("Face\0\0\0\0", 8)), [](Settings& s) { s.bodyFont.name = "Face"; }},
      {"font colour", 85, {0x0A, 0x0B, 0x0C, 0x0D}, [](Settings& s) { s.bodyFont.color = 0x0D0C0B0A; }},
      {"font size", 89, {0x07, 0x04}, [](Settings& s) { s.bodyFont.size = 0x0407; }},
      {"font style", 91, {0xC5}, [](Settings& s) { s.bodyFont.style = 0xC5; }},
  };
  Settings base;
  // The eight letters of "FixedSys" are there for the face name case: storing "Face" must also
  // clear the "dSys" behind it, which is why that case expects four letters and four zeros.
  base.bodyFont = {"FixedSys", 0, 14, 0};
  const Bytes baseImage = Encoded(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings changed = base;
    c.set(changed);
    Bytes want = baseImage;
    Poke(want, c.offset, c.stored);
    ASSERT_NE(want, baseImage);  // the case really changes the field
    EXPECT_EQ(Encoded(changed), want);

    // Read back from those bytes, the value lands in the same member.
    SettingsRecord record;
    std::copy(want.begin(), want.end(), record.bytes.begin());
    // Decoding starts from the base values, so a field that DecodeSettings skipped would keep its
    // old value and the second encoding would differ from want.
    Settings decoded = base;
    DecodeSettings(record, decoded);
    EXPECT_EQ(Encoded(decoded), want);
  }
}

// Distinct values in every field, one record image with nothing left over.
TEST(SettingsCodec, EveryFieldSurvivesARoundTrip) {
  Settings s;
  s.ketaSuu = 0x0102;
  s.gyouSuu = 0x0304;
  s.vSpace = 0x0506;
  s.hSpace = 0x0708;
  s.keiDisplay = false;
  s.keiColor = 0x090A;
  s.bkColor = -3;
  s.upKeyType = false;
  s.downKeyType = true;
  s.endKeyType = false;
  s.freeCursorFill = true;
  s.shioriDisplay = false;
  s.shioriColor = 0x0B0C;
  s.blockColor = 0x0D0E;
  s.hankakuOhten = false;
  s.minusOhten = true;
  s.kaigyouMark = false;
  s.kaigyouMarkType = 0x0F10;
  s.kaigyouMarkColor = 0x11121314;
  s.fastDisplayPage = 0x1516;
  s.posUpdateQuery = true;
  s.functionKey = false;
  s.quotationType = 0x17;
  s.xcAssign = 0x18;
  s.bodyFont = {"ＭＳ 明朝", 0x191A1B1C, 0x1D1E, 0x1F};

  Bytes image(kSettingsRecordSize, kUntouched);
  // These 37 bytes fill offsets 8 to 44 without a gap. A flag takes one byte, so keiColor 0x090A
  // behind keiDisplay at 16 lies at 17 as 0A 09, and bkColor -3 follows as FD FF.
  Poke(image, 8, {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0x00, 0x0A, 0x09, 0xFD, 0xFF,
                  0x00, 0x01, 0x00, 0x01, 0x00, 0x0C, 0x0B, 0x0E, 0x0D, 0x00, 0x01, 0x00, 0x10,
                  0x0F, 0x14, 0x13, 0x12, 0x11, 0x16, 0x15, 0x01, 0x00, 0x17, 0x18});
  Bytes face = {0x82, 0x6C, 0x82, 0x72, 0x20, 0x96, 0xBE, 0x92, 0xA9};  // ＭＳ 明朝 in code page 932
  face.resize(32, 0);
  Poke(image, 53, face);
  Poke(image, 85, {0x1C, 0x1B, 0x1A, 0x19, 0x1E, 0x1D, 0x1F});
  // The image still holds the marker in the magic, the caret at 45 to 52 and everything from 92
  // on, so the comparison also proves that EncodeSettings leaves those bytes alone.
  EXPECT_EQ(Encoded(s), image);

  SettingsRecord record;
  std::copy(image.begin(), image.end(), record.bytes.begin());
  Settings back;  // the defaults differ from s in every field
  DecodeSettings(record, back);
  EXPECT_EQ(back.ketaSuu, s.ketaSuu);
  EXPECT_EQ(back.gyouSuu, s.gyouSuu);
  EXPECT_EQ(back.vSpace, s.vSpace);
  EXPECT_EQ(back.hSpace, s.hSpace);
  EXPECT_EQ(back.keiDisplay, s.keiDisplay);
  EXPECT_EQ(back.keiColor, s.keiColor);
  EXPECT_EQ(back.bkColor, s.bkColor);
  EXPECT_EQ(back.upKeyType, s.upKeyType);
  EXPECT_EQ(back.downKeyType, s.downKeyType);
  EXPECT_EQ(back.endKeyType, s.endKeyType);
  EXPECT_EQ(back.freeCursorFill, s.freeCursorFill);
  EXPECT_EQ(back.shioriDisplay, s.shioriDisplay);
  EXPECT_EQ(back.shioriColor, s.shioriColor);
  EXPECT_EQ(back.blockColor, s.blockColor);
  EXPECT_EQ(back.hankakuOhten, s.hankakuOhten);
  EXPECT_EQ(back.minusOhten, s.minusOhten);
  EXPECT_EQ(back.kaigyouMark, s.kaigyouMark);
  EXPECT_EQ(back.kaigyouMarkType, s.kaigyouMarkType);
  EXPECT_EQ(back.kaigyouMarkColor, s.kaigyouMarkColor);
  EXPECT_EQ(back.fastDisplayPage, s.fastDisplayPage);
  EXPECT_EQ(back.posUpdateQuery, s.posUpdateQuery);
  EXPECT_EQ(back.functionKey, s.functionKey);
  EXPECT_EQ(back.quotationType, s.quotationType);
  EXPECT_EQ(back.xcAssign, s.xcAssign);
  EXPECT_EQ(back.bodyFont, s.bodyFont);
  // Decoding leaves what the record does not hold.
  EXPECT_EQ(back.minKetaSuu, Settings{}.minKetaSuu);
  EXPECT_EQ(back.keiColorRef, Settings{}.keiColorRef);
}

TEST(SettingsCodec, BooleansReadAsNonZeroAndWriteAsOne) {
  SettingsRecord record;
  PutSettingsMagic(record);
  record.bytes[16] = 0x80;  // KeiDisplay
  record.bytes[42] = 0xFF;  // FunctionKey
  Settings s;
  s.keiDisplay = false;
  DecodeSettings(record, s);
  EXPECT_TRUE(s.keiDisplay);
  EXPECT_TRUE(s.functionKey);
  // Encoding goes into the same record, so the old 0x80 and 0xFF must really be overwritten with
  // 1.
  EncodeSettings(s, record);
  EXPECT_EQ(record.bytes[16], 1);
  EXPECT_EQ(record.bytes[42], 1);
}

// The field has 32 bytes, the last kept for the terminating zero, so at most 31 bytes of a name
// are stored. Sixteen times 明 makes 32 bytes; a cut at 31 would split the last character, so 15
// characters or 30 bytes remain. With an A in front, 15 characters end exactly at byte 31 and fit.
// The substr takes 45 bytes because 明 has three in UTF-8.
TEST(SettingsCodec, FaceNameIsStoredInCodePage932CutOnACharacterBoundary) {
  struct Case {
    const char* name;
    std::string font;  // UTF-8, as the live settings hold it
    Bytes stored;      // the field up to its first zero
  };
  const Bytes mincho = {0x96, 0xBE};  // 明
  Bytes mincho15, mincho16;
  for (int i = 0; i < 15; ++i) mincho15.insert(mincho15.end(), mincho.begin(), mincho.end());
  std::string font16;
  for (int i = 0; i < 16; ++i) font16 += "明";
  const Case cases[] = {
      {"ＭＳ 明朝 as the original stores it", "ＭＳ 明朝", {0x82, 0x6C, 0x82, 0x72, 0x20, 0x96, 0xBE, 0x92, 0xA9}},
      {"half-width katakana, one byte each", "ｺﾞｼｯｸ", {0xBA, 0xDE, 0xBC, 0xAF, 0xB8}},
      {"31 bytes", std::string(31, 'N'), Bytes(31, 'N')},
      {"32 bytes", std::string(32, 'N'), Bytes(31, 'N')},
      {"a character across byte 31", font16, mincho15},
      {"a character ending at byte 31", "A" + font16.substr(0, 45),
       [&] {
         Bytes b = {'A'};
         b.insert(b.end(), mincho15.begin(), mincho15.end());
         return b;
       }()},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.bodyFont.name = c.font;
    const Bytes image = Encoded(s);
    Bytes want = c.stored;
    want.resize(32, 0);  // always terminated, the rest zero
    EXPECT_EQ(Bytes(image.begin() + 53, image.begin() + 85), want);
    // Read back, a name that fitted is the same name again.
    if (c.stored.size() == FaceNameBytes(c.font)) {
      SettingsRecord record;
      std::copy(image.begin(), image.end(), record.bytes.begin());
      Settings back;
      DecodeSettings(record, back);
      EXPECT_EQ(back.bodyFont.name, c.font);
    }
  }
  // Bytes that are no code page 932 text are read as no name, for SanitizeSettings to refuse.
  {
    SettingsRecord record;
    // The 0x41 in the middle would be a valid letter by itself, but nothing of the name is kept
    // once part of it cannot be converted.
    const std::uint8_t broken[] = {0xFF, 0xFF, 0x41, 0x80};
    std::copy(std::begin(broken), std::end(broken), record.bytes.begin() + 53);
    Settings s;
    DecodeSettings(record, s);
    EXPECT_EQ(s.bodyFont.name, "");
  }
  // A field without a zero is read whole, for SanitizeSettings to refuse.
  SettingsRecord record;
  // Exactly the 32 bytes of the field hold a Z, so the result also shows that reading stops at the
  // field's end and does not run on into the colour at 85.
  std::fill(record.bytes.begin() + 53, record.bytes.begin() + 85, std::uint8_t{'Z'});
  Settings s;
  DecodeSettings(record, s);
  EXPECT_EQ(s.bodyFont.name, std::string(32, 'Z'));
}

TEST(SettingsCodec, MagicIsTheFirstEightBytes) {
  SettingsRecord record = Filled();
  PutSettingsMagic(record);
  EXPECT_EQ(Bytes(record.bytes.begin(), record.bytes.begin() + 8), Text(std::string("ID-RXM8\0", 8)));
  EXPECT_EQ(record.bytes[8], kUntouched);
  EXPECT_TRUE(HasSettingsMagic(record));
  for (std::size_t i = 0; i < 8; ++i) {
    SettingsRecord changed = record;
    // Flipping this bit changes a letter's case and turns the terminating zero into a space, so
    // the check has to be case-sensitive and has to include the eighth byte.
    changed.bytes[i] ^= 0x20;
    EXPECT_FALSE(HasSettingsMagic(changed)) << "byte " << i;
  }
}

// The caret record takes eight bytes, a four-byte value followed by two of two bytes, low byte
// first. Negative values must come back unchanged, so the sign has to survive both widths.
TEST(SettingsCodec, LastCaretLiesBetweenTheSettings) {
  struct Case {
    CaretRecord caret;
    Bytes stored;
  };
  const Case cases[] = {
      {{0x01020304, 0x0506, 0x0708}, {0x04, 0x03, 0x02, 0x01, 0x06, 0x05, 0x08, 0x07}},
      {{-1, -2, -3}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFD, 0xFF}},
      {{}, Bytes(8, 0)},
  };
  for (const Case& c : cases) {
    SettingsRecord record = Filled();
    PutRecordCaret(record, c.caret);
    Bytes want(kSettingsRecordSize, kUntouched);
    Poke(want, 45, c.stored);
    EXPECT_EQ(RecordBytes(record), want);
    EXPECT_EQ(RecordCaret(record), c.caret);
  }
}

// The two cleared ranges are 45 to 52 and 92 to 127, the end of the record. The settings and the
// font between them must keep the marker.
TEST(SettingsCodec, ClearingTouchesOnlyLastCaretAndTheReservedBytes) {
  SettingsRecord record = Filled();
  ClearCaretAndReserved(record);
  Bytes want(kSettingsRecordSize, kUntouched);
  Poke(want, 45, Bytes(8, 0));
  Poke(want, 92, Bytes(36, 0));
  EXPECT_EQ(RecordBytes(record), want);
}

}  // namespace
}  // namespace rxm::test
