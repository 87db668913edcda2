/*
 * Finds a photo's file through the view, keeps its rotation and works out where it lies in its
 * frame. Loading asks the view for a path by kind, then hands the file to the base class. For
 * drawing, ComputeFit builds on GetPlacedImageRect, and both need a tracker with a placement and a
 * loaded bitmap. The rotation matters to them only as a quarter turn or not.
 */
#include "model/items/CFLItemPhoto.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/gfx/Bitmap.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// The cast to 16 bits comes before the remainder, which keeps the sign: 450 gives 90 and -450
// gives -90.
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
    // The signed values are compared, so going from 270 to -90 counts as a change although both
    // turn the photo alike.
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
    // Both parts lie between -359 and 359, so the sum fits; 300 plus 90 is 390 and becomes 30.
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

std::shared_ptr<gfx::Bitmap> CFLItemPhoto::LoadBitmap(int mode)
{
    return LoadFromDatabase(mode, mode == 0);
}

std::shared_ptr<gfx::Bitmap> CFLItemPhoto::LoadOutputBitmap(const ItemImaging::DecodeMinimum& minimum)
{
    return LoadFromDatabase(0, true, minimum);
}

bool CFLItemPhoto::GetPlacedImageRect(FlRect* out) const
{
    FlRect frame;
    FlSize image;
    int placement = 0;
    // GetPlacement comes first because it tests the tracker on which GetRect is then called.
    if (!out || !GetPlacement(&placement) || !GetTracker()->GetRect(&frame) || !GetImageSize(&image))
        return false;
    if (placement != kPlaceFitInside && placement != kPlaceCover)
        return false;
    return PlaceFittedRect(frame, image, placement == kPlaceCover, IsQuarterTurned(), out);
}

bool CFLItemPhoto::ComputeFit(FlRect* placed, FlRect* visible, FlRect* source) const
{
    std::shared_ptr<gfx::Bitmap> bitmap;
    GetBitmap(&bitmap);
    FlRect frame;
    int placement = 0;
    if (!placed || !visible || !source || !bitmap || !GetPlacement(&placement)
        || !GetTracker()->GetRect(&frame))
        return false;
    // Turns the frame into the photo's unrotated directions: 400 by 300 becomes 300 by 400 about
    // the same centre. GetPlacedImageRect reads the tracker's frame itself, so this copy serves
    // only the size test and the intersection.
    if (IsQuarterTurned())
        frame = SwapRectAboutCenter(frame);
    FlRect where;
    if (!GetPlacedImageRect(&where))
        return false;
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    // An empty placed rectangle would make the factor below divide by zero.
    if (w == 0 || h == 0 || frame.left == frame.right || frame.top == frame.bottom
        || where.left == where.right || where.top == where.bottom)
        return false;
    // Results are gathered in locals, so a failure leaves all three outputs unchanged.
    FlRect shown;
    FlRect pixels;
    if (placement == kPlaceFitInside) {
        shown = where;
        pixels = {0, 0, w, h};
    } else if (placement == kPlaceCover) {
        if (!IntersectModelRects(&shown, where, frame))
            return false;
        // One factor for both axes: the picture keeps its aspect.
        const double factor = w / std::abs(double(where.right) - where.left);
        // Offsets from the placed rectangle become bitmap pixels. An 800 by 600 bitmap placed at
        // -50, 0, 350, 300 over a frame of 0, 0, 300, 300 has factor 2, which gives the pixels
        // 100, 0, 700, 600.
        pixels = {ClampTruncToInt((double(shown.left) - where.left) * factor),
                  ClampTruncToInt((double(shown.top) - where.top) * factor),
                  ClampTruncToInt((double(shown.right) - where.left) * factor),
                  ClampTruncToInt((double(shown.bottom) - where.top) * factor)};
    } else {
        return false;
    }
    *placed = where;
    *visible = shown;
    *source = pixels;
    return true;
}

// Asks for path kind 2, where the base class would use mode 1.
std::shared_ptr<gfx::Bitmap> CFLItemPhoto::LoadScreenBitmap() { return LoadFromDatabase(2, false); }

int CFLItemPhoto::ChangeImageUse(CFLAbstractViewProxy& view, bool add)
{
    return view.ChangeImageUse(this, add);
}

std::shared_ptr<gfx::Bitmap> CFLItemPhoto::LoadFromDatabase(int pathKind, bool colourManaged,
                                                            const ItemImaging::DecodeMinimum& minimum) const
{
    CFLAbstractViewProxy* view = TrackerView();
    std::string path;
    // The item's own path is an image id and cannot be opened, so the view looks the file up by
    // tracker; any answer but 1 means there is none.
    if (!view || view->GetItemImagePath(GetTracker(), &path, pathKind, true) != 1)
        return nullptr;
    return LoadPictureFile(path, colourManaged, minimum);
}

bool CFLItemPhoto::GetPlacement(int* out) const
{
    // Testing the tracker here lets callers use it once this has returned true.
    return GetTracker() && GetTracker()->GetIndicateType(out) == 1;
}
