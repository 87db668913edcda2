#pragma once

#include "model/items/CFLItemImage.h"

// A photo placed in a photo frame. Its file path is the photo's image id in
// the photo database.
class CFLItemPhoto : public CFLItemImage {
public:
    CFLItemPhoto(std::shared_ptr<gfx::Bitmap> bitmap, const char* imageId);
    std::unique_ptr<CFLAbstractItem> Clone() const override;

    // The angle as a 16-bit value, remainder 360 (keeping the angle's sign):
    // 1 when that changed the rotation, 0 when it was already so.
    int SetRotation(int angle);
    // Turns further by the delta reduced the same way: 1, or 0 for no turn.
    int AddRotation(int delta);
    int GetRotation(int* out) const;

    // The photo's file from the photo database, by path kind `mode` (0 the
    // source picture, 1 its thumbnail, 2 its edit thumbnail), colour-managed
    // when `mode` is 0; null when the database has no file for it.
    std::shared_ptr<gfx::Bitmap> LoadBitmap(int mode) override;
    std::shared_ptr<gfx::Bitmap> LoadOutputBitmap(const ItemImaging::DecodeMinimum& minimum) override;

    // Where the photo lies in its frame, in page units: the picture's
    // physical size fitted into the tracker's rectangle or covering it, as
    // the tracker's indicate type says, centred; a photo turned a quarter is
    // fitted into the frame of swapped width and height. False without
    // tracker, picture or an indicate type that places it.
    bool GetPlacedImageRect(FlRect* out) const;
    // What drawing the photo takes: where it is placed, the part of that
    // which shows (all of it when fitted inside, the part inside the frame
    // when covering) and the pixels of the bitmap behind that part. False
    // when a size is zero, a covering photo misses its frame, or the photo
    // cannot be placed.
    bool ComputeFit(FlRect* placed, FlRect* visible, FlRect* source) const;

private:
    CFLItemPhoto(const CFLItemPhoto& other) = default;

    // The edit thumbnail as the screen shows it.
    std::shared_ptr<gfx::Bitmap> LoadScreenBitmap() override;
    int ChangeImageUse(CFLAbstractViewProxy& view, bool add) override;
    std::shared_ptr<gfx::Bitmap> LoadFromDatabase(int pathKind, bool colourManaged,
                                                  const ItemImaging::DecodeMinimum& minimum = {}) const;
    // A rotation that is not a multiple of 180 degrees.
    bool IsQuarterTurned() const { return rotation_ % 180 != 0; }
    // The tracker's indicate type; false without tracker or when it has none.
    bool GetPlacement(int* out) const;

    std::int16_t rotation_ = 0;  // degrees, in (-360, 360)
};
