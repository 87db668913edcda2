#include "model/items/CFLItemShadowImage.h"

#include "model/items/ItemKind.h"

#include <utility>

CFLItemShadowImage::CFLItemShadowImage(CFLAbstractTracker* owner, const ShadowAttr& values,
                                       double scaleX, double scaleY)
    : CFLItemShadow(kItemShadowImage, owner, values, scaleX, scaleY)
{
}

std::unique_ptr<CFLAbstractItem> CFLItemShadowImage::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemShadowImage(*this));
}

int CFLItemShadowImage::SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap)
{
    shadowBitmap_ = std::move(bitmap);
    return 1;
}

std::shared_ptr<gfx::Bitmap> CFLItemShadowImage::GetShadowBitmap() const { return shadowBitmap_; }

bool CFLItemShadowImage::ReleaseBitmap()
{
    shadowBitmap_.reset();
    return true;
}
