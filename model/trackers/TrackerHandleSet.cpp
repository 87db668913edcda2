/*
 * Builds, moves, draws and hit-tests the handles of one tracker in a map keyed by handle kind.
 * Create works out a place for each kind in the mask and leaves the making to Add, which picks the
 * class from the kind. The other methods walk the map, so its ascending order decides what is
 * drawn on top and what is hit first.
 */
#include "model/trackers/TrackerHandleSet.h"

#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLHandleRotate.h"
#include "model/handles/CFLHandleSize.h"
#include "model/handles/CFLHandleTextCurve.h"
#include "model/trackers/TrackerType.h"

#include <cstdlib>

namespace {

// Handle boxes are repainted this much larger than they are.
constexpr int kHandleRepaintMargin = 100;

// The order in which Create makes handles: the rotate handle first, then the
// sides and corners clockwise from the top left.
constexpr int kHandleCreationOrder[] = {
    kHandleRotate, kHandleTopLeft,    kHandleTop,    kHandleTopRight,
    kHandleRight,  kHandleBottomRight, kHandleBottom, kHandleBottomLeft,
    kHandleLeft,   kHandleCentre,     kHandleTextCurve,
};

}  // namespace

TrackerHandleSet::TrackerHandleSet() = default;
TrackerHandleSet::~TrackerHandleSet() = default;

void TrackerHandleSet::Clear() { handles_.clear(); }

void TrackerHandleSet::Create(CFLAbstractTracker* owner, int mask, const FlRect& rect, int rotateDistance)
{
    // Emptied first, so that kinds missing from the new mask do not survive; the grabbed kind in
    // active_ stays as it is.
    handles_.clear();
    const FlPoint c = GetRectCenter(rect);
    for (int kind : kHandleCreationOrder) {
        if ((mask & kind) == 0)
            continue;
        FlPoint at = c;
        switch (kind) {
        // With top 0, bottom 1000 and a distance of 300, the centre has y 500 and the handle 500 -
        // 500 - 300 = -300. The absolute value keeps it on that side when top and bottom are
        // swapped.
        case kHandleRotate: at = {c.x, c.y - std::abs(rect.bottom - rect.top) / 2 - rotateDistance}; break;
        case kHandleTopLeft: at = {rect.left, rect.top}; break;
        case kHandleTop: at = {c.x, rect.top}; break;
        case kHandleTopRight: at = {rect.right, rect.top}; break;
        case kHandleRight: at = {rect.right, c.y}; break;
        case kHandleBottomRight: at = {rect.right, rect.bottom}; break;
        case kHandleBottom: at = {c.x, rect.bottom}; break;
        case kHandleBottomLeft: at = {rect.left, rect.bottom}; break;
        case kHandleLeft: at = {rect.left, c.y}; break;
        default: break;  // the centre point and the text curve sit in the middle
        }
        Add(owner, at.x, at.y, kind);
    }
}

bool TrackerHandleSet::Add(CFLAbstractTracker* owner, int x, int y, int kind)
{
    const FlRect box = CFLAbstractHandle::BoxAround(x, y);
    std::unique_ptr<CFLAbstractHandle> handle;
    // The resize mask also holds both line ends, so a line's tracker gets size handles through
    // Add; Create has no place for them.
    if ((kind & kResizeHandles) != 0)
        handle = std::make_unique<CFLHandleSize>(owner, box.left, box.top, box.right, box.bottom, kind);
    else if (kind == kHandleRotate)
        handle = std::make_unique<CFLHandleRotate>(owner, box.left, box.top, box.right, box.bottom, kind);
    else if (kind == kHandleTextCurve)
        handle = std::make_unique<CFLHandleTextCurve>(owner, box.left, box.top, box.right, box.bottom, kind);
    // The centre point ends here; Create ignores the answer and goes on.
    if (!handle)
        return false;
    // Frees the former handle of this kind, so a pointer to it lent by CopyTo must not be used
    // afterwards.
    handles_[kind] = std::move(handle);
    return true;
}

void TrackerHandleSet::Offset(int dx, int dy)
{
    for (auto& [kind, handle] : handles_)
        handle->Offset(dx, dy);
}

void TrackerHandleSet::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) const
{
    for (const auto& [kind, handle] : handles_)
        handle->Draw(dc, view);
}

int TrackerHandleSet::Hit(int x, int y) const
{
    // Where boxes overlap on a small tracker, the lower kind wins: top left (0x1) before top
    // (0x2).
    for (const auto& [kind, handle] : handles_) {
        if (handle->HitTest(x, y))
            return kind;
    }
    return 0;
}

void TrackerHandleSet::CopyTo(HandleMap* out) const
{
    out->clear();
    for (const auto& [kind, handle] : handles_)
        (*out)[kind] = handle.get();
}

void TrackerHandleSet::AppendRepaintAreas(std::vector<RedrawArea>* out, float angle, int rotateDistance) const
{
    for (const auto& [kind, handle] : handles_) {
        FlRect box;
        handle->GetRect(&box);
        const FlRect grown = InflateClamped(box, kHandleRepaintMargin);
        out->push_back({grown.left, grown.top, grown.right, grown.bottom, RedrawArea::kHandle});
    }
    const auto rotate = handles_.find(kHandleRotate);
    if (rotate == handles_.end())
        return;
    // The line from the rotate handle down to the tracker.
    FlRect box;
    rotate->second->GetRect(&box);
    // At angle 0 and distance 300 the 200 x 200 box moves 300 down, and the union is 200 x 500.
    FlPoint along{0, rotateDistance};
    RotatePoint(&along, angle);
    const FlRect line = UnionModelRects(box, MoveSidesClamped(box, along.x, along.y, along.x, along.y));
    out->push_back({line.left, line.top, line.right, line.bottom, RedrawArea::kHandle});
}
