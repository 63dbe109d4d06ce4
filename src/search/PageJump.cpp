/*
 * Reads a page number and moves the page state to it: forward by measuring page after page, back
 * by a recorded start. RunJumpToPage passes the dialog's answer on unchecked, as JumpToPage
 * ignores 0. The page is settled before the repaint, and the edit caret is moved last.
 */
#include "search/PageJump.h"

#include <algorithm>

#include "core/MessageBox.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kUnreadable[] = "ページ番号は数字だけで入力してください。";

}  // namespace

void RunJumpToPage(Editor& ed) {
  if (ed.state.lastPos < 0) return;
  JumpToPage(ed, ed.dialogs().AskJumpPage(ed));
  ed.desktop().FocusMainWindow();
}

void JumpToPage(Editor& ed, std::int32_t target) {
  PageMap& page = ed.page;
  if (ed.state.lastPos < 0 || target <= 0) return;
  if (target > page.currentPage) {
    // Entering each page records its start, which a later jump back goes straight to.
    while (page.currentPage < target && CanWalkOn(page)) {
      NextPage(ed);
      MeasurePage(ed);
    }
  } else {
    // Page 3 is at index 2; a jump to the current page also comes here.
    page.pageStart = page.pageStarts[static_cast<std::size_t>(target - 1)];
    page.currentPage = target;
  }
  ed.state.caretLine = 0;
  ed.state.caretCell = 0;
  RepaintPage(ed, true);
  ed.view().MoveEditCaret();
}

std::optional<std::int32_t> ReadJumpTarget(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::int32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capped at each digit, the sum never passes 999999 * 10 + 9 = 9999999.
    n = std::min(n * 10 + (c - '0'), 999999);  // far beyond the last page; no overflow
  }
  return n;
}

void ReportUnreadablePage(Editor& ed) { AppMessageBox(ed, BoxOwner::MainWindow, kUnreadable, BoxStyle::Information); }

}  // namespace rxm
