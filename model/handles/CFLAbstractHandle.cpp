#include "model/handles/CFLAbstractHandle.h"

#include "model/CFLJobController.h"
#include "view/CFLViewProxy.h"

namespace {

// Half the side of a handle's box.
constexpr int kHalfBox = 100;

}  // namespace

CFLAbstractHandle::CFLAbstractHandle(CFLAbstractTracker* owner, int left, int top, int right,
                                     int bottom, int kind)
    : rect{left, top, right, bottom}, kind(kind), tracker(owner)
{
}

void CFLAbstractHandle::SetPosition(int x, int y)
{
    rect = {x, y, x + 2 * kHalfBox, y + 2 * kHalfBox};
}

bool CFLAbstractHandle::HitTest(int x, int y) const
{
    FlRect box = rect;
    CFLJobController* controller = CFLJobController::GetInstance();
    CFLViewProxy* view = controller ? controller->GetViewProxy() : nullptr;
    FlSize size;
    if (view && view->GetHandleSize(&size)) {
        // The view's height comes out negative (its y runs upwards), so
        // cy + h / 2 is the box's top edge on the page.
        const int cx = rect.left + (rect.right - rect.left) / 2;
        const int cy = rect.top + (rect.bottom - rect.top) / 2;
        box = {cx - size.cx / 2, cy + size.cy / 2, cx + size.cx / 2, cy - size.cy / 2};
    }
    return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

bool CFLAbstractHandle::SetRect(int left, int top, int right, int bottom)
{
    rect = {left, top, right, bottom};
    return true;
}

bool CFLAbstractHandle::GetRect(FlRect* out) const
{
    if (!out)
        return false;
    *out = rect;
    return true;
}

bool CFLAbstractHandle::SetKind(int value)
{
    kind = value;
    return true;
}

int CFLAbstractHandle::GetKind() const { return kind; }

namespace {

bool CopyColor(const ColorRGB& color, ColorRGB* out)
{
    if (!out)
        return false;
    *out = color;
    return true;
}

}  // namespace

bool CFLAbstractHandle::GetFillColor(ColorRGB* out) const { return CopyColor(fillColor, out); }
bool CFLAbstractHandle::GetLineColor(ColorRGB* out) const { return CopyColor(lineColor, out); }

bool CFLAbstractHandle::GetPrimaryFillColor(ColorRGB* out) const
{
    return CopyColor(primaryFillColor, out);
}

bool CFLAbstractHandle::GetPrimaryLineColor(ColorRGB* out) const
{
    return CopyColor(primaryLineColor, out);
}

CFLAbstractTracker* CFLAbstractHandle::GetTracker() const { return tracker; }

int CFLAbstractHandle::Offset(int dx, int dy)
{
    rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    return 1;
}

void CFLAbstractHandle::SetColors(ColorRGB fill, ColorRGB line, ColorRGB primaryFill,
                                  ColorRGB primaryLine)
{
    fillColor = fill;
    lineColor = line;
    primaryFillColor = primaryFill;
    primaryLineColor = primaryLine;
}

FlRect CFLAbstractHandle::BoxAround(int x, int y)
{
    return {x - kHalfBox, y - kHalfBox, x + kHalfBox, y + kHalfBox};
}
