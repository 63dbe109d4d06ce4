// A small page for editing tests: 4 cells by 8 lines, the text written in a one-character-per-cell notation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "EditorFixture.h"
#include "TestShell.h"
#include "core/Editor.h"
#include "layout/PageGeometry.h"
#include "layout/PageMap.h"

namespace rxm::test {

// The cells of a notation: a-z a full-width Ａ-Ｚ, '|' a newline, '.' two half-width spaces (the fill of
// FreeCursorFill), '_' a full-width space (the other fill); any other character is rejected.
inline std::string GridCells(std::string_view notation) {
  std::string out;
  for (const char c : notation) {
    if (c >= 'a' && c <= 'z') {
      out += '\x82';
      out += static_cast<char>(0x60 + (c - 'a'));
    } else if (c == '|') {
      out += "\r\n";
    } else if (c == '.') {
      out += "  ";
    } else if (c == '_') {
      out += "\x81\x40";
    } else {
      out += "??";  // never a cell the notation makes: the comparison shows it
    }
  }
  return out;
}

// The notation of the editor's text ('?' for a cell the notation has no letter for).
inline std::string GridText(const Editor& ed) {
  std::string out;
  for (TextPos p = 0; p <= ed.state.lastPos; ++p) {
    const std::uint16_t w = ed.text.Word(p);
    const std::uint8_t a = w & 0xFF, b = w >> 8;
    if (w == kNewlineWord) {
      out += '|';
    } else if (w == kHalfSpacesWord) {
      out += '.';
    } else if (w == kFullSpaceWord) {
      out += '_';
    } else if (a == 0x82 && b >= 0x60 && b <= 0x79) {
      out += static_cast<char>('a' + (b - 0x60));
    } else {
      out += '?';
    }
  }
  return out;
}

// n copies of the letter c.
inline std::string Letters(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

struct SmallGrid {
  static constexpr int kCells = 4;
  static constexpr int kLines = 8;
  static constexpr int kPage = kCells * kLines;  // cells of a page of full lines

  TestShell shell;
  std::unique_ptr<Editor> ed;

  // The text laid out on page 1, the caret at line 0, cell 0; the document counts as saved.
  explicit SmallGrid(std::string_view notation, std::int32_t capacity = 65536) {
    ed = MakeEditor(shell, capacity);
    ed->settings.ketaSuu = kCells;
    ed->settings.gyouSuu = kLines;
    ed->page.lineCells.assign(kLines + 1, 0);
    MeasureCells(*ed, FontMetrics{16, 16}, FontMetrics{16, 16});
    BuildCharTables(*ed);
    BuildRuleTables(*ed);
    SetText(*ed, GridCells(notation));
    LayoutPage(*ed);
  }

  // Walks forward to page n and lays it out, as paging there would.
  void GoToPage(int n) {
    while (ed->page.currentPage < n) {
      NextPage(*ed);
      MeasurePage(*ed);
    }
    LayoutPage(*ed);
  }

  void Caret(int line, int cell) {
    ed->state.caretLine = static_cast<std::int16_t>(line);
    ed->state.caretCell = static_cast<std::int16_t>(cell);
  }

  std::string Text() const { return GridText(*ed); }
  int Page() const { return ed->page.currentPage; }
  int Line() const { return ed->state.caretLine; }
  int Cell() const { return ed->state.caretCell; }
};

}  // namespace rxm::test
