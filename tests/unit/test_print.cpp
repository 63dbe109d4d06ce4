/*
 * Checks printing from the sheet's measurements to the marks on the page. A printer description in
 * points becomes a page in device pixels, which becomes a grid of rules, character places and page
 * number places. PrintDocument then runs the whole command: refusals, two dialogs, the font
 * question, the job and its pages. The fixture answers the dialogs through hooks on the shell,
 * while a recording job keeps the pages, setup and drawing operations of each job. Later tests
 * compare those operations with a geometry computed from the same sheet, and some call PrintPage
 * directly to look at a single cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "RecordingPrintJob.h"
#include "RecordingSurface.h"
#include "layout/PageMap.h"
#include "print/PaperPainter.h"
#include "print/PrintDocument.h"
#include "print/PrintGeometry.h"
#include "print/PrinterPaper.h"

namespace rxm {
namespace {

using test::DrawOp;
using test::RecordingPrintJob;
using test::RecordingSurface;
using test::Repeat;

// One full-width character is two bytes and fills one cell, so 400 of them fill a page of the 20 x
// 20 grid and 1000 make two and a half pages.
constexpr char kA[] = "\x82\xa0";  // あ

TEST(PrintGeometry, WorkedExample) {
  // The sheet is given as width, height, left and top offset, then printable width and height. The
  // right margin is what remains: 2400 - 50 - 2280 = 70, and likewise 70 at the bottom.
  const PrintGeometry g = ComputePrintGeometry({2400, 3300, 50, 50, 2280, 3180}, 20, 20);
  // Origins count from the corner of the printable area, not of the sheet: the larger margin of 70
  // less the offset of 50 leaves 20. The area loses that margin twice, 2400 - 140 = 2260.
  EXPECT_EQ(g.originX, 20);
  EXPECT_EQ(g.originY, 20);
  EXPECT_EQ(g.areaWidth, 2260);
  EXPECT_EQ(g.areaHeight, 3160);
  EXPECT_EQ(g.cellWidth, 102);
  EXPECT_EQ(g.cellHeight, 150);
  EXPECT_EQ(g.fontHeight, 51);
  ASSERT_EQ(g.ruleX.size(), 21u);
  ASSERT_EQ(g.ruleY.size(), 21u);
  EXPECT_EQ(g.ruleX[0], 71);
  EXPECT_EQ(g.ruleX[1], 173);
  // The fraction dropped from cellWidth is spread over the grid: 20 steps of 102 from 71 would end
  // at 2111, but the last rule stands at 2125. Adding up whole cell widths would leave the grid
  // short.
  EXPECT_EQ(g.ruleX[20], 2125);
  EXPECT_EQ(g.ruleY[0], 95);
  EXPECT_EQ(g.ruleY[20], 3104);
  ASSERT_EQ(g.charX.size(), 20u);
  ASSERT_EQ(g.charY.size(), 20u);
  // A glyph is centred in its cell with the half pixel dropped: 71 + (102 - 51) / 2 = 96, and down
  // the page 95 + (150 - 51) / 2 = 144.
  EXPECT_EQ(g.charX[0], 96);
  EXPECT_EQ(g.charY[0], 144);
  // The number stands one font height past the last rule, 2125 + 51, and its four places are 51
  // apart, the first digit having the largest y.
  EXPECT_EQ(g.pageNumberX, 2176);
  EXPECT_EQ(g.pageNumberY, (std::array<int, 4>{1651, 1600, 1549, 1498}));
}

TEST(PrintGeometry, TheLargerMarginIsTakenOnBothSides) {
  struct Case {
    PrinterPage page;
    int originX, areaWidth, originY, areaHeight;
  };
  // Each axis is settled by itself. In the first case the left margin of 90 beats the right one of
  // 30, so the origin is 0 and the width loses 180, while the vertical values stay those of the
  // worked example.
  const Case cases[] = {
      // ox >= r: the left margin is the larger one.
      {{2400, 3300, 90, 50, 2280, 3180}, 0, 2400 - 180, 20, 3160},
      {{2400, 3300, 60, 50, 2280, 3180}, 0, 2400 - 120, 20, 3160},  // ox = r = 60
      // oy >= b.
      {{2400, 3300, 50, 100, 2280, 3180}, 20, 2260, 0, 3300 - 200},
      // No margins at all.
      {{2400, 3300, 0, 0, 2400, 3300}, 0, 2400, 0, 3300},
  };
  for (const Case& c : cases) {
    const PrintGeometry g = ComputePrintGeometry(c.page, 20, 20);
    EXPECT_EQ(g.originX, c.originX);
    EXPECT_EQ(g.areaWidth, c.areaWidth);
    EXPECT_EQ(g.originY, c.originY);
    EXPECT_EQ(g.areaHeight, c.areaHeight);
    EXPECT_TRUE(g.Usable());
  }
}

TEST(PrintGeometry, APageWithoutRoomIsNotUsable) {
  // The larger margin counts twice, so 100 - 2 * 60 leaves a negative width, although the printer
  // itself reports 30 printable pixels.
  EXPECT_FALSE(ComputePrintGeometry({100, 100, 60, 0, 30, 100}, 20, 20).Usable());  // margins wider than the sheet
  EXPECT_FALSE(ComputePrintGeometry({20, 20, 0, 0, 20, 20}, 20, 20).Usable());      // cells under a pixel
  // A grid count of zero has to come out as unusable too, even on a sheet with plenty of room.
  EXPECT_FALSE(ComputePrintGeometry({2400, 3300, 0, 0, 2400, 3300}, 0, 20).Usable());
}

// The worked example's sheet as a printer description gives it: 144 x 198 pt, imageable area 3 4.2 139.8 195.
constexpr PaperPoints kExamplePaper{144, 198, 3, 4.2, 139.8, 195};

TEST(PrinterPaper, TheMarginsKeepTheirFractionsOfAPoint) {
  struct Case {
    PaperPoints paper;
    int dpi;
    bool landscape;
    PrinterPage page;
  };
  // Points become pixels by dpi / 72, rounded to nearest: 3 pt is 50 pixels at 1200 dpi, and 12.5,
  // rounded to 13, at 300. The imageable area is measured from the bottom left, so the top offset
  // is 198 - 195 = 3 pt, and the 4.2 pt below it becomes the 70 pixel bottom margin.
  const Case cases[] = {
      {kExamplePaper, 1200, false, {2400, 3300, 50, 50, 2280, 3180}},
      // Lying: the bottom margin (4.2 pt) on the left, the left one (3 pt) on top.
      {kExamplePaper, 1200, true, {3300, 2400, 70, 50, 3180, 2280}},
      {kExamplePaper, 300, false, {600, 825, 13, 13, 570, 795}},
      // A4 with no unprintable margin.
      {{595.28, 841.89, 0, 0, 595.28, 841.89}, 600, false, {4961, 7016, 0, 0, 4961, 7016}},
  };
  for (const Case& c : cases) {
    const PrinterPage p = PrinterPageOf(c.paper, c.dpi, c.landscape);
    EXPECT_EQ(p.width, c.page.width);
    EXPECT_EQ(p.height, c.page.height);
    EXPECT_EQ(p.offsetX, c.page.offsetX);
    EXPECT_EQ(p.offsetY, c.page.offsetY);
    EXPECT_EQ(p.printableWidth, c.page.printableWidth);
    EXPECT_EQ(p.printableHeight, c.page.printableHeight);
  }
}

TEST(PrinterPaper, TheWorkedExamplesRulesFromThePrinterDescription) {
  // Runs both conversions in a row; the rules must equal those of the worked example, whose page
  // was given in pixels.
  const PrintGeometry g = ComputePrintGeometry(PrinterPageOf(kExamplePaper, 1200, false), 20, 20);
  EXPECT_EQ(g.ruleX[0], 71);
  EXPECT_EQ(g.ruleX[1], 173);
  EXPECT_EQ(g.ruleX[20], 2125);
  EXPECT_EQ(g.ruleY[0], 95);
  EXPECT_EQ(g.ruleY[20], 3104);
  // Margins rounded to whole points first (3, 3, 4, 4) would move every rule: 68, 171, 2128 and 92, 3107.
  const PrintGeometry rounded = ComputePrintGeometry({2400, 3300, 50, 50, 2283, 3183}, 20, 20);
  EXPECT_NE(rounded.ruleX[0], g.ruleX[0]);
}

TEST(PaperPageNumber, FourFullWidthDigits) {
  // The number is padded with zeros to four digits of two bytes each, the second byte being 0x4F
  // plus the digit, so 2 ends in 0x51.
  EXPECT_EQ(PaperPageNumber(12), "\x82\x4f\x82\x4f\x82\x50\x82\x51");  // ０ ０ １ ２
  EXPECT_EQ(PaperPageNumber(9999), "\x82\x58\x82\x58\x82\x58\x82\x58");
}

// The default 20 x 20 grid printed on the worked example's sheet.
class PrintTest : public testing::Test {
 protected:
  void Load(const std::string& cells) { test::LoadFirstPage(*ed, cells); }
  // Prints with the dialogs answered as given.
  void Print(PrintRange range, SpecialPrintOptions options = {}) {
    // The range is captured by value because the hook stays on the shell after Print returns. The
    // page limits stay as the command set them, so the first two numbers of a test's range do not
    // reach it.
    shell.onPrintDialog = [range](PrintRange& r) {
      const PrintRange opened = r;
      r = range;
      r.minPage = opened.minPage;
      r.maxPage = opened.maxPage;
      return true;
    };
    shell.onSpecialPrnSet = [options](SpecialPrintOptions& o) {
      o = options;
      return true;
    };
    // Both hooks are replaced on each call, so a test that needs a dialog cancelled calls
    // PrintDocument itself.
    PrintDocument(*ed, job);
  }
  // The page argument is the position in the job's output, counted from 0 with copies included,
  // not a page number: page 12 printed alone is at 0.
  std::vector<DrawOp> Texts(int job_, int page) const {
    return job.jobs[static_cast<std::size_t>(job_)].drawn[static_cast<std::size_t>(page)].Of(DrawOp::Kind::Text);
  }

  // The order of these members matters: the editor is made from the shell, the job from the
  // editor, and the geometry from the job's page.
  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
  RecordingPrintJob job{*ed};
  const PrintGeometry g = ComputePrintGeometry(job.page, 20, 20);
};

TEST_F(PrintTest, PageSequencesOfTheCopyLoops) {
  struct Case {
    PrintRange range;
    bool toFile;
    std::vector<std::vector<std::int32_t>> jobs;
  };
  // Uncollated copies repeat each page within one job, while collated copies to a printer become
  // one job per copy. Pages 2 to 3 twice give 2 2 3 3 in one job, or 2 3 in each of two.
  const Case cases[] = {
      {{1, 3, 2, 3, 2, false}, false, {{2, 2, 3, 3}}},
      {{1, 3, 2, 3, 2, true}, false, {{2, 3}, {2, 3}}},
      {{1, 3, 3, 2, 1, true}, false, {{3}}},  // a last page below the first prints the first only
      {{1, 3, 1, 3, 1, false}, false, {{1, 2, 3}}},
      // A file holds every copy: a second job would replace the first.
      {{1, 3, 2, 3, 2, true}, true, {{2, 3, 2, 3}}},
      {{1, 3, 2, 3, 2, false}, true, {{2, 2, 3, 3}}},
      {{1, 3, 3, 2, 3, true}, true, {{3, 3, 3}}},
  };
  for (const Case& c : cases) {
    job.jobs.clear();
    job.toFile = c.toFile;
    Load(Repeat(kA, 1000));  // 2.5 pages
    Print(c.range);
    std::vector<std::vector<std::int32_t>> seen;
    for (const auto& j : job.jobs) {
      seen.push_back(j.pages);
      EXPECT_TRUE(j.ended);
      EXPECT_FALSE(j.abandoned);
    }
    EXPECT_EQ(seen, c.jobs);
    EXPECT_TRUE(shell.boxes.empty());
    // Both flags must be down again after a print, whichever copy loop ran.
    EXPECT_FALSE(ed->process.messageBoxOpen);
    EXPECT_FALSE(ed->print.printingActive);
  }
}

TEST_F(PrintTest, TheEditorStaysOnTheLastPagePrinted) {
  Load(Repeat(kA, 1000));
  // The caret starts away from the origin so that the zeros below prove it was moved. Page 3
  // exists but is not printed, so the editor must stop at page 2.
  ed->state.caretLine = 5;
  ed->state.caretCell = 7;
  Print({1, 3, 1, 2, 1, true});
  EXPECT_EQ(ed->page.currentPage, 2);
  // Page bounds count cells, not bytes: page 2 runs from 400 up to 800, although its text begins
  // at byte 800.
  EXPECT_EQ(ed->page.pageStart, 400);
  EXPECT_EQ(ed->page.pageEnd, 800);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 0);
  // The printing window saw each page and the pen swing.
  EXPECT_EQ(shell.printing,
            (std::vector<std::string>{"show " + ed->document.name, "page 1", "pen 72", "page 2", "pen 88", "hide"}));
}

TEST_F(PrintTest, DialogsOpenAsTheCommandPreparesThem) {
  Load(Repeat(kA, 1000));
  ed->settings.keiDisplay = false;
  Print({1, 3, 1, 1, 1, false});
  ASSERT_TRUE(shell.printDialogOpened);
  EXPECT_EQ(shell.printDialogOpened->minPage, 1);
  EXPECT_EQ(shell.printDialogOpened->maxPage, 3);
  // These are the values the dialog opened with, not the answer: toPage is 3 here although the
  // answer was 1.
  EXPECT_EQ(shell.printDialogOpened->fromPage, 1);
  EXPECT_EQ(shell.printDialogOpened->toPage, 3);
  EXPECT_EQ(shell.printDialogOpened->copies, 1);
  EXPECT_TRUE(shell.printDialogOpened->collate);  // collated the first time
  ASSERT_TRUE(shell.specialPrnSetOpened);
  EXPECT_TRUE(shell.specialPrnSetOpened->nonKeisen);  // KeiDisplay off
  EXPECT_TRUE(shell.specialPrnSetOpened->portrait);
  EXPECT_TRUE(shell.specialPrnSetOpened->blackColor);
  EXPECT_TRUE(shell.specialPrnSetOpened->pageNumbers);
  // The collate choice is kept for the next print command; the ruled-line choice is not.
  ed->settings.keiDisplay = true;
  Print({1, 3, 1, 1, 1, false});
  EXPECT_FALSE(shell.printDialogOpened->collate);
  EXPECT_FALSE(shell.specialPrnSetOpened->nonKeisen);
}

TEST_F(PrintTest, RefusalsAndCancels) {
  // An empty text prints nothing.
  Load("");
  Print({1, 1, 1, 1, 1, true});
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{kNoTextToPrintText});
  EXPECT_TRUE(job.jobs.empty());
  // The refusal comes before the first dialog is opened.
  EXPECT_FALSE(shell.printDialogOpened);

  Load(Repeat(kA, 10));
  shell.onPrintDialog = [](PrintRange&) { return false; };
  PrintDocument(*ed, job);
  shell.onPrintDialog = nullptr;
  // With its hook cleared the first dialog is accepted, so this cancel comes from the second one.
  shell.onSpecialPrnSet = [](SpecialPrintOptions&) { return false; };
  PrintDocument(*ed, job);
  EXPECT_TRUE(job.jobs.empty());

  // A printer that will not start a job is reported, and nothing is left blocked.
  shell.onSpecialPrnSet = nullptr;
  job.refuseBegin = true;
  PrintDocument(*ed, job);
  // Only the last box is compared, since the refusal of the empty text is still first in the list.
  EXPECT_EQ(shell.Texts().back(), kPrintStartFailedText);
  EXPECT_FALSE(ed->process.messageBoxOpen);
}

TEST_F(PrintTest, AJobNotHandedOverIsTold) {
  struct Case {
    bool atBegin;  // Begin fails, otherwise End
    JobFailure failure;
    std::string text;
  };
  const Case cases[] = {
      {true, JobFailure::HandOver, kPrintStartFailedText},
      {false, JobFailure::HandOver, kPrintStartFailedText},
      {true, JobFailure::CreateFile, kPrintCreateFileFailedText},
      {false, JobFailure::WriteFile, kPrintWriteFileFailedText},
  };
  Load(Repeat(kA, 1000));
  for (const Case& c : cases) {
    shell.boxes.clear();
    job.jobs.clear();
    // Both switches are set in each case, so exactly one of Begin and End fails and nothing
    // carries over from the case before.
    job.refuseBegin = c.atBegin;
    job.refuseEnd = !c.atBegin;
    job.failure = c.failure;
    // Collated: the copies after a job that failed are not tried.
    Print({1, 3, 1, 2, 2, true});
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{c.text});
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Error);
    // A job refused at Begin leaves no record, while one that fails at End does. Two copies were
    // asked for, so a count of 2 would mean the second was tried.
    EXPECT_EQ(job.jobs.size(), c.atBegin ? 0u : 1u);
    EXPECT_FALSE(ed->process.messageBoxOpen);
    EXPECT_FALSE(ed->print.printingActive);
  }
}

TEST_F(PrintTest, TheMinchoQuestion) {
  struct Case {
    const char* face;
    std::vector<BoxAnswer> answers;
    bool asked, printed;
    std::string printedFace;
  };
  // Yes prints in the Mincho face, No keeps the face as set, and Cancel prints nothing. A face
  // outside the two bitmap ones is not asked about.
  const Case cases[] = {
      {"FixedSys", {BoxAnswer::Yes}, true, true, kMinchoFace},
      {"System", {BoxAnswer::No}, true, true, "System"},
      {"System", {BoxAnswer::Cancel}, true, false, ""},
      {"ＭＳ ゴシック", {}, false, true, "ＭＳ ゴシック"},
  };
  for (const Case& c : cases) {
    Load(Repeat(kA, 10));
    shell.boxes.clear();
    job.jobs.clear();
    ed->settings.bodyFont.name = c.face;
    shell.answers.assign(c.answers.begin(), c.answers.end());
    Print({1, 1, 1, 1, 1, true});
    // The test for an empty list comes first, so boxes[0] is not read when no question was asked.
    EXPECT_EQ(!shell.boxes.empty() && shell.boxes[0].text == kMinchoQuestionText, c.asked) << c.face;
    if (c.asked) {
      EXPECT_EQ(shell.boxes[0].style, BoxStyle::WarningYesNoCancel);
    }
    ASSERT_EQ(job.jobs.size(), c.printed ? 1u : 0u) << c.face;
    if (c.printed) {
      EXPECT_EQ(job.jobs[0].setup.face.name, c.printedFace);
      // The upright and the horizontal face must change together, or the turned minus would be
      // drawn in another face than its neighbours.
      EXPECT_EQ(job.jobs[0].setup.horizontalFace.name, c.printedFace);
      EXPECT_EQ(job.jobs[0].setup.fontHeight, 51);
      EXPECT_EQ(job.jobs[0].setup.title, ed->document.name);
    }
  }
}

TEST_F(PrintTest, OrientationFollowsTheRadioButtons) {
  Load(Repeat(kA, 10));
  Print({1, 1, 1, 1, 1, true}, {.portrait = false});
  Print({1, 1, 1, 1, 1, true}, {.portrait = true});
  // The job is asked for landscape, the inverse of the portrait choice, hence true for the first
  // print.
  EXPECT_EQ(job.orientationsAsked, (std::vector<bool>{true, false}));
  EXPECT_TRUE(job.jobs[0].setup.landscape);
  EXPECT_FALSE(job.jobs[1].setup.landscape);
}

TEST_F(PrintTest, AbortStopsAfterTheCurrentCopyAndAbandonsTheJob) {
  Load(Repeat(kA, 1000));
  // The button is pressed while the second copy is being printed.
  shell.onPrintPoll = [&](int poll) {
    // The second poll falls in the second copy of page 1, as the copies are uncollated. That copy
    // is still finished, giving pages 1 and 1, and page 2 is not begun.
    if (poll == 2) PrintAbortBtnClick(*ed);
  };
  Print({1, 3, 1, 3, 2, false});
  ASSERT_EQ(job.jobs.size(), 1u);  // no empty job after the abandoned one
  EXPECT_EQ(job.jobs[0].pages, (std::vector<std::int32_t>{1, 1}));
  EXPECT_TRUE(job.jobs[0].abandoned);
  EXPECT_FALSE(job.jobs[0].ended);
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{kPrintAbortedText});
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Error);
  EXPECT_FALSE(ed->process.messageBoxOpen);
  EXPECT_FALSE(ed->print.printingActive);
  EXPECT_EQ(ed->page.currentPage, 1);

  // Commands work again: the next print runs to its end.
  shell.onPrintPoll = nullptr;
  job.jobs.clear();
  Print({1, 3, 1, 2, 1, true});
  ASSERT_EQ(job.jobs.size(), 1u);
  EXPECT_TRUE(job.jobs[0].ended);
}

TEST_F(PrintTest, APageOnPaper) {
  // Line 0: あ, newline; line 1: ‘ and a half-width pair "A" + control byte; line 2: ー.
  Load(std::string(kA) + "\r\n" + "\x81\x65" + "A\x01" + "\r\n" + "\x81\x5b");
  ed->settings.quotationType = 1;
  Print({1, 1, 1, 1, 1, true}, {.pageNumbers = true});
  const int h = g.fontHeight;
  const std::vector<DrawOp> texts = Texts(0, 0);
  // Four cells and four digits of the page number; the two newlines take cells but draw nothing.
  ASSERT_EQ(texts.size(), 4u + 4u);  // no newline mark
  struct Expect {
    std::string text;
    int x, y;
  };
  const Expect cells[] = {
      {kA, g.charX[0], g.charY[0]},
      {"\x81\x66", g.charX[0] + h / 2, g.charY[1] - h / 2},  // ‘ as ’, moved by the paper's offsets
      {"A ", g.charX[1], g.charY[1]},                        // the control byte becomes a space
      {"\x81\x5b", g.charX[0], g.charY[2]},
  };
  for (std::size_t n = 0; n < 4; ++n) {
    EXPECT_EQ(texts[n].text, cells[n].text) << n;
    EXPECT_EQ(texts[n].at.x, cells[n].x) << n;
    EXPECT_EQ(texts[n].at.y, cells[n].y) << n;
    EXPECT_EQ(texts[n].font, FontRole::Vertical) << n;
    EXPECT_EQ(texts[n].color, 0u) << n;  // black
  }
  // The page number beside the grid, one digit per place.
  for (std::size_t n = 0; n < 4; ++n) {
    EXPECT_EQ(texts[4 + n].at.x, g.pageNumberX);
    EXPECT_EQ(texts[4 + n].at.y, g.pageNumberY[n]);
  }
  EXPECT_EQ(texts[7].text, "\x82\x50");  // ０００１
  // The uniform grid: 21 lines across and 21 along.
  const std::vector<DrawOp> lines = job.jobs[0].drawn[0].Of(DrawOp::Kind::Line);
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0].points[0].x, g.ruleX[0]);
  EXPECT_EQ(lines[0].points[1].x, g.ruleX[20]);
  EXPECT_EQ(lines[20].points[0].y, g.ruleY[20]);
  EXPECT_EQ(lines[21].points[0].x, g.ruleX[0]);
  EXPECT_EQ(lines[21].points[1].y, g.ruleY[20]);
  // The walk's records: line 0 has two cells, its newline counted.
  EXPECT_EQ(ed->page.lineCells[0], 2);
  EXPECT_EQ(ed->page.lineCells[1], 3);
  EXPECT_EQ(ed->page.firstEmptyLine, 3);
}

TEST_F(PrintTest, Page12AndItsNumber) {
  Load(Repeat(kA, 400 * 12));
  Print({1, 12, 12, 12, 1, true});
  // The twelfth page is the only one in the job, and its number is drawn after the cells, so the
  // last four texts are the digits.
  const std::vector<DrawOp> texts = Texts(0, 0);
  ASSERT_GE(texts.size(), 4u);
  std::string digits;
  for (std::size_t n = texts.size() - 4; n < texts.size(); ++n) digits += texts[n].text;
  EXPECT_EQ(digits, "\x82\x4f\x82\x4f\x82\x50\x82\x51");
  EXPECT_EQ(ed->page.currentPage, 12);
}

TEST_F(PrintTest, ColoursOrBlackAndWhatIsLeftOut) {
  Load(Repeat(kA, 10));
  ed->settings.bodyFont.color = 0x00112233;
  ed->settings.keiColorRef = kPaletteRelative + 3;
  struct Case {
    SpecialPrintOptions options;
    ColorValue text, pen;
    std::size_t lines, texts;
  };
  // Ten characters and four digits make 14 texts, and 21 + 21 rules make 42 lines. The
  // palette-relative pen colour must reach the surface unchanged, and black replaces both colours
  // at once.
  const Case cases[] = {
      {{.blackColor = true}, 0, 0, 42, 14},
      {{.blackColor = false}, 0x00112233, kPaletteRelative + 3, 42, 14},
      {{.nonKeisen = true, .pageNumbers = false}, 0, 0, 0, 10},
  };
  for (const Case& c : cases) {
    job.jobs.clear();
    Print({1, 1, 1, 1, 1, true}, c.options);
    const RecordingSurface& page = job.jobs[0].drawn[0];
    const auto lines = page.Of(DrawOp::Kind::Line);
    const auto texts = page.Of(DrawOp::Kind::Text);
    ASSERT_EQ(lines.size(), c.lines);
    ASSERT_EQ(texts.size(), c.texts);
    for (const DrawOp& l : lines) EXPECT_EQ(l.color, c.pen);
    for (const DrawOp& t : texts) EXPECT_EQ(t.color, c.text);
  }
}

TEST_F(PrintTest, TheMinusAndTheQuotationTypes) {
  struct Case {
    std::string cell;
    std::uint8_t quotation;
    bool minusOhten;
    std::string drawn;
    int dx, dy;
    FontRole font;
  };
  const int h = g.fontHeight;
  // With a font height of 51, h / 2 is 25, h / 4 is 12 and h - h / 2 is 26, so the two halves
  // differ by a pixel. Types 1 and 2 exchange a quotation mark for its partner and move it; type 0
  // leaves both alone.
  const Case cases[] = {
      {"\x81\x7c", 1, true, "\x81\x7c", 0, 0, FontRole::Body},  // the turned minus in the horizontal face
      {"\x81\x7c", 1, false, "\x81\x7c", 0, 0, FontRole::Vertical},
      {"\x81\x66", 1, true, "\x81\x65", h / 4, h / 2, FontRole::Vertical},
      {"\x81\x67", 1, true, "\x81\x68", h / 2, -(h / 2), FontRole::Vertical},
      {"\x81\x65", 2, true, "\x81\x66", h / 2, 0, FontRole::Vertical},
      {"\x81\x68", 2, true, "\x81\x67", h - h / 2, 0, FontRole::Vertical},  // inside its cell, as on the screen
      {"\x81\x65", 0, true, "\x81\x65", 0, 0, FontRole::Vertical},
  };
  for (const Case& c : cases) {
    Load(c.cell);
    ed->settings.quotationType = c.quotation;
    ed->settings.minusOhten = c.minusOhten;
    RecordingSurface s;
    // Rules and page number are switched off so that the single cell is the only operation
    // recorded.
    PrintPage(*ed, g, {.ruledLines = false, .pageNumbers = false}, s);
    ASSERT_EQ(s.ops.size(), 1u);
    EXPECT_EQ(s.ops[0].text, c.drawn);
    EXPECT_EQ(s.ops[0].at.x, g.charX[0] + c.dx);
    EXPECT_EQ(s.ops[0].at.y, g.charY[0] + c.dy);
    EXPECT_EQ(s.ops[0].font, c.font);
  }
}

TEST_F(PrintTest, ANewlineLeavesItsLineEmptyAndBlankPairsDrawNothing) {
  Load(std::string(kA) + "\r\n" + "  " + "\x01\x02" + kA);
  RecordingSurface s;
  PrintPage(*ed, g, {.ruledLines = false, .pageNumbers = false}, s);
  const auto texts = s.Of(DrawOp::Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].at.y, g.charY[0]);
  // The rest of line 0 stays empty; the spaces and the control pair draw nothing; あ is cell 2 of line 1.
  EXPECT_EQ(texts[1].at.y, g.charY[1]);
  // A pair that draws nothing still takes its cell; if it were skipped, this character would land
  // at charX[0].
  EXPECT_EQ(texts[1].at.x, g.charX[2]);
}

}  // namespace
}  // namespace rxm
