#pragma once

#include "model/records/ColorRGB.h"
#include "platform/FlGeometry.h"

class CFLAbstractTracker;
class CFLAbstractViewProxy;
namespace gfx {
class Dc;
}

// One handle of a selected tracker: a box in page units around the point
// where it sits, its kind (a HandleKind bit) and the colours it is drawn in
// for a normal and for the primary selected tracker. Owned by its tracker.
class CFLAbstractHandle {
public:
    CFLAbstractHandle(CFLAbstractTracker* owner, int left, int top, int right, int bottom,
                      int kind);
    virtual ~CFLAbstractHandle() = default;

    CFLAbstractHandle(const CFLAbstractHandle&) = delete;
    CFLAbstractHandle& operator=(const CFLAbstractHandle&) = delete;

    // Draws through the view adapter.
    virtual void Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) = 0;
    // The box becomes (x, y, x + 200, y + 200).
    virtual void SetPosition(int x, int y);
    // With a view adapter the clickable box has the view's handle size around
    // the box's centre, so that it is as large on screen at every zoom;
    // without one it is the box itself. Edges count as inside.
    virtual bool HitTest(int x, int y) const;
    virtual bool SetRect(int left, int top, int right, int bottom);
    virtual bool GetRect(FlRect* out) const;
    virtual bool SetKind(int kind);
    virtual int GetKind() const;
    virtual bool GetFillColor(ColorRGB* out) const;
    virtual bool GetLineColor(ColorRGB* out) const;
    virtual bool GetPrimaryFillColor(ColorRGB* out) const;
    virtual bool GetPrimaryLineColor(ColorRGB* out) const;
    virtual CFLAbstractTracker* GetTracker() const;

    // Moves the box along with its tracker; 1.
    int Offset(int dx, int dy);

    // The box that is 200 x 200 page units centred on (x, y), as the trackers
    // place their handles.
    static FlRect BoxAround(int x, int y);

protected:
    void SetColors(ColorRGB fill, ColorRGB line, ColorRGB primaryFill, ColorRGB primaryLine);

    FlRect rect_;
    int kind_;
    ColorRGB fillColor_;
    ColorRGB lineColor_;
    ColorRGB primaryFillColor_;
    ColorRGB primaryLineColor_;
    CFLAbstractTracker* tracker_;
};
