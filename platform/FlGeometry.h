#pragma once

#include <cstdint>

// Plain integer geometry shared by the model, the view and the drawing layer.
// A rectangle keeps its four edges as given: nothing normalises it, so a
// flipped rectangle (right < left) stays flipped, as the page code expects.
struct FlPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const FlPoint&, const FlPoint&) = default;
};

struct FlSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const FlSize&, const FlSize&) = default;
};

struct FlRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const FlRect&, const FlRect&) = default;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
};

// A colour reference: 0x00BBGGRR.
using FlColorRef = std::uint32_t;

constexpr FlColorRef MakeFlColorRef(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return FlColorRef(r) | (FlColorRef(g) << 8) | (FlColorRef(b) << 16);
}
constexpr std::uint8_t FlColorRefRed(FlColorRef c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t FlColorRefGreen(FlColorRef c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t FlColorRefBlue(FlColorRef c) { return std::uint8_t((c >> 16) & 0xFF); }
