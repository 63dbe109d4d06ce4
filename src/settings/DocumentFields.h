// What a document keeps beside its settings: the record's LastCaret and reserved bytes, SavedBookmarks.
#pragma once

#include "core/Editor.h"

namespace rxm {

// SavedBookmarks all -1, LastCaret and the reserved bytes zero.
void ClearDocumentFields(Editor& ed);

// Keeps the leading run of usable bookmarks (strictly increasing, on the text) in both the bookmark
// table and SavedBookmarks, and empties the rest of both.
void ValidateBookmarks(Editor& ed);

}  // namespace rxm
