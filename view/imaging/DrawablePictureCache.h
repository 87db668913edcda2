#pragma once

#include <QImage>

#include <memory>

namespace gfx {
class Bitmap;
}

// A picture in the pixel layout the painter draws without converting it. A
// picture in another layout is converted the first time it is asked for and
// kept for as long as the same bitmap is in use, so that it is never
// converted on every paint. Bitmaps are never changed in place (a reload
// replaces them), so the bitmap's identity tells whether the copy is current.
class DrawablePictureCache {
public:
    // A null image for a bitmap without pixels, or when the memory for the
    // converted copy cannot be had.
    QImage Get(const std::shared_ptr<gfx::Bitmap>& bitmap);

private:
    std::weak_ptr<gfx::Bitmap> source_;
    QImage converted_;
};
