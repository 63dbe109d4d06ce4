#include "platform/PageDisplay.h"

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/MessageBox.h"
#include "platform/Fonts.h"
#include "platform/GlyphWarmSurface.h"
#include "platform/PageFonts.h"
#include "platform/QtSurface.h"
#include "render/CaretPlace.h"
#include "render/GlyphCaches.h"
#include "render/PagePainter.h"

namespace rxm {

PageDisplay::PageDisplay(Editor& ed, QWidget& page, QAbstractSlider& scrollBar, const PageFonts& fonts)
    : ed_(ed), page_(page), scrollBar_(scrollBar), fonts_(fonts), caret_(page), ime_(ed, page, fonts) {
  // The position a repaint asked for while the thumb was held, once the writer lets go of it.
  QObject::connect(&scrollBar_, &QAbstractSlider::sliderReleased, &scrollBar_, [this] {
    if (!heldScrollPos_) return;
    scrollBar_.setValue(*heldScrollPos_);
    heldScrollPos_.reset();
  });
}

void PageDisplay::InvalidatePage(const PixelRect& r, bool) { page_.update(ToQRect(r)); }

void PageDisplay::InvalidateWholePage(bool erase) {
  // While settings are applied, an erasing invalidation leaves the bare background until painting resumes.
  if (ed_.process.paintSuppressed) blankSuppressed_ = blankSuppressed_ || erase;
  page_.update(PageArea());
}

void PageDisplay::MovePage(const PixelRect& r, int dx) {
  const QRect rect = ToQRect(r) & page_.rect();
  // A notice, a blank page and the string being converted do not move with the text. A move to the right
  // is drawn again instead: the X server copies overlapping pixels rightwards inside the window's image by
  // its slow generic path, measured slower than drawing the lines (to the left it blits them at once).
  // A scale that is not whole would put the moved pixels between the device's.
  const qreal scale = page_.devicePixelRatioF();
  if (held_ || notice_ || shown_ || blankSuppressed_ || ime_.Composing() || dx > 0 || scale != std::floor(scale)) {
    page_.update(rect);
    return;
  }
  page_.scroll(dx, 0, rect);
  if (!caret_.Exists()) return;
  page_.update(caret_.Box());
  page_.update(caret_.Box().translated(dx, 0));
}

QRegion PageDisplay::PageArea() const {
  const QRegion whole(page_.rect());
  return scrollBar_.parentWidget() == &page_ ? whole - scrollBar_.geometry() : whole;
}

void PageDisplay::Hold() {
  held_ = true;
  // The first thing the caches' preparation shows, on the window's first exposure already.
  wanted_ = Notice{QString::fromUtf8(kInitNoticeText), ToQColor(kBuildNoticeColor)};
}

const QFont& PageDisplay::BodyFont() const { return fonts_.Body(); }

void PageDisplay::SetPageScrollPos(std::int32_t pos) {
  // A held thumb stays under the pointer, so that the drop lands where the writer put it.
  if (scrollBar_.isSliderDown()) {
    heldScrollPos_ = pos;
    return;
  }
  heldScrollPos_.reset();
  scrollBar_.setValue(pos);
}

void PageDisplay::PaintNotice(QPainter& painter, const QRegion& area, const Notice* notice) const {
  painter.setClipRegion(area);
  painter.fillRect(area.boundingRect(), ToQColor(ed_.settings.windowColor));
  if (!notice) return;
  painter.setFont(page_.font());
  painter.setPen(notice->color);
  painter.drawText(page_.rect(), Qt::AlignCenter, notice->text);
}

void PageDisplay::Paint(QPainter& painter, const QRegion& area) {
  if (notice_ || held_) {
    const std::optional<Notice>& notice = notice_ ? notice_ : wanted_;
    PaintNotice(painter, area, notice ? &*notice : nullptr);
    shown_ = notice;
    return;
  }
  if (kind_ == PaintKind::Full && ed_.process.paintSuppressed) {
    if (blankSuppressed_) painter.fillRect(area.boundingRect(), ToQColor(ed_.settings.windowColor));
    return;
  }
  blankSuppressed_ = false;
  shown_.reset();
  {
    QtSurface surface(painter, fonts_.Body(), fonts_.Vertical(), &caches_, fonts_.Glyphs());
    // Rectangle by rectangle: a caret move's two boxes and the position display are far apart.
    for (const QRect& r : area) PaintPage(ed_, surface, ToPixelRect(r), kind_);
  }  // the surface hands its gathered text to the painter here, before the caret and the preedit
  // The continuous paging loops leave the caret to their caller; a suppressed paint drew nothing to mark.
  if (kind_ != PaintKind::Full || ed_.process.paintSuppressed) return;
  painter.setClipRegion(area);
  if (ime_.Composing()) {
    ime_.PaintPreedit(painter);
  } else {
    caret_.Paint(painter);
  }
}

void PageDisplay::PaintPageNow(PaintKind kind) {
  kind_ = kind;
  page_.repaint(PageArea());
  kind_ = PaintKind::Full;
}

void PageDisplay::ShowNotice(const char* text, ColorValue color) {
  Notice notice{QString::fromUtf8(text), ToQColor(color)};
  if (held_) wanted_ = notice;
  // Held, the page shows the notice already when it is the one on the screen.
  if (held_ && shown_ == notice) return;
  notice_ = std::move(notice);
  page_.repaint(PageArea());
  notice_.reset();
}

void PageDisplay::BuildGlyphCaches() {
  caches_.Release();
  const VerticalFont* vertical = fonts_.Vertical();
  if (!vertical) return;  // the fonts failed, which has already ended the program
  ShowNotice(kInitNoticeText, kBuildNoticeColor);
  const QtGlyphCaches::Result r = caches_.Build(ed_, fonts_.Body(), *vertical, page_.devicePixelRatioF());
  if (r != QtGlyphCaches::Result::Ok) {
    AppMessageBox(ed_, BoxOwner::MainWindow, r == QtGlyphCaches::Result::NoContext ? kNoContextText : kNoBitmapText,
                  BoxStyle::Error);
    QCoreApplication::exit(0);
    return;
  }
  // The preparation ends with a blank page.
  wanted_.reset();
  page_.update(PageArea());
}

void PageDisplay::WarmFontCache() {
  ShowNotice(kInitNoticeText, kWarmNoticeColor);
  GlyphWarmSurface warm;
  ::rxm::WarmFontCache(ed_, warm);
  if (fonts_.Glyphs()) warm.FillGlyphs(*fonts_.Glyphs());
}

void PageDisplay::CreateEditCaret() {
  const QFont& body = fonts_.Body();
  if (!caretPlaced_) {
    const PixelRect box = CaretBox(ed_);
    caret_.Move(QPoint(box.left, box.top));
  }
  caret_.Create(QSize(MeasureFontWidth(body), MeasureFontHeight(body)));
}

void PageDisplay::RecreateCaret() {
  caret_.Destroy();
  if (page_.hasFocus()) CreateEditCaret();
}

void PageDisplay::MoveEditCaret() {
  const PixelRect box = CaretBox(ed_);
  if (box.right > box.left) {
    caret_.Move(QPoint(box.left, box.top));
    caretPlaced_ = true;
  }
  ime_.PlaceImeWindow();
}

}  // namespace rxm
