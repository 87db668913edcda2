#pragma once

#include "model/records/CropAttr.h"
#include "platform/FlGeometry.h"

// How small a photo may be decoded for output and still show every pixel its
// frame draws: the photo's kept part (its crop), turned a quarter when the
// photo is, is scaled to fit inside or to cover the frame's pixels, and the
// whole photo needs that scale's share of its own size.
struct PhotoDecodeSize {
    FlSize framePixels;  // the frame's size on the output, in device pixels
    CropAttr crop;       // no crop keeps the whole photo
    bool quarterTurned = false;
    bool cover = true;  // else fitted inside

    // The least size of the whole photo of `filePixels`; empty when nothing
    // less than the whole photo would do.
    FlSize LeastFor(const FlSize& filePixels) const;
};
