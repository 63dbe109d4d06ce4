// A sheet as a printer description gives it, in points, turned into the printer's page in device pixels.
#pragma once

#include "core/PrintJob.h"

namespace rxm {

// The portrait sheet and its imageable area in points (1/72 inch), from the lower left corner, as a PPD
// file's PaperDimension and ImageableArea give them.
struct PaperPoints {
  double width = 0;   // the sheet's width
  double length = 0;  // its height
  double left = 0;    // the imageable area's lower left x
  double bottom = 0;  // its lower left y
  double right = 0;   // its upper right x
  double top = 0;     // its upper right y
};

// The printer's page at dpi, portrait or turned for landscape (the portrait sheet's bottom edge becomes the
// left). Each edge is rounded to a pixel once, so the margins keep their fractions of a point.
PrinterPage PrinterPageOf(const PaperPoints& paper, int dpi, bool landscape);

}  // namespace rxm
