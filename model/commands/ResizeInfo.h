#pragma once

#include <cstdint>

// How a command resized its targets, as the edit mode and the text drawing
// ask it (GetResizeParams). For each axis the keep flags say which edge stays:
// only the first or only the second edge kept, that edge stays; both or
// neither, the centre stays.
struct ResizeInfo {
    double scaleX = 0.0;  // 0.0 when the command reports none
    double scaleY = 0.0;
    std::uint8_t keepLeft = 0;
    std::uint8_t keepRight = 0;
    std::uint8_t keepTop = 0;
    std::uint8_t keepBottom = 0;
    std::uint8_t fromDrag = 0;  // 1 when the edit mode resized by a handle
    std::uint8_t extra = 1;     // set here; no command writes it
};
