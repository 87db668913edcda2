#pragma once

#include "platform/FlGeometry.h"
#include "view/proxy/ViewProxySetup.h"

// The sizes that keep handles and snapping the same on screen at every zoom,
// taken from the maps of the adapter that owns it: a handle's box, 150 view
// units on each side (its height negative, as the view's y runs upwards),
// the rotate handle's offset above its tracker, 500 view units, the grid
// step snapping uses and how close snapping reaches.
class HandleMetrics {
public:
    explicit HandleMetrics(const ViewProxySetup& setup) : setup_(setup) {}

    HandleMetrics(const HandleMetrics&) = delete;
    HandleMetrics& operator=(const HandleMetrics&) = delete;

    // Both page-unit sizes from the view-to-page scale; false without that
    // map. Until the first update they are 0 x 0.
    bool Update();
    FlSize GetHandleSize() const { return handleSize_; }
    FlSize GetRotateHandleOffset() const { return rotateHandleOffset_; }
    // The same in view units, which never change.
    static FlSize GetHandleViewSize();
    static FlSize GetRotateHandleViewOffset();
    // The pitch, enlarged to a whole multiple of itself when it would come
    // out finer than 250 view units; 250 without maps; 0 (no snapping) for
    // a pitch that is not positive.
    int GetGridSnapStep(int pitch) const;
    // 500 view units in page units; 500 page units without maps.
    int GetSnapTolerance() const;

private:
    const ViewProxySetup& setup_;
    FlSize handleSize_;
    FlSize rotateHandleOffset_;
};
