/*
 * Keeps bookmarks as text positions in an ascending table: slots 0 to lastBookmark are in use, and
 * lastBookmark is -1 when there are none. An insert sorts the new position into place, and the
 * dialog list follows slot order, so a list row and a slot index match. Going to a bookmark and
 * deleting one both take that index and end in ShowWithCaretOn.
 */
#include "editor/Bookmarks.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/MessageBox.h"
#include "editor/Blocks.h"
#include "editor/History.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kOffText[] = "本文テキストにのみ栞をはさめます。";
constexpr char kAllUsed[] = "栞をすべて使っています。\r\r任意の栞を削除してから、栞をはさんでください。";
constexpr char kAlreadyThere[] = "ここには、栞がすでにはさまれています。";
constexpr std::int32_t kExcerptBytes = 32;    // 16 cells
constexpr char kNewlineArrow[] = "\x81\xAB";  // ↓

bool UsedIndex(const Editor& ed, int index) { return index >= 0 && index <= ed.bookmarks.lastBookmark; }

}  // namespace

void InsertBookmark(Editor& ed) {
  if (!CaretOnTextCell(ed)) {
    AppMessageBox(ed, BoxOwner::MainWindow, kOffText, BoxStyle::Information);
    return;
  }
  BookmarkTable& bm = ed.bookmarks;
  if (bm.lastBookmark == kBookmarkSlots - 1) {
    AppMessageBox(ed, BoxOwner::MainWindow, kAllUsed, BoxStyle::Information);
    return;
  }
  const TextPos c = CellTextPos(ed, ed.state.caretLine, ed.state.caretCell);
  const auto used = bm.slots.begin() + bm.lastBookmark + 1;
  if (std::find(bm.slots.begin(), used, c) != used) {
    AppMessageBox(ed, BoxOwner::MainWindow, kAlreadyThere, BoxStyle::Information);
    return;
  }
  ++bm.lastBookmark;
  bm.slots[bm.lastBookmark] = c;
  // The new position sinks to its place; the rest is already in order.
  for (int i = bm.lastBookmark; i > 0 && bm.slots[i - 1] > bm.slots[i]; --i) std::swap(bm.slots[i - 1], bm.slots[i]);
  RepaintPage(ed, false);
}

std::vector<std::string> FillBookmarkList(const Editor& ed) {
  std::vector<std::string> lines;
  const BookmarkTable& bm = ed.bookmarks;
  for (int i = 0; i <= bm.lastBookmark; ++i) {
    const TextPos p = bm.slots[i];
    // Ends the excerpt with the text: with lastPos 99, a bookmark at 98 gives 4 bytes and one at
    // 50 the full 32.
    const std::int32_t length = std::clamp(2 * (ed.state.lastPos - p + 1), 0, kExcerptBytes);
    std::string excerpt(reinterpret_cast<const char*>(ed.text.bytes.get()) + 2 * static_cast<std::size_t>(p),
                        static_cast<std::size_t>(length));
    for (std::size_t k = 0; k + 1 < excerpt.size(); k += 2) {
      // Has to come before control bytes are blanked, which would turn CR LF into two spaces. The
      // arrow is also two bytes, so the cells stay aligned.
      if (excerpt[k] == '\r' && excerpt[k + 1] == '\n') excerpt.replace(k, 2, kNewlineArrow);
    }
    for (char& b : excerpt) {
      // Compared unsigned: where char is signed, lead bytes are negative and would be blanked too.
      if (static_cast<std::uint8_t>(b) < 0x20) b = ' ';
    }
    char number[8];
    std::snprintf(number, sizeof number, "%.2d:", i + 1);
    lines.push_back(number + excerpt);
  }
  return lines;
}

void GoToBookmarkAt(Editor& ed, int index) {
  if (UsedIndex(ed, index)) ShowWithCaretOn(ed, ed.bookmarks.slots[index]);
}

void DeleteBookmarkAt(Editor& ed, int index) {
  if (!UsedIndex(ed, index)) return;
  const StepScope step(ed);  // the delete dialog's removals are undone one by one
  // Read before the removal, since the slot no longer holds this bookmark afterwards.
  const TextPos p = ed.bookmarks.slots[index];
  RemoveBookmarkSlot(ed.bookmarks, index);
  ShowWithCaretOn(ed, p);
}

DialogPlace ShioriDialogPlace(int mainLeft, int mainTop, int mainWidth, int dialogWidth, int screenWidth) {
  DialogPlace place{mainLeft + mainWidth, std::max(mainTop, 0)};
  // With the main window ending at 1100, a dialog 300 wide on a screen 1280 wide is pulled back to
  // 980.
  if (place.left + dialogWidth > screenWidth) place.left = screenWidth - dialogWidth;
  return place;
}

}  // namespace rxm
