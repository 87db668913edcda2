#pragma once

#include "platform/FlGeometry.h"
#include "view/proxy/ViewProxySetup.h"

#include <QTransform>

#include <functional>

class CFLTrackerTextFrame;
class TextPainter;
namespace gfx {
class Dc;
}

// The outlines that follow the mouse while items are moved, resized, turned
// or made. Every pixel they touch is inverted, so each call draws the new
// outline and the previous one again, which erases it. An all-zero shape, a
// rectangle of no width or height and a line of no length are left out, so
// callers pass one to draw without erasing or to erase without drawing.
// Shapes are in page units, angles in degrees clockwise on the page; shape
// kinds are item kinds: 2 rounded rectangle (corners a quarter of the
// smaller side), 3 ellipse, anything else a rectangle. A null Dc is the
// window's own. Each answers 1, or 0 without window or maps or when no Dc
// can be had; nothing is drawn then.
class FeedbackPainter {
public:
    // Curved text frames are outlined as the text drawing guides them.
    FeedbackPainter(const ViewProxySetup& setup, const TextPainter& text) : setup_(setup), text_(text) {}

    FeedbackPainter(const FeedbackPainter&) = delete;
    FeedbackPainter& operator=(const FeedbackPainter&) = delete;

    // Each rectangle turned by its angle about its centre.
    int DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect, int shapeKind,
                         float newAngle, float previousAngle) const;
    // Each line turned by its angle about its midpoint.
    int DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd, const FlPoint& previousStart,
                         const FlPoint& previousEnd, float newAngle, float previousAngle) const;
    // A line at `lineAngle` and a shape at `ownAngle` turned further by each
    // rotation: the shape about its own centre, which swings by the rotation
    // about the pivot (its own centre when `aboutOwnCentre`).
    int DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end, float newRotation,
                               float previousRotation, float lineAngle, bool aboutOwnCentre,
                               const FlPoint& pivot) const;
    int DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                               float previousRotation, float ownAngle, bool aboutOwnCentre,
                               const FlPoint& pivot) const;
    // The band outlines of two copies of a curved text frame; a null copy
    // draws nothing.
    int DrawCurvedTextFeedback(gfx::Dc* dc, const CFLTrackerTextFrame* newFrame,
                               const CFLTrackerTextFrame* previousFrame) const;

private:
    bool CanDraw() const { return setup_.viewWindow && setup_.HasMaps(); }
    // Runs `draw` on the Dc with the inverting tools selected; the answer of
    // every routine.
    int Invert(gfx::Dc* dc, const std::function<void(gfx::Dc&)>& draw) const;
    // The rectangle turned by `angle` about its centre.
    void DrawTurnedShape(gfx::Dc& dc, const FlRect& rect, int shapeKind, float angle) const;
    // The line turned by `angle` about its midpoint.
    void DrawTurnedLine(gfx::Dc& dc, FlPoint start, FlPoint end, float angle) const;
    // A shape or line in view units under a world transform.
    static void DrawShape(gfx::Dc& dc, const QTransform& transform, const FlRect& shape, int shapeKind);
    static void DrawLine(gfx::Dc& dc, const QTransform& transform, FlPoint start, FlPoint end);

    const ViewProxySetup& setup_;
    const TextPainter& text_;
};
