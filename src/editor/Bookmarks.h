// Bookmarks (栞): placing one on the caret's cell, the dialogs' list, going to one and removing one.
#pragma once

#include <string>
#include <vector>

#include "core/Editor.h"

namespace rxm {

// Puts a bookmark on the caret's cell, keeping the table in text order. Refused, with the writer told, off
// the text, with all 32 in use, or where one already is.
void InsertBookmark(Editor& ed);

// One line per bookmark for the two dialogs, in code page 932: its number as "%.2d:" and up to 16 cells of
// text from it, a newline cell shown as "↓" and control and fill bytes as spaces.
std::vector<std::string> FillBookmarkList(const Editor& ed);

// Shows the page of bookmark index (0-based) with the caret on its cell; nothing for an unused index.
void GoToBookmarkAt(Editor& ed, int index);

// Removes bookmark index; those behind it move up one number. The caret is put where it was.
void DeleteBookmarkAt(Editor& ed, int index);

struct DialogPlace {
  int left = 0;  // screen pixels of the frame's top left corner
  int top = 0;
};

// Where a bookmark dialog first stands: beside the main window's right edge at its top (not above the
// screen), pulled back when it would pass the screen's right edge. Sizes are the outer frames'.
DialogPlace ShioriDialogPlace(int mainLeft, int mainTop, int mainWidth, int dialogWidth, int screenWidth);

}  // namespace rxm
