// The page view on Qt, what the page widget shows beyond its events: the painted page, the glyph caches,
// the caret, the input method, the scroll bar's thumb and the short notices of the preparations; and what
// the forms over the page see of it.
#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QString>
#include <optional>

#include "core/Editor.h"
#include "core/PageView.h"
#include "platform/EditCaret.h"
#include "platform/ImeBridge.h"
#include "platform/PageAccess.h"
#include "platform/QtGlyphCaches.h"

class QAbstractSlider;
class QPainter;
class QWidget;

namespace rxm {

class PageFonts;

class PageDisplay : public PageView, public PageAccess {
 public:
  // For page and its scroll bar, drawn with fonts; all of them outlive the display.
  PageDisplay(Editor& ed, QWidget& page, QAbstractSlider& scrollBar, const PageFonts& fonts);

  // The paint event: each rectangle of area of the page (or the notice being shown), then the caret or the
  // string being converted.
  void Paint(QPainter& painter, const QRegion& area);

  // From the window's creation to the end of the first-paint tasks the page shows only the background and
  // the notices of the preparations; its one paint follows Release.
  void Hold();
  void Release() { held_ = false; }
  bool Held() const { return held_; }

  void InvalidatePage(const PixelRect& rect, bool erase) override;
  void InvalidateWholePage(bool erase) override;
  // A scroll of the window's image to the left, the caret's box repainted where it was and where it went;
  // to the right, a repaint.
  void MovePage(const PixelRect& rect, int dx) override;
  // Paints the whole page before returning, with the painter kind names.
  void PaintPageNow(PaintKind kind) override;
  void SetPageScrollPos(std::int32_t pos) override;

  // BuildGlyphCaches: the notice, then both caches; a cache that cannot be made is reported and ends the
  // program. The page is painted again afterwards.
  void BuildGlyphCaches() override;
  void ReleaseGlyphCaches() { caches_.Release(); }
  // WarmFontCache: the notice, then every distinct character of the text drawn once out of sight. The
  // notice stays until the next paint.
  void WarmFontCache() override;

  // CreateEditCaret, DestroyEditCaret; RecreateCaret creates it again only while the page has the focus.
  void CreateEditCaret();
  void DestroyEditCaret() { caret_.Destroy(); }
  void RecreateCaret() override;
  // MoveEditCaret: the caret to the caret cell, and the input method told.
  void MoveEditCaret() override;
  void PlaceImeWindow() override { ime_.PlaceImeWindow(); }

  QWidget& Widget() override { return page_; }
  const QFont& BodyFont() const override;

  ImeBridge& Ime() { return ime_; }
  const EditCaret& Caret() const { return caret_; }
  const QtGlyphCaches& Caches() const { return caches_; }
  const PageFonts& Fonts() const { return fonts_; }

 private:
  struct Notice {
    QString text;
    QColor color;
    bool operator==(const Notice&) const = default;
  };
  // Paints the page blank with text (UTF-8) centred on it at once; it stays until the next paint of the page.
  void ShowNotice(const char* text, ColorValue color);
  void PaintNotice(QPainter& painter, const QRegion& area, const Notice* notice) const;
  // The page without the scroll bar along its bottom, which repaints itself when its thumb moves.
  QRegion PageArea() const;

  Editor& ed_;
  QWidget& page_;                              // the page widget painted and served
  QAbstractSlider& scrollBar_;                 // the page scroll bar along its bottom
  const PageFonts& fonts_;                     // the body font and its vertical forms
  QtGlyphCaches caches_;                       // SpecialGlyphCache and HalfWidthGlyphCache
  EditCaret caret_;                            // the caret
  ImeBridge ime_;                              // the input method and the string being converted
  PaintKind kind_ = PaintKind::Full;           // what the next paint draws
  std::optional<Notice> notice_;               // shown instead of the page by the paint under way
  std::optional<Notice> shown_;                // the notice on the screen until the page is painted again
  std::optional<Notice> wanted_;               // what the next paint shows while held; none: the background
  bool held_ = false;                          // see Hold
  bool caretPlaced_ = false;                   // MoveEditCaret has given the caret a position
  bool blankSuppressed_ = false;               // a suppressed paint shows only the background
  std::optional<std::int32_t> heldScrollPos_;  // the thumb's place asked for while the writer holds it
};

}  // namespace rxm
