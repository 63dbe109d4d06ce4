// The page jump: going to a page by its number, and reading the number the writer typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Editor.h"

namespace rxm {

// The dialog's page ranges, the scroll bar's maximum for each.
inline constexpr std::int32_t kJumpRanges[] = {9999, 1000, 500};
inline constexpr std::int32_t kJumpDefaultRange = 500;

// Shows page target (1-based) with the caret at line 0, cell 0: forward page by page, stopping on the text's
// last page when the target lies beyond it, or back straight to the recorded start. Nothing for target 0
// (no jump) or an empty text.
void JumpToPage(Editor& ed, std::int32_t target);

// The page jump command: asks for a page through the dialogs port and shows it; nothing on an empty text.
void RunJumpToPage(Editor& ed);

// JumpTarget from the edit's text: 0 for an empty (or blank) text, the number for digits, nullopt for
// anything else (digits with blanks between them, say), which the dialog refuses.
std::optional<std::int32_t> ReadJumpTarget(std::string_view text);

// The refusal of a text ReadJumpTarget cannot read.
void ReportUnreadablePage(Editor& ed);

}  // namespace rxm
