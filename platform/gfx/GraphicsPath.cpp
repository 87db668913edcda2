/*
 * Builds figures on a QPainterPath, with figureOpen_ deciding whether the next arc or line joins
 * the last point by a straight edge or starts afresh.
 */
#include "platform/gfx/GraphicsPath.h"

namespace gfx {

void GraphicsPath::CloseFigure()
{
    if (figureOpen_)
        path_.closeSubpath();
    figureOpen_ = false;
}

void GraphicsPath::Reach(QPointF point)
{
    if (figureOpen_)
        path_.lineTo(point);
    else
        path_.moveTo(point);
    figureOpen_ = true;
}

// Qt turns counter-clockwise on a y-down surface, so both angles change sign.
void GraphicsPath::AddArc(const QRectF& box, float startAngle, float sweepAngle)
{
    // The probe finds the arc's start without moving path_; a startAngle of 90 becomes -90, the
    // bottom of the box.
    QPainterPath probe;
    probe.arcMoveTo(box, -startAngle);
    Reach(probe.currentPosition());
    path_.arcTo(box, -startAngle, -sweepAngle);
}

void GraphicsPath::AddLine(QPointF from, QPointF to)
{
    Reach(from);
    path_.lineTo(to);
}

void GraphicsPath::AddRectangle(const QRectF& rect)
{
    path_.addRect(rect);
    figureOpen_ = false;
}

void GraphicsPath::AddEllipse(const QRectF& box)
{
    path_.addEllipse(box);
    figureOpen_ = false;
}

}  // namespace gfx
