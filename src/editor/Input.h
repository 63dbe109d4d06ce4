// Text typed into the page: the insertion at a free caret, the line break, and the input method's reports.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/Cp932.h"
#include "core/Editor.h"

namespace rxm {

inline constexpr std::size_t kInputTextLimit = 2047;  // InputText: the bytes one insertion takes
inline constexpr std::size_t kFillAreaSize = 1024;    // fill cells and text built for a caret beyond a line
inline constexpr std::size_t kSpotInputLimit = 255;   // what one line of the spot input hands over

// InsertInputText: inserts the code page 932 text at the caret, first creating the fill and newline cells
// a free caret needs, repaints what changed and walks the caret behind the new text. An empty text only
// makes the caret's position real. Text beyond limit (or beyond the fill area) is cut at a character and
// the writer is told; a full buffer refuses the insertion with its message.
void InsertInputText(Editor& ed, std::string_view cp932 = {}, std::size_t limit = kInputTextLimit);

// The same for text converted from Unicode: the document's memory takes its shared codes' characters,
// and the writer is also told which characters became 〓 or are held as another.
void InsertConvertedText(Editor& ed, const Cp932Result& text, std::size_t limit = kInputTextLimit);

// Tells the writer which characters became 〓 (the first 16 by name and code point, the rest counted) and
// which are held as the other character of their code; nothing for none.
void TellReplacedCharacters(Editor& ed, const std::vector<char32_t>& replaced,
                            const std::vector<ChangedChar>& changed = {});

// InsertNewline: one newline cell at the caret, the caret to the start of the next line. The caller moves
// the screen caret and redraws the position display.
void InsertNewline(Editor& ed);

// What the input method reports (WM_IME_REPORT).
enum class ImeReportKind {
  OpenConvert,    // IR_OPENCONVERT: a string is being converted
  ChangeConvert,  // IR_CHANGECONVERT: the string being converted changed
  CloseConvert,   // IR_CLOSECONVERT: the conversion ended
  String,         // IR_STRING: a finished string, to be inserted
};

// Handles one report; text is the finished string of String, dropped while a message box is open.
void ImeReport(Editor& ed, ImeReportKind kind, const Cp932Result& text = {});

// Text typed without the input method: inserted and grouped for undo as a committed string is, and the end
// of a Ctrl+Q prefix.
void TypeText(Editor& ed, const Cp932Result& text);

// Enter in the horizontal spot input: inserts its line (at most kSpotInputLimit bytes), or a newline for an
// empty line; the screen caret follows either way.
void SpotInputEnter(Editor& ed, const Cp932Result& line);

// The horizontal spot input became active (the caret box is drawn inverted while it is), or was closed.
void SpotInputOpened(Editor& ed);
void SpotInputClosed(Editor& ed);

}  // namespace rxm
