// What kind of plain-text file a text came from, so that saving it as text can write that kind again.
#pragma once

namespace rxm {

// The kinds of text file the text save writes.
enum class TextKind {
  ShiftJis,  // code page 932, the newline cells as CR LF
  Utf8,      // UTF-8 without a byte-order mark, the newline cells as LF
};

struct TextForm {
  TextKind kind = TextKind::ShiftJis;  // what the text save proposes
  bool lfLineEnds = false;             // read from a file with LF line ends and no CR: Shift-JIS is written with LF
};

}  // namespace rxm
