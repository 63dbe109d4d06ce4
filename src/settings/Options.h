// The options commands: the options dialog applied to the running editor, and the reset of every option.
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

inline constexpr char kInitializeQuestion[] = "オプションをすべて初期化しますか？";

}  // namespace rxm
