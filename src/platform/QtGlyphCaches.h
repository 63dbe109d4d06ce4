// The two glyph caches as images, drawn with the body font and its vertical forms.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>

#include <span>
#include <vector>

#include "core/Editor.h"
#include "core/Surface.h"

namespace rxm {

class VerticalFont;

class QtGlyphCaches {
 public:
  enum class Result {
    Ok,
    NoContext,  // a painter could not be opened on a cache image
    NoBitmap,   // a cache image could not be had (too large for the memory or for an image)
  };

  // ReleaseGlyphCaches, then both caches drawn for the current settings and geometry at the device pixel
  // ratio of the window they are copied to; after a failure neither is kept.
  Result Build(const Editor& ed, const QFont& body, const VerticalFont& vertical, qreal devicePixelRatio);

  // Drops both caches.
  void Release();

  // The cache image, null while it is missing.
  const QImage* Image(GlyphCache cache) const;

  // The rectangle of slot in the cache, in the pixels the window uses; empty for a slot it does not have.
  QRect SlotRect(GlyphCache cache, int slot) const;

  // Rows of columns left up to right in background, with the one-pixel columns at those of xs inside them
  // in rule, as fills draw them on an RGB32 image; kept from one paint to the next while nothing of it changes.
  const QImage& RuleStrip(int left, int right, QColor background, std::span<const std::int16_t> xs, QColor rule) const;
  static constexpr int kRuleStripRows = 32;  // few enough rows to stay in the cache while copied down a page

 private:
  struct StripKey {
    int left = 0;
    int right = 0;
    QRgb background = 0;
    QRgb rule = 0;
    std::vector<std::int16_t> xs;
  };
  QImage special_;         // SpecialGlyphCache: the special vertical glyphs and the newline mark
  QImage halfWidth_;       // HalfWidthGlyphCache: the half-width characters on their side
  PageGeometry drawnFor_;  // the glyph cell the caches were drawn for
  mutable QImage strip_;   // the last RuleStrip
  mutable StripKey stripKey_;
};

}  // namespace rxm
