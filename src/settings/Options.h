// The options commands: the options dialog applied to the running editor, the reset of every option, and the
// one sequence by which new settings reach the window.
#pragma once

#include "core/Editor.h"

namespace rxm {

// ApplyOptions: runs the options dialog; on OK its values become the settings, the display returns to
// the start of the text, the document counts as changed and the page is rebuilt. The page is repainted
// in either case.
void ApplyOptions(Editor& ed);

// InitializeOptions: asks, and on Yes returns every option and the body font to their defaults, keeping
// the text but not its marks or bookmarks, and rebuilds the page; repaints in either case.
void InitializeOptions(Editor& ed);

// Where the three applies of new settings differ; each runs the same steps in the same order.
struct SettingsApply {
  bool screenLimits = true;      // the geometry computes its screen limits (not after the dialog, which kept them)
  bool detectQuotation = false;  // the quotation-mark type is checked against the new body font
  bool remakeCaret = true;       // the old system's notice and a new caret follow (a document's open does its own)
};

// Applies the live settings to the window: the geometry, the tool windows, the focus, optionally the
// quotation-mark check, the glyph caches, then the notice and the caret as how says.
void ApplySettingsToWindow(Editor& ed, SettingsApply how);

inline constexpr char kInitializeQuestion[] = "オプションをすべて初期化しますか？";

}  // namespace rxm
