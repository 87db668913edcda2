#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

// The look of a flat tool button, shared by the editor's buttons and the
// viewer's: a one-pixel edge that rises under the mouse and sinks while
// pressed, and which button of a row the mouse hovers.
namespace gfx {

// Highlight on the top and left, shadow on the bottom and right, inside rect.
void DrawRaisedEdge(QPainter& painter, const QRect& rect, const QColor& highlight, const QColor& shadow);
// The same with the colours swapped: the pressed look.
void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QColor& highlight, const QColor& shadow);

struct HoverTarget {
    QRect rect;
    bool visible;
    bool enabled;
};

// The button that hovers after the mouse moved to point, given the one that
// hovered before (-1 for none): the first visible button, in row order, whose
// rectangle less 3 pixels on every side holds the point. A disabled button
// takes no hover, so the answer is -1 for it.
int ChooseHover(const std::vector<HoverTarget>& targets, int hovered, QPoint point);

}  // namespace gfx
