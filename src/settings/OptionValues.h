// The working values of the options dialog: what it opens with and what its OK button stores.
#pragma once

#include <cstdint>

#include "core/Editor.h"
#include "settings/OptionGrid.h"

namespace rxm {

struct OptionValues {
  FontSpec bodyFont;               // the working font (FontDLG)
  OptionGrid grid;                 // the four page bars
  bool keiDisplay = true;          // KeiChkBox
  int keiColor = 8;                // EditKeiColor
  int bkColor = 10;                // EditBkColor
  bool upKeyType = true;           // BsTypeRdBtn checked
  bool downKeyType = true;         // DownFreeRdBtn checked
  bool endKeyType = true;          // EndRelativeRdBtn checked
  bool freeCursorFill = true;      // FreeHankakuRdBtn checked
  bool shioriDisplay = true;       // ShioriDisplayChkBox
  int shioriColor = 17;            // EditShioriColor
  int blockColor = 13;             // EditBlockColor
  bool hankakuOhten = true;        // HankakuOhtenChk
  bool minusOhten = true;          // MinusOhtenChk
  bool kaigyouMark = true;         // KaigyouMarkChk
  bool kaigyouArrow = false;       // KaiMark1RdBtn "←" checked (else "⇔")
  bool kaigyouGray = true;         // KaiGrayRdBtn checked (else black)
  bool fastDisplayPage = true;     // FastDisplayPageChk
  bool posUpdateQuery = false;     // PosUpdateQueryChk
  bool functionKey = false;        // FunctionKeyChk
  std::uint8_t quotationType = 1;  // 1 MSTypeRdBtn, 2 JSTypeRdBtn, 0 NoneTypeRdBtn; others check none
  std::uint8_t xcAssign = 0;       // 0 CursorRdBtn, 1 CutCopyRdBtn; others check none
  bool hangingPunctuation = false; // the hanging punctuation check box (rxmwin.conf, not the record)
};

// The values the dialog opens with: the live settings, the body font, and the bars' ranges from the
// minima and the maxima last computed for the running editor (made usable: see UsableMaximum).
OptionValues OptionValuesOf(const Editor& ed);

// The OK button: the working values into the settings and their derived values, the bars' maxima into
// the limits, and the main window's colour.
void StoreOptions(Editor& ed, const OptionValues& v);

}  // namespace rxm
