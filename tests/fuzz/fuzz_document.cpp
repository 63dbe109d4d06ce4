// Any bytes opened as a document: refused with a message, or loaded into a consistent editor whose save
// reads back the same.
#include <algorithm>
#include <cstring>

#include "FuzzFile.h"
#include "app/UnsavedChanges.h"
#include "files/Document.h"
#include "layout/PageMap.h"

namespace {

constexpr std::int32_t kCapacity = 16384;  // small, so the cut at the capacity is reached

using rxm::Editor;
using rxm::fuzz::Check;

void CheckConsistent(const Editor& ed) {
  Check(ed.state.lastPos >= -1 && ed.state.lastPos < kCapacity / 2);
  const auto& marks = ed.bookmarks;
  Check(marks.lastBookmark >= -1 && marks.lastBookmark < rxm::kBookmarkSlots);
  for (int i = 0; i < rxm::kBookmarkSlots; ++i) {
    if (i <= marks.lastBookmark) {
      Check(marks.slots[i] >= 0 && marks.slots[i] <= ed.state.lastPos);
      Check(i == 0 || marks.slots[i] > marks.slots[i - 1]);
    } else {
      Check(marks.slots[i] == rxm::kNoPos);
    }
  }
  Check(ed.state.caretLine >= 0 && ed.state.caretLine < ed.settings.gyouSuu);
  Check(ed.state.caretCell >= 0 && ed.state.caretCell <= ed.settings.ketaSuu);
  Check(ed.page.pageStart >= 0 && ed.page.pageStart <= ed.state.lastPos + 1);
  Check(!ed.process.paintSuppressed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = rxm::fuzz::WriteInput("input.rxm", data, size);
  rxm::test::TestShell shell;
  auto ed = rxm::fuzz::OpenedEditor(shell, kCapacity, path, rxm::OpenDocument);
  CheckConsistent(*ed);
  if (ed->document.path != path) {
    Check(!shell.boxes.empty());  // refused, and said so
    Check(ed->state.lastPos == -1);
    return 0;
  }
  // Loaded: the text is the file's, cut at the capacity, and it survives a save and a reopen.
  const std::size_t textBytes = std::min<std::size_t>(size - rxm::kDocumentHeaderSize, kCapacity);
  Check(ed->state.lastPos == static_cast<rxm::TextPos>(textBytes / 2) - 1);
  Check(std::memcmp(ed->text.bytes.get(), data + rxm::kDocumentHeaderSize, textBytes) == 0);
  Check(ed->state.documentSaved && ed->bookmarks.slots == ed->savedBookmarks.slots);

  const std::string copy = rxm::fuzz::ScratchFolder() + "/copy.rxm";
  shell.dialogAnswers.push_back(copy);
  rxm::SaveDocument(*ed, ed->document.name);
  Check(ed->state.documentSaved);
  rxm::test::TestShell shell2;
  auto again = rxm::fuzz::OpenedEditor(shell2, kCapacity, copy, rxm::OpenDocument);
  Check(again->state.lastPos == ed->state.lastPos);
  Check(std::memcmp(again->text.bytes.get(), ed->text.bytes.get(), 2 * std::size_t(ed->state.lastPos + 1)) == 0);
  Check(again->bookmarks.slots == ed->bookmarks.slots);
  Check(again->settings.ketaSuu == ed->settings.ketaSuu && again->settings.gyouSuu == ed->settings.gyouSuu);
  Check(again->page.pageStart == ed->page.pageStart && again->page.currentPage == ed->page.currentPage);
  Check(again->state.caretLine == ed->state.caretLine && again->state.caretCell == ed->state.caretCell);
  Check(!rxm::HasUnsavedChanges(*again));
  CheckConsistent(*again);
  return 0;
}
