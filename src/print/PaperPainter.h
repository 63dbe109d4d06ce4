// One manuscript page on a printer page: the uniform grid, the cells in the vertical face, the page number.
#pragma once

#include <cstdint>
#include <string>

#include "core/Editor.h"
#include "core/Surface.h"
#include "print/PrintGeometry.h"

namespace rxm {

// How a print command's pages look, from its dialogs.
struct PaperStyle {
  bool ruledLines = true;    // not NonKeisenChk
  bool pageNumbers = true;   // PageNumChk
  ColorValue textColor = 0;  // the characters: black, or the body font's colour
  ColorValue penColor = 0;   // the ruled lines: black, or KeiColorRef
};

// PrintPage: draws the current page from PageStart on s (the print job's canvas) and sets LineCells,
// PageEnd, PageFull and FirstEmptyLine from its walk; the displayed page's other records stay.
void PrintPage(Editor& ed, const PrintGeometry& g, const PaperStyle& style, Surface& s);

// The first four characters of "%.4d" of page as full-width digits, in code page 932.
std::string PaperPageNumber(std::int32_t page);

}  // namespace rxm
