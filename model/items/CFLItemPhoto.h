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

private:
    CFLItemPhoto(const CFLItemPhoto& other) = default;

    std::int16_t rotation_ = 0;  // degrees, in (-360, 360)
};
