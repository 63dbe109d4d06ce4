#include "app/KeyDispatch.h"

#include "app/Commands.h"
#include "core/MessageBox.h"
#include "editor/CaretMoves.h"
#include "editor/DeleteKeys.h"
#include "editor/History.h"
#include "editor/Input.h"
#include "editor/PageCells.h"
#include "editor/Paging.h"
#include "editor/Undo.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kInsertModeText[] = "常に挿入モードです。";

// Ctrl+A and Ctrl+C: a repeating key pages on continuously; the repeat test comes before the prefix.
void PageForwardKey(Editor& ed, const KeyEvent& e) {
  if (e.repeat) {
    PageForward(ed, true);
  } else if (ed.input.quickPrefix) {
    GoToTextEnd(ed);
  } else {
    PageForward(ed, false);
  }
}

// Ctrl+F and Ctrl+R.
void PageBackKey(Editor& ed, const KeyEvent& e) {
  if (e.repeat) {
    PageBack(ed, true);
  } else if (ed.input.quickPrefix) {
    GoToTextStart(ed);
  } else {
    PageBack(ed, false);
  }
}

// The control-key commands: a cursor diamond on E, X, S, D with Ctrl+Q for the far moves.
void ControlKey(Editor& ed, const KeyEvent& e) {
  const bool prefix = ed.input.quickPrefix;
  const bool xcAssign = ed.settings.xcAssign != 0;
  switch (e.key) {
    case Key::A: PageForwardKey(ed, e); break;
    case Key::C:
      if (xcAssign) {
        RunCommand(ed, Command::Copy);
      } else {
        PageForwardKey(ed, e);
      }
      break;
    case Key::D:
      if (prefix) {
        SetCaretLine(ed, 0);
      } else {
        CaretPrevLine(ed);
      }
      break;
    case Key::E:
      if (prefix) {
        SetCaretCell(ed, 0);
      } else {
        CaretUp(ed);
      }
      break;
    case Key::F:
    case Key::R: PageBackKey(ed, e); break;
    case Key::G: DeleteAtCaret(ed); break;
    case Key::H: BackspaceAtCaret(ed); break;
    case Key::I: RunCommand(ed, Command::SpotInput); break;
    case Key::J: RunCommand(ed, Command::JumpPage); break;
    case Key::M: InsertNewline(ed); break;
    case Key::Q: ed.input.quickPrefix = true; break;
    case Key::S:
      if (prefix) {
        SetCaretLine(ed, LinesPerPage(ed) - 1);
      } else {
        CaretNextLine(ed);
      }
      break;
    case Key::V: RunCommand(ed, Command::Paste); break;
    case Key::X:
      if (xcAssign) {
        RunCommand(ed, Command::Cut);
      } else if (prefix) {
        GoToLineEnd(ed);
      } else {
        CaretDown(ed);
      }
      break;
    case Key::Y: DeleteLine(ed); break;
    case Key::Z:
      if (e.shift) {
        Redo(ed);
      } else {
        Undo(ed);
      }
      break;
    default: break;  // B, K, L, N, O, P, T, U, W
  }
}

// Runs the key's command; false for a key the table has no row for.
bool RunKey(Editor& ed, const KeyEvent& e) {
  switch (e.key) {
    case Key::Back: BackspaceAtCaret(ed); break;
    case Key::Tab: RunCommand(ed, Command::SpotInput); break;
    case Key::Return: InsertNewline(ed); break;
    case Key::Escape: RunCommand(ed, Command::PopupMenu); break;
    case Key::PageUp: PageBack(ed, e.repeat); break;
    case Key::PageDown: PageForward(ed, e.repeat); break;
    case Key::End:
      if (e.ctrl) {
        GoToTextEnd(ed);
      } else {
        GoToLineEnd(ed);
      }
      break;
    case Key::Home:
      if (e.ctrl) {
        GoToTextStart(ed);
      } else {
        SetCaretCell(ed, 0);
      }
      break;
    case Key::Left:
      if (e.shift) {
        SetCaretLine(ed, LinesPerPage(ed) - 1);
      } else {
        CaretNextLine(ed);
      }
      break;
    case Key::Up:
      if (e.shift) {
        SetCaretCell(ed, 0);
      } else {
        CaretUp(ed);
      }
      break;
    case Key::Right:
      if (e.shift) {
        SetCaretLine(ed, 0);
      } else {
        CaretPrevLine(ed);
      }
      break;
    case Key::Down:
      if (e.shift) {
        GoToLineEnd(ed);
      } else {
        CaretDown(ed);
      }
      break;
    case Key::Insert:
      if (e.shift) {
        RunCommand(ed, Command::Paste);
      } else if (e.ctrl) {
        RunCommand(ed, Command::Copy);
      } else {
        AppMessageBox(ed, BoxOwner::MainWindow, kInsertModeText, BoxStyle::Information);
      }
      break;
    case Key::Delete:
      if (e.shift) {
        RunCommand(ed, Command::Cut);
      } else {
        DeleteAtCaret(ed);
      }
      break;
    case Key::Help: RunCommand(ed, Command::Help); break;
    case Key::F1: RunCommand(ed, Command::MarkBlock); break;
    case Key::F2: RunCommand(ed, Command::DeleteMarks); break;
    case Key::F3: RunCommand(ed, Command::InsertBookmark); break;
    case Key::F4: RunCommand(ed, Command::DeleteBlock); break;
    case Key::F5: RunCommand(ed, Command::Cut); break;
    case Key::F6: RunCommand(ed, Command::Paste); break;
    case Key::F7: RunCommand(ed, Command::Copy); break;
    case Key::F8: RunCommand(ed, Command::JumpPage); break;
    case Key::F9: RunCommand(ed, Command::Exit); break;
    default:
      if (e.key < Key::A || e.key > Key::Z) return false;
      if (e.ctrl) ControlKey(ed, e);  // a letter without Ctrl types nothing: text comes from the input method
      break;
  }
  return true;
}

}  // namespace

void KeyDown(Editor& ed, const KeyEvent& event) {
  const StepScope step(ed);  // whatever the key changes is undone in one step
  // The Ctrl and Shift keys themselves end a prefix too, so Ctrl stays held from Ctrl+Q to the next key.
  if (!RunKey(ed, event)) {
    ed.input.quickPrefix = false;
    return;
  }
  if (event.key != Key::Q) ed.input.quickPrefix = false;
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
}

}  // namespace rxm
