#pragma once

#include <QPainterPath>
#include <QRectF>

namespace gfx {

// A path of the graphics layer. Arcs follow the drawing library the page code
// was written for: angles in degrees, clockwise on a y-down surface, each arc
// joined by a straight edge to the figure it continues.
class GraphicsPath {
public:
    GraphicsPath() { path_.setFillRule(Qt::OddEvenFill); }

    // The next segment starts a figure of its own.
    void StartFigure() { figureOpen_ = false; }
    void CloseFigure();
    void AddArc(const QRectF& box, float startAngle, float sweepAngle);
    void AddLine(QPointF from, QPointF to);
    void AddRectangle(const QRectF& rect);
    void AddEllipse(const QRectF& box);

    const QPainterPath& Path() const { return path_; }
    bool IsEmpty() const { return path_.isEmpty(); }

private:
    void Reach(QPointF point);

    QPainterPath path_;
    bool figureOpen_ = false;
};

}  // namespace gfx
