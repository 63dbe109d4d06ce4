// The block between two marks, and the clipboard: mark, copy, cut, paste, delete, go to a mark.
#pragma once

#include <string>
#include <string_view>

#include "core/Editor.h"

namespace rxm {

// Sets the block begin, then the end (the two put in order); later marks move the end forward only.
// The caret must stand on a text cell, otherwise the writer is told.
void MarkBlock(Editor& ed);

// Clears both marks; nothing when neither is set.
void DeleteMarks(Editor& ed);

// The whole text becomes the block; the caret does not move. Nothing on an empty text.
void SelectAll(Editor& ed);

// Puts the block's text on the clipboard; false when no block is marked or the memory ran out (told).
bool CopyBlock(Editor& ed);

// Copies the block, then removes it with the caret on its place; the whole text empties the document.
void CutBlock(Editor& ed);

// Removes the block with the caret on its place, without the clipboard.
void DeleteBlock(Editor& ed);

// Inserts the clipboard's text at the caret, which stays on the first pasted cell. Characters without a
// code page 932 form become 〓 and are named to the writer.
void PasteText(Editor& ed);

// Shows the page of a block mark with the caret on the marked cell; nothing when the mark is unset.
void GoToBlockBegin(Editor& ed);
void GoToBlockEnd(Editor& ed);

// True when the caret stands on a cell of the text (CaretCell < LineCells[CaretLine]).
bool CaretOnTextCell(const Editor& ed);

// Shows the page of text cell p with the caret on it, and moves the screen caret there.
void ShowWithCaretOn(Editor& ed, TextPos p);

// The clipboard form of the cells begin .. end (inclusive): UTF-8, a newline cell as LF, fill bytes left out.
std::string BlockClipboardText(const Editor& ed, TextPos begin, TextPos end);

// Text from another program made ready for the cells: every LF, CR LF and lone CR becomes CR LF.
std::string WithCrLfLineEnds(std::string_view text);

}  // namespace rxm
