#include "model/items/CFLItemLayoutframe.h"

#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"

#include <utility>

CFLItemLayoutframe::CFLItemLayoutframe(std::shared_ptr<gfx::Bitmap> bitmap, const char* filePath)
    : CFLItemImage(std::move(bitmap), kItemLayoutFrame,
                   kAttrRotate | kAttrFlip | kAttrPosition | kAttrSize | kAttrBrightnessContrast |
                       kAttrColorBalance,
                   filePath)
{
}

std::unique_ptr<CFLAbstractItem> CFLItemLayoutframe::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemLayoutframe(*this));
}
