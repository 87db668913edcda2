#pragma once

#include "platform/frames/FrameFiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The "FLWindows" text of a frame file: one window a line, as
// "left,top,right,bottom,angle" in C-locale numbers.
class FrameWindowText {
public:
    // The windows listed; empty when any line is not a sound window (or the
    // text is absurdly long), since a half-read list would misplace photos.
    static std::optional<std::vector<FrameWindow>> Parse(std::string_view text);
    // Text that Parse reads back to exactly these windows.
    static std::string Format(const std::vector<FrameWindow>& windows);
    // Fractions finite within 0..1, left before right, top before bottom, and
    // the angle within a full turn either way.
    static bool IsSound(const FrameWindow& window);
};

}  // namespace platform
