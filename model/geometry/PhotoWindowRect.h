#pragma once

#include <cstdint>

// A photo window of a layout frame: where a photo shows through the frame
// picture, in page units, turned by its angle in degrees.
struct PhotoWindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    float angle = 0;
    friend bool operator==(const PhotoWindowRect&, const PhotoWindowRect&) = default;
};
