#pragma once

#include "model/trackers/CFLAbstractTracker.h"

// The tracker of an item that fills a rotatable rectangle, and the base of
// the shape, group and image-frame trackers: eight size handles on the
// corners and sides and a rotate handle above the top edge, a hit test
// against the item's shape, scaling with kept sides and turning about the
// centre or a pivot.
class CFLTrackerRect : public CFLAbstractTracker {
public:
    CFLTrackerRect(int left, int top, int right, int bottom);

    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;
    // kCmdMissing without the view's adapter; while selected the rectangle
    // outline (with `flag`) and the handles; 1.
    int DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // A handle kind (while selected and `testHandles`), kHitBody when the
    // point lies in the item's shape grown by half the stroke (10 without
    // stroke; twice that for a photo frame), else kHitNone.
    int HitTest(int x, int y, bool testHandles) override;
    std::unique_ptr<CFLInfo> CreateInfo() override;
    // Takes back the rectangle and angle of a rectangle snapshot; false for
    // another snapshot.
    bool RestoreFromInfo(const CFLInfo* info) override;
    // False for a factor that is not positive or a size the job does not
    // accept; the rectangle is then unchanged.
    bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
               bool keepBottom) override;
    // Moves the centre about (px, py) by the turn and adds the turn to the
    // angle; the size stays.
    bool RotateAbout(float degrees, int px, int py, bool relative) override;
    bool Rotate(float degrees, bool relative) override;
    // Places the handles on the rotated rectangle; the rotate handle sits the
    // view's rotate-handle distance above the top edge (500 without view).
    void UpdateHandles() override;

protected:
    CFLTrackerRect(const CFLTrackerRect& other) = default;

};
