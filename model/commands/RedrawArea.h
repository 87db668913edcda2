#pragma once

#include <cstdint>

// An area of the page to repaint, in page units, with how to repaint it. The
// view ignores an area whose width or height is 0.
struct RedrawArea {
    enum Kind : std::int32_t {
        kPlain = 0,            // a plain rectangle
        kItem = 1,             // an item's bounds with its shadow, or its caption's
        kHandle = 2,
        kFrameNumber = 3,      // the label square of a photo frame (kFrameNumberSide)
        kWholePage = 4,        // the whole page, whatever the rectangle
        kHorizontalStrip = 5,  // across the page width between top and bottom
        kVerticalStrip = 6,    // across the page height between left and right
    };
    // The side of the square that shows a photo frame's number, in page
    // units as the page reckons its area and in view units as it is drawn.
    static constexpr std::int32_t kFrameNumberSide = 500;

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t kind = kPlain;

    friend bool operator==(const RedrawArea&, const RedrawArea&) = default;
};
