#pragma once

#include "model/items/CFLAbstractItem.h"
#include "model/records/ShadowAttr.h"
#include "platform/FlGeometry.h"

#include <vector>

// The drop shadow of another object, without a picture of its own. Its
// tracker is the tracker that casts the shadow and owns this item; it never
// stands in an item array.
class CFLItemShadow : public CFLAbstractItem {
public:
    // `scaleX` and `scaleY`: the shadow's size relative to the owner's
    // rectangle.
    CFLItemShadow(CFLAbstractTracker* owner, const ShadowAttr& values, double scaleX,
                  double scaleY);
    std::unique_ptr<CFLAbstractItem> Clone() const override;
    // A plain shadow draws nothing: 1 from the view adapter; -20 without view.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

    // Copies the values out; sets `flag` to 1 when given.
    int GetShadowAttr(ShadowAttr* out, int* flag) const;
    int SetShadowAttr(const ShadowAttr& values);
    bool GetScale(double* scaleX, double* scaleY) const;
    bool SetScale(double scaleX, double scaleY);

    // The rectangle the shadow covers: the owner's rectangle scaled by the
    // two factors about its centre, then moved by the offsets (percent of the
    // shadow's own size). False without owner.
    virtual bool GetShadowRect(FlRect* out) const;
    // Appends the four corners of the shadow rectangle (top-left, top-right,
    // bottom-right, bottom-left), turned by the owner's angle about the
    // shadow rectangle's own centre.
    virtual bool GetOutlinePoints(std::vector<FlPoint>* out) const;
    virtual bool GetBoundingRect(FlRect* out) const;

    // The picture of the shadow; null for a plain shadow.
    virtual std::shared_ptr<gfx::Bitmap> GetShadowBitmap() const;
    virtual bool ReleaseBitmap();

protected:
    CFLItemShadow(int kind, CFLAbstractTracker* owner, const ShadowAttr& values, double scaleX,
                  double scaleY);
    CFLItemShadow(const CFLItemShadow& other) = default;

    // `start` scaled by the factors about its centre and moved by the
    // offsets.
    bool PlaceShadow(const FlRect& start, FlRect* out) const;

private:
    ShadowAttr values_;
    double scaleX_;
    double scaleY_;
};
