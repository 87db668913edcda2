#pragma once

#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemImaging.h"
#include "platform/FlGeometry.h"

#include <optional>
#include <string>

// An item that shows a bitmap: the picture, where it comes from and the
// retouch values that its frame applies when it rebuilds the picture. The
// bitmap may be released to save memory and loaded again; the path and the
// retouch values stay.
class CFLItemImage : public CFLAbstractItem {
public:
    // Photos, clipart and layout-frame pictures alike: the view adapter's
    // picture; -20 without view.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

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

    // Replaces the bitmap; whoever still holds the previous one keeps it.
    int SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap) override;
    int GetBitmap(std::shared_ptr<gfx::Bitmap>* out) const override;
    bool ReleaseBitmap();
    // The picture file, colour-managed for output when `mode` is 0, else as
    // the screen shows it; null when it cannot be loaded.
    std::shared_ptr<gfx::Bitmap> LoadBitmap(int mode) override;
    // The picture file colour-managed for output, decoded no larger than the
    // minimum allows; a kind that does not know how it is drawn loads it
    // whole.
    virtual std::shared_ptr<gfx::Bitmap> LoadOutputBitmap(const ItemImaging::DecodeMinimum& minimum);
    // Frees the bitmap and loads the picture again as the screen shows it;
    // false (and no bitmap) when that fails.
    bool ReloadBitmap();
    // The bitmap's physical size in page units; false without bitmap.
    bool GetImageSize(FlSize* out) const;

    // One use more or less of the picture, counted by the view adapter of
    // the job controller; -20 without it.
    int AddImageUse() override;
    int ReleaseImageUse() override;

    // For clipart and layout frames the picture or frame file; for a photo its
    // image id in the photo database. Null when there is none.
    const char* GetFilePath() const;
    // False for null.
    bool SetFilePath(const char* path);

protected:
    // Takes the bitmap (which may be null) and copies the path (none for null).
    CFLItemImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, int attributeMask,
                 const char* filePath);
    // A clone shares the bitmap: an item's bitmap is never changed in place,
    // a rebuilt picture replaces it.
    CFLItemImage(const CFLItemImage& other) = default;

    // A picture file through the registered imaging; null without it.
    static std::shared_ptr<gfx::Bitmap> LoadPictureFile(const std::string& path, bool colourManaged,
                                                        const ItemImaging::DecodeMinimum& minimum = {});

private:
    // The picture as the screen shows it, which ReloadBitmap keeps.
    virtual std::shared_ptr<gfx::Bitmap> LoadScreenBitmap();
    // Counting is the kind's: a plain image item is not counted (-20).
    virtual int ChangeImageUse(CFLAbstractViewProxy& view, bool add);

    std::shared_ptr<gfx::Bitmap> bitmap_;
    std::optional<std::string> filePath_;
    // Colour-balance adjustments of red, green and blue; all 0 = none.
    std::int16_t transColor_[3] = {0, 0, 0};
    CropAttr crop_;
    std::int16_t softEdge_ = 0;
    int sepiaMonoType_ = 0;  // 1 sepia, 2 monochrome; other values have no effect
    std::int16_t sepiaMonoValue_ = 0;
    std::int16_t brightness_ = 0;
    std::int16_t contrast_ = 0;
};
