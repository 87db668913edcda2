#pragma once

#include "common/RegisteredService.h"
#include "platform/FlGeometry.h"

#include <functional>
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
    // The smallest size of the whole picture, in pixels, that still serves
    // its use, from the file's own size; an empty size asks for all of it.
    using DecodeMinimum = std::function<FlSize(const FlSize& filePixels)>;

    virtual ~ItemImaging() = default;

    // A picture file, colour-managed for output when `colourManaged` is true,
    // else as the screen shows it. Null when it cannot be loaded. With a
    // minimum, a file that can be decoded reduced may come back smaller than
    // it is, never smaller than the minimum, at the same physical size.
    virtual std::shared_ptr<gfx::Bitmap> LoadBitmapColorManaged(const std::string& path, bool colourManaged,
                                                                const DecodeMinimum& minimum = {}) = 0;
    // A frame file's picture for a rectangle in page units: at 72 dpi for the
    // rectangle's longer side, or at the file's own size when `fullSize`.
    virtual std::shared_ptr<gfx::Bitmap> DecodeFrameFile(const std::string& path, const FlRect& rect,
                                                         bool fullSize) = 0;
    // The picture's physical size in page units.
    virtual bool GetImageSizeInHiMetric(const gfx::Bitmap& bitmap, FlSize* out) const = 0;
};
