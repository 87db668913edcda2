/*
 * Declares the ItemImaging implementation that hands each of its three calls to an imaging helper
 * and holds no data of its own.
 */
#pragma once

#include "model/items/ItemImaging.h"

// The image items' picture work, done by the imaging helpers.
class ItemImagingService : public ItemImaging {
public:
    std::shared_ptr<gfx::Bitmap> LoadBitmapColorManaged(const std::string& path, bool colourManaged,
                                                        const DecodeMinimum& minimum = {}) override;
    std::shared_ptr<gfx::Bitmap> DecodeFrameFile(const std::string& path, const FlRect& rect, bool fullSize) override;
    bool GetImageSizeInHiMetric(const gfx::Bitmap& bitmap, FlSize* out) const override;
};
