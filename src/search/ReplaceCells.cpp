/*
 * Checks that a replacement fits the buffer before handing it to ReplaceRun, so a refusal leaves
 * the text untouched.
 */
#include "search/ReplaceCells.h"

#include <cassert>

#include "core/MessageBox.h"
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
  // The capacity counts bytes, two to a cell: with 10 cells in use, putting 5 in place of 2 needs
  // 13 cells, 26 bytes.
  if (static_cast<std::int64_t>(st.lastPos) + 1 + delta > ed.text.capacity / 2) {
    AppMessageBox(ed, BoxOwner::MainWindow, kNoSpace, BoxStyle::Warning);
    return false;
  }
  ReplaceRun(ed, p, oldCells, cells);
  return true;
}

}  // namespace rxm
