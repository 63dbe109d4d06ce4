/*
 * Decides which commands are offered and carries out the chosen one. Keys, double clicks and menu
 * items are first turned into a Command; RunCommand then calls the editing, file or search
 * function for it, or passes it to the desktop when IsWindowCommand says so. Scroll-bar reports
 * take their own route through RunScroll. Both runners open a StepScope first, so whatever they
 * change in the text is undone together.
 */
#include "app/Commands.h"

#include <cerrno>
#include <string>

#include "app/UnsavedChanges.h"
#include "core/MessageBox.h"
#include "editor/Blocks.h"
#include "editor/Bookmarks.h"
#include "editor/CaretMoves.h"
#include "editor/History.h"
#include "editor/Paging.h"
#include "files/Document.h"
#include "files/TextFile.h"
#include "editor/ScrollBar.h"
#include "render/PagePainter.h"
#include "search/PageJump.h"
#include "search/Search.h"
#include "settings/Options.h"
#include "settings/SettingsFile.h"

namespace rxm {

// Reads the state only. The clipboard's state comes in as an argument, so the caller has to ask
// for it before each call.
bool IsEnabled(const Editor& ed, Command c, bool clipboardHasText) {
  const EditorState& st = ed.state;
  const bool beginSet = st.marks.begin != kNoPos;
  const bool endSet = st.marks.end != kNoPos;
  switch (c) {
    case Command::MarkBlock:
    // lastPos is compared with the first cell of the displayed page: with a page starting at cell
    // 400, a text whose last cell is 399 offers neither command.
    case Command::InsertBookmark: return st.lastPos >= ed.page.pageStart;  // the text reaches the displayed page
    case Command::DeleteMarks: return beginSet || endSet;
    // These need a complete block, whereas one mark alone is enough for DeleteMarks.
    case Command::Cut:
    case Command::Copy:
    case Command::DeleteBlock: return beginSet && endSet;
    case Command::Paste: return clipboardHasText;
    case Command::DeleteBookmark:
    case Command::GoToBookmark: return ed.bookmarks.Count() >= 1;
    case Command::SelectAll:
    case Command::JumpPage:
    case Command::TextStart:
    case Command::TextEnd:
    case Command::Search:
    // lastPos is the index of the last cell, so 0 is a text of one cell and a negative value an
    // empty one.
    case Command::Replace: return st.lastPos >= 0;
    case Command::BlockBegin: return beginSet;
    case Command::BlockEnd: return endSet;
    default: return true;
  }
}

bool RunsDuringMessageBox(Command c) {
  switch (c) {
    case Command::ShowFunctionKeys:
    case Command::DefaultPosition:
    case Command::ShowSpeedButtons:
    case Command::PlaceSpeedMenu:
    case Command::PlaceFunctionKeyStrip: return true;
    default: return false;
  }
}

// KeyDown has its own rows for these same keys, so a change to one table has to be made in the
// other too.
std::optional<Command> ShortcutCommand(Key key) {
  switch (key) {
    case Key::F1: return Command::MarkBlock;
    case Key::F2: return Command::DeleteMarks;
    case Key::F3: return Command::InsertBookmark;
    case Key::F4: return Command::DeleteBlock;
    case Key::F5: return Command::Cut;
    case Key::F6: return Command::Paste;
    case Key::F7: return Command::Copy;
    case Key::F8: return Command::JumpPage;
    case Key::F9: return Command::Exit;
    case Key::Tab: return Command::SpotInput;
    default: return std::nullopt;
  }
}

Command DoubleClickCommand(bool shift, bool ctrl) {
  // Both keys are tested before either alone; otherwise Ctrl+Shift would end as InsertBookmark.
  if (shift && ctrl) return Command::DeleteMarks;
  if (ctrl) return Command::InsertBookmark;
  if (shift) return Command::Cut;
  return Command::MarkBlock;
}

// RunCommand asks this only for commands without a case of their own. One that is missing from
// both places does nothing and gives no message.
bool IsWindowCommand(Command c) {
  switch (c) {
    case Command::StartSecondCopy:
    case Command::PrinterSetup:
    case Command::VerticalPrint:
    case Command::YokoFarewell:
    case Command::ForcedEnd:
    case Command::Exit:
    case Command::DeleteBookmark:
    case Command::GoToBookmark:
    case Command::SpotInput:
    case Command::Help:
    case Command::Information:
    case Command::ShowFunctionKeys:
    case Command::DefaultPosition:
    case Command::ShowSpeedButtons:
    case Command::PlaceSpeedMenu:
    case Command::PlaceFunctionKeyStrip:
    case Command::PopupMenu: return true;
    default: return false;
  }
}

void RunCommand(Editor& ed, Command c) {
  const StepScope step(ed);  // one command, one undo step
  switch (c) {
    case Command::New:
      NewDocument(ed);  // asks to save first
      break;
    case Command::Open:
      // A false answer skips the open and leaves the current document in place.
      if (AskSaveChanges(ed)) OpenDocument(ed);
      break;
    // Save and SaveAs differ only in the name passed: the document's own, or the constant that
    // stands for no particular one.
    case Command::Save: SaveDocument(ed, ed.document.name); break;
    case Command::SaveAs: SaveDocument(ed, kAnyDocumentName); break;
    case Command::OpenText:
      if (AskSaveChanges(ed)) OpenTextFile(ed);
      break;
    case Command::SaveText: SaveTextFile(ed); break;
    case Command::OptionReserve: SaveSettingsFile(ed); break;
    case Command::TextStart: GoToTextStart(ed); break;
    case Command::TextEnd: GoToTextEnd(ed); break;
    // The flag is true for a repeating key, as KeyDown passes it; a command from here counts as a
    // single press.
    case Command::NextPage: PageForward(ed, false); break;
    case Command::PriorPage: PageBack(ed, false); break;

    case Command::MarkBlock: MarkBlock(ed); break;
    case Command::DeleteMarks: DeleteMarks(ed); break;
    case Command::SelectAll: SelectAll(ed); break;
    case Command::Cut: CutBlock(ed); break;
    case Command::Paste: PasteText(ed); break;
    case Command::Copy: CopyBlock(ed); break;
    case Command::DeleteBlock: DeleteBlock(ed); break;
    case Command::InsertBookmark: InsertBookmark(ed); break;
    case Command::BlockBegin: GoToBlockBegin(ed); break;
    case Command::BlockEnd: GoToBlockEnd(ed); break;
    case Command::Search: StartSearch(ed); break;
    case Command::Replace: StartReplace(ed); break;
    case Command::JumpPage: RunJumpToPage(ed); break;

    case Command::OptionSet: ApplyOptions(ed); break;
    case Command::OptionInitialize: InitializeOptions(ed); break;

    default:
      // A dialog or tool window, or the message loop: the main window runs it.
      if (IsWindowCommand(c)) {
        const StepBreak apart(ed);  // each change made in its dialog is a step of its own
        ed.desktop().RunWindowCommand(c);
      }
      break;
  }
  // The conversion window follows a caret that a new document or new settings may have moved.
  if (c == Command::Open || c == Command::OptionSet || c == Command::OptionInitialize) ed.view().PlaceImeWindow();
}

// Asking uses up the first-time answer, so call it once for each help request and keep the result.
const char* NextHelpTopic(Editor& ed) {
  if (ed.process.firstHelpPending) {
    ed.process.firstHelpPending = false;
    return "Copyright";
  }
  return "Menu";
}

void ReportStartFailure(Editor& ed, int code) {
  // Both are the launcher's lack of memory or of process slots.
  if (code == ENOMEM || code == EAGAIN) {
    AppMessageBox(ed, BoxOwner::MainWindow, "メモリ不足のため起動できませんでした。", BoxStyle::Error);
    return;
  }
  // Other codes are shown as a bare number: ENOENT, which is 2 on Linux, gives "WinExec error,
  // #2".
  AppMessageBox(ed, BoxOwner::MainWindow, "WinExec error, #" + std::to_string(code), BoxStyle::Error);
}

// pos matters only for the two thumb codes; the others ignore it.
void RunScroll(Editor& ed, ScrollCode code, std::int32_t pos) {
  const StepScope step(ed);  // the line step may close the text with newlines
  switch (code) {
    // Lines of vertical text follow one another from right to left, so left is forward in the text
    // and right is back.
    case ScrollCode::LineLeft: CaretNextLine(ed); break;
    case ScrollCode::LineRight: CaretPrevLine(ed); break;
    case ScrollCode::PageLeft: ScrollPagesForward(ed); break;
    case ScrollCode::PageRight: ScrollPagesBack(ed); break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: ScrollToThumb(ed, pos); break;
    // Nothing scrolls, but the caret and its position display are still refreshed below.
    case ScrollCode::Other: break;
  }
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
}

}  // namespace rxm
