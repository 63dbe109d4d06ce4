// A mouse click on the page: which grid position it hits, and the caret placed there.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Editor.h"

namespace rxm {

// A position of the page's grid.
struct GridPos {
  std::int16_t line = 0;  // 0 = rightmost line
  std::int16_t cell = 0;  // 0 = top cell; KetaSuu = just below the last cell
};

// The grid position that client point (x, y) falls on by the ruled-line tables; nullopt beside or below the grid.
std::optional<GridPos> GridPositionAt(const Editor& ed, int x, int y);

// A left click: on the grid the caret goes there (text or not); the page is repainted in every case.
void ClickPage(Editor& ed, int x, int y);

}  // namespace rxm
