#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <memory>
#include <vector>

namespace gfx {
class Bitmap;
}

// The pictures of the items an adapter draws, in the pixel layout the painter
// draws without converting it, and the quarter-turned copies that layout
// frames are drawn from at high quality. Each is made the first time it is
// asked for and kept while its bitmap lives, so that no picture is converted
// or turned on every paint (a page printed in pieces draws the same picture
// many times). Bitmaps are shared and never changed in place (a rebuilt
// picture replaces them), so a bitmap's identity tells whether a kept copy is
// current; the bitmaps themselves are never touched.
class ItemPictureCache {
public:
    // A picture and the part of it to draw.
    struct Part {
        QImage picture;
        QRectF source;
    };


    // A null image for a bitmap without pixels, or when the memory for the
    // converted copy cannot be had.
    QImage Get(const std::shared_ptr<gfx::Bitmap>& bitmap);
    // What to draw for `source` (pixels of the bitmap) at `scale` device
    // pixels per bitmap pixel. Drawn smaller than it is, the picture is
    // scaled first, smoothly or by picking pixels, and only the scaled copy
    // is kept in the drawable layout: a whole photo is never converted just
    // to be shown a fraction of its size. A picture already drawable and
    // drawn smoothly at half its size or more is drawn as it is. Otherwise
    // as Get.
    Part GetScaled(const std::shared_ptr<gfx::Bitmap>& bitmap, const QRectF& source, double scale, bool smooth);
    // The picture mirrored by the flip word (0x1 left to right, 0x100 top to
    // bottom), then turned clockwise by 90 or 270 degrees. A null image for
    // another angle, as for Get.
    QImage GetTurned(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees, int flip);

private:
    struct Entry {
        std::weak_ptr<gfx::Bitmap> source;
        int degrees;
        int flip;
        QSize size;  // of a scaled copy, else empty
        bool smooth;
        QImage picture;
    };

    // Forgets the copies of bitmaps that are gone.
    void Prune();
    const Entry* Find(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees, int flip, QSize size = {},
                      bool smooth = false) const;
    QImage Keep(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees, int flip, QImage picture, QSize size = {},
                bool smooth = false);

    std::vector<Entry> entries_;
};
