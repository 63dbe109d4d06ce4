// Search and replace: the two commands, one search step from the caret, and the replacement of a match.
#pragma once

#include "core/Editor.h"

namespace rxm {

// The search command: the dialog, then find after find while the continue bar answers Yes. Nothing on an
// empty text; every way out shows no match and repaints the whole page.
void StartSearch(Editor& ed);

// The replace command: the dialog, then at each find the replace bar's Yes replaces, No goes on, Exit stops.
void StartReplace(Editor& ed);

// One search step from the caret in the dialog's direction, without wrapping around: the match's start
// (its page shown, its cells inverted, the caret on it), or -1 with nothing changed.
TextPos FindNext(Editor& ed);

// Replaces the current match with the replacement string, the caret staying on its first cell; false when
// the text would not fit (the text is then unchanged).
bool ReplaceMatch(Editor& ed);

}  // namespace rxm
