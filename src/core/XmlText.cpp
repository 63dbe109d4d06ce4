#include "core/XmlText.h"

#include "core/Cp932.h"

namespace rxm {

void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;  // the start of the run copied as it is
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t from = i;
    const char32_t c = NextUtf8(text, i);
    const char* replacement = nullptr;
    switch (c) {
      case U'&': replacement = "&amp;"; break;
      case U'<': replacement = "&lt;"; break;
      case U'>': replacement = "&gt;"; break;
      case U'"': replacement = "&quot;"; break;
      default:
        // XML cannot hold them; an ill-formed sequence already reads as U+FFFD.
        if ((c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF ||
            (c == kReplacementChar && text.substr(from, i - from) != "\xEF\xBF\xBD")) {
          replacement = "\xEF\xBF\xBD";
        }
    }
    if (!replacement) continue;
    out.append(text.substr(plain, from - plain));
    out += replacement;
    plain = i;
  }
  out.append(text.substr(plain));
}

}  // namespace rxm
