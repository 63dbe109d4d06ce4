/*
 * Checks what accepting, cancelling and resetting the options does to an open document. The tests
 * start from OpenDocument and script the shell: onOptions plays the dialog and returns true for
 * OK, answers feeds the message boxes. They then read the editor's state and the shell's log of
 * calls. The script has to be in place before the call under test, because the dialog and the
 * questions are answered while it runs. An accepted dialog and a confirmed reset both return to
 * page 1 and rebuild the caches, but only the reset drops marks and bookmarks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "app/Commands.h"
#include "editor/History.h"
#include "editor/TextPrimitives.h"
#include "settings/DocumentFields.h"
#include "settings/OptionValues.h"
#include "settings/Options.h"
#include "settings/QuotationType.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::test {
namespace {

// 1,000 full-width cells shown on page 2 with the caret at line 3, cell 4, a block and two bookmarks, saved,
// on FixedSys 14 with the limits of a large screen.
std::unique_ptr<Editor> OpenDocument(TestShell& shell) {
  auto ed = PagedEditor(shell, 1000, 2);
  ed->env.defaultFontName = "FixedSys";
  ed->env.defaultFontSize = 14;
  ed->settings.bodyFont = {"FixedSys", 0, 14, 0};
  // The maxima are written straight into the geometry, not computed from a screen, so the limits
  // the dialog opens with (50 cells, 30 for the line spacing) can be compared with known numbers.
  ed->geometry.maxKetaSuu = 50;
  ed->geometry.maxGyouSuu = 50;
  ed->geometry.maxVSpace = 20;
  ed->geometry.maxHSpace = 30;
  ed->state.marks = {10, 20};
  ed->bookmarks.slots[0] = 5;
  ed->bookmarks.slots[1] = 900;
  ed->bookmarks.lastBookmark = 1;
  // Copied after the slots above are filled, so the saved set equals the live one and a reset has
  // something to clear in both.
  ed->savedBookmarks.slots = ed->bookmarks.slots;
  // 400 is the first cell of page 2, as a page holds 20 lines of 20 cells; the record names the
  // same place as the live caret.
  PutRecordCaret(ed->record, {400, 3, 4});
  ed->state.documentSaved = true;
  // Both flags start out true so that a test can tell whether they were cleared (OK, Yes) or left
  // alone (Cancel, No).
  ed->dialogMemory.gotoShioriPlaced = true;
  ed->dialogMemory.deleteShioriPlaced = true;
  return ed;
}

std::string Cells(const Editor& ed) {
  // A cell takes two bytes and lastPos is the index of the last cell, not a count, hence the + 1:
  // a lastPos of 999 gives 2,000 bytes. The length is passed explicitly, so a zero byte in the
  // text does not end the string.
  return std::string(reinterpret_cast<const char*>(ed.text.bytes.get()), 2 * (ed.state.lastPos + 1));
}

TEST(ApplyOptions, OkWithoutAChangeReturnsToTheStartAndMarksTheDocumentChanged) {
  TestShell shell;
  auto ed = OpenDocument(shell);
  const std::string text = Cells(*ed);
  const Settings before = ed->settings;
  bool suppressedWhileOpen = false;
  // Runs in the middle of ApplyOptions, which makes it the one place where the painting flag can
  // be read while the dialog is open; after the return the flag must be down again.
  shell.onOptions = [&](OptionValues&) {
    suppressedWhileOpen = ed->process.paintSuppressed;
    return true;
  };
  ApplyOptions(*ed);
  EXPECT_TRUE(suppressedWhileOpen);
  EXPECT_FALSE(ed->process.paintSuppressed);
  EXPECT_EQ(shell.optionDialogs, 1);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
  EXPECT_EQ(ed->page.pageStarts[0], 0);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 0);
  // Nothing was edited, yet OK alone counts as a change to the document.
  EXPECT_FALSE(ed->state.documentSaved);
  EXPECT_EQ(Cells(*ed), text);
  EXPECT_EQ(ed->state.marks.begin, 10);  // marks and bookmarks stay
  EXPECT_EQ(ed->bookmarks.Count(), 2);
  EXPECT_EQ(ed->settings.ketaSuu, before.ketaSuu);
  EXPECT_EQ(ed->settings.bodyFont, before.bodyFont);
  EXPECT_FALSE(ed->dialogMemory.gotoShioriPlaced);
  EXPECT_FALSE(ed->dialogMemory.deleteShioriPlaced);
  const std::vector<std::string> expected{"ApplyGeometryWithoutLimits",
                                          "PlaceToolWindows",
                                          "FocusMainWindow",
                                          "BuildGlyphCaches",
                                          "WarmFontCache",
                                          "RecreateCaret",
                                          "MoveEditCaret"};
  // Compares the whole log, so a missing, extra or reordered call fails. The geometry comes first,
  // the caches follow, and the caret is recreated before it is moved.
  EXPECT_EQ(shell.calls, expected);
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_GT(shell.wholePageInvalidations, 0);
}

TEST(ApplyOptions, CancelChangesNothingButRepaints) {
  TestShell shell;
  auto ed = OpenDocument(shell);
  // The dialog works on its own OptionValues. The 30 written here must stay there when the answer
  // is false, so ketaSuu still reads 20 below.
  shell.onOptions = [](OptionValues& v) {
    v.grid.cells.value = 30;  // changed, then cancelled
    return false;
  };
  // The counter has been running since the document was set up, so only a rise above this value
  // shows that the cancelled call repainted.
  const int invalidations = shell.wholePageInvalidations;
  ApplyOptions(*ed);
  EXPECT_EQ(ed->settings.ketaSuu, 20);
  EXPECT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(ed->state.caretLine, 3);
  EXPECT_TRUE(ed->state.documentSaved);
  EXPECT_TRUE(ed->dialogMemory.gotoShioriPlaced);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_FALSE(ed->process.paintSuppressed);
  EXPECT_GT(shell.wholePageInvalidations, invalidations);
}

TEST(ApplyOptions, TheDialogOpensOnTheLiveSettingsAndOkStoresWhatItReturns) {
  TestShell shell;
  auto ed = OpenDocument(shell);
  ed->settings.kaigyouMarkColor = 0x00123456;  // any colour but black reads as grey
  ed->settings.fastDisplayPage = 1;
  OptionValues opened;
  shell.onOptions = [&](OptionValues& v) {
    // Copies what the dialog was given before the lines below overwrite it, so one run can check
    // both directions: settings to dialog and dialog to settings.
    opened = v;
    v.bodyFont = {"IPAMincho", 0x000000FF, 12, 0x01};
    // The three numbers are value, minimum and maximum. The value goes to the settings and the
    // maximum to the geometry: 30 ends up in ketaSuu and 40 in maxKetaSuu.
    v.grid.cells = {30, 4, 40};
    v.grid.lines = {25, 8, 45};
    v.grid.cellSpacing = {3, 2, 9};
    v.grid.lineSpacing = {6, 4, 11};
    v.keiDisplay = false;
    v.keiColor = 1;
    v.bkColor = 3;
    v.upKeyType = false;
    v.downKeyType = false;
    v.endKeyType = false;
    v.freeCursorFill = false;
    v.shioriDisplay = false;
    v.shioriColor = 4;
    v.blockColor = 5;
    v.hankakuOhten = false;
    v.minusOhten = false;
    v.kaigyouMark = false;
    v.kaigyouArrow = true;
    v.kaigyouGray = false;
    v.fastDisplayPage = false;
    v.posUpdateQuery = true;
    v.functionKey = true;
    v.quotationType = 1;
    v.xcAssign = 1;
    return true;
  };
  ApplyOptions(*ed);
  EXPECT_EQ(opened.bodyFont, (FontSpec{"FixedSys", 0, 14, 0}));
  EXPECT_EQ(opened.grid.cells.value, 20);
  EXPECT_EQ(opened.grid.cells.minimum, 4);
  EXPECT_EQ(opened.grid.cells.maximum, 50);
  EXPECT_EQ(opened.grid.lineSpacing.maximum, 30);
  EXPECT_TRUE(opened.kaigyouGray);
  EXPECT_FALSE(opened.kaigyouArrow);
  EXPECT_TRUE(opened.fastDisplayPage);

  const Settings& s = ed->settings;
  EXPECT_EQ(s.bodyFont, (FontSpec{"IPAMincho", 0x000000FF, 12, 0x01}));
  EXPECT_EQ(s.ketaSuu, 30);
  EXPECT_EQ(s.gyouSuu, 25);
  // The spacing between cells is stored as vSpace and the spacing between lines as hSpace, since
  // cells run down the page and lines run across it.
  EXPECT_EQ(s.vSpace, 3);
  EXPECT_EQ(s.hSpace, 6);
  EXPECT_EQ(ed->geometry.maxKetaSuu, 40);
  EXPECT_EQ(ed->geometry.maxGyouSuu, 45);
  EXPECT_EQ(ed->geometry.maxVSpace, 9);
  EXPECT_EQ(ed->geometry.maxHSpace, 11);
  EXPECT_FALSE(s.keiDisplay);
  EXPECT_EQ(s.keiColor, 1);
  // The stored colour is 0x01000000 plus the index chosen in the dialog, so keiColor 1 gives
  // 0x01000001 and, in the same way, bkColor 3 gives 0x01000003 for the window.
  EXPECT_EQ(s.keiColorRef, 0x01000001u);
  EXPECT_EQ(s.bkColor, 3);
  EXPECT_EQ(s.windowColor, 0x01000003u);  // the main window's colour at once
  // Joined with ||, so a single flag that was not taken over from the dialog is enough to fail the
  // line.
  EXPECT_FALSE(s.upKeyType || s.downKeyType || s.endKeyType || s.freeCursorFill || s.shioriDisplay);
  EXPECT_EQ(s.shioriColor, 4);
  EXPECT_EQ(s.blockColor, 5);
  EXPECT_FALSE(s.hankakuOhten || s.minusOhten || s.kaigyouMark);
  EXPECT_EQ(s.kaigyouMarkType, 1);
  EXPECT_EQ(s.kaigyouMarkGlyph[1], 0xA9);  // "←"
  EXPECT_EQ(s.kaigyouMarkColor, 0u);
  EXPECT_EQ(s.fastDisplayPage, 0);
  EXPECT_TRUE(s.posUpdateQuery);
  EXPECT_TRUE(s.functionKey);
  EXPECT_EQ(s.xcAssign, 1);
}

TEST(ApplyOptions, OutOfRangeChoicesStoreAsTheButtonsRead) {
  // A QuotationType no button stands for is kept; an XCAssign no button stands for reads as "cut and copy".
  TestShell shell;
  auto ed = OpenDocument(shell);
  shell.onOptions = [](OptionValues& v) {
    v.quotationType = 7;
    v.xcAssign = 7;
    v.kaigyouGray = true;
    return true;
  };
  ApplyOptions(*ed);
  // The 7 from the dialog must not reach the settings in either field; both end up as 1, though by
  // the different rules named above.
  EXPECT_EQ(ed->settings.quotationType, 1);
  EXPECT_EQ(ed->settings.xcAssign, 1);
  // Choosing grey stores this one fixed colour; without it the mark is stored as 0, which is
  // black.
  EXPECT_EQ(ed->settings.kaigyouMarkColor, 0x00808080u);
}

TEST(ApplyOptions, NoQuotationCorrectionIsQuestionedAtEveryOk) {
  TestShell shell;
  auto ed = OpenDocument(shell);
  ed->settings.quotationType = 0;
  shell.onOptions = [](OptionValues&) { return true; };
  // Answers are used up in order, one for each question. Two are needed because a No leaves
  // quotationType at 0, so the second OK asks again.
  shell.answers = {BoxAnswer::No, BoxAnswer::No};
  ApplyOptions(*ed);
  ApplyOptions(*ed);
  EXPECT_EQ(shell.Texts(), (std::vector<std::string>{kQuotationQuestion, kQuotationQuestion}));
  EXPECT_EQ(ed->settings.quotationType, 0);
  // The question comes after the tool windows are placed and before the caches are rebuilt.
  const auto at = [&](const char* call) { return std::find(shell.calls.begin(), shell.calls.end(), call); };
  // The log holds two runs by now. std::find stops at the first match, so both positions belong to
  // the first run.
  EXPECT_LT(at("FocusMainWindow"), at("BuildGlyphCaches"));
  shell.answers = {BoxAnswer::Yes};
  ApplyOptions(*ed);
  // Yes is the answer that corrects the setting, turning the 0 that survived two refusals into 1.
  EXPECT_EQ(ed->settings.quotationType, 1);
}

TEST(ApplyOptions, TheOldSystemShowsTheNoticeBeforeTheCaret) {
  for (bool old : {false, true}) {
    TestShell shell;
    shell.oldWindows = old;
    auto ed = OpenDocument(shell);
    shell.onOptions = [](OptionValues&) { return true; };
    ApplyOptions(*ed);
    const auto notice = std::find(shell.calls.begin(), shell.calls.end(), "ShowOptionSetOk");
    // Has to be an ASSERT, because the lines below read the entries beside the notice, which may
    // only be done when it was found. On the newer system the notice must be absent.
    ASSERT_EQ(notice != shell.calls.end(), old);
    if (old) {
      EXPECT_EQ(*(notice - 1), "WarmFontCache");
      EXPECT_EQ(*(notice + 1), "RecreateCaret");
    }
  }
}

TEST(ApplyOptions, StoredMaximaTheScreenMadeNegativeOpenAsTheMinimum) {
  TestShell shell;
  auto ed = OpenDocument(shell);
  // -3 is stored as 65533 in the unsigned field. Read back as a signed 16-bit number it is
  // negative again, so the maximum becomes the minimum, 4, and the current 20 cells are cut down
  // to it.
  ed->geometry.maxKetaSuu = static_cast<std::uint16_t>(-3);
  ed->geometry.maxGyouSuu = 60000;
  const OptionValues v = OptionValuesOf(*ed);
  EXPECT_EQ(v.grid.cells.maximum, 4);
  EXPECT_EQ(v.grid.cells.value, 4);
  // 60000 - 65536 is -5536, so this maximum falls back as well, here to the 8 lines that are the
  // smallest allowed.
  EXPECT_EQ(v.grid.lines.maximum, 8);  // 60000 is a negative 16-bit maximum too
}

TEST(InitializeOptions, YesKeepsTheTextAndResetsEverythingElse) {
  TestShell shell;
  auto ed = OpenDocument(shell);
  const std::string text = Cells(*ed);
  ed->settings.bodyFont = {"IPAMincho", 0x000000FF, 30, 0x03};
  ed->settings.ketaSuu = 33;
  ed->settings.bkColor = 2;
  // A 0 here makes ApplyOptions ask its question. The reset puts the type back to 1 itself, so a
  // second box would be an error.
  ed->settings.quotationType = 0;
  ed->settings.functionKey = true;
  DeriveSettings(ed->settings);
  shell.answers = {BoxAnswer::Yes};
  InitializeOptions(*ed);

  ASSERT_EQ(shell.boxes.size(), 1u);  // the quotation type is not guessed here
  EXPECT_EQ(shell.boxes[0].text, kInitializeQuestion);
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::WarningYesNo);
  EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
  Settings expected = DefaultSettings(*ed);
  // The default font comes from the environment that OpenDocument fills in. Writing it out again
  // keeps the font check independent of what DefaultSettings returns.
  expected.bodyFont = {"FixedSys", 0, 14, 0};
  EXPECT_EQ(ed->settings.bodyFont, expected.bodyFont);
  EXPECT_EQ(ed->settings.ketaSuu, expected.ketaSuu);
  EXPECT_EQ(ed->settings.windowColor, expected.windowColor);
  EXPECT_EQ(ed->settings.quotationType, 1);
  EXPECT_FALSE(ed->settings.functionKey);
  EXPECT_EQ(Cells(*ed), text);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 0);
  // From here on the reset differs from an accepted dialog, which keeps marks and bookmarks: every
  // position held for the document is cleared, in the live state, in the saved bookmarks and in
  // the record.
  EXPECT_EQ(ed->state.marks.begin, kNoPos);
  EXPECT_EQ(ed->state.marks.end, kNoPos);
  EXPECT_EQ(ed->bookmarks.Count(), 0);
  EXPECT_EQ(ed->savedBookmarks.slots[0], kNoPos);
  EXPECT_EQ(RecordCaret(ed->record), CaretRecord{});
  EXPECT_FALSE(ed->state.documentSaved);
  EXPECT_FALSE(ed->dialogMemory.gotoShioriPlaced);
  EXPECT_FALSE(ed->dialogMemory.deleteShioriPlaced);
  EXPECT_FALSE(ed->process.paintSuppressed);
  // The reset goes through ApplyGeometry where an accepted dialog uses ApplyGeometryWithoutLimits;
  // the six calls after it are the same and in the same order.
  const std::vector<std::string> calls{"ApplyGeometry", "PlaceToolWindows", "FocusMainWindow", "BuildGlyphCaches",
                                       "WarmFontCache", "RecreateCaret",    "MoveEditCaret"};
  EXPECT_EQ(shell.calls, calls);
}

TEST(InitializeOptions, NoChangesNothingButRepaints) {
  TestShell shell;
  auto ed = OpenDocument(shell);
  ed->settings.ketaSuu = 33;
  shell.answers = {BoxAnswer::No};
  const int invalidations = shell.wholePageInvalidations;
  InitializeOptions(*ed);
  EXPECT_EQ(ed->settings.ketaSuu, 33);
  EXPECT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(ed->state.caretLine, 3);
  EXPECT_EQ(ed->state.marks.begin, 10);
  EXPECT_EQ(ed->bookmarks.Count(), 2);
  EXPECT_TRUE(ed->state.documentSaved);
  EXPECT_TRUE(ed->dialogMemory.gotoShioriPlaced);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_FALSE(ed->process.paintSuppressed);
  EXPECT_GT(shell.wholePageInvalidations, invalidations);
}

// Applied or reset, the options leave nothing to undo: the steps were taken on another page and grid.
TEST(OptionsAndUndo, OkAndYesClearTheHistoryCancelAndNoKeepIt) {
  struct Case {
    const char* name;
    bool reset;   // InitializeOptions, else ApplyOptions
    bool accept;  // OK or Yes
  };
  for (const Case c :
       {Case{"OK", false, true}, Case{"Cancel", false, false}, Case{"Yes", true, true}, Case{"No", true, false}}) {
    SCOPED_TRACE(c.name);
    TestShell shell;
    auto ed = OpenDocument(shell);
    {
      // The step lasts as long as this object, so the inner block closes it before CanUndo is
      // asked.
      const StepScope step(*ed);
      DeleteCells(*ed, 0, 0);
    }
    ASSERT_TRUE(CanUndo(*ed));
    // Both scripts are set in every case although each path reads only its own: onOptions for
    // ApplyOptions, answers for InitializeOptions.
    shell.onOptions = [&](OptionValues&) { return c.accept; };
    shell.answers = {c.accept ? BoxAnswer::Yes : BoxAnswer::No};
    if (c.reset) {
      InitializeOptions(*ed);
    } else {
      ApplyOptions(*ed);
    }
    EXPECT_EQ(CanUndo(*ed), !c.accept);
  }
}

TEST(InitializeOptions, TheOldSystemShowsTheNotice) {
  TestShell shell;
  shell.oldWindows = true;
  auto ed = OpenDocument(shell);
  InitializeOptions(*ed);  // an unscripted question answers Yes
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "ShowOptionSetOk"), shell.calls.end());
}

TEST(OptionCommands, BothRunInTheCoreAndPlaceTheConversionWindow) {
  for (Command c : {Command::OptionSet, Command::OptionInitialize}) {
    SCOPED_TRACE(static_cast<int>(c));
    TestShell shell;
    auto ed = OpenDocument(shell);
    // A No makes InitializeOptions return without any shell call, so the PlaceImeWindow found at
    // the end of the log must come from RunCommand.
    shell.answers = {BoxAnswer::No};
    EXPECT_FALSE(IsWindowCommand(c));
    RunCommand(*ed, c);
    EXPECT_TRUE(shell.windowCommands.empty());
    EXPECT_EQ(shell.optionDialogs, c == Command::OptionSet ? 1 : 0);
    EXPECT_EQ(shell.boxes.size(), c == Command::OptionInitialize ? 1u : 0u);
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ(shell.calls.back(), "PlaceImeWindow");
  }
}

}  // namespace
}  // namespace rxm::test
