// Where a manuscript page goes on the printer's canvas: the uniform grid computed from the printable area.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/PrintJob.h"

namespace rxm {

// All in device pixels on the sideways canvas: x along a line, y across the lines (line 0 at the top).
struct PrintGeometry {
  int areaWidth = 0;                 // PrintAreaWidth: the used area, the sheet less the larger margins
  int areaHeight = 0;                // PrintAreaHeight
  int originX = 0;                   // PrintOriginX: the used area's offset from the printable area
  int originY = 0;                   // PrintOriginY
  int cellWidth = 0;                 // PrintCellWidth: PrintAreaWidth div (KetaSuu + 2)
  int cellHeight = 0;                // PrintCellHeight: PrintAreaHeight div (GyouSuu + 1)
  int fontHeight = 0;                // PrintFontHeight: half the smaller cell side
  std::vector<int> ruleX;            // PrintRuleX[k], k = 0 .. KetaSuu
  std::vector<int> ruleY;            // PrintRuleY[j], j = 0 .. GyouSuu
  std::vector<int> charX;            // PrintCharX[k], k = 0 .. KetaSuu - 1
  std::vector<int> charY;            // PrintCharY[j], j = 0 .. GyouSuu - 1
  int pageNumberX = 0;               // PageNumberPrintX
  std::array<int, 4> pageNumberY{};  // PageNumberPrintY[0 .. 3], the first digit at [0]

  // A grid that can be drawn: cells at least a pixel in each direction.
  bool Usable() const { return fontHeight > 0; }
};

// The print geometry of a page of ketaSuu cells by gyouSuu lines on page.
PrintGeometry ComputePrintGeometry(const PrinterPage& page, int ketaSuu, int gyouSuu);

}  // namespace rxm
