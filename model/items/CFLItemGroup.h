#pragma once

#include "model/items/CFLAbstractItem.h"

#include <memory>
#include <vector>

// The members of a group, as trackers in z-order (first = bottom). Ownership
// has one rule: the group frees exactly the members it holds in `owned_`,
// those it adopted (AdoptChildren, a clone's copies, a group read from a
// file) and has not handed over. A page's registry takes them over with the
// group (HandOverChildren, the rule is in CFLPage.h); from then on, and for
// members given by SetChildren, the group only refers to them.
class CFLItemGroup : public CFLAbstractItem {
public:
    CFLItemGroup();
    // Frees the members it owns.
    ~CFLItemGroup() override;
    // A group that owns clones of the members (members that cannot be cloned
    // are left out).
    std::unique_ptr<CFLAbstractItem> Clone() const override;

    // Each member's Draw in order; the first answer other than 1 is returned.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // Frees every member the group owns (a member group frees its own) and
    // forgets them; members a page owns stay. 0 when it owned none.
    int DeleteChildren() override;
    // Appends every member, the members of a member group in its place; 0
    // when there are none.
    int CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear) override;
    // Each member's item's use; the last answer other than 1 of a photo frame
    // is returned, else 1.
    int AddImageUse() override;
    int ReleaseImageUse() override;

    // Replaces the member list, null members left out. The new members stay
    // whoever's they are; members the group owned that are not in the new
    // list are freed, as nobody else holds them.
    int SetChildren(const std::vector<CFLAbstractTracker*>& children);
    // Takes the new members over (null ones left out), freeing any it owned
    // before.
    int AdoptChildren(std::vector<std::unique_ptr<CFLAbstractTracker>> children);
    int GetChildren(std::vector<CFLAbstractTracker*>* out) const;
    // Whether the group frees any of its members, and whether it frees
    // `child`.
    bool OwnsChildren() const { return !owned_.empty(); }
    bool Owns(const CFLAbstractTracker* child) const;
    // Moves the members the group owns to `out`, which has room for them; the
    // group keeps them as members.
    void HandOverChildren(std::vector<std::unique_ptr<CFLAbstractTracker>>* out);
    // The group item a tracker holds; null for any other tracker.
    static CFLItemGroup* Of(const CFLAbstractTracker* tracker);
    // The members of the group a tracker holds; none for any other tracker.
    static std::vector<CFLAbstractTracker*> MembersOf(const CFLAbstractTracker* tracker);
    int OffsetChildren(int dx, int dy);
    // The hit code of the front-most member under the point; 0.
    int HitTestChildren(int x, int y);
    bool ScaleChildren(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                       bool keepBottom);
    bool RotateChildren(float degrees, int cx, int cy, bool relative);
    bool ReleaseChildBitmaps();
    bool RestoreChildBitmaps();
    bool RestoreChildBitmapsForOutput();

private:
    CFLItemGroup(const CFLItemGroup& other);

    int ChangeImageUse(bool add);

    std::vector<CFLAbstractTracker*> children_;
    std::vector<std::unique_ptr<CFLAbstractTracker>> owned_;
};
