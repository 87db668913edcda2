#include "model/items/CFLItemGroup.h"

#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

CFLItemGroup::CFLItemGroup() : CFLAbstractItem(kItemGroup, kAttrRotate | kAttrPosition) {}

CFLItemGroup::CFLItemGroup(const CFLItemGroup& other) : CFLAbstractItem(other)
{
    std::vector<std::unique_ptr<CFLAbstractTracker>> copies;
    for (CFLAbstractTracker* child : other.children_)
        copies.push_back(child->Clone(0));
    AdoptChildren(std::move(copies));
}

CFLItemGroup::~CFLItemGroup()
{
    DeleteChildren();
}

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
        if (result != 1)
            return result;
    }
    return 1;
}

int CFLItemGroup::DeleteChildren()
{
    if (!ownsChildren_ || children_.empty())
        return 0;
    for (CFLAbstractTracker* child : children_)
        delete child;
    children_.clear();
    return 1;
}

int CFLItemGroup::CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear)
{
    if (!out)
        return -20;
    if (clear)
        out->clear();
    if (children_.empty())
        return 0;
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
        if (child->GetTypeCode() == kTrackerPhotoFrame && answer != 1)
            result = answer;
    }
    return result;
}

int CFLItemGroup::AddImageUse() { return ChangeImageUse(true); }
int CFLItemGroup::ReleaseImageUse() { return ChangeImageUse(false); }

int CFLItemGroup::SetChildren(const std::vector<CFLAbstractTracker*>& children)
{
    children_.clear();
    for (CFLAbstractTracker* child : children) {
        if (child)
            children_.push_back(child);
    }
    return 1;
}

int CFLItemGroup::AdoptChildren(std::vector<std::unique_ptr<CFLAbstractTracker>> children)
{
    std::erase(children, nullptr);
    DeleteChildren();
    children_.clear();
    children_.reserve(children.size());
    for (std::unique_ptr<CFLAbstractTracker>& child : children)
        children_.push_back(child.release());
    ownsChildren_ = true;
    return 1;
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

CFLItemGroup* CFLItemGroup::Of(const CFLAbstractTracker* tracker)
{
    CFLAbstractItem* item = nullptr;
    if (!tracker || !tracker->GetItem(&item) || !item || item->GetKind() != kItemGroup)
        return nullptr;
    return dynamic_cast<CFLItemGroup*>(item);
}

std::vector<CFLAbstractTracker*> CFLItemGroup::MembersOf(const CFLAbstractTracker* tracker)
{
    std::vector<CFLAbstractTracker*> members;
    if (const CFLItemGroup* group = Of(tracker))
        group->GetChildren(&members);
    return members;
}
