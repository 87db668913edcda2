#pragma once

#include "model/items/CFLItemImage.h"

// The picture of a layout frame; its file path is the frame file.
class CFLItemLayoutframe : public CFLItemImage {
public:
    CFLItemLayoutframe(std::shared_ptr<gfx::Bitmap> bitmap, const char* filePath);
    std::unique_ptr<CFLAbstractItem> Clone() const override;

    // The frame file's picture for the whole page of the open job, at the
    // file's own size when `flag` is 0. Null without tracker, file or page
    // size.
    std::shared_ptr<gfx::Bitmap> LoadBitmap(int flag) override;

private:
    CFLItemLayoutframe(const CFLItemLayoutframe& other) = default;

    // The frame file's picture for the tracker's current rectangle.
    std::shared_ptr<gfx::Bitmap> LoadScreenBitmap() override;
    int ChangeImageUse(CFLAbstractViewProxy& view, bool add) override;
    std::shared_ptr<gfx::Bitmap> DecodeFrame(const FlRect& rect, bool fullSize) const;
};
