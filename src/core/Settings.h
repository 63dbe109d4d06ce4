// The live settings every part reads, with the body font, kept as a plain value.
#pragma once

#include <cstdint>
#include <string>

namespace rxm {

// A font by logical name (the platform maps it to an installed family).
struct FontSpec {
  std::string name;         // face name as stored, at most 31 bytes in a record
  std::uint32_t color = 0;  // colour value, 0x00BBGGRR
  std::int16_t size = 0;    // points
  std::uint8_t style = 0;   // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  bool operator==(const FontSpec&) const = default;
};

inline constexpr int kPaletteSize = 20;  // colour indexes 0..19
inline constexpr std::uint32_t kPaletteRelative = 0x01000000;

struct Settings {
  std::uint16_t ketaSuu = 20;                   // cells per line
  std::uint16_t gyouSuu = 20;                   // lines per page
  std::uint16_t vSpace = 2;                     // pixels between the cells of a line
  std::uint16_t hSpace = 8;                     // pixels between lines
  bool keiDisplay = true;                       // ruled lines shown
  std::int16_t keiColor = 8;                    // ruled-line colour index
  std::int16_t bkColor = 10;                    // background colour index
  bool upKeyType = true;                        // Up moves only through cells holding characters
  bool downKeyType = true;                      // Down also moves into empty cells
  bool endKeyType = true;                       // End goes to the end of the line's text
  bool freeCursorFill = true;                   // gaps filled with half-width (true) or full-width spaces
  bool shioriDisplay = true;                    // bookmarks marked on the page
  std::int16_t shioriColor = 17;                // bookmark mark colour index
  std::int16_t blockColor = 13;                 // block mark colour index
  bool hankakuOhten = true;                     // half-width characters drawn on their side
  bool minusOhten = true;                       // the full-width minus drawn turned
  bool kaigyouMark = true;                      // newline mark shown
  std::int16_t kaigyouMarkType = 2;             // 1 "←", otherwise "⇔"
  std::uint32_t kaigyouMarkColor = 0x00808080;  // gray or black
  std::int16_t fastDisplayPage = 1;             // fast paging while a key is held
  bool posUpdateQuery = false;                  // a moved caret alone counts as a change
  bool functionKey = false;                     // function-key strip shown
  std::uint8_t quotationType = 1;               // 0 none, 1 MS type, 2 JS type
  std::uint8_t xcAssign = 0;                    // 1: Ctrl+X/Ctrl+C cut and copy
  FontSpec bodyFont;                            // BodyFont: not touched by ResetSettings

  // Derived whenever their setting is set.
  std::uint32_t keiColorRef = kPaletteRelative + 8;   // KeiColorRef: the ruled lines' colour value
  std::uint32_t windowColor = kPaletteRelative + 10;  // the main window's colour
  std::uint8_t kaigyouMarkGlyph[2] = {0x81, 0xCC};    // KaigyouMarkGlyph: "⇔" (or "←" 0x81 0xA9)

  // Fixed lower limits of the page settings, set with the defaults.
  std::uint16_t minKetaSuu = 4;
  std::uint16_t minGyouSuu = 8;
  std::uint16_t minVSpace = 2;
  std::uint16_t minHSpace = 4;
};

}  // namespace rxm
