/*
 * Turns the picture of an image or photo item into what the frame shows: loaded, fitted, cropped,
 * filtered, made transparent and cut out, in that order. RebuildImage and CreateRenderCopyDecoded
 * each load a picture and give it to RebuildFrom, which puts the finished one back into the item.
 * Picture settings live in the item, except the cut-out, which the tracker keeps. A picture shadow
 * is made from the finished picture, so PictureForShadow rebuilds it when the item holds none.
 */
#include "view/trackers/CFLTrackerImgFrame.h"

#include "model/CmdResult.h"
#include "model/items/CFLItemImage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"

#include <utility>

namespace {

// ScaleBitmapToFit's index of nearest-neighbour sampling: a picture fitted
// for the screen is drawn smoothed anyway.
constexpr int kNearestNeighbour = 6;

}  // namespace

CFLTrackerImgFrame::CFLTrackerImgFrame(int left, int top, int right, int bottom)
    : CFLTrackerRect(left, top, right, bottom)
{
    // SetCutOut replaces this index along with the path.
    cutOut_.idxDecoFrm = -1;
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerImgFrame::Clone(int) const
{
    std::unique_ptr<CFLTrackerImgFrame> copy(new CFLTrackerImgFrame(*this));
    // Handles are placed after the copy is made, from the copy's own geometry.
    copy->PlaceCopyHandles();
    return copy;
}

int CFLTrackerImgFrame::SetBrightnessContrast(std::int16_t brightness, std::int16_t contrast)
{
    // This setter and those below pass the value to the item and answer 0 without one. None of
    // them rebuilds the picture; that takes a separate RebuildImage.
    return item_ ? item_->SetBrightnessContrast(brightness, contrast) : 0;
}

int CFLTrackerImgFrame::GetBrightnessContrast(std::int16_t* brightness, std::int16_t* contrast) const
{
    return item_ ? item_->GetBrightnessContrast(brightness, contrast) : 0;
}

int CFLTrackerImgFrame::SetCropRect(const CropAttr& crop) { return item_ ? item_->SetCropRect(crop) : 0; }

int CFLTrackerImgFrame::GetCropRect(CropAttr* out) const { return item_ ? item_->GetCropRect(out) : 0; }

int CFLTrackerImgFrame::SetSepiaMono(int type, std::int16_t value)
{
    return item_ ? item_->SetSepiaMono(type, value) : 0;
}

int CFLTrackerImgFrame::GetSepiaMono(int* type, std::int16_t* value) const
{
    return item_ ? item_->GetSepiaMono(type, value) : 0;
}

int CFLTrackerImgFrame::SetSoftEdge(std::int16_t softEdge) { return item_ ? item_->SetSoftEdge(softEdge) : 0; }

int CFLTrackerImgFrame::GetSoftEdge(std::int16_t* out) const { return item_ ? item_->GetSoftEdge(out) : 0; }

int CFLTrackerImgFrame::SetColorBalance(std::int16_t red, std::int16_t green, std::int16_t blue)
{
    return item_ ? item_->SetColorBalance(red, green, blue) : 0;
}

int CFLTrackerImgFrame::GetColorBalance(std::int16_t* red, std::int16_t* green, std::int16_t* blue) const
{
    return item_ ? item_->GetColorBalance(red, green, blue) : 0;
}

int CFLTrackerImgFrame::SetCutOut(std::string shapePath, std::int16_t index)
{
    // Stored in the tracker, so it works without an item and stays when the item changes hands.
    // ApplyCutOut reads the path; the index is just carried along.
    cutOut_.path = std::move(shapePath);
    cutOut_.idxDecoFrm = index;
    return 1;
}

int CFLTrackerImgFrame::GetCutOut(CutOutAttr* out) const
{
    if (!out)
        return 0;
    *out = cutOut_;
    return 1;
}

int CFLTrackerImgFrame::RebuildImage(int loadMode, FlSize* size, int flags)
{
    if (!item_)
        return 0;
    // Starts from what LoadBitmap gives, not from the item's present picture, which may already
    // have been through the filters.
    return RebuildFrom(item_->LoadBitmap(loadMode), size, flags);
}

// item_ must be set, as it is used unchecked at the end; both callers test it first. The item
// receives the picture only after the last step, so a failure on the way leaves its old one in
// place.
int CFLTrackerImgFrame::RebuildFrom(std::shared_ptr<gfx::Bitmap> picture, FlSize* size, int flags)
{
    if (!picture)
        return 0;
    if (size) {
        // A failed fit is no error: the work goes on with the picture at its loaded size. Fitting
        // first also means the later steps handle the fitted pixels.
        if (std::unique_ptr<gfx::Bitmap> fitted = ScaleBitmapToFit(picture.get(), size->cx, size->cy, kNearestNeighbour))
            picture = std::move(fitted);
    }
    // Cropping comes before the soft edge, so that the softening follows the border that remains
    // and is not cut away with the rest.
    if ((flags & kRebuildCropAndCutOut) != 0 && !CropPicture(&picture))
        return 0;
    std::int16_t softEdge = 0;
    if ((flags & kRebuildSoftEdge) != 0 && HasAttribute(kAttrSoftEdge) && GetSoftEdge(&softEdge) == 1
        && softEdge != 0)
        SoftEdgeBitmap(&picture, softEdge, 0);
    ApplyColourFilters(&picture, flags);
    std::int16_t transparency = 0;
    if ((flags & kRebuildTransparency) != 0 && HasAttribute(kAttrTransparency)
        && GetTransparency(&transparency) == 1 && transparency != 0)
        ApplyTransparency(&picture, transparency);
    // The cut-out shares its flag with the crop but comes last, so its mask is laid over the
    // cropped and filtered picture.
    if ((flags & kRebuildCropAndCutOut) != 0)
        ApplyCutOut(&picture);
    item_->SetBitmap(std::move(picture));
    return 1;
}

bool CFLTrackerImgFrame::CropPicture(std::shared_ptr<gfx::Bitmap>* picture) const
{
    CropAttr crop;
    // No crop to apply is a success, so the picture goes on whole.
    if (!HasAttribute(kAttrCrop) || GetCropRect(&crop) != 1 || crop.IsNoCrop())
        return true;
    FlSize pixels;
    if (!GetImageSize(picture->get(), &pixels))
        return false;
    FlRect kept;
    // False comes only from an unreadable picture size. When the crop yields no pixel rectangle
    // the picture stays uncropped and the rebuild continues.
    if (crop.GetPixelRect(pixels, &kept))
        CropBitmapInPlace(picture, kept);
    return true;
}

void CFLTrackerImgFrame::ApplyColourFilters(std::shared_ptr<gfx::Bitmap>* picture, int flags) const
{
    // A value the item cannot answer stays 0, which no filter applies.
    std::int16_t brightnessContrast[2] = {0, 0};
    ToneSetting tone;
    ColourBalanceSetting balance;
    GetBrightnessContrast(&brightnessContrast[0], &brightnessContrast[1]);
    GetSepiaMono(&tone.type, &tone.value);
    GetColorBalance(&balance.red, &balance.green, &balance.blue);
    // Taken only for exactly kRebuildAll: all the values go to one call, without asking
    // HasAttribute. Any other combination of flags runs the separate filters below, each with its
    // own test.
    if (flags == kRebuildAll) {
        ApplyRetouch(picture, brightnessContrast, tone, balance);
        return;
    }
    if ((flags & kRebuildBrightnessContrast) != 0 && HasAttribute(kAttrBrightnessContrast)
        && (brightnessContrast[0] != 0 || brightnessContrast[1] != 0))
        BrightnessContrastBitmap(picture, brightnessContrast[0], brightnessContrast[1], 0);
    // Sepia and monochrome exclude each other, as there is one tone type; any other type changes
    // nothing.
    if ((flags & kRebuildSepiaMono) != 0 && HasAttribute(kAttrSepiaMono)) {
        if (tone.type == kToneSepia)
            SepiaBitmap(picture, tone.value, 0);
        else if (tone.type == kToneMonochrome)
            MonochromeBitmap(picture, tone.value, 0);
    }
    // One channel is enough: 0, 0 and 10 still runs the filter, while three zeros skip it.
    if ((flags & kRebuildColourBalance) != 0 && HasAttribute(kAttrColorBalance)
        && (balance.red != 0 || balance.green != 0 || balance.blue != 0))
        TranslateColorBitmap(picture, balance.red, balance.green, balance.blue, 0);
}

void CFLTrackerImgFrame::ApplyCutOut(std::shared_ptr<gfx::Bitmap>* picture)
{
    CutOutAttr cutOut;
    if (!HasAttribute(kAttrCutOut) || GetCutOut(&cutOut) != 1 || cutOut.path.empty())
        return;
    const std::unique_ptr<gfx::Bitmap> shape = LoadBitmapFromFile(cutOut.path.c_str());
    // A shape that cannot be loaded leaves the picture whole instead of failing the rebuild.
    if (!shape)
        return;
    auto* photo = dynamic_cast<CFLItemPhoto*>(item_.get());
    int placement = -1;
    // Placement starts at -1 and counts only when the photo item answers 1. Other frames and
    // placements get the mask over the entire picture.
    if (GetTypeCode() == kTrackerPhotoFrame && photo && GetIndicateType(&placement) == 1
        && placement == kPlaceCover) {
        // The shape cuts out of what the frame shows, not out of the whole
        // photo. The photo finds that part from the picture it holds.
        const ItemBitmapRestorer restorer(*photo);
        // ComputeFit must see the picture as worked on so far, since cropping may have changed its
        // size. If it gives a source of 3000 by 3000 within a picture of 4000 by 3000, that square
        // is cut out and the shape is laid over it alone.
        photo->SetBitmap(*picture);
        FlRect placed;
        FlRect visible;
        FlRect source;
        if (photo->ComputeFit(&placed, &visible, &source))
            CropBitmapInPlace(picture, source);
    }
    ApplyMaskToAlpha(picture, shape.get());
}

int CFLTrackerImgFrame::CreateShadow(const ShadowAttr& values, bool withImage)
{
    // Without a drop shadow, or when no picture is wanted, the values alone are kept, and no
    // picture is loaded.
    if (values.dropShadow != 1 || !withImage)
        return TakePlainShadow(values);
    // Declared here rather than in PictureForShadow so that it lasts until the shadow is finished.
    // It stays empty when the item already holds a picture.
    std::optional<ItemBitmapRestorer> restorer;
    const std::shared_ptr<gfx::Bitmap> picture = PictureForShadow(&restorer);
    if (!picture)
        return kCmdShadowFailed;
    double scales[2] = {0.0, 0.0};
    std::shared_ptr<gfx::Bitmap> shadow = CreateShadowBitmap(picture.get(), &values, 32, scales);
    if (!shadow)
        return kCmdShadowFailed;
    // CreateShadowBitmap fills in both scales, and they must travel with the picture it made.
    return TakePictureShadow(values, std::move(shadow), scales[0], scales[1]);
}

bool CFLTrackerImgFrame::ReleaseBitmaps()
{
    CFLTrackerRect::ReleaseBitmaps();
    CFLItemImage* image = ImageItem();
    // False for an item that holds no image, whatever the rectangle's own release answered.
    return image && image->ReleaseBitmap();
}

bool CFLTrackerImgFrame::RestoreBitmaps()
{
    // A photo frame without an item can still have a shadow to restore; any other tracker without
    // an item has nothing.
    if (!item_)
        return GetTypeCode() == kTrackerPhotoFrame && shadowItem_ && RebuildShadow() == 1;
    if (RebuildImage(kLoadForScreen, nullptr, kRebuildAll) != 1)
        return false;
    // The picture is back by now, ready for the shadow to be made from it. Without a shadow item
    // the answer is false even though the picture was rebuilt.
    return shadowItem_ && RebuildShadow() == 1;
}

std::shared_ptr<gfx::Bitmap> CFLTrackerImgFrame::GetImageBitmap() const
{
    std::shared_ptr<gfx::Bitmap> picture;
    if (const CFLItemImage* image = ImageItem())
        image->GetBitmap(&picture);
    // Empty when the item is no image or holds no picture; PictureForShadow relies on that to know
    // when to rebuild.
    return picture;
}

std::unique_ptr<CFLTrackerImgFrame> CFLTrackerImgFrame::CreateRenderCopy() const
{
    return CreateRenderCopyDecoded({});
}

std::unique_ptr<CFLTrackerImgFrame>
CFLTrackerImgFrame::CreateRenderCopyDecoded(const ItemImaging::DecodeMinimum& minimum) const
{
    std::unique_ptr<CFLAbstractTracker> clone = Clone(0);
    std::unique_ptr<CFLTrackerImgFrame> copy(dynamic_cast<CFLTrackerImgFrame*>(clone.get()));
    if (!copy)
        return nullptr;
    // Two pointers own the same object until this release. It follows the null test, so that after
    // a failed cast `clone` still frees the object.
    clone.release();
    // An empty photo frame has no picture to load and goes straight to its shadow. For other kinds
    // a missing item or a failed rebuild ends in null.
    if (copy->GetItemKind() != kItemEmptyPhotoFrame) {
        CFLItemImage* image = copy->ImageItem();
        if (!copy->item_)
            return nullptr;
        // Image items load by the wanted minimum size; the rest take the ordinary output load. The
        // result goes into the copy's item, not the one on the page.
        std::shared_ptr<gfx::Bitmap> picture =
            image ? image->LoadOutputBitmap(minimum) : copy->item_->LoadBitmap(kLoadForOutput);
        if (copy->RebuildFrom(std::move(picture), nullptr, kRebuildAll) != 1)
            return nullptr;
    }
    // The copy holds a clone of the shadow item, picture and all, unless the
    // page let go of the picture; output draws the shadow all the same.
    copy->RebuildReleasedShadow();
    return copy;
}

void CFLTrackerImgFrame::RebuildReleasedShadow()
{
    ShadowAttr values;
    // Four conditions must hold: a shadow item, no picture in it, readable values and a drop
    // shadow switched on. A plain shadow therefore stays plain. The result is not passed on, so
    // the render copy is returned even if the shadow fails.
    if (shadowItem_ && !shadowItem_->GetShadowBitmap() && shadowItem_->GetShadowAttr(&values, nullptr) == 1
        && values.dropShadow == 1)
        RebuildShadow();
}

CFLItemImage* CFLTrackerImgFrame::ImageItem() const { return dynamic_cast<CFLItemImage*>(item_.get()); }

std::shared_ptr<gfx::Bitmap> CFLTrackerImgFrame::PictureForShadow(std::optional<ItemBitmapRestorer>* restorer)
{
    std::shared_ptr<gfx::Bitmap> picture = GetImageBitmap();
    if (picture || !item_)
        return picture;
    // Set up before RebuildImage replaces the item's picture. The rebuild's own answer is not
    // needed: if it failed, GetImageBitmap returns empty and CreateShadow reports it.
    restorer->emplace(*item_);
    RebuildImage(kLoadForScreen, nullptr, kRebuildAll);
    return GetImageBitmap();
}

int CFLTrackerImgFrame::TakePlainShadow(const ShadowAttr& values)
{
    // Replaces any earlier shadow item, its picture included. Both scales are 1.0, as there is no
    // picture to scale.
    shadowItem_ = std::make_unique<CFLItemShadowImage>(this, values, 1.0, 1.0);
    return 1;
}

int CFLTrackerImgFrame::TakePictureShadow(const ShadowAttr& values, std::shared_ptr<gfx::Bitmap> picture,
                                          double scaleX, double scaleY)
{
    auto shadow = std::make_unique<CFLItemShadowImage>(this, values, scaleX, scaleY);
    // The new item gets its picture before it takes the place of the old one, so on failure the
    // tracker keeps the shadow it had.
    if (shadow->SetBitmap(std::move(picture)) != 1)
        return kCmdShadowFailed;
    shadowItem_ = std::move(shadow);
    return 1;
}
