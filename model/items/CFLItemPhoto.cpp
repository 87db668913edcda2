#include "model/items/CFLItemPhoto.h"

#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"

#include <utility>

namespace {

std::int16_t ReduceAngle(int angle) { return std::int16_t(std::int16_t(angle) % 360); }

}  // namespace

CFLItemPhoto::CFLItemPhoto(std::shared_ptr<gfx::Bitmap> bitmap, const char* imageId)
    : CFLItemImage(std::move(bitmap), kItemPhoto,
                   kAttrStroke | kAttrRotate | kAttrFlip | kAttrShadow | kAttrTransparency |
                       kAttrPosition | kAttrSize | kAttrBrightnessContrast | kAttrCrop |
                       kAttrCutOut | kAttrSepiaMono | kAttrSoftEdge | kAttrColorBalance,
                   imageId)
{
}

std::unique_ptr<CFLAbstractItem> CFLItemPhoto::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemPhoto(*this));
}

int CFLItemPhoto::SetRotation(int angle)
{
    const std::int16_t reduced = ReduceAngle(angle);
    if (reduced == rotation_)
        return 0;
    rotation_ = reduced;
    return 1;
}

int CFLItemPhoto::AddRotation(int delta)
{
    const std::int16_t reduced = ReduceAngle(delta);
    if (reduced == 0)
        return 0;
    rotation_ = std::int16_t((rotation_ + reduced) % 360);
    return 1;
}

int CFLItemPhoto::GetRotation(int* out) const
{
    if (out == nullptr)
        return -20;
    *out = rotation_;
    return 1;
}
