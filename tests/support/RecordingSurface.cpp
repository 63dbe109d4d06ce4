/*
 * Turns drawing calls into a list of values that tests inspect instead of pixels. Each override
 * appends one entry to ops, clips included, so the list keeps the exact order of calls. Of and
 * Summary only read that list and return copies; Summary passes each entry through Describe, whose
 * strings leave some fields out.
 */
#include "RecordingSurface.h"

#include <cstdio>

namespace rxm::test {

void RecordingSurface::FillRect(const PixelRect& rect, ColorValue color) {
  // Designated initializers must follow the field order of DrawOp; fields not named keep their
  // defaults.
  ops.push_back({.kind = DrawOp::Kind::Fill, .rect = rect, .color = color});
}

void RecordingSurface::InvertRect(const PixelRect& rect) {
  ops.push_back({.kind = DrawOp::Kind::Invert, .rect = rect});
}

void RecordingSurface::Polyline(std::span<const PixelPoint> points, ColorValue color) {
  ops.push_back({.kind = DrawOp::Kind::Line, .points = {points.begin(), points.end()}, .color = color});
}

void RecordingSurface::DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                                ColorValue background) {
  // Transparent text records background 0 whatever was passed, so a test sees a background only
  // where opaque is set.
  ops.push_back({.kind = DrawOp::Kind::Text,
                 .at = {x, y},
                 .text = std::string(cp932),
                 .font = font,
                 .opaque = opaque,
                 .color = color,
                 .background = opaque ? background : 0});
}

void RecordingSurface::CopyGlyph(GlyphCache cache, int slot, PixelPoint dest) {
  ops.push_back({.kind = DrawOp::Kind::Copy, .at = dest, .cache = cache, .slot = slot});
}

void RecordingSurface::SetClip(const PixelRect& rect) { ops.push_back({.kind = DrawOp::Kind::Clip, .rect = rect}); }

std::vector<DrawOp> RecordingSurface::Of(DrawOp::Kind kind) const {
  std::vector<DrawOp> out;
  for (const DrawOp& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

std::vector<std::string> RecordingSurface::Summary() const {
  std::vector<std::string> out;
  for (const DrawOp& op : ops) out.push_back(Describe(op));
  return out;
}

std::string Describe(const DrawOp& op) {
  char buf[160];
  auto rect = [&](const char* what) {
    std::snprintf(buf, sizeof buf, "%s %d,%d-%d,%d", what, op.rect.left, op.rect.top, op.rect.right, op.rect.bottom);
    return std::string(buf);
  };
  switch (op.kind) {
    case DrawOp::Kind::Fill: return rect("fill");
    case DrawOp::Kind::Invert: return rect("invert");
    case DrawOp::Kind::Clip: return rect("clip");
    case DrawOp::Kind::Line: {
      std::string s = "line";
      for (const PixelPoint& p : op.points) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
      std::snprintf(buf, sizeof buf, " #%08x", static_cast<unsigned>(op.color));
      return s + buf;
    }
    case DrawOp::Kind::Text: {
      std::string hex;
      // Unsigned, so that byte 0x82 prints as 82; a negative char would widen to ffffff82.
      for (unsigned char c : op.text) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
      }
      std::snprintf(buf, sizeof buf, "%s %s @%d,%d%s", op.font == FontRole::Body ? "text" : "vtext", hex.c_str(),
                    op.at.x, op.at.y, op.opaque ? " opaque" : "");
      return buf;
    }
    case DrawOp::Kind::Copy:
      std::snprintf(buf, sizeof buf, "copy %c%d @%d,%d", op.cache == GlyphCache::Special ? 'S' : 'H', op.slot, op.at.x,
                    op.at.y);
      return buf;
  }
  return {};
}

}  // namespace rxm::test
