/*
 * Draws glyphs into two off-screen images, to be copied slot by slot, and keeps a ready strip of
 * ruled columns. Build renders both images at the window's pixel ratio and then records the
 * geometry used; SlotRect works from that record, so its rectangles fit the images even if the
 * editor's geometry has changed since. The strip has its own key and is untouched by Build and
 * Release.
 */
#include "platform/QtGlyphCaches.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <ranges>

#include "platform/QtSurface.h"
#include "render/GlyphCaches.h"

namespace rxm {
namespace {

// Draws one cache image of size logical pixels; fill paints its slots.
QtGlyphCaches::Result DrawCache(QImage& out, const PixelRect& size, qreal ratio, const QFont& body,
                                const VerticalFont& vertical, const std::function<void(Surface&)>& fill) {
  // Rounded up so that a fractional ratio cuts nothing off: 101 logical pixels at 1.5 make 151.5,
  // hence 152.
  const QSize pixels(static_cast<int>(std::ceil(size.right * ratio)), static_cast<int>(std::ceil(size.bottom * ratio)));
  QImage image(pixels, QImage::Format_RGB32);
  if (image.isNull()) return QtGlyphCaches::Result::NoBitmap;
  // Set before the painter opens, so that fill draws in logical pixels whatever the ratio.
  image.setDevicePixelRatio(ratio);
  QPainter painter;
  if (!painter.begin(&image)) return QtGlyphCaches::Result::NoContext;
  QtSurface surface(painter, body, &vertical, nullptr);
  fill(surface);
  painter.end();
  out = std::move(image);
  return QtGlyphCaches::Result::Ok;
}

}  // namespace

QtGlyphCaches::Result QtGlyphCaches::Build(const Editor& ed, const QFont& body, const VerticalFont& vertical,
                                           qreal devicePixelRatio) {
  Release();
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  Result r = DrawCache(special_, SpecialCacheRect(ed.geometry), ratio, body, vertical,
                       [&](Surface& s) { FillSpecialGlyphCache(ed, s); });
  if (r == Result::Ok) {
    r = DrawCache(halfWidth_, HalfWidthCacheRect(ed.geometry), ratio, body, vertical,
                  [&](Surface& s) { FillHalfWidthGlyphCache(ed, s); });
  }
  // The caches stand or fall together: a failure in either one, the second being skipped after a
  // failed first, leaves Image null for both.
  if (r != Result::Ok) {
    Release();
    return r;
  }
  drawnFor_ = ed.geometry;
  return r;
}

void QtGlyphCaches::Release() {
  special_ = QImage();
  halfWidth_ = QImage();
}

const QImage* QtGlyphCaches::Image(GlyphCache cache) const {
  const QImage& image = cache == GlyphCache::Special ? special_ : halfWidth_;
  return image.isNull() ? nullptr : &image;
}

QRect QtGlyphCaches::SlotRect(GlyphCache cache, int slot) const {
  if (cache == GlyphCache::Special) {
    // Checked here so that a bad slot gives an empty rectangle instead of one outside the image.
    if (slot < 0 || slot >= kSpecialCacheSlots) return {};
    return ToQRect(SpecialSlotRect(drawnFor_, slot));
  }
  if (slot < 0 || slot >= kHalfWidthCacheSlots) return {};
  return ToQRect(HalfWidthSlotRect(drawnFor_, slot));
}

const QImage& QtGlyphCaches::RuleStrip(int left, int right, QColor background, std::span<const std::int16_t> xs,
                                       QColor rule) const {
  // Compared in place: the strip is asked for on every paint and almost always the same.
  const auto inside = [&](std::int16_t x) { return left <= x && x < right; };
  // Only columns inside left up to right count, so a change outside them causes no redraw. The
  // order of xs matters too, as the key holds them in the order given.
  const bool same = !strip_.isNull() && stripKey_.left == left && stripKey_.right == right &&
                    stripKey_.background == background.rgba() && stripKey_.rule == rule.rgba() &&
                    std::ranges::equal(xs | std::views::filter(inside), stripKey_.xs);
  if (same) return strip_;
  StripKey key{left, right, background.rgba(), rule.rgba(), {}};
  for (const std::int16_t x : xs | std::views::filter(inside)) key.xs.push_back(x);
  QImage strip(right - left, kRuleStripRows, QImage::Format_RGB32);
  QPainter painter(&strip);
  painter.fillRect(strip.rect(), background);
  // Shifted to the strip's own origin: with left 10, right 20 and xs 5, 12, 20, only 12 is kept
  // and is drawn at 2.
  for (const std::int16_t x : key.xs) painter.fillRect(QRect(x - left, 0, 1, kRuleStripRows), rule);
  painter.end();
  strip_ = std::move(strip);
  stripKey_ = std::move(key);
  // The reference is to the member itself, so a later call with other arguments changes the image
  // behind it.
  return strip_;
}

}  // namespace rxm
