#pragma once

#include "platform/FlGeometry.h"

#include <cstdint>

class QColor;

// A GDI+-style colour with alpha: 0xAARRGGBB.
using FlArgb = std::uint32_t;

// The colour of a fill, an outline, a shadow, a text or a background: three
// channels of 0..255 in 16-bit words, as the job files store them. Only the low
// byte of each word counts when a colour is handed to the drawing code.
struct ColorRGB {
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;

    friend bool operator==(const ColorRGB&, const ColorRGB&) = default;

    // Splits a colour reference: low byte red, second green, third blue.
    static constexpr ColorRGB FromColorRef(FlColorRef ref)
    {
        return {FlColorRefRed(ref), FlColorRefGreen(ref), FlColorRefBlue(ref)};
    }
};

constexpr FlColorRef MakeColorRef(ColorRGB color)
{
    return MakeFlColorRef(std::uint8_t(color.red), std::uint8_t(color.green),
                          std::uint8_t(color.blue));
}

constexpr FlArgb MakeArgbFromAlpha(std::uint8_t alpha, ColorRGB color)
{
    return (FlArgb(alpha) << 24) | (FlArgb(std::uint8_t(color.red)) << 16) |
           (FlArgb(std::uint8_t(color.green)) << 8) | FlArgb(std::uint8_t(color.blue));
}

// The opaque colour (alpha 255).
constexpr FlArgb MakeOpaqueArgb(ColorRGB color) { return MakeArgbFromAlpha(0xFF, color); }

// The alpha of a transparency of 0..100 percent: trunc(255 - percent x 2.55),
// where the factor is taken a hair above 2.55, so whole multiples of 51 fall
// one short: 0 % gives 255, 20 % 203, 50 % 127 and 100 % 0. Stored pictures
// and prints were made with these values, so they are kept exactly. Values
// outside 0..100 count as the nearest end of the range.
std::uint8_t TransparencyToAlpha(int transparencyPercent);

// The colour with the alpha of a transparency percentage.
FlArgb MakeArgb(ColorRGB color, int transparencyPercent);

QColor ArgbToQColor(FlArgb argb);
// The colour with the alpha of a transparency percentage, for Qt painting.
QColor ToQColor(ColorRGB color, int transparencyPercent = 0);
