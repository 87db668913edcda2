#pragma once

#include "model/items/CFLItemShadow.h"

// A drop shadow drawn from a picture: the silhouette of a clipart, layout
// frame or photo, blurred and coloured.
class CFLItemShadowImage : public CFLItemShadow {
public:
    // Without a picture until SetBitmap.
    CFLItemShadowImage(CFLAbstractTracker* owner, const ShadowAttr& values, double scaleX,
                       double scaleY);
    std::unique_ptr<CFLAbstractItem> Clone() const override;
    // The view adapter's shadow picture; -20 without view.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

    // As a plain shadow, but the shadow of a photo starts from where its
    // frame shows the photo (turned a quarter when a fitted photo is), and
    // fails when the owner is no photo frame.
    bool GetShadowRect(FlRect* out) const override;

    // Releases the current picture and takes the new one.
    int SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap) override;
    std::shared_ptr<gfx::Bitmap> GetShadowBitmap() const override;
    bool ReleaseBitmap() override;

private:
    CFLItemShadowImage(const CFLItemShadowImage& other) = default;

    std::shared_ptr<gfx::Bitmap> shadowBitmap_;
};
