#pragma once

#include "model/items/CFLItemImage.h"

// The picture of a layout frame; its file path is the frame file.
class CFLItemLayoutframe : public CFLItemImage {
public:
    CFLItemLayoutframe(std::shared_ptr<gfx::Bitmap> bitmap, const char* filePath);
    std::unique_ptr<CFLAbstractItem> Clone() const override;

private:
    CFLItemLayoutframe(const CFLItemLayoutframe& other) = default;
};
