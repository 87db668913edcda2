#pragma once

#include "view/trackers/CFLTrackerRect.h"

#include <vector>

class CFLItemGroup;

// The tracker of a group. It shows only the rotate handle: a group is moved
// and turned as a whole, but never resized. Moves, turns, hit tests, shadows
// and bitmaps are handed on to the members its group item holds; the group
// has no shadow of its own and never belongs to a layout frame.
class CFLTrackerGroup : public CFLTrackerRect {
public:
    CFLTrackerGroup(int left, int top, int right, int bottom);

    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;
    // The group and its members.
    void SetContext(const TrackerContext* context) override;
    // Takes only a group item; 0 for any other item or null.
    int SwapItem(std::unique_ptr<CFLAbstractItem>& item) override;
    // 1 at once when not selected; kCmdMissing without group item or without
    // the view's adapter. With `flag` the members are drawn first, then the
    // group outline and the handle.
    int DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // The rotate handle (while selected and `testHandles`), else the hit
    // code of the front-most member under the point.
    int HitTest(int x, int y, bool testHandles) override;
    // The members, then the group's own rectangle and handle.
    int Offset(int dx, int dy) override;
    // The group turns about its centre and carries its members along; false
    // without group item.
    bool Rotate(float degrees, bool relative) override;
    // The group and its members turn about (px, py); false without group
    // item.
    bool RotateAbout(float degrees, int px, int py, bool relative) override;
    bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
               bool keepBottom) override;
    // True when at least one member may move by (dx, dy).
    bool CanOffset(int dx, int dy) override;
    // Every member's shadow made again; kCmdMissing without group item.
    int RebuildShadow() override;
    bool ReleaseBitmaps() override;
    bool RestoreBitmaps() override;
    bool RestoreBitmapsForOutput() override;
    // Appends the members, those of member groups in their place; kCmdMissing
    // without group item.
    int CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear) override;
    // The group's own rectangle snapshot, then one per member in member
    // order; null when a member makes none.
    std::unique_ptr<CFLInfo> CreateInfo() override;
    bool AssociateLayoutFrame(CFLAbstractTracker* frame) override;
    int ClearLayoutFrame() override;

    // Replaces `out` by the members (which stay the group's), bottom first;
    // false without group item.
    virtual bool GetChildren(std::vector<CFLAbstractTracker*>* out) const;

protected:
    CFLTrackerGroup(const CFLTrackerGroup& other) = default;

private:
    CFLItemGroup* GroupItem() const;
};
