#pragma once

#include "model/records/ColorRGB.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {
class Bitmap;
}

enum BackgroundType : int {
    kBgNone = -1,
    kBgColor = 0,
    kBgImage = 1,
};

// How a background image is placed on the page.
enum BackgroundPlacement : int {
    kBgStretch = 0,  // "Opvullen": stretched over the page
    kBgFit = 1,      // "Inpassen": fitted inside, aspect kept
    kBgTile = 2,     // "Naast elkaar": tiled
};

// The background of a page, of a job (the default for new pages) or of a
// template.
struct BgInfo {
    std::int32_t bgType = kBgNone;
    ColorRGB color;        // for kBgColor
    std::string imgPath;   // full path of the image file, for kBgImage
    // The image, loaded when first drawn and cached; it may be released and
    // loaded again. A cached image is only ever drawn, never changed in place
    // (a reload replaces it), so copies of the record share it; each copy
    // keeps it alive for as long as it needs it.
    std::shared_ptr<gfx::Bitmap> image;
    std::int32_t indicate = kBgStretch;

    // The cache is left out: two records that differ only in whether the image
    // is loaded describe the same background.
    friend bool operator==(const BgInfo& a, const BgInfo& b)
    {
        return a.bgType == b.bgType && a.color == b.color && a.imgPath == b.imgPath &&
               a.indicate == b.indicate;
    }

    void ReleaseImage() { image.reset(); }
};
