// Any clipboard text pasted anywhere on a page: the text around the caret stays as it was, the buffer's
// capacity holds, and plain printable ASCII arrives character for character.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "editor/Blocks.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using rxm::fuzz::Check;

Bytes TextOf(const rxm::Editor& ed) {
  const auto n = 2 * static_cast<std::size_t>(ed.state.lastPos + 1);
  return Bytes(ed.text.bytes.get(), ed.text.bytes.get() + n);
}

}  // namespace

// The first two bytes place the caret on the 20 x 20 grid of a page that is half full; the rest is the
// clipboard's text, valid UTF-8 or not.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  rxm::test::TestShell shell;
  auto ed = rxm::test::PagedEditor(shell, 210);
  ed->state.caretLine = static_cast<std::int16_t>(data[0] % 20);
  ed->state.caretCell = static_cast<std::int16_t>(data[1] % 21);
  const std::string clip(reinterpret_cast<const char*>(data + 2), size - 2);
  shell.clipboard = clip;

  rxm::PasteText(*ed);
  Check(ed->state.lastPos < ed->text.capacity / 2);
  const Bytes after = TextOf(*ed);
  // The page of あ is still whole: fill and newline cells may stand in front of a free caret and the pasted
  // cells in one piece somewhere, but none of the 210 is lost or split.
  Check(after.size() % 2 == 0);
  std::size_t ai = 0;
  for (std::size_t i = 0; i + 1 < after.size(); i += 2) ai += after[i] == 0x82 && after[i + 1] == 0xA0;
  Check(ai >= 210);

  const bool printable =
      !clip.empty() && std::all_of(clip.begin(), clip.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (printable && shell.boxes.empty()) {
    Bytes withoutZeros = after;
    std::erase(withoutZeros, 0);
    const std::string text(withoutZeros.begin(), withoutZeros.end());
    Check(text.find(clip) != std::string::npos);
  }
  return 0;
}
