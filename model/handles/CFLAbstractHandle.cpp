/*
 * Keeps a handle's box, kind and colours, and decides whether a point hits it. Derived classes set
 * the colours through SetColors and supply the drawing. Hit testing reaches the view through the
 * owning tracker's context, while moving and reading the box work on the stored page units alone.
 */
#include "model/handles/CFLAbstractHandle.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerContext.h"

namespace {

// Half the side of a handle's box.
constexpr int kHalfBox = 100;

}  // namespace

CFLAbstractHandle::CFLAbstractHandle(CFLAbstractTracker* owner, int left, int top, int right,
                                     int bottom, int kind)
    : rect_{left, top, right, bottom}, kind_(kind), tracker_(owner)
{
}

void CFLAbstractHandle::SetPosition(int x, int y)
{
    // The point is the box's top-left corner here, not its centre as in BoxAround.
    rect_ = {x, y, x + 2 * kHalfBox, y + 2 * kHalfBox};
}

bool CFLAbstractHandle::HitTest(int x, int y) const
{
    FlRect box = rect_;
    // Tracker, context and view may each be missing. The test then falls back to the stored box,
    // as it does when the view reports no handle size.
    const TrackerContext* context = tracker_ ? tracker_->GetContext() : nullptr;
    CFLAbstractViewProxy* view = context ? context->ViewProxy() : nullptr;
    FlSize size;
    if (view && view->GetHandleSize(&size)) {
        // The view's height comes out negative (its y runs upwards), so
        // cy + h / 2 is the box's top edge on the page.
        const int cx = rect_.left + (rect_.right - rect_.left) / 2;
        const int cy = rect_.top + (rect_.bottom - rect_.top) / 2;
        // With centre (1000, 1000) and size (150, -150) the box is {925, 925, 1075, 1075}. Using
        // the signs the other way round would put top below bottom, and the test below could not
        // succeed.
        box = {cx - size.cx / 2, cy + size.cy / 2, cx + size.cx / 2, cy - size.cy / 2};
    }
    return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

bool CFLAbstractHandle::SetRect(int left, int top, int right, int bottom)
{
    rect_ = {left, top, right, bottom};
    return true;
}

bool CFLAbstractHandle::GetRect(FlRect* out) const
{
    if (!out)
        return false;
    *out = rect_;
    return true;
}

bool CFLAbstractHandle::SetKind(int value)
{
    kind_ = value;
    return true;
}

int CFLAbstractHandle::GetKind() const { return kind_; }

namespace {

// Shared by the four colour getters: null out answers false, and otherwise the caller gets a copy.
bool CopyColor(const ColorRGB& color, ColorRGB* out)
{
    if (!out)
        return false;
    *out = color;
    return true;
}

}  // namespace

bool CFLAbstractHandle::GetFillColor(ColorRGB* out) const { return CopyColor(fillColor_, out); }
bool CFLAbstractHandle::GetLineColor(ColorRGB* out) const { return CopyColor(lineColor_, out); }

bool CFLAbstractHandle::GetPrimaryFillColor(ColorRGB* out) const
{
    return CopyColor(primaryFillColor_, out);
}

bool CFLAbstractHandle::GetPrimaryLineColor(ColorRGB* out) const
{
    return CopyColor(primaryLineColor_, out);
}

CFLAbstractTracker* CFLAbstractHandle::GetTracker() const { return tracker_; }

int CFLAbstractHandle::Offset(int dx, int dy)
{
    // All edges shift by the same amount, so the box keeps its size, whatever SetRect gave it.
    rect_ = {rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
    return 1;
}

// The first pair is for a normal selected tracker, the second for the primary one.
void CFLAbstractHandle::SetColors(ColorRGB fill, ColorRGB line, ColorRGB primaryFill,
                                  ColorRGB primaryLine)
{
    fillColor_ = fill;
    lineColor_ = line;
    primaryFillColor_ = primaryFill;
    primaryLineColor_ = primaryLine;
}

FlRect CFLAbstractHandle::BoxAround(int x, int y)
{
    // (500, 300) gives {400, 200, 600, 400}.
    return {x - kHalfBox, y - kHalfBox, x + kHalfBox, y + kHalfBox};
}
