#pragma once

#include "model/CFLAbstractViewProxy.h"

class CFLTrackerPhotoFrame;

// What a photo frame asks the view adapter to draw it with: the model's
// item drawing has no call for a frame and its photo together. An adapter
// without it cannot draw photo frames.
class PhotoFrameDrawing {
public:
    // The photo-frame drawing of the adapter; null for one that has none.
    static PhotoFrameDrawing* Of(CFLAbstractViewProxy* view) { return dynamic_cast<PhotoFrameDrawing*>(view); }

    // The frame with its photo, or empty when `photo` is null.
    virtual int DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame) = 0;
    // How many of the Dc's pixels a size in page units covers as this
    // adapter draws; empty when it has no maps.
    virtual FlSize DevicePixels(const gfx::Dc& dc, const FlSize& pageSize) const = 0;

protected:
    ~PhotoFrameDrawing() = default;
};
