/*
 * Builds editors for tests in stages: buffers are allocated first, then cell bytes are copied in,
 * and only then is a page laid out or painted. The shell overload adds the window to the general
 * MakeEditor, and PagedEditor fills and pages on top of that. SetText does no layout, so a test
 * that uses it alone must lay out or repaint before it relies on page data.
 */
#include "EditorFixture.h"

#include <cassert>
#include <cstring>
#include <string>

#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm::test {

std::unique_ptr<Editor> MakeEditor(Dialogs& dialogs, System& system, std::int32_t capacity) {
  auto ed = std::make_unique<Editor>(dialogs, system);
  // A little room around the array, as the program keeps a lot: edits near the start move the start,
  // and the room runs out often enough that the text is centred again in many tests.
  constexpr std::size_t kRoom = 32;
  // The block is capacity plus 64 bytes, kRoom on either side of the text; make_unique zero-fills
  // it.
  ed->text.bytes = TextArray(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity) + 2 * kRoom),
                             static_cast<std::size_t>(capacity), kRoom);
  ed->text.capacity = capacity;
  ed->work.bufferM = std::make_unique<std::uint8_t[]>(kWorkBufferMSize);
  ed->page.pageStarts.assign(kPageStartEntries, 0);
  // One entry more than the lines of a page, 21 for 20 lines. The length does not follow gyouSuu,
  // so a test that changes the setting must assign this again.
  ed->page.lineCells.assign(ed->settings.gyouSuu + 1, 0);
  return ed;
}

std::unique_ptr<Editor> MakeEditor(TestShell& shell, std::int32_t capacity) {
  auto ed = MakeEditor(shell, shell, capacity);
  ed->AttachWindow(&shell, &shell);
  return ed;
}

void SetText(Editor& ed, std::string_view cells) {
  assert(cells.size() % 2 == 0 && cells.size() <= static_cast<std::size_t>(ed.text.capacity));
  std::memcpy(ed.text.bytes.get(), cells.data(), cells.size());
  // The index of the last two-byte cell, not a count: 6 bytes give 2, and empty text gives -1.
  ed.state.lastPos = static_cast<TextPos>(cells.size() / 2) - 1;
}

void LoadFirstPage(Editor& ed, std::string_view cells) {
  SetText(ed, cells);
  ed.page.currentPage = 1;
  ed.page.pageStart = 0;
  ed.page.pageStarts[0] = 0;
  LayoutPage(ed);
}

std::string Repeat(const char* cell, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += cell;
  return s;
}

std::unique_ptr<Editor> PagedEditor(TestShell& shell, int cells, std::int32_t page) {
  auto ed = MakeEditor(shell, 262144);
  std::string text;
  for (int i = 0; i < cells; ++i) text += "\x82\xA0";
  SetText(*ed, text);
  RepaintPage(*ed, true);
  if (page > 1) {
    // At 400 cells a page, page 3 is sought at cell 800, its first cell.
    SeekPage(*ed, 400 * (page - 1));
    RepaintPage(*ed, true);
  }
  ed->state.caretLine = 3;
  ed->state.caretCell = 4;
  shell.calls.clear();
  shell.paintsNow.clear();
  return ed;
}

}  // namespace rxm::test
