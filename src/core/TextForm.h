// What kind of plain-text file a text came from, so that saving it as text can write that kind again.
#pragma once

namespace rxm {

// The kinds of text file the text save writes.
enum class TextKind {
  ShiftJis,  // code page 932, the newline cells as CR LF
  Utf8,      // UTF-8, the newline cells as LF unless the file read had CR LF
};

// The encodings a text file can be read from that the save cannot write: it proposes UTF-8 and says why.
enum class TextOrigin {
  Writable,   // Shift-JIS, UTF-8, UTF-16 or a new text
  EucJp,      // EUC-JP
  Iso2022Jp,  // ISO-2022-JP
};

struct TextForm {
  TextKind kind = TextKind::ShiftJis;  // what the text save proposes
  bool lfLineEnds = false;             // read from a file with LF line ends and no CR: Shift-JIS is written with LF
  bool crLfUtf8 = false;               // read from a Unicode, EUC or JIS file with CR LF: UTF-8 is written with CR LF
  bool byteOrderMark = false;          // read from UTF-8 behind a byte-order mark: UTF-8 is written with one
  TextOrigin origin = TextOrigin::Writable;  // read from an encoding the save cannot write
};

}  // namespace rxm
