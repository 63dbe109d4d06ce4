// The 20-colour palette the colour settings index, and the resolution of colour values.
#pragma once

#include <array>
#include <cstdint>

#include "core/Settings.h"

namespace rxm {

struct Rgb {
  std::uint8_t r, g, b;
};

inline constexpr std::array<Rgb, kPaletteSize> kPalette = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},   {0, 128, 128},
    {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
    {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// A colour value 0x00BBGGRR, or 0x01000000 + index for a palette entry; a bad index reads as black.
constexpr Rgb ResolveColor(std::uint32_t value) {
  if ((value & 0xFF000000u) == kPaletteRelative) {
    const std::uint32_t index = value & 0x00FFFFFFu;
    return index < kPalette.size() ? kPalette[index] : Rgb{0, 0, 0};
  }
  return Rgb{static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
             static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

}  // namespace rxm
