// What the information dialog shows: the text's capacity and use, its page count and the program's times.
#pragma once

#include <string>

#include "core/Editor.h"

namespace rxm {

// The formatted texts of the information dialog's value labels.
struct InformationValues {
  std::string capacity;     // BufferSizeLbl: TextCapacity in bytes
  std::string bytesInUse;   // UsingSizeLbl: (LastPos + 1) x 2
  std::string cellsInUse;   // UsingZenkakuLbl: LastPos + 1
  std::string pages;        // TotalPageLbl: the page holding the last cell
  std::string installTime;  // InstallDateTimeLbl: InstallFolderTime
  std::string programTime;  // RXMWINEXE_DateTimeLbl: ProgramFileTime
};

// The dialog's values now; counting the pages leaves the displayed page as it was and repaints it, and the
// palette's cells-in-use label is brought up to date as well.
InformationValues ReadInformation(Editor& ed);

}  // namespace rxm
