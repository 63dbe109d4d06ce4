#include "print/PrintDocument.h"

#include <cstdio>

#include "core/MessageBox.h"
#include "layout/PageMap.h"
#include "print/PaperPainter.h"
#include "print/PrintGeometry.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr ColorValue kBlack = 0x00000000;

// What one print command prints: the pages, how they look, and where on the canvas they go.
struct PrintRun {
  PrintRange range;        // the pages and copies from the print dialog
  PaperStyle style;        // ruled lines, page numbers, colours
  PrintGeometry geometry;  // the grid on the canvas
  PrintJobSetup setup;     // what each job begins with
};

// The loop stops after a copy once the abort button was pressed or the job was marked aborted.
bool Stopped(const Editor& ed) { return !ed.print.printingActive || ed.print.jobAborted; }

// Shows page n: the screen follows the page being printed.
void ShowPage(Editor& ed, std::int32_t n) {
  ed.page.currentPage = n;
  RepaintPage(ed, true);
  ed.dialogs().SetPrintingPage(n);
}

// The first page of a job, from its recorded start.
void ShowFirstPage(Editor& ed, const PrintRun& run) {
  ed.page.pageStart = ed.page.pageStarts[static_cast<std::size_t>(run.range.fromPage - 1)];
  ShowPage(ed, run.range.fromPage);
}

// A further page: it starts where the last PrintPage ended, not at its recorded start.
void ShowNextPage(Editor& ed) {
  ed.page.pageStart = ed.page.pageEnd;
  ShowPage(ed, ed.page.currentPage + 1);
}

// Prints one copy of the current page as the next page of the job; false when the loop must stop.
bool PrintCopy(Editor& ed, const PrintRun& run, PrintJob& job, bool& firstOfJob) {
  ed.dialogs().MovePrintingPen(ed.print.penRight ? kPenRight : kPenLeft);
  ed.print.penRight = !ed.print.penRight;
  if (!firstOfJob) job.NewPage();
  firstOfJob = false;
  PrintPage(ed, run.geometry, run.style, job.PageSurface());
  const BookmarkTable& marks = ed.bookmarks;
  for (int i = 0; i <= marks.lastBookmark; ++i) {
    const TextPos at = marks.slots[static_cast<std::size_t>(i)];
    if (at >= ed.page.pageStart && at < ed.page.pageEnd) job.AddBookmark(BookmarkOutlineTitle(i + 1, ed.page.currentPage));
  }
  ed.system().PumpEvents(PumpPolicy::PrintAbort);
  return !Stopped(ed);
}

// The screen follows the loop: the range's first page found afresh, each later one the next page.
void ShowPage(Editor& ed, const PrintRun& run, std::int32_t page) {
  if (page == run.range.fromPage) {
    ShowFirstPage(ed, run);
  } else {
    ShowNextPage(ed);
  }
}

// How a loop ended.
enum class LoopEnd {
  Done,
  Aborted,     // the abort button: the job is still open
  NotStarted,  // a job could not begin
  NotEnded,    // a job could not be handed over
};

// One job with every copy of each page in turn.
LoopEnd UncollatedLoop(Editor& ed, const PrintRun& run, PrintJob& job) {
  if (!job.Begin(run.setup)) return LoopEnd::NotStarted;
  bool first = true;
  for (std::int32_t page = run.range.fromPage;; ++page) {
    ShowPage(ed, run, page);
    for (int copy = 0; copy < run.range.copies; ++copy) {
      if (!PrintCopy(ed, run, job, first)) return LoopEnd::Aborted;
    }
    if (page >= run.range.toPage) break;
  }
  return job.End() ? LoopEnd::Done : LoopEnd::NotEnded;
}

// A job of its own for each copy, each with every page once; into one file, the copies follow each other
// in one job.
LoopEnd CollatedLoop(Editor& ed, const PrintRun& run, PrintJob& job) {
  const bool oneJob = job.OneFile();
  bool first = true;
  for (int copy = 0; copy < run.range.copies; ++copy) {
    if (copy == 0 || !oneJob) {
      if (!job.Begin(run.setup)) return LoopEnd::NotStarted;
      first = true;
    }
    for (std::int32_t page = run.range.fromPage;; ++page) {
      ShowPage(ed, run, page);
      if (!PrintCopy(ed, run, job, first)) return LoopEnd::Aborted;
      if (page >= run.range.toPage) break;
    }
    if (!oneJob && !job.End()) return LoopEnd::NotEnded;
  }
  if (oneJob && !job.End()) return LoopEnd::NotEnded;
  return LoopEnd::Done;
}

// The message for a job that failed, in the words of the files' own failures where it is a file.
const char* FailureText(JobFailure failure) {
  switch (failure) {
    case JobFailure::CreateFile: return kPrintCreateFileFailedText;
    case JobFailure::WriteFile: return kPrintWriteFileFailedText;
    default: return kPrintStartFailedText;
  }
}

void RunLoop(Editor& ed, const PrintRun& run, PrintJob& job) {
  ed.process.messageBoxOpen = true;
  ed.print.printingActive = true;
  ed.print.jobAborted = false;
  ed.dialogs().ShowPrinting(ed.document.name);
  const LoopEnd end = run.range.collate ? CollatedLoop(ed, run, job) : UncollatedLoop(ed, run, job);
  ed.dialogs().HidePrinting();
  // No empty job follows the abandoned one: on a spooler it would only waste a sheet.
  if (end == LoopEnd::Aborted) job.Abandon();
  ed.process.messageBoxOpen = false;
  if (end == LoopEnd::Aborted) {
    AppMessageBox(ed, BoxOwner::MainWindow, kPrintAbortedText, BoxStyle::Error);
  } else if (end != LoopEnd::Done) {
    AppMessageBox(ed, BoxOwner::MainWindow, FailureText(job.Failure()), BoxStyle::Error);
  }
  ed.print.printingActive = false;
  ed.print.jobAborted = false;
}

// Step 3: the printer font; false when the writer cancels.
bool ChooseFace(Editor& ed, PrintJobSetup& setup) {
  const std::string& name = ed.settings.bodyFont.name;
  setup.face = ed.settings.bodyFont;
  setup.horizontalFace = ed.settings.bodyFont;
  if (name != "System" && name != "FixedSys") return true;
  switch (AppMessageBox(ed, BoxOwner::MainWindow, kMinchoQuestionText, BoxStyle::WarningYesNoCancel)) {
    case BoxAnswer::Yes:
      setup.face.name = kMinchoFace;
      setup.horizontalFace.name = kMinchoFace;
      return true;
    case BoxAnswer::Cancel: return false;
    default: return true;
  }
}

}  // namespace

void PrintDocument(Editor& ed, PrintJob& job) {
  const std::int32_t pages = CountPages(ed);
  RepaintPage(ed, false);
  if (pages == 0) {
    AppMessageBox(ed, BoxOwner::MainWindow, kNoTextToPrintText, BoxStyle::Information);
    return;
  }
  PrintRun run;
  run.range = {1, pages, 1, pages, 1, ed.print.collate};
  if (!ChooseFace(ed, run.setup)) return;
  if (!ed.dialogs().RunPrintDialog(run.range)) return;
  ed.print.collate = run.range.collate;
  // The dialog's choices are the writer's; the loops rely on a range inside the text.
  run.range.fromPage = std::clamp(run.range.fromPage, std::int32_t{1}, pages);
  run.range.toPage = std::min(run.range.toPage, pages);
  run.range.copies = std::max(run.range.copies, 1);
  SpecialPrintOptions options;
  options.nonKeisen = !ed.settings.keiDisplay;
  if (!ed.dialogs().RunSpecialPrnSet(options)) return;

  run.setup.landscape = !options.portrait;
  run.style.ruledLines = !options.nonKeisen;
  run.style.pageNumbers = options.pageNumbers;
  run.style.textColor = options.blackColor ? kBlack : ed.settings.bodyFont.color;
  run.style.penColor = options.blackColor ? kBlack : ed.settings.keiColorRef;
  run.setup.title = ed.document.name;
  run.geometry = ComputePrintGeometry(job.PageMetrics(run.setup.landscape), ed.settings.ketaSuu, ed.settings.gyouSuu);
  if (!run.geometry.Usable()) {
    AppMessageBox(ed, BoxOwner::MainWindow, kPaperTooSmallText, BoxStyle::Warning);
    return;
  }
  run.setup.fontHeight = run.geometry.fontHeight;

  ed.state.caretLine = 0;
  ed.state.caretCell = 0;
  ed.view().MoveEditCaret();
  RunLoop(ed, run, job);
  RepaintPage(ed, true);
}

std::string BookmarkOutlineTitle(int number, std::int32_t page) {
  char title[48];
  std::snprintf(title, sizeof title, "\xE6\xA0\x9E %d \xE2\x80\x94 %.4d", number, static_cast<int>(page));
  return title;
}

void PrintAbortBtnClick(Editor& ed) {
  ed.print.printingActive = false;
  ed.process.messageBoxOpen = false;
  ed.print.jobAborted = true;
  ed.dialogs().HidePrinting();
}

}  // namespace rxm
