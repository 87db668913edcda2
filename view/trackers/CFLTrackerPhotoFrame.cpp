/*
 * Draws a photo frame, filled or empty, builds its shadow and keeps the link to its caption. On
 * screen, Draw paints the shadow and then the frame through the view's adapter; for output it
 * hands over to a separate copy with its own decoded photo. The current item decides most answers,
 * and a frame without one falls back on its own attribute mask and rectangle. The caption is held
 * by a plain pointer and points back at the frame, so both sides must be kept in step when either
 * is cloned, detached or freed.
 */
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/painting/PhotoFrameDrawing.h"
#include "view/painting/SelectionOutlineDrawing.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "view/trackers/PhotoDecodeSize.h"
#include "view/trackers/ShadowShape.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// What an empty frame offers: stroke, rotation, flip, shadow, transparency,
// moving, resizing and a cut-out.
constexpr int kEmptyFrameAttributes = kAttrStroke | kAttrRotate | kAttrFlip | kAttrShadow
    | kAttrTransparency | kAttrPosition | kAttrSize | kAttrCutOut;

// A new caption: a strip this high under the frame, with a text to replace.
constexpr std::int64_t kCaptionHeight = 1500;
constexpr char16_t kCaptionText[] = u"dummy";

}  // namespace

// The type code and the placement are inherited members, so they are set here once the base has
// been built.
CFLTrackerPhotoFrame::CFLTrackerPhotoFrame(int left, int top, int right, int bottom)
    : CFLTrackerImgFrame(left, top, right, bottom), emptyAttributeMask_(kEmptyFrameAttributes)
{
    typeCode_ = kTrackerPhotoFrame;
    indicateType_ = kPlaceCover;
}

// The caption pointer, the brought caption and the render copy start out null in the copy. Copying
// the pointer would leave two frames claiming one caption that points back at only one of them.
CFLTrackerPhotoFrame::CFLTrackerPhotoFrame(const CFLTrackerPhotoFrame& other)
    : CFLTrackerImgFrame(other), emptyAttributeMask_(other.emptyAttributeMask_)
{
}

// The caption is still read here, so whoever frees it before the frame has to clear the link
// first. A caption clone the frame still owns is alive at this point, as members are destroyed
// only after this body.
CFLTrackerPhotoFrame::~CFLTrackerPhotoFrame()
{
    // A page may free the frame before its caption; the caption must not be
    // left pointing at freed memory. A caption since linked elsewhere keeps
    // its link.
    if (caption_ && caption_->GetLinkedTracker() == this)
        caption_->SetLinkedTracker(nullptr);
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerPhotoFrame::Clone(int withCaption) const
{
    std::unique_ptr<CFLTrackerPhotoFrame> copy(new CFLTrackerPhotoFrame(*this));
    copy->PlaceCopyHandles();
    if (withCaption == 0 || !caption_)
        return copy;
    // A frame copied without the caption it was asked to bring would lose
    // the caption's text in the copy.
    std::unique_ptr<CFLAbstractTracker> captionCopy = caption_->Clone(1);
    // Giving up here also frees the frame copy, so the caller never gets half of the pair.
    if (!captionCopy)
        return nullptr;
    // Both directions are linked, and the plain pointer is taken before the move below empties
    // `captionCopy`.
    captionCopy->SetLinkedTracker(copy.get());
    copy->caption_ = captionCopy.get();
    copy->broughtCaption_ = std::move(captionCopy);
    return copy;
}

// Only the ownership leaves: the frame stays linked to its caption, and the new owner has to keep
// the caption alive for as long as that link stands. A second call gives null.
std::unique_ptr<CFLAbstractTracker> CFLTrackerPhotoFrame::ReleaseLinkedClone() { return std::move(broughtCaption_); }

int CFLTrackerPhotoFrame::DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    SelectionOutlineDrawing* proxy = SelectionOutlineDrawing::Of(view);
    if (!proxy)
        return kCmdMissing;
    if (selected_) {
        // The outline comes first so that the handles lie on top of it.
        proxy->DrawFrameOutline(dc, this);
        DrawHandles(dc, view);
    }
    return 1;
}

int CFLTrackerPhotoFrame::GetTypeCode() const { return kTrackerPhotoFrame; }

int CFLTrackerPhotoFrame::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    // The copies are drawn with flag 0, so they take their ordinary drawing path and do not ask
    // for yet another copy.
    if (flag == kDrawForOutput) {
        if (renderCopy_)
            return renderCopy_->Draw(dc, view, 0);
        // Without a Dc there is nothing to measure the needed size on, so the plain render copy is
        // used. The copy made here lives only until this draw returns.
        const std::unique_ptr<CFLTrackerImgFrame> copy =
            dc ? CreateOutputCopy(*dc, view) : CreateRenderCopy();
        return copy ? copy->Draw(dc, view, 0) : kCmdMissing;
    }
    PhotoFrameDrawing* proxy = PhotoFrameDrawing::Of(view);
    if (!proxy)
        return kCmdMissing;
    // The shadow has to be painted before the frame that covers it; any result but 1 ends the
    // drawing and is passed on.
    const int result = DrawShadowItem(dc, view);
    if (result != 1)
        return result;
    CFLItemPhoto* photo = nullptr;
    // An item that is not a photo leaves only the shadow drawn and still counts as success.
    // Without an item `photo` stays null, which tells the adapter to draw the empty frame.
    if (item_ && !GetPhotoItem(&photo))
        return 1;
    return proxy->DrawPhotoFrame(dc, photo, this);
}

// Gathers what decides the needed picture size: the frame's size in device pixels, the crop, the
// rotation and the placement. If the adapter, the photo or the rectangle is lacking, or the
// placement is neither of the two handled, the copy is made without a size limit of its own.
std::unique_ptr<CFLTrackerImgFrame> CFLTrackerPhotoFrame::CreateOutputCopy(const gfx::Dc& dc,
                                                                          CFLAbstractViewProxy* view) const
{
    const PhotoFrameDrawing* proxy = PhotoFrameDrawing::Of(view);
    CFLItemPhoto* photo = nullptr;
    FlRect rect;
    int placement = kPlaceCover;
    if (!proxy || !GetPhotoItem(&photo) || !photo || !GetRect(&rect) || GetIndicateType(&placement) != 1
        || (placement != kPlaceCover && placement != kPlaceFitInside))
        return CreateRenderCopy();
    int rotation = 0;
    photo->GetRotation(&rotation);
    PhotoDecodeSize need;
    // The absolute values keep the size positive even when the rectangle's sides are in reverse
    // order.
    need.framePixels =
        proxy->DevicePixels(dc, FlSize{std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)});
    if (HasAttribute(kAttrCrop))
        GetCropRect(&need.crop);
    // 90 and 270 both leave a remainder of 90 and count as turned; 0 and 180 do not.
    need.quarterTurned = rotation % 180 != 0;
    need.cover = placement == kPlaceCover;
    // The least size depends on the file's own pixel size, which the callback receives, so the
    // choice is left to it. `need` is captured by value and does not depend on this function's
    // locals staying alive.
    return CreateRenderCopyDecoded([need](const FlSize& filePixels) { return need.LeastFor(filePixels); });
}

int CFLTrackerPhotoFrame::SwapItem(std::unique_ptr<CFLAbstractItem>& item)
{
    // Emptying the frame skips the base class's swap: the pointers trade places, so the caller
    // owns the former item and the frame holds null.
    if (!item) {
        item_.swap(item);
        return 1;
    }
    return CFLTrackerImgFrame::SwapItem(item);
}

int CFLTrackerPhotoFrame::SetIndicateType(int type)
{
    if (type == indicateType_)
        return 0;
    indicateType_ = type;
    return 1;
}

int CFLTrackerPhotoFrame::GetIndicateType(int* out) const
{
    if (!out)
        return 0;
    *out = indicateType_;
    return 1;
}

int CFLTrackerPhotoFrame::GetAttributeMask() const
{
    return item_ ? item_->GetAttributeMask() : emptyAttributeMask_;
}

bool CFLTrackerPhotoFrame::GetPhotoRect(FlRect* out) const
{
    if (!out)
        return false;
    CFLItemPhoto* photo = nullptr;
    // Only a photo in a placement other than cover is asked for its own rectangle; a covering
    // photo and an empty frame answer with the frame's.
    if (GetPhotoItem(&photo) && indicateType_ != kPlaceCover)
        return photo->GetPlacedImageRect(out);
    *out = rect_;
    return true;
}

bool CFLTrackerPhotoFrame::GetImageRotation(int* out) const
{
    CFLItemPhoto* photo = nullptr;
    if (!out)
        return false;
    *out = 0;
    // The output was set to 0 beforehand, so an empty frame answers false but leaves a defined
    // angle.
    return GetPhotoItem(&photo) && photo->GetRotation(out) == 1;
}

CFLAbstractTracker* CFLTrackerPhotoFrame::CreateCaption(std::unique_ptr<CFLAbstractTracker>* made)
{
    // An existing caption is returned with `made` untouched, so the caller can tell from `made`
    // whether there is a new tracker to take over.
    if (caption_)
        return caption_;
    // Refused before anything is built, since without `made` nobody would own the new caption.
    if (!made)
        return nullptr;
    // Reckoned in 64 bits so that a frame near the end of the int range cannot overflow. A frame
    // from 1000 to 4000 gets a strip from 4000 to 5500.
    const std::int64_t top = std::int64_t(rect_.top) + std::abs(std::int64_t(rect_.bottom) - rect_.top);
    auto caption = std::make_unique<CFLTrackerTextFrame>(
        rect_.left, ClampTruncToInt(double(top)), rect_.right,
        ClampTruncToInt(double(top + kCaptionHeight)));
    caption->SetContext(GetContext());
    auto item = std::make_unique<CFLItemText>(GetContext());
    auto text = std::make_unique<CFLString>(kCaptionText);
    item->SetText(text);
    caption->SetItem(std::move(item));
    caption->SetTextAlignment(kAlignCenter);
    caption->SetCaptionText(true);
    caption->SetLinkedTracker(this);
    // The plain pointer is stored before the move, after which `caption` is empty and the caller
    // is the owner.
    caption_ = caption.get();
    *made = std::move(caption);
    return caption_;
}

// Clears both ends of the link but passes on no ownership; the pointer returned is as little the
// caller's to free as it was the frame's.
CFLAbstractTracker* CFLTrackerPhotoFrame::DetachCaption()
{
    CFLAbstractTracker* former = caption_;
    if (former)
        former->SetLinkedTracker(nullptr);
    caption_ = nullptr;
    return former;
}

CFLAbstractTracker* CFLTrackerPhotoFrame::GetLinkedTracker() const { return caption_; }

// Sets this side only. The tracker's own link back, and that of a former caption, are for the
// caller to adjust.
bool CFLTrackerPhotoFrame::SetLinkedTracker(CFLAbstractTracker* tracker)
{
    caption_ = tracker;
    return true;
}

CFLAbstractTracker* CFLTrackerPhotoFrame::GetLinkOwner() const
{
    return const_cast<CFLTrackerPhotoFrame*>(this);
}

int CFLTrackerPhotoFrame::CreateShadow(const ShadowAttr& values, bool withImage)
{
    // Only a drop shadow wanted together with its image needs a picture; everything else is just
    // taken over as values.
    if (values.dropShadow != 1 || !withImage)
        return TakePlainShadow(values);
    // Declared before `picture` and kept to the end of the function, so the restorer is destroyed
    // only after the shadow has been made from that picture.
    std::optional<ItemBitmapRestorer> restorer;
    const std::shared_ptr<gfx::Bitmap> picture = PictureForShadow(&restorer);
    double scales[2] = {0.0, 0.0};
    std::shared_ptr<gfx::Bitmap> shadow =
        picture ? PhotoShadow(*picture, values, scales) : EmptyFrameShadow(values, scales);
    // The factors start at 0, so a maker that failed to set either of them is caught here along
    // with a missing bitmap.
    if (!shadow || scales[0] == 0.0 || scales[1] == 0.0)
        return kCmdShadowFailed;
    return TakePictureShadow(values, std::move(shadow), scales[0], scales[1]);
}

bool CFLTrackerPhotoFrame::RestoreBitmapsForOutput() { return true; }

// An empty frame and an item of another kind both give null and false. A null `out` is allowed for
// a mere test, and the item stays the frame's.
bool CFLTrackerPhotoFrame::GetPhotoItem(CFLItemPhoto** out) const
{
    auto* photo = dynamic_cast<CFLItemPhoto*>(item_.get());
    if (out)
        *out = photo;
    return photo != nullptr;
}

std::shared_ptr<gfx::Bitmap> CFLTrackerPhotoFrame::PhotoShadow(const gfx::Bitmap& picture,
                                                                const ShadowAttr& values, double scales[2]) const
{
    CFLItemPhoto* photo = nullptr;
    int rotation = 0;
    if (!GetPhotoItem(&photo) || photo->GetRotation(&rotation) != 1 || !NormalizeAngleInt(&rotation))
        return nullptr;
    // A covering photo is partly hidden, so the visible part is cut out and turned first. The
    // shadow is then made from the turned picture, and its factors already fit.
    if (indicateType_ == kPlaceCover) {
        FlRect placed;
        FlRect visible;
        FlRect source;
        if (!photo->ComputeFit(&placed, &visible, &source))
            return nullptr;
        const std::unique_ptr<gfx::Bitmap> shown = CropAndRotateBitmap(&picture, &source, rotation);
        return shown ? CreateShadowBitmap(shown.get(), &values, 32, scales) : nullptr;
    }
    // Here the shadow is made from the whole picture and turned afterwards, so the factors have to
    // follow: at 90 or 270 degrees {2, 3} becomes {3, 2}, at 180 they stay.
    if (indicateType_ == kPlaceFitInside) {
        std::shared_ptr<gfx::Bitmap> shadow = CreateShadowBitmap(&picture, &values, 32, scales);
        if (!shadow || !RotateBitmap(&shadow, rotation))
            return nullptr;
        // The factors follow the picture's sides, which a quarter turn swaps.
        if (rotation % 180 == 90)
            std::swap(scales[0], scales[1]);
        return shadow;
    }
    // Any other placement yields no shadow, which CreateShadow reports as kCmdShadowFailed.
    return nullptr;
}

// Stands in a plain rectangle for the missing photo. Transparency and cut-out are applied to it
// before the shadow is derived, so that the shadow takes on both.
std::shared_ptr<gfx::Bitmap> CFLTrackerPhotoFrame::EmptyFrameShadow(const ShadowAttr& values,
                                                                     double scales[2]) const
{
    FlSize fitted;
    if (!FitShadowShape(rect_, &fitted))
        return nullptr;
    std::shared_ptr<gfx::Bitmap> shape = MakeShapeBitmap(fitted.cx, fitted.cy, kShapeRectangle, 0, ColorRGB{});
    if (!shape)
        return nullptr;
    std::int16_t transparency = 0;
    if (GetTransparency(&transparency) == 1 && transparency != 0)
        ApplyTransparency(&shape, transparency);
    if (!cutOut_.path.empty())
        ApplyMaskFile(&shape, cutOut_.path.c_str());
    return CreateShadowBitmap(shape.get(), &values, 32, scales);
}
