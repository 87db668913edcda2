#include "model/items/CFLItemShadow.h"

#include "model/items/ItemKind.h"

CFLItemShadow::CFLItemShadow(CFLAbstractTracker* owner, const ShadowAttr& values, double scaleX,
                             double scaleY)
    : CFLItemShadow(kItemShadow, owner, values, scaleX, scaleY)
{
}

CFLItemShadow::CFLItemShadow(int kind, CFLAbstractTracker* owner, const ShadowAttr& values,
                             double scaleX, double scaleY)
    : CFLAbstractItem(kind, 0), values_(values), scaleX_(scaleX), scaleY_(scaleY)
{
    SetTracker(owner);
}

std::unique_ptr<CFLAbstractItem> CFLItemShadow::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemShadow(*this));
}

int CFLItemShadow::GetShadowAttr(ShadowAttr* out, int* flag) const
{
    if (out == nullptr)
        return -20;
    *out = values_;
    if (flag != nullptr)
        *flag = 1;
    return 1;
}

int CFLItemShadow::SetShadowAttr(const ShadowAttr& values)
{
    values_ = values;
    return 1;
}

bool CFLItemShadow::GetScale(double* scaleX, double* scaleY) const
{
    if (scaleX == nullptr || scaleY == nullptr)
        return false;
    *scaleX = scaleX_;
    *scaleY = scaleY_;
    return true;
}

bool CFLItemShadow::SetScale(double scaleX, double scaleY)
{
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    return true;
}

std::shared_ptr<gfx::Bitmap> CFLItemShadow::GetShadowBitmap() const { return nullptr; }

bool CFLItemShadow::ReleaseBitmap() { return true; }
