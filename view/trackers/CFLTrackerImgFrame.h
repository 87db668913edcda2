#pragma once

#include "model/items/ItemImaging.h"
#include "model/records/CutOutAttr.h"
#include "model/trackers/RebuildFlags.h"
#include "view/trackers/CFLTrackerRect.h"
#include "view/trackers/ItemBitmapRestorer.h"

#include <memory>
#include <optional>

class CFLItemImage;

// The Draw flag of printing and export.
inline constexpr int kDrawForOutput = 1;

// The tracker of an item that shows a bitmap (clipart, photo, layout-frame
// picture). It builds the displayed picture from the item's file and retouch
// values, makes the soft shadow of that picture and full-quality copies for
// output, and frees and rebuilds its pictures when its page leaves and comes
// back. It keeps the rectangle's type code; the clipart, photo and layout
// frames set their own.
class CFLTrackerImgFrame : public CFLTrackerRect {
public:
    // No cut-out; the cut-out's frame index is -1 (none).
    CFLTrackerImgFrame(int left, int top, int right, int bottom);

    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;

    // The retouch values live in the item; 0 without item.
    int SetBrightnessContrast(std::int16_t brightness, std::int16_t contrast) override;
    int GetBrightnessContrast(std::int16_t* brightness, std::int16_t* contrast) const override;
    int SetCropRect(const CropAttr& crop) override;
    int GetCropRect(CropAttr* out) const override;
    int SetSepiaMono(int type, std::int16_t value) override;
    int GetSepiaMono(int* type, std::int16_t* value) const override;
    int SetSoftEdge(std::int16_t softEdge) override;
    int GetSoftEdge(std::int16_t* out) const override;
    int SetColorBalance(std::int16_t red, std::int16_t green, std::int16_t blue) override;
    int GetColorBalance(std::int16_t* red, std::int16_t* green,
                        std::int16_t* blue) const override;

    // The shape picture whose blue channel masks the picture's alpha; 1.
    int SetCutOut(std::string shapePath, std::int16_t index) override;
    int GetCutOut(CutOutAttr* out) const override;

    // Loads the item's picture (`loadMode` 0 colour-managed for output, other
    // modes as the screen shows it), fits it into `size` when given, and
    // applies, as the flag bits allow and the item supports: 0x1 the crop,
    // 0x2 the soft edge, 0x4 brightness and contrast, 0x8 sepia or
    // monochrome, 0x10 the colour balance, 0x20 the transparency and again
    // 0x1 the cut-out. With all six bits the three colour filters run as one
    // pass. A filter that fails leaves the picture as the step before made
    // it. The item then shows the new picture; 1. 0 without item or picture,
    // or when a crop cannot read the picture's size; the item's picture is
    // then as it was.
    int RebuildImage(int loadMode, FlSize* size, int flags) override;

    // The shadow item: without picture when the shadow is off or no picture
    // is asked for; else the soft shadow of the displayed picture, made from
    // a picture rebuilt for the moment when the page released it.
    // kCmdShadowFailed when no shadow picture can be made.
    int CreateShadow(const ShadowAttr& values, bool withImage) override;

    // Frees the shadow picture and the item's picture: whether the item was
    // an image item that could let go of one.
    bool ReleaseBitmaps() override;
    // Rebuilds the picture as the screen shows it, then the shadow: true
    // only when the frame has a shadow and both were made again. A frame
    // without item rebuilds only the shadow of an empty photo frame.
    bool RestoreBitmaps() override;

    // The item's current picture; null without image item or picture.
    virtual std::shared_ptr<gfx::Bitmap> GetImageBitmap() const;
    // A copy for output, the caller's: its picture rebuilt at full quality
    // from the file with every retouch value (an empty photo frame has none
    // to rebuild), its shadow copied, or made again when the page had
    // released its picture. Null when the copy cannot rebuild its picture.
    virtual std::unique_ptr<CFLTrackerImgFrame> CreateRenderCopy() const;

protected:
    CFLTrackerImgFrame(const CFLTrackerImgFrame& other) = default;

    // CreateRenderCopy's copy, its picture decoded no larger than the
    // minimum allows.
    std::unique_ptr<CFLTrackerImgFrame> CreateRenderCopyDecoded(const ItemImaging::DecodeMinimum& minimum) const;

    // The item when it is an image item.
    CFLItemImage* ImageItem() const;
    // The displayed picture, or one rebuilt as the screen shows it when the
    // page released it; `restorer` then takes the rebuilt picture back from
    // the item when it goes. Null when there is none.
    std::shared_ptr<gfx::Bitmap> PictureForShadow(std::optional<ItemBitmapRestorer>* restorer);
    // The picture made from the loaded one as RebuildImage makes it; 0 for
    // none.
    int RebuildFrom(std::shared_ptr<gfx::Bitmap> picture, FlSize* size, int flags);
    // A shadow item without picture becomes the shadow; 1.
    int TakePlainShadow(const ShadowAttr& values);
    // A shadow item with the picture and its size factors becomes the
    // shadow; kCmdShadowFailed when it does not take the picture.
    int TakePictureShadow(const ShadowAttr& values, std::shared_ptr<gfx::Bitmap> picture, double scaleX,
                          double scaleY);

    CutOutAttr cutOut_;

private:
    // A shadow that is on but whose picture was released is made again.
    void RebuildReleasedShadow();
    // False when a crop is asked for but the picture's size cannot be read.
    bool CropPicture(std::shared_ptr<gfx::Bitmap>* picture) const;
    // Brightness and contrast, sepia or monochrome and the colour balance:
    // one pass when `flags` asks for every step, else each as its bit says.
    void ApplyColourFilters(std::shared_ptr<gfx::Bitmap>* picture, int flags) const;
    // Cuts a photo that covers its frame down to the part the frame shows,
    // then masks it with the cut-out's shape.
    void ApplyCutOut(std::shared_ptr<gfx::Bitmap>* picture);
};
