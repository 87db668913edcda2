#pragma once

#include "platform/frames/FrameFiles.h"

#include <QImage>

#include <vector>

namespace platform {

// The photo windows of a frame picture that lists none: its 4-connected
// regions of fully transparent pixels, each as its bounding box (angle 0),
// ordered top to bottom, then left to right. Specks smaller than a thousandth
// of the picture are stray pixels of the artwork, not windows.
class TransparentWindowFinder {
public:
    static std::vector<FrameWindow> Find(const QImage& picture);
};

}  // namespace platform
