#pragma once

#include <cstdint>

// The bounds of user-defined paper sizes, in paper units (0.1 mm), as the
// root attributes of "paperSets.xml" of the same names give them. The
// defaults hold until the file is read and wherever it gives no usable value:
// 203.2 mm to 914.4 mm for both sides.
struct PaperLimits {
    static constexpr std::int32_t kDefaultMin = 2032;
    static constexpr std::int32_t kDefaultMax = 9144;

    std::int32_t widthMin = kDefaultMin;
    std::int32_t widthMax = kDefaultMax;
    std::int32_t heightMin = kDefaultMin;
    std::int32_t heightMax = kDefaultMax;

    friend bool operator==(const PaperLimits&, const PaperLimits&) = default;
};
