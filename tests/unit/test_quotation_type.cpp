/*
 * Checks how a quotation type is guessed from a font name and when the user is asked about it.
 * GuessQuotationType turns a name into 1 or 2; DetectQuotationType compares the editor's stored
 * setting with that guess and asks through the shell when they differ. The second test builds a
 * shell and editor for each row, so boxes and answers cannot leak between rows.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "settings/QuotationType.h"

namespace rxm::test {
namespace {

TEST(QuotationType, GuessFromTheFontName) {
  const struct {
    const char* name;
    // 1 is also the result when nothing in the name matches, as for the empty name; 2 comes from
    // ＪＳ at the start or from "MT-M".
    int guess;
  } cases[] = {
      {"FixedSys", 1},
      {"system", 1},
      {"TERMINAL", 1},
      {"ＭＳ 明朝", 1},
      {"ＨＧ正楷書体", 1},
      {"ＤＦ平成明朝体", 1},
      {"ＲＦ本明朝", 1},
      {"ＦＣ明朝", 1},
      {"標準明朝", 1},
      {"ＪＳ明朝", 2},
      {"ＪＳゴシック", 2},
      {"HeiseiMin", 1},
      {"HEISEI Kaku Gothic", 1},
      {"Heise", 1},
      {"ＭＳ MT-M", 2},   // later steps win: the MS prefix, then "MT-M"
      {"HeiseiMT-M", 2},  // the same over "Heisei"
      {"mt-m", 1},        // "MT-M" is compared exactly
      {" ＪＳ明朝", 1},   // the prefix must begin the name
      {"IPAGothic", 1},   // this platform's Japanese families: the MS type
      {"IPAexMincho", 1},
      {"Noto Sans CJK JP", 1},
      {"TakaoMincho", 1},
      {"VL Gothic", 1},
      {"", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(GuessQuotationType(c.name), c.guess) << c.name;
}

TEST(QuotationType, AsksOnlyWhenTheSettingDiffersFromTheGuess) {
  const struct {
    const char* font;
    int before;
    BoxAnswer answer;
    int after;
    bool asked;
  } cases[] = {
      {"FixedSys", 1, BoxAnswer::Yes, 1, false}, {"ＪＳ明朝", 2, BoxAnswer::Yes, 2, false},
      {"FixedSys", 2, BoxAnswer::Yes, 1, true},  {"FixedSys", 2, BoxAnswer::No, 2, true},
      {"ＪＳ明朝", 1, BoxAnswer::Yes, 2, true},  {"FixedSys", 0, BoxAnswer::Yes, 1, true},
      {"FixedSys", 0, BoxAnswer::No, 0, true},
  };
  // Yes stores the guess and No keeps the old value. A stored 0 equals neither guess, so it asks
  // too, and stays 0 after No.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font + std::string(" ") + std::to_string(c.before));
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    ed->settings.bodyFont.name = c.font;
    ed->settings.quotationType = static_cast<std::uint8_t>(c.before);
    shell.answers = {c.answer};
    DetectQuotationType(*ed);
    EXPECT_EQ(ed->settings.quotationType, c.after);
    ASSERT_EQ(shell.boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(shell.boxes[0].text, kQuotationQuestion);
      EXPECT_EQ(shell.boxes[0].style, BoxStyle::WarningYesNo);
      EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
    }
  }
}

}  // namespace
}  // namespace rxm::test
