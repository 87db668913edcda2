#pragma once

#include "common/RegisteredService.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <string>

namespace gfx {
class Bitmap;
}

// The picture work the image items ask of the imaging helpers, which live
// above the model. The view implements it and the program registers that
// implementation at start-up; without one every call fails.
class ItemImaging : public RegisteredService<ItemImaging> {
public:
    virtual ~ItemImaging() = default;

    // A picture file, colour-managed for output when `colourManaged` is true,
    // else as the screen shows it. Null when it cannot be loaded.
    virtual std::shared_ptr<gfx::Bitmap> LoadBitmapColorManaged(const std::string& path,
                                                                bool colourManaged) = 0;
    // A frame file's picture for a rectangle in page units: at 72 dpi for the
    // rectangle's longer side, or at the file's own size when `fullSize`.
    virtual std::shared_ptr<gfx::Bitmap> DecodeFrameFile(const std::string& path, const FlRect& rect,
                                                         bool fullSize) = 0;
    // The picture's physical size in page units.
    virtual bool GetImageSizeInHiMetric(const gfx::Bitmap& bitmap, FlSize* out) const = 0;
};
