// A surface for tests: records every drawing call, in order, as plain values.
#pragma once

#include <string>
#include <vector>

#include "core/Surface.h"

namespace rxm::test {

struct DrawOp {
  enum class Kind { Fill, Invert, Line, Text, Copy, Clip };
  Kind kind;
  PixelRect rect{};                        // Fill, Invert, Clip
  std::vector<PixelPoint> points{};        // Line
  PixelPoint at{};                         // Text: the top left; Copy: the destination
  std::string text{};                      // Text: code page 932 bytes
  FontRole font = FontRole::Body;          // Text
  bool opaque = false;                     // Text
  ColorValue color = 0;                    // Fill, Line, Text
  ColorValue background = 0;               // Text, when opaque
  GlyphCache cache = GlyphCache::Special;  // Copy
  int slot = 0;                            // Copy
};

class RecordingSurface : public Surface {
 public:
  std::vector<DrawOp> ops;

  void FillRect(const PixelRect& rect, ColorValue color) override;
  void InvertRect(const PixelRect& rect) override;
  void Polyline(std::span<const PixelPoint> points, ColorValue color) override;
  void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                ColorValue background) override;
  void CopyGlyph(GlyphCache cache, int slot, PixelPoint dest) override;
  void SetClip(const PixelRect& rect) override;

  // The recorded calls of one kind, in order.
  std::vector<DrawOp> Of(DrawOp::Kind kind) const;
  // Each call in a short form for comparing sequences: "copy S30 @24,40", "text 82a0 @8,2", "fill ...".
  std::vector<std::string> Summary() const;
};

// The short form Summary uses for one call.
std::string Describe(const DrawOp& op);

}  // namespace rxm::test
