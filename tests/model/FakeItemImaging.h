#pragma once

#include "model/items/ItemImaging.h"
#include "platform/RealToInt.h"
#include "platform/gfx/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

// Imaging for the model tests: pictures load from their files as they are
// (a file that cannot be decoded gives null), frame files are answered with a
// small bitmap, and a picture's physical size is its pixels at its
// resolution. Every load is recorded.
class FakeItemImaging : public ItemImaging {
public:
    struct PictureLoad {
        std::string path;
        bool colourManaged;
        friend bool operator==(const PictureLoad&, const PictureLoad&) = default;
    };
    struct FrameDecode {
        std::string path;
        FlRect rect;
        bool fullSize;
        friend bool operator==(const FrameDecode&, const FrameDecode&) = default;
    };

    std::shared_ptr<gfx::Bitmap> LoadBitmapColorManaged(const std::string& path, bool colourManaged,
                                                        const DecodeMinimum& = {}) override
    {
        pictureLoads.push_back({path, colourManaged});
        std::shared_ptr<gfx::Bitmap> bitmap = gfx::Bitmap::FromFile(path);
        return bitmap->DecodeFailed() ? nullptr : bitmap;
    }
    std::shared_ptr<gfx::Bitmap> DecodeFrameFile(const std::string& path, const FlRect& rect,
                                                 bool fullSize) override
    {
        frameDecodes.push_back({path, rect, fullSize});
        return std::make_shared<gfx::Bitmap>(4, 4, gfx::PixelFormat::Argb32);
    }
    bool GetImageSizeInHiMetric(const gfx::Bitmap& bitmap, FlSize* out) const override
    {
        const double dpiX = bitmap.HorizontalResolution();
        const double dpiY = bitmap.VerticalResolution();
        if (dpiX <= 0 || dpiY <= 0)
            return false;
        *out = {ClampTruncToInt(bitmap.Width() * 2540 / dpiX),
                ClampTruncToInt(bitmap.Height() * 2540 / dpiY)};
        return true;
    }

    std::vector<PictureLoad> pictureLoads;
    std::vector<FrameDecode> frameDecodes;
};

// Registers the imaging for as long as it lives.
class ScopedItemImaging {
public:
    explicit ScopedItemImaging(ItemImaging* imaging) { ItemImaging::Register(imaging); }
    ~ScopedItemImaging() { ItemImaging::Register(nullptr); }
    ScopedItemImaging(const ScopedItemImaging&) = delete;
    ScopedItemImaging& operator=(const ScopedItemImaging&) = delete;
};
