/*
 * Keeps the members of a group in two lists: one names every member in z-order, the other holds
 * those the group must free. Drawing, hit tests, scaling, rotation and bitmap handling walk the
 * first list and pass the call to each tracker. Whatever changes membership has to keep the two in
 * step, so that no freed tracker stays in the member list. Handing over empties only the owning
 * list, after which the group works on its members as before.
 */
#include "model/items/CFLItemGroup.h"

#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>

CFLItemGroup::CFLItemGroup() : CFLAbstractItem(kItemGroup, kAttrRotate | kAttrPosition) {}

CFLItemGroup::CFLItemGroup(const CFLItemGroup& other) : CFLAbstractItem(other)
{
    std::vector<std::unique_ptr<CFLAbstractTracker>> copies;
    // Copies are made in member order, which keeps the z-order. Even members the source only
    // refers to become owned here, since nobody else holds the copies.
    for (CFLAbstractTracker* child : other.children_)
        copies.push_back(child->Clone(0));
    AdoptChildren(std::move(copies));
}

CFLItemGroup::~CFLItemGroup() = default;

std::unique_ptr<CFLAbstractItem> CFLItemGroup::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemGroup(*this));
}

int CFLItemGroup::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    if (!view)
        return -20;
    for (CFLAbstractTracker* child : children_) {
        const int result = child->Draw(dc, view, flag);
        // Stopping here leaves the members above this one undrawn.
        if (result != 1)
            return result;
    }
    return 1;
}

int CFLItemGroup::DeleteChildren()
{
    if (owned_.empty())
        return 0;
    // Has to run before the owned trackers are freed: Owns looks them up in owned_, and afterwards
    // children_ would hold dangling pointers.
    std::erase_if(children_, [this](const CFLAbstractTracker* child) { return Owns(child); });
    owned_.clear();
    return 1;
}

bool CFLItemGroup::Owns(const CFLAbstractTracker* child) const
{
    return std::any_of(owned_.begin(), owned_.end(),
                       [child](const std::unique_ptr<CFLAbstractTracker>& owned) { return owned.get() == child; });
}

int CFLItemGroup::CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear)
{
    if (!out)
        return -20;
    if (clear)
        out->clear();
    if (children_.empty())
        return 0;
    // The flag is false because clearing would drop what earlier members added. The answers are
    // ignored, so 1 means the group has members, not that something was appended.
    for (CFLAbstractTracker* child : children_)
        child->CollectTrackers(out, false);
    return 1;
}

int CFLItemGroup::ChangeImageUse(bool add)
{
    int result = 1;
    for (CFLAbstractTracker* child : children_) {
        CFLAbstractItem* childItem = nullptr;
        if (!child->GetItem(&childItem) || !childItem)
            continue;
        const int answer = add ? childItem->AddImageUse() : childItem->ReleaseImageUse();
        // Every member is asked even after a failure. Frames answering -20 and then 1 give -20,
        // since a later 1 does not reset the result; other tracker types never change it.
        if (child->GetTypeCode() == kTrackerPhotoFrame && answer != 1)
            result = answer;
    }
    return result;
}

int CFLItemGroup::AddImageUse() { return ChangeImageUse(true); }
int CFLItemGroup::ReleaseImageUse() { return ChangeImageUse(false); }

int CFLItemGroup::SetChildren(const std::vector<CFLAbstractTracker*>& children)
{
    std::vector<CFLAbstractTracker*> kept;
    kept.reserve(children.size());
    for (CFLAbstractTracker* child : children) {
        if (child)
            kept.push_back(child);
    }
    // The new list must be in place first, as the erase below searches it. With A and B owned and
    // a new list of B and C, A is freed, B stays owned and C is only referred to.
    children_.swap(kept);
    std::erase_if(owned_, [this](const std::unique_ptr<CFLAbstractTracker>& owned) {
        return std::find(children_.begin(), children_.end(), owned.get()) == children_.end();
    });
    return 1;
}

int CFLItemGroup::AdoptChildren(std::vector<std::unique_ptr<CFLAbstractTracker>> children)
{
    std::erase(children, nullptr);
    std::vector<CFLAbstractTracker*> members;
    members.reserve(children.size());
    for (const std::unique_ptr<CFLAbstractTracker>& child : children)
        members.push_back(child.get());
    // The raw pointers stay valid while the owning pointers change vectors, because the trackers
    // themselves do not move.
    children_.swap(members);
    // The previously owned trackers end up in the parameter and are freed with it, when children_
    // no longer names them.
    owned_.swap(children);
    return 1;
}

void CFLItemGroup::HandOverChildren(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    for (std::unique_ptr<CFLAbstractTracker>& owned : owned_)
        out->push_back(std::move(owned));
    // Moving leaves null entries behind; without this clear OwnsChildren would still answer true.
    owned_.clear();
}

int CFLItemGroup::GetChildren(std::vector<CFLAbstractTracker*>* out) const
{
    if (out == nullptr)
        return -20;
    *out = children_;
    return 1;
}

int CFLItemGroup::OffsetChildren(int dx, int dy)
{
    for (CFLAbstractTracker* child : children_)
        child->Offset(dx, dy);
    return 1;
}

int CFLItemGroup::HitTestChildren(int x, int y)
{
    // Walks from the back because the last member lies on top.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const int hit = (*it)->HitTest(x, y, true);
        if (hit != 0)
            return hit;
    }
    return 0;
}

bool CFLItemGroup::ScaleChildren(double sx, double sy, bool keepLeft, bool keepRight,
                                 bool keepTop, bool keepBottom)
{
    for (CFLAbstractTracker* child : children_)
        child->Scale(sx, sy, keepLeft, keepRight, keepTop, keepBottom);
    return true;
}

bool CFLItemGroup::RotateChildren(float degrees, int cx, int cy, bool relative)
{
    for (CFLAbstractTracker* child : children_)
        child->RotateAbout(degrees, cx, cy, relative);
    return true;
}

bool CFLItemGroup::ReleaseChildBitmaps()
{
    for (CFLAbstractTracker* child : children_)
        child->ReleaseBitmaps();
    return true;
}

bool CFLItemGroup::RestoreChildBitmaps()
{
    for (CFLAbstractTracker* child : children_)
        child->RestoreBitmaps();
    return true;
}

bool CFLItemGroup::RestoreChildBitmapsForOutput()
{
    for (CFLAbstractTracker* child : children_)
        child->RestoreBitmapsForOutput();
    return true;
}

CFLItemGroup* CFLItemGroup::Of(const CFLAbstractTracker* tracker)
{
    CFLAbstractItem* item = nullptr;
    if (!tracker || !tracker->GetItem(&item) || !item || item->GetKind() != kItemGroup)
        return nullptr;
    // An item of the group kind that is not of this class gives null too.
    return dynamic_cast<CFLItemGroup*>(item);
}

std::vector<CFLAbstractTracker*> CFLItemGroup::MembersOf(const CFLAbstractTracker* tracker)
{
    std::vector<CFLAbstractTracker*> members;
    // The caller gets a copy of the list, so it can change the group's membership while walking
    // it.
    if (const CFLItemGroup* group = Of(tracker))
        group->GetChildren(&members);
    return members;
}
