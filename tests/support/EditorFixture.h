// Editors for tests: the work buffers a command needs, with a text buffer of a chosen size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "TestShell.h"
#include "core/Editor.h"

namespace rxm::test {

// An editor on dialogs and system with a zero-filled text buffer of capacity bytes, WorkBufferM, 9,999 zero
// page starts and LineCells for the default GyouSuu; the document is empty and saved. No window is attached.
std::unique_ptr<Editor> MakeEditor(Dialogs& dialogs, System& system, std::int32_t capacity);

// The same on the test shell, which also stands in for the window's page view and desktop.
std::unique_ptr<Editor> MakeEditor(TestShell& shell, std::int32_t capacity);

// Puts cell bytes (even length, within capacity) at the start of the text and sets LastPos behind them.
void SetText(Editor& ed, std::string_view cells);

// SetText, then page 1 shown and laid out, as after opening a document (nothing painted).
void LoadFirstPage(Editor& ed, std::string_view cells);

// cell (its bytes) n times over.
std::string Repeat(const char* cell, int n);

// An editor on the default 20 x 20 grid with a 262,144-byte buffer holding cells full-width characters (400
// fill a page), painted on page, the caret at line 3, cell 4; what shell recorded of that is cleared.
std::unique_ptr<Editor> PagedEditor(TestShell& shell, int cells, std::int32_t page = 1);

}  // namespace rxm::test
