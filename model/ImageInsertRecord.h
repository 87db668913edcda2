#pragma once

#include "platform/FlGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {
class Bitmap;
}

// One image the work palette drops on the page.
struct ImageInsertRecord {
    std::shared_ptr<gfx::Bitmap> bitmap;  // the decoded image; the new item takes it
    std::int32_t kind = 0;                // 5 photo, 6 clip art
    FlRect rect;                          // the frame to make, page units; its centre is the drop point
    std::string path;                     // the image file
};
