/*
 * Swaps a run of text cells for another of any length, checking the room first so that a refusal
 * leaves the text untouched.
 */
#include "search/ReplaceCells.h"

#include <cassert>
#include <cstring>

#include "core/MessageBox.h"
#include "editor/History.h"
#include "editor/TextPrimitives.h"

namespace rxm {
namespace {

constexpr char kNoSpace[] = "テキストバッファに、置き換えるスペースがありませんでした。";

}  // namespace

bool ReplaceCells(Editor& ed, TextPos p, std::int32_t oldCells, std::span<const std::uint8_t> cells) {
  EditorState& st = ed.state;
  assert(cells.size() % 2 == 0 && p >= 0 && oldCells >= 0 && p + oldCells <= st.lastPos + 1);
  const auto newCells = static_cast<std::int32_t>(cells.size() / 2);
  const std::int32_t delta = newCells - oldCells;
  if (static_cast<std::int64_t>(st.lastPos) + 1 + delta > ed.text.capacity / 2) {
    AppMessageBox(ed, BoxOwner::MainWindow, kNoSpace, BoxStyle::Warning);
    return false;
  }
  // Recorded while the old cells still stand in the text, before the move and copy overwrite them.
  RecordChange(ed, p, oldCells, cells);
  // What follows the old cells moves to follow the new ones.
  const TextPos behind = p + oldCells;
  // With lastPos 9, p 3, two old cells and three new, 10 bytes move from byte 10 to 12; the count
  // needs lastPos before delta is added.
  MoveText(ed, 2 * (behind + delta), 2 * behind, 2 * (st.lastPos + 1 - behind));
  if (!cells.empty()) std::memcpy(ed.text.bytes.get() + 2 * static_cast<std::size_t>(p), cells.data(), cells.size());
  st.lastPos += delta;
  AdjustMarks(ed, p, delta);
  NoteTextChanged(ed);
  return true;
}

}  // namespace rxm
