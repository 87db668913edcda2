/*
 * Gives a shadow a bitmap supplied from outside and, for a photo, a different starting rectangle,
 * while the scaling, offsets and outline stay those of the base class.
 */
#include "model/items/CFLItemShadowImage.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

#include <utility>

CFLItemShadowImage::CFLItemShadowImage(CFLAbstractTracker* owner, const ShadowAttr& values,
                                       double scaleX, double scaleY)
    : CFLItemShadow(kItemShadowImage, owner, values, scaleX, scaleY)
{
}

std::unique_ptr<CFLAbstractItem> CFLItemShadowImage::Clone() const
{
    // The copy shares the bitmap through its shared_ptr, so releasing it in one item leaves the
    // other's picture alive.
    return std::unique_ptr<CFLAbstractItem>(new CFLItemShadowImage(*this));
}

bool CFLItemShadowImage::GetShadowRect(FlRect* out) const
{
    const CFLAbstractTracker* owner = GetTracker();
    if (!out || !owner)
        return false;
    FlRect start;
    // With any item kind other than a photo, the owner's whole rectangle is the start, as for a
    // plain shadow.
    if (owner->GetItemKind() != kItemPhoto)
        return owner->GetRect(&start) && PlaceShadow(start, out);
    if (!owner->GetPhotoRect(&start))
        return false;
    int placement = -1;
    int rotation = 0;
    // The remainder is brought into 0..359 first, since % keeps the sign: -90 becomes 270, and 270
    // % 180 is 90, so the sides swap. A rotation of 180 leaves 0 and no swap.
    if (owner->GetIndicateType(&placement) == 1 && placement == kPlaceFitInside
        && owner->GetImageRotation(&rotation) && (rotation % 360 + 360) % 360 % 180 == 90)
        start = SwapRectAboutCenter(start);
    return PlaceShadow(start, out);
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

int CFLItemShadowImage::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    return view ? view->DrawShadowImage(dc, this) : -20;
}
