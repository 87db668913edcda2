#pragma once

#include "model/items/CFLAbstractItem.h"

// The members of a group, as trackers in z-order (first = bottom). The group
// does not own them: its tracker deletes them through DeleteChildren.
class CFLItemGroup : public CFLAbstractItem {
public:
    CFLItemGroup();
    // A group of clones of the members (members that cannot be cloned are
    // left out). The clones belong to the new group's tracker, which deletes
    // them through DeleteChildren.
    std::unique_ptr<CFLAbstractItem> Clone() const override;

    // Each member's Draw in order; the first answer other than 1 is returned.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // Deletes every member; 0 when there are none.
    int DeleteChildren() override;
    // Appends every member (a member group with its members); 0 when there
    // are none.
    int CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear) override;
    // Each member's item's use; the last answer other than 1 of a photo frame
    // is returned, else 1.
    int AddImageUse() override;
    int ReleaseImageUse() override;

    // Null members are left out.
    int SetChildren(const std::vector<CFLAbstractTracker*>& children);
    int GetChildren(std::vector<CFLAbstractTracker*>* out) const;
    // The group item a tracker holds; null for any other tracker.
    static CFLItemGroup* Of(const CFLAbstractTracker* tracker);
    // The members of the group a tracker holds; none for any other tracker.
    static std::vector<CFLAbstractTracker*> MembersOf(const CFLAbstractTracker* tracker);
    // Deletes a tracker that nothing else refers to (a clone no page took)
    // and, when it holds a group, the members at any depth, which only the
    // group refers to.
    static void DeleteWithMembers(CFLAbstractTracker* tracker);
    int OffsetChildren(int dx, int dy);
    // The hit code of the front-most member under the point; 0.
    int HitTestChildren(int x, int y);
    bool ScaleChildren(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                       bool keepBottom);
    bool RotateChildren(float degrees, int cx, int cy, bool relative);
    bool ReleaseChildBitmaps();
    bool RestoreChildBitmaps();

private:
    CFLItemGroup(const CFLItemGroup& other);

    int ChangeImageUse(bool add);

    std::vector<CFLAbstractTracker*> children_;
};
