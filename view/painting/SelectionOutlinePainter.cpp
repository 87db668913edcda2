/*
 * Draws a tracker's outline and handle discs by taking their page-unit geometry through the
 * page-to-view map onto the Dc that a WindowDcScope supplies. The preconditions are tested before
 * that scope is opened, so a refused call takes no window Dc. The outlines wrap their pen, brush
 * and transform changes in SaveDC and RestoreDC. A rotate handle's connector uses whatever pen the
 * Dc already has, and the disc goes through a Graphics.
 */
#include "view/painting/SelectionOutlinePainter.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/records/ColorRGB.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "view/painting/DrawingSetup.h"
#include "view/painting/DrawingUtilities.h"
#include "view/window/HandleMetrics.h"
#include "view/text/TextPainter.h"
#include "view/window/ViewMapping.h"
#include "view/painting/WindowDcScope.h"
#include "view/trackers/CFLTrackerTextFrame.h"

namespace {

// In logical units of the Dc: 20 is 0.2 mm on a window Dc, which WindowDcScope sets to 0.01 mm
// units.
constexpr int kOutlineWidth = 20;
constexpr float kHandleLineWidth = 1.0f;

ColorRGB OutlineColour(const CFLAbstractTracker& tracker)
{
    ColorRGB colour;
    if (tracker.IsPrimary())
        tracker.GetPrimaryOutlineColor(&colour);
    else
        tracker.GetOutlineColor(&colour);
    return colour;
}

// Leaves its pen and brush selected, so a caller must save the Dc before and restore it after. The
// hollow brush keeps the inside of a rectangle unpainted, so the item stays visible.
void SelectOutlineTools(gfx::Dc& dc, const CFLAbstractTracker& tracker)
{
    dc.SelectPen(gfx::DcPen{gfx::DcPen::Style::Solid, kOutlineWidth, MakeColorRef(OutlineColour(tracker))});
    dc.SelectBrush(gfx::DcBrush::Hollow());
}

}  // namespace

// HasMaps has to hold before the drawing methods dereference setup_.pageToView, which they do
// without a test of their own.
bool SelectionOutlinePainter::CanDraw() const
{
    return setup_.viewWindow && setup_.HasMaps() && setup_.showEditingAids;
}

int SelectionOutlinePainter::DrawTrackerOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker) const
{
    FlRect rect;
    if (!CanDraw() || !tracker || !tracker->GetRect(&rect))
        return WindowDcScope::kNothingDrawn;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return WindowDcScope::kNothingDrawn;
    // Starts at 0, so a tracker that sets no angle gets an upright outline.
    float angle = 0;
    tracker->GetAngle(&angle);
    const PageToDeviceMap& toView = *setup_.pageToView;
    const FlPoint centre = toView.MapPoint(GetRectCenter(rect));
    // Drawn about the origin, so the world transform turns it in place.
    const FlRect shape = Moved(toView.MapRect(rect), Negated(centre));
    // For view edges at 1000 and 3000 the centre is 2000 and the shape runs from -1000 to 1000; at
    // angle 0 the transform only shifts it back to 1000 and 3000.
    QTransform turn;
    MakeRotationXform(&turn, -angle, centre.x, centre.y);

    // As in GDI, a world transform needs the advanced graphics mode to be set first. Without the
    // restore, whatever is drawn next on a given Dc would be turned as well.
    const int saved = target->SaveDC();
    target->SetGraphicsMode(gfx::GraphicsMode::Advanced);
    target->SetWorldTransform(turn);
    SelectOutlineTools(*target, *tracker);
    target->Rectangle(shape.left, shape.top, shape.right, shape.bottom);
    target->RestoreDC(saved);
    return kCmdOk;
}

int SelectionOutlinePainter::DrawTextFrameOutline(gfx::Dc* dc, const CFLTrackerTextFrame* frame) const
{
    int curve = 0;
    if (!CanDraw() || !frame || frame->GetCurve(&curve) != 1)
        return WindowDcScope::kNothingDrawn;
    if (curve == 0)
        return DrawTrackerOutline(dc, frame);
    // The null arguments only ask whether the band can be computed; DrawCurveGuide is handed the
    // frame itself. Testing here keeps the answer at 0 for a band that cannot be drawn.
    if (!frame->IsCurveValid() || frame->GetCurveBand(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != 1)
        return WindowDcScope::kNothingDrawn;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return WindowDcScope::kNothingDrawn;
    const int saved = target->SaveDC();
    SelectOutlineTools(*target, *frame);
    text_.DrawCurveGuide(target, frame);
    target->RestoreDC(saved);
    return kCmdOk;
}

void SelectionOutlinePainter::DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) const
{
    DrawHandle(dc, handle, false);
}

void SelectionOutlinePainter::DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) const
{
    DrawHandle(dc, handle, true);
}

void SelectionOutlinePainter::DrawHandle(gfx::Dc* dc, const CFLAbstractHandle* handle, bool withConnector) const
{
    FlRect rect;
    // A null handle gives a null tracker, so the test below stops before it reaches
    // handle->GetRect.
    const CFLAbstractTracker* tracker = handle ? handle->GetTracker() : nullptr;
    if (!CanDraw() || !tracker || !handle->GetRect(&rect))
        return;
    ColorRGB fill;
    ColorRGB line;
    if (tracker->IsPrimary()) {
        handle->GetPrimaryFillColor(&fill);
        handle->GetPrimaryLineColor(&line);
    } else {
        handle->GetFillColor(&fill);
        handle->GetLineColor(&line);
    }
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return;
    const PageToDeviceMap& toView = *setup_.pageToView;
    float angle = 0;
    if (withConnector && tracker->GetAngle(&angle)) {
        // The handle sits above its tracker's top side at the tracker's
        // angle; the line joins the two at every rotation.
        const FlPoint from = GetRectCenter(rect);
        // The offset leads from the handle's centre back to the tracker. With cy 500 and angle 0,
        // a handle centred at (2000, 1000) is joined to (2000, 1500) in page units; any other
        // angle turns that offset before it is added.
        FlPoint offset{0, metrics_.GetRotateHandleOffset().cy};
        RotatePoint(&offset, angle);
        const FlPoint a = toView.MapPoint(from);
        const FlPoint b = toView.MapPoint({from.x + offset.x, from.y + offset.y});
        // Drawn before the disc, whose opaque fill then covers the end of the line inside it.
        target->MoveTo(a.x, a.y);
        target->LineTo(b.x, b.y);
    }
    // The disc keeps its size in view units, whatever the zoom.
    const FlPoint centre = GetRectCenter(toView.MapRect(rect));
    const FlSize side = HandleMetrics::GetHandleViewSize();
    // Only the centre comes from the mapped rectangle. With a side of 150 and a centre at x 2000,
    // the box runs from 1925 to 2075.
    const QRectF box(centre.x - side.cx / 2, centre.y - side.cy / 2, side.cx, side.cy);
    gfx::Graphics graphics(*target);
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset))
        return;
    graphics.FillEllipse(gfx::Brush{MakeOpaqueArgb(fill)}, box);
    graphics.DrawEllipse(gfx::Pen(MakeOpaqueArgb(line), kHandleLineWidth), box);
}
