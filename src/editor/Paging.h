// Paging: the next and the previous page, single steps or the continuous loops of a held key.
#pragma once

#include "core/Editor.h"

namespace rxm {

// The next page with the caret at its start; continuous: pages on while the key stays down (the caret
// keeps its place), until a key is released or the text ends.
void PageForward(Editor& ed, bool continuous);

// The previous page with the caret at its start; continuous: pages back while the key stays down, until
// a key is released or page 1 is reached.
void PageBack(Editor& ed, bool continuous);

// The page start is taken again: after an edit at the top of a page the previous page may now end
// elsewhere (a newline attached below its full last line, or taken away from there).
void RetakePageStart(Editor& ed);

}  // namespace rxm
