/*
 * Checks that FitPageToScreen reduces spacing and font until the smallest allowed grid fits the
 * screen. ModelFont supplies cell sizes without a real font, and PageAfterLimits repeats the main
 * window's arithmetic so that the final page can be measured in pixels. Spacing gives way first,
 * and the font shrinks only once that is not enough.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/PageFit.h"
#include "layout/PageGeometry.h"

namespace rxm {
namespace {

// A font whose cell grows with its size as real ones do: a full-width character as wide as the size in
// pixels at 96 dpi, a line a little taller.
FontMetrics ModelFont(std::int16_t points) {
  // Multiplies before dividing to keep the fraction as long as possible: 14 points give 1344 / 72
  // = 18 pixels, and the height becomes 18 + 2 = 20.
  const int px = points * 96 / 72;
  return {static_cast<std::int16_t>(px), static_cast<std::int16_t>(px + px / 8)};
}

constexpr ScreenSize kScreen{1280, 1024};

// What the page comes to after the screen limits, as the main window computes it.
struct Page {
  std::uint16_t ketaSuu, gyouSuu;
  std::int32_t width, height;
};

Page PageAfterLimits(Settings s) {
  FitPageToScreen(s, kScreen, ModelFont);
  const FontMetrics font = ModelFont(s.bodyFont.size);
  const auto keta = static_cast<std::uint16_t>(MaxKetaSuuFor(kScreen.height, font.height, s.vSpace, kScrollBarHeight));
  const auto gyou = static_cast<std::uint16_t>(MaxGyouSuuFor(kScreen.width, font.width, s.hSpace));
  s.ketaSuu = std::min(s.ketaSuu, keta);
  s.gyouSuu = std::min(s.gyouSuu, gyou);
  // Two font heights are added to the cells, the last spacing and the scroll bar. A 16-pixel font
  // with 20 cells and a spacing of 2 gives 32 + 360 + 2 + 17 = 411.
  const std::int32_t height = 2 * font.height + (font.height + s.vSpace) * s.ketaSuu + s.vSpace + kScrollBarHeight;
  const std::int32_t width = (font.width + s.hSpace) * s.gyouSuu + s.hSpace;
  return {s.ketaSuu, s.gyouSuu, width, height};
}

TEST(PageFit, ValuesInsideTheClampingRangeStillGiveTheMinimumGridOnTheScreen) {
  struct Case {
    const char* what;
    std::uint16_t vSpace, hSpace;
    std::int16_t points;
  };
  const Case cases[] = {
      {"VSpace 1024", 1024, 8, 14},
      {"HSpace 1024", 2, 1024, 14},
      {"both spacings 1024", 1024, 1024, 14},
      {"a 512-point font", 2, 8, 512},
      {"everything at its limit", 1024, 1024, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings s;
    s.vSpace = c.vSpace;
    s.hSpace = c.hSpace;
    s.bodyFont.size = c.points;
    const Page p = PageAfterLimits(s);
    EXPECT_GE(p.ketaSuu, s.minKetaSuu);
    EXPECT_GE(p.gyouSuu, s.minGyouSuu);
    EXPECT_LE(p.height, kScreen.height);
    EXPECT_LE(p.width, kScreen.width);
  }
}

TEST(PageFit, SpacingComesDownBeforeTheFontAndOnlyAsFarAsNeeded) {
  Settings s;
  s.vSpace = 1024;
  s.bodyFont.size = 10;
  EXPECT_TRUE(FitPageToScreen(s, kScreen, ModelFont));
  EXPECT_EQ(s.bodyFont.size, 10);  // the font was not touched
  EXPECT_LT(s.vSpace, 1024);
  EXPECT_GT(s.vSpace, s.minVSpace);  // as large as still fits
  EXPECT_EQ(s.hSpace, 8);
  // One step more must fail, which shows that the spacing was not reduced too far. The 10-point
  // font is 14 pixels high, so four cells need 101 + 5 * vSpace pixels, and 1024 allows at most
  // 184.
  Settings one = s;
  ++one.vSpace;
  EXPECT_FALSE(MinimumGridFits(one, kScreen, ModelFont(10)));

  Settings big;
  big.bodyFont.size = 512;
  big.vSpace = 40;
  EXPECT_TRUE(FitPageToScreen(big, kScreen, ModelFont));
  EXPECT_EQ(big.vSpace, big.minVSpace);
  EXPECT_LT(big.bodyFont.size, 512);
  Settings larger = big;
  ++larger.bodyFont.size;
  EXPECT_FALSE(MinimumGridFits(larger, kScreen, ModelFont(larger.bodyFont.size)));
}

TEST(PageFit, PagesThatFitAreLeftAlone) {
  Settings s;
  s.vSpace = 30;
  s.hSpace = 20;
  // The font is 64 by 72 pixels, so the smallest grid of 4 cells by 8 lines needs 692 by 599. The
  // default 20 cells would not fit, but that is no reason to shrink anything.
  s.bodyFont.size = 48;
  const Settings before = s;
  EXPECT_TRUE(FitPageToScreen(s, kScreen, ModelFont));
  EXPECT_EQ(s.vSpace, before.vSpace);
  EXPECT_EQ(s.hSpace, before.hSpace);
  EXPECT_EQ(s.bodyFont.size, before.bodyFont.size);
}

TEST(PageFit, ATinyScreenEndsAtTheSmallestFont) {
  Settings s;
  s.bodyFont.size = 100;
  // Two font heights, four cells and the scroll bar already need 2 + 4 + 17 = 23 pixels at one
  // point, so the search has to stop there and report failure.
  EXPECT_FALSE(FitPageToScreen(s, ScreenSize{20, 20}, ModelFont));
  EXPECT_EQ(s.bodyFont.size, 1);
}

}  // namespace
}  // namespace rxm
