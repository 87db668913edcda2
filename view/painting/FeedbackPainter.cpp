/*
 * Shows outlines during a drag by inverting pixels, so that drawing the same outline a second time
 * removes it. The feedback methods hand Invert a callback that draws both the previous outline and
 * the new one; a caller must pass the last new values as the next previous ones, or stale lines
 * stay on the view. Geometry is mapped from page to view units, shifted to lie about the origin,
 * and put in place by a world transform that is undone after each outline.
 */
#include "view/painting/FeedbackPainter.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/ItemKind.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/InvertingFeedback.h"
#include "view/painting/DrawingUtilities.h"
#include "view/text/TextPainter.h"
#include "view/window/ViewMapping.h"
#include "view/painting/WindowDcScope.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Either side being zero makes the rectangle empty. Callers use such a rectangle to say that there
// is no previous or no new outline to draw.
bool IsEmptyRect(const FlRect& r) { return r.left == r.right || r.top == r.bottom; }

bool IsEmptyLine(FlPoint start, FlPoint end) { return start.x == end.x && start.y == end.y; }

FlPoint Midpoint(FlPoint start, FlPoint end)
{
    FlPoint mid;
    GetMidpoint(&mid, start.x, start.y, end.x, end.y);
    return mid;
}

FlPoint Minus(FlPoint a, FlPoint b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

// Runs the callback with inversion switched on. Success means that there was a surface to draw on,
// not that anything appeared, since the callbacks skip empty shapes without reporting it.
int FeedbackPainter::Invert(gfx::Dc* dc, const std::function<void(gfx::Dc&)>& draw) const
{
    if (!CanDraw())
        return WindowDcScope::kNothingDrawn;
    WindowDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return WindowDcScope::kNothingDrawn;
    // Inversion lasts as long as this object, so the drawing must happen within its scope. Being
    // declared after the Dc scope, it is destroyed first, while the Dc is still held.
    gfx::InvertingFeedback feedback(*scope.Get());
    draw(*scope.Get());
    return kCmdOk;
}

int FeedbackPainter::DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect, int shapeKind,
                                      float newAngle, float previousAngle) const
{
    // An unchanged rectangle and angle invert the same pixels twice, which leaves the outline
    // already on the view as it is.
    return Invert(dc, [&](gfx::Dc& target) {
        DrawTurnedShape(target, previousRect, shapeKind, previousAngle);
        DrawTurnedShape(target, newRect, shapeKind, newAngle);
    });
}

int FeedbackPainter::DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd,
                                      const FlPoint& previousStart, const FlPoint& previousEnd, float newAngle,
                                      float previousAngle) const
{
    return Invert(dc, [&](gfx::Dc& target) {
        DrawTurnedLine(target, previousStart, previousEnd, previousAngle);
        DrawTurnedLine(target, newStart, newEnd, newAngle);
    });
}

int FeedbackPainter::DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end, float newRotation,
                                            float previousRotation, float lineAngle, bool aboutOwnCentre,
                                            const FlPoint& pivot) const
{
    return Invert(dc, [&](gfx::Dc& target) {
        if (IsEmptyLine(start, end))
            return;
        const PageToDeviceMap& toView = *setup_.pageToView;
        const FlPoint mid = Midpoint(start, end);
        const FlPoint q1 = toView.MapPoint(mid);
        // When the line turns about its own centre, q1 and q2 are the same point and the given
        // pivot is ignored.
        const FlPoint q2 = toView.MapPoint(aboutOwnCentre ? mid : pivot);
        // The ends are taken relative to q2 because the transform adds q2 back. With q2 at (500,
        // 300), an end at (600, 300) becomes (100, 0).
        const FlPoint a = Minus(toView.MapPoint(start), q2);
        const FlPoint b = Minus(toView.MapPoint(end), q2);
        // The order of the two does not matter under inversion. Equal rotations cancel each other,
        // so such a call changes nothing on the view.
        for (const float rotation : {newRotation, previousRotation}) {
            QTransform turn;
            MakeRotationXformAbout(&turn, lineAngle, rotation, q1, q2);
            DrawLine(target, turn, a, b);
        }
    });
}

int FeedbackPainter::DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                                            float previousRotation, float ownAngle, bool aboutOwnCentre,
                                            const FlPoint& pivot) const
{
    return Invert(dc, [&](gfx::Dc& target) {
        if (IsEmptyRect(rect))
            return;
        const PageToDeviceMap& toView = *setup_.pageToView;
        const FlPoint centre = GetRectCenter(rect);
        const FlPoint q1 = toView.MapPoint(centre);
        const FlPoint q2 = toView.MapPoint(aboutOwnCentre ? centre : pivot);
        // The shape is placed relative to the pivot, not to its own centre, as
        // MakeRotationXformAbout expects; with any other origin it would swing to the wrong place.
        const FlRect shape = Moved(toView.MapRect(rect), Negated(q2));
        for (const float rotation : {previousRotation, newRotation}) {
            QTransform turn;
            MakeRotationXformAbout(&turn, ownAngle, rotation, q1, q2);
            DrawShape(target, turn, shape, shapeKind);
        }
    });
}

int FeedbackPainter::DrawCurvedTextFeedback(gfx::Dc* dc, const CFLTrackerTextFrame* newFrame,
                                            const CFLTrackerTextFrame* previousFrame) const
{
    return Invert(dc, [&](gfx::Dc& target) {
        for (const CFLTrackerTextFrame* frame : {previousFrame, newFrame}) {
            if (!frame)
                continue;
            // Each copy gets its own saved state, so nothing the first guide sets on the Dc can
            // alter how the second is drawn.
            const int saved = target.SaveDC();
            text_.DrawCurveGuide(&target, frame);
            target.RestoreDC(saved);
        }
    });
}

void FeedbackPainter::DrawTurnedShape(gfx::Dc& dc, const FlRect& rect, int shapeKind, float angle) const
{
    if (IsEmptyRect(rect))
        return;
    const PageToDeviceMap& toView = *setup_.pageToView;
    // The centre is rounded to view units in the same way for the same input, so the erasing pass
    // meets the pixels of the earlier one as long as the map has not changed in between.
    const FlPoint centre = toView.MapPoint(GetRectCenter(rect));
    QTransform turn;
    // The angle is negated because a positive turn in this matrix runs counter-clockwise in y-up
    // view units, while item angles run clockwise on the page.
    MakeRotationXform(&turn, -angle, centre.x, centre.y);
    DrawShape(dc, turn, Moved(toView.MapRect(rect), Negated(centre)), shapeKind);
}

void FeedbackPainter::DrawTurnedLine(gfx::Dc& dc, FlPoint start, FlPoint end, float angle) const
{
    if (IsEmptyLine(start, end))
        return;
    const PageToDeviceMap& toView = *setup_.pageToView;
    // The line is drawn about its midpoint, so its angle turns it in place and the midpoint stays
    // where it is.
    const FlPoint centre = toView.MapPoint(Midpoint(start, end));
    QTransform turn;
    MakeRotationXform(&turn, -angle, centre.x, centre.y);
    DrawLine(dc, turn, Minus(toView.MapPoint(start), centre), Minus(toView.MapPoint(end), centre));
}

void FeedbackPainter::DrawShape(gfx::Dc& dc, const QTransform& transform, const FlRect& shape, int shapeKind)
{
    const int saved = dc.SaveDC();
    // The Dc accepts a world transform only in advanced mode, so the mode has to be set first.
    // Restoring the saved state undoes both.
    dc.SetGraphicsMode(gfx::GraphicsMode::Advanced);
    dc.SetWorldTransform(transform);
    if (shapeKind == kItemRoundRect) {
        // The corner is a quarter of the smaller side, cut to a whole number: a 400 by 200 shape
        // gets 50. The sides are made positive because the height is negative when the top is the
        // larger y.
        const int corner = std::min(std::abs(shape.right - shape.left) / 4, std::abs(shape.bottom - shape.top) / 4);
        dc.RoundRect(shape.left, shape.top, shape.right, shape.bottom, corner, corner);
    } else if (shapeKind == kItemOval) {
        dc.Ellipse(shape.left, shape.top, shape.right, shape.bottom);
    } else {
        // A kind that is neither a rounded rectangle nor an oval is outlined as a plain rectangle.
        dc.Rectangle(shape.left, shape.top, shape.right, shape.bottom);
    }
    dc.RestoreDC(saved);
}

void FeedbackPainter::DrawLine(gfx::Dc& dc, const QTransform& transform, FlPoint start, FlPoint end)
{
    // The position set by MoveTo and the transform belong to this one line; the restore below
    // keeps them from affecting the next outline.
    const int saved = dc.SaveDC();
    dc.SetGraphicsMode(gfx::GraphicsMode::Advanced);
    dc.SetWorldTransform(transform);
    dc.MoveTo(start.x, start.y);
    dc.LineTo(end.x, end.y);
    dc.RestoreDC(saved);
}
