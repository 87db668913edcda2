/*
 * Passes work on a group to the trackers its group item holds and leaves the group's own rectangle
 * and handle to CFLTrackerRect. The item is the link between the two: GroupItem looks it up again
 * for each request, and SwapItem lets no other kind of item in. Turns settle their angle first,
 * then move the rectangle, then the members, so a refusal by the rectangle leaves the members in
 * place. Methods that need the members as a list go through GetChildren, whose pointers are
 * borrowed.
 */
#include "view/trackers/CFLTrackerGroup.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemGroup.h"
#include "model/snapshots/CFLInfoTrackerGroup.h"
#include "model/trackers/TrackerType.h"
#include "view/painting/SelectionOutlineDrawing.h"

#include <algorithm>

CFLTrackerGroup::CFLTrackerGroup(int left, int top, int right, int bottom)
    : CFLTrackerRect(left, top, right, bottom)
{
    // Type code and mask belong to the group before CreateHandles runs, since the mask decides
    // which handles are made.
    typeCode_ = kTrackerGroup;
    handleMask_ = kHandleMaskGroup;
    CreateHandles(handleMask_);
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerGroup::Clone(int) const
{
    // The copy constructor is protected, so make_unique could not reach it. The handles are placed
    // once the copied rectangle is there.
    std::unique_ptr<CFLTrackerGroup> copy(new CFLTrackerGroup(*this));
    copy->PlaceCopyHandles();
    return copy;
}

void CFLTrackerGroup::SetContext(const TrackerContext* context)
{
    CFLTrackerRect::SetContext(context);
    for (CFLAbstractTracker* member : CFLItemGroup::MembersOf(this)) {
        // A null entry in the member list is skipped. The others get the same context pointer as
        // the group.
        if (member)
            member->SetContext(context);
    }
}

CFLItemGroup* CFLTrackerGroup::GroupItem() const { return CFLItemGroup::Of(this); }

int CFLTrackerGroup::SwapItem(std::unique_ptr<CFLAbstractItem>& item)
{
    // The cast of a null pointer is null too, so one test covers a missing item and one of the
    // wrong kind. On 0 the caller's pointer has not been touched.
    if (!dynamic_cast<CFLItemGroup*>(item.get()))
        return 0;
    return CFLTrackerRect::SwapItem(item);
}

int CFLTrackerGroup::DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    if (!selected_)
        return 1;
    CFLItemGroup* group = GroupItem();
    SelectionOutlineDrawing* proxy = SelectionOutlineDrawing::Of(view);
    // Both are checked before the first stroke, so kCmdMissing means that nothing was drawn. An
    // unselected group has answered 1 by then, without needing either.
    if (!group || !proxy)
        return kCmdMissing;
    if (flag)
        group->Draw(dc, view, 0);
    proxy->DrawFrameOutline(dc, this);
    DrawHandles(dc, view);
    return 1;
}

int CFLTrackerGroup::HitTest(int x, int y, bool testHandles)
{
    if (selected_ && testHandles) {
        // The handle is asked first, so it wins over a member lying beneath it. Zero from
        // HitHandle means no handle there, and the members are tried next.
        if (const int kind = HitHandle(x, y))
            return kind;
    }
    CFLItemGroup* group = GroupItem();
    return group ? group->HitTestChildren(x, y) : kHitNone;
}

int CFLTrackerGroup::Offset(int dx, int dy)
{
    // The result of moving the members is dropped; the answer is the rectangle's. Without a group
    // item the rectangle still moves.
    if (CFLItemGroup* group = GroupItem())
        group->OffsetChildren(dx, dy);
    return CFLTrackerRect::Offset(dx, dy);
}

bool CFLTrackerGroup::Rotate(float degrees, bool relative)
{
    // The turn is settled before anything moves, so that a refused one leaves
    // the group and its members as they were.
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    // An angle that asks for no turn counts as success and a refused one as failure, both before
    // the group item is looked for.
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    CFLItemGroup* group = GroupItem();
    if (!group)
        return false;
    // The delta is already a difference, hence `relative` is true here and for the members: with a
    // delta of 15, both calls receive 15, whatever angle was asked for.
    if (!CFLTrackerRect::Rotate(turn.delta, true))
        return false;
    const FlPoint c = GetRectCenter(rect_);
    return group->RotateChildren(turn.delta, c.x, c.y, true);
}

bool CFLTrackerGroup::RotateAbout(float degrees, int px, int py, bool relative)
{
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    CFLItemGroup* group = GroupItem();
    if (!group)
        return false;
    if (!CFLTrackerRect::RotateAbout(turn.delta, px, py, true))
        return false;
    // Rectangle and members share the pivot (px, py), not the group's centre, so the members keep
    // their places within the group.
    return group->RotateChildren(turn.delta, px, py, true);
}

bool CFLTrackerGroup::Scale(double, double, bool, bool, bool, bool) { return false; }

bool CFLTrackerGroup::CanOffset(int dx, int dy)
{
    std::vector<CFLAbstractTracker*> members;
    if (!GetChildren(&members))
        return false;
    // Stops at the first member that may move. With three members of which one may move the answer
    // is true; an empty group gives false.
    return std::any_of(members.begin(), members.end(),
                       [dx, dy](CFLAbstractTracker* member) { return member->CanOffset(dx, dy); });
}

int CFLTrackerGroup::RebuildShadow()
{
    std::vector<CFLAbstractTracker*> members;
    if (!GetChildren(&members))
        return kCmdMissing;
    // A member without shadow answers that it has none; that is no failure
    // of the group.
    for (CFLAbstractTracker* member : members)
        member->RebuildShadow();
    return 1;
}

bool CFLTrackerGroup::ReleaseBitmaps()
{
    CFLTrackerRect::ReleaseBitmaps();
    CFLItemGroup* group = GroupItem();
    return group && group->ReleaseChildBitmaps();
}

bool CFLTrackerGroup::RestoreBitmaps()
{
    // The group casts no shadow itself, so only the members' answer counts.
    CFLTrackerRect::RestoreBitmaps();
    CFLItemGroup* group = GroupItem();
    return group && group->RestoreChildBitmaps();
}

bool CFLTrackerGroup::RestoreBitmapsForOutput()
{
    // The group's own part takes the ordinary restore and its answer is dropped; the output
    // variant is asked of the members alone.
    CFLTrackerRect::RestoreBitmaps();
    CFLItemGroup* group = GroupItem();
    return group && group->RestoreChildBitmapsForOutput();
}

int CFLTrackerGroup::CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear)
{
    CFLItemGroup* group = GroupItem();
    // `clear` is handed on as it came, for the item to act on. Without an item `out` stays as it
    // was.
    return group ? group->CollectTrackers(out, clear) : kCmdMissing;
}

std::unique_ptr<CFLInfo> CFLTrackerGroup::CreateInfo()
{
    std::vector<CFLAbstractTracker*> members;
    if (!GetChildren(&members))
        return nullptr;
    auto info = std::make_unique<CFLInfoTrackerGroup>(this);
    // The qualified call matters: a plain CreateInfo() would call this method again without end.
    // The rectangle goes in first, so a group of three members adds four snapshots.
    info->Add(CFLTrackerRect::CreateInfo());
    for (CFLAbstractTracker* member : members) {
        std::unique_ptr<CFLInfo> memberInfo = member->CreateInfo();
        // One missing member snapshot gives up the whole; the snapshots gathered so far are freed
        // with `info`.
        if (!memberInfo)
            return nullptr;
        info->Add(std::move(memberInfo));
    }
    return info;
}

bool CFLTrackerGroup::AssociateLayoutFrame(CFLAbstractTracker*) { return false; }

int CFLTrackerGroup::ClearLayoutFrame() { return 0; }

bool CFLTrackerGroup::GetChildren(std::vector<CFLAbstractTracker*>* out) const
{
    const CFLItemGroup* group = GroupItem();
    // Any answer but 1 from the item counts as failure, as do a null `out` and a missing item, so
    // callers test a single bool.
    return out && group && group->GetChildren(out) == 1;
}
