/*
 * Sets up a picture item as clipart: the constructor fixes its kind and the attributes it
 * announces, while drawing, loading and retouch values come from CFLItemImage.
 */
#include "model/items/CFLItemClipart.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"

#include <utility>

CFLItemClipart::CFLItemClipart(std::shared_ptr<gfx::Bitmap> bitmap, const char* filePath)
    : CFLItemImage(std::move(bitmap), kItemClipart,
                   kAttrRotate | kAttrFlip | kAttrShadow | kAttrTransparency | kAttrPosition |
                       kAttrSize | kAttrBrightnessContrast | kAttrCutOut | kAttrSepiaMono |
                       kAttrSoftEdge | kAttrColorBalance,
                   filePath)
{
}

std::unique_ptr<CFLAbstractItem> CFLItemClipart::Clone() const
{
    // The copy constructor is private, so std::make_unique could not call it; the copy shares the
    // bitmap.
    return std::unique_ptr<CFLAbstractItem>(new CFLItemClipart(*this));
}

int CFLItemClipart::ChangeImageUse(CFLAbstractViewProxy& view, bool add)
{
    return view.ChangeClipartImageUse(this, add);
}
