#pragma once

#include <cstdint>
#include <string>

// The cut-out shape applied to an image: a PNG picture whose alpha masks the
// image.
struct CutOutAttr {
    std::string path;  // full path of the shape file; empty = no cut-out
    // Kept with the shape by the photo frame; the crop dialog changes only the
    // path and leaves it as it was.
    std::int16_t idxDecoFrm = 0;

    friend bool operator==(const CutOutAttr&, const CutOutAttr&) = default;
};
