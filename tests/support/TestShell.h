// The program around the core for tests, all four ports in one: records what the core asked for and answers
// message boxes, dialogs and the event pump from a script.
#pragma once

#include <deque>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/Desktop.h"
#include "core/Dialogs.h"
#include "core/Editor.h"
#include "core/PageView.h"
#include "core/System.h"

namespace rxm::test {

struct ShownBox {
  BoxOwner owner;
  std::string text;
  BoxStyle style;
};

class TestShell : public Dialogs, public PageView, public Desktop, public System {
 public:
  // Answers for the next boxes, in order; when empty a box answers Ok (or Yes for questions).
  std::deque<BoxAnswer> answers;
  // Answers for the next file dialogs; when empty a dialog is cancelled.
  std::deque<std::optional<std::string>> dialogAnswers;
  std::vector<ShownBox> boxes;
  std::vector<FileDialog> dialogs;
  std::deque<TextKind> textKindAnswers;  // kinds chosen in the next text save dialogs; when empty the proposed one
  std::vector<TextKind> proposedKinds;   // the kind each text save dialog proposed
  std::vector<std::string> saveNotices;  // the notice each text save dialog showed, empty for none
  std::vector<PixelRect> invalidated;
  int wholePageInvalidations = 0;
  std::string caption;
  std::int32_t cellsInUse = -1;
  std::uint32_t ticks = 0;
  bool oldWindows = false;
  std::vector<std::string> calls;             // the window-layer requests, in order
  std::vector<Command> windowCommands;        // commands handed to the main window
  std::vector<PaintKind> paintsNow;           // immediate paints asked for, in order
  std::function<void(PaintKind)> onPaintNow;  // runs the paint a window would run, when set
  std::vector<std::int32_t> scrollPositions;  // every scroll-bar position set
  std::deque<bool> keyReleases;               // answers of the next paging polls; when empty the key stays down
  int pagingPolls = 0;                        // paging polls asked for
  std::deque<bool> buttonHeld;           // answers of the next scroll-bar paging polls; when empty the button is up
  int buttonPolls = 0;                   // scroll-bar paging polls asked for
  std::optional<std::string> clipboard;  // the clipboard's text (UTF-8); nullopt when it offers none
  bool clipboardOutOfMemory = false;     // every clipboard transfer throws std::bad_alloc
  // Plays the options dialog on the values it opened with: true for OK, having changed them as a writer
  // would; when unset the dialog is cancelled. optionDialogs counts the openings.
  std::function<bool(OptionValues&)> onOptions;
  int optionDialogs = 0;
  // The search dialog: each opening presses OK with the next texts until one is accepted; nullopt, or
  // running out, cancels it.
  std::deque<std::optional<SearchTexts>> searchOks;
  std::vector<bool> searchDialogs;            // every search dialog opened: true in replace mode
  std::vector<SearchVerdict> searchVerdicts;  // what each OK pressed was answered
  std::deque<bool> continueAnswers;           // the continue bar's next answers; when empty No
  std::deque<ReplaceAnswer> replaceAnswers;   // the replace bar's next answers; when empty Exit
  std::vector<SearchMatch> barMatches;        // the match shown while each bar was open
  std::vector<std::int16_t> barCarets;        // the caret's line and cell then, in pairs
  std::vector<TextPos> barPageStarts;         // the displayed page's first cell then
  const Editor* searched = nullptr;           // the editor whose match, caret and page the bars record

  BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) override;
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override;
  bool RunOptions(Editor& ed, OptionValues& working) override {
    ++optionDialogs;
    return onOptions && onOptions(working);
  }

  std::deque<std::int32_t> jumpAnswers;  // the page jump dialog's next answers; when empty no jump (0)
  int jumpDialogs = 0;                   // page jump dialogs opened
  std::int32_t AskJumpPage(Editor&) override {
    ++jumpDialogs;
    if (jumpAnswers.empty()) return 0;
    const std::int32_t page = jumpAnswers.front();
    jumpAnswers.pop_front();
    return page;
  }

  // The SaveText file dialog with the kind from textKindAnswers.
  std::optional<TextSaveChoice> RunTextSaveDialog(std::string_view initialName, TextKind proposed,
                                                  std::string_view notice) override;
  // The print dialogs: each runs the script on its choices (when unset, OK as it opened) and keeps what it saw.
  std::function<bool(PrintRange&)> onPrintDialog;
  std::function<bool(SpecialPrintOptions&)> onSpecialPrnSet;
  std::optional<PrintRange> printDialogOpened;             // the last print dialog as it opened
  std::optional<SpecialPrintOptions> specialPrnSetOpened;  // the last additional settings dialog as it opened
  std::vector<std::string> printing;                       // the printing window: "show C", "page N", "pen L", "hide"
  int printPolls = 0;                                      // polls while printing
  std::function<void(int)> onPrintPoll;                    // runs at each poll while printing, with its count

  bool RunPrintDialog(PrintRange& range) override {
    printDialogOpened = range;
    return onPrintDialog ? onPrintDialog(range) : true;
  }
  bool RunSpecialPrnSet(SpecialPrintOptions& options) override {
    specialPrnSetOpened = options;
    return onSpecialPrnSet ? onSpecialPrnSet(options) : true;
  }
  void ShowPrinting(std::string_view caption) override { printing.push_back("show " + std::string(caption)); }
  void SetPrintingPage(std::int32_t page) override { printing.push_back("page " + std::to_string(page)); }
  void MovePrintingPen(int left) override { printing.push_back("pen " + std::to_string(left)); }
  void HidePrinting() override { printing.push_back("hide"); }
  void InvalidatePage(const PixelRect& rect, bool erase) override { invalidated.push_back(rect); }
  void InvalidateWholePage(bool erase) override { ++wholePageInvalidations; }
  void SetCaption(std::string_view c) override { caption = c; }
  void UpdateCellsInUse(std::int32_t cells) override { cellsInUse = cells; }
  std::uint32_t TickCount() override { return ticks; }
  bool IsOldWindows() override { return oldWindows; }
  void ApplyGeometry() override { calls.push_back("ApplyGeometry"); }
  void ApplyGeometryWithoutLimits() override { calls.push_back("ApplyGeometryWithoutLimits"); }
  void PlaceToolWindows() override { calls.push_back("PlaceToolWindows"); }
  void BuildGlyphCaches() override { calls.push_back("BuildGlyphCaches"); }
  void WarmFontCache() override { calls.push_back("WarmFontCache"); }
  void ShowOptionSetOk() override { calls.push_back("ShowOptionSetOk"); }
  void RecreateCaret() override { calls.push_back("RecreateCaret"); }
  void MoveEditCaret() override { calls.push_back("MoveEditCaret"); }
  void FocusMainWindow() override { calls.push_back("FocusMainWindow"); }
  void ShowToolWindows() override { calls.push_back("ShowToolWindows"); }
  void ShowGreeting() override { calls.push_back("ShowGreeting"); }
  void PlaceImeWindow() override { calls.push_back("PlaceImeWindow"); }
  void RunWindowCommand(Command c) override { windowCommands.push_back(c); }
  void PaintPageNow(PaintKind kind) override {
    paintsNow.push_back(kind);
    if (onPaintNow) onPaintNow(kind);
  }
  void SetPageScrollPos(std::int32_t pos) override { scrollPositions.push_back(pos); }
  PumpReport PumpEvents(PumpPolicy policy) override {
    PumpReport report;
    if (policy == PumpPolicy::PagingKey) {
      ++pagingPolls;
      if (!keyReleases.empty()) {
        report.keyReleased = keyReleases.front();
        keyReleases.pop_front();
      }
    } else if (policy == PumpPolicy::PrintAbort) {
      ++printPolls;
      if (onPrintPoll) onPrintPoll(printPolls);
    } else {
      ++buttonPolls;
      if (!buttonHeld.empty()) {
        report.leftButtonHeld = buttonHeld.front();
        buttonHeld.pop_front();
      }
    }
    return report;
  }
  void SetClipboardText(std::string_view utf8) override {
    if (clipboardOutOfMemory) throw std::bad_alloc();
    clipboard = std::string(utf8);
  }
  std::optional<std::string> ClipboardText() override {
    if (clipboardOutOfMemory) throw std::bad_alloc();
    return clipboard;
  }
  bool ClipboardHasText() override { return clipboard.has_value(); }

  bool RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) override;
  bool AskSearchContinue() override;
  ReplaceAnswer AskReplace() override;

  // The texts of every box shown so far.
  std::vector<std::string> Texts() const;

 private:
  void NoteBar();
};

// An editor with every port on one test shell, the window's included.
struct TestEditor : Editor {
  explicit TestEditor(TestShell& shell) : Editor(shell, shell) { AttachWindow(&shell, &shell); }
};

}  // namespace rxm::test
