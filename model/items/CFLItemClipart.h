#pragma once

#include "model/items/CFLItemImage.h"

// A clipart picture; its file path is the picture file.
class CFLItemClipart : public CFLItemImage {
public:
    CFLItemClipart(std::shared_ptr<gfx::Bitmap> bitmap, const char* filePath);
    std::unique_ptr<CFLAbstractItem> Clone() const override;

private:
    CFLItemClipart(const CFLItemClipart& other) = default;

    int ChangeImageUse(CFLAbstractViewProxy& view, bool add) override;
};
