/*
 * Paints the one-pixel edge of a button and picks the button under the mouse. The raised and
 * sunken looks share DrawEdge and differ only in colour order; ChooseHover keeps no state, so the
 * caller stores its answer and passes it back.
 */
#include "platform/gfx/FlatButtonLook.h"

#include <QPainter>

namespace gfx {

namespace {

void DrawEdge(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The top and left strips stop a pixel short, leaving the top right and bottom left corners to
    // the second colour.
    painter.fillRect(rect.x(), rect.y(), rect.width() - 1, 1, topLeft);
    painter.fillRect(rect.x(), rect.y(), 1, rect.height() - 1, topLeft);
    painter.fillRect(rect.x(), bottom, rect.width(), 1, bottomRight);
    painter.fillRect(right, rect.y(), 1, rect.height(), bottomRight);
    painter.restore();
}

}  // namespace

void DrawRaisedEdge(QPainter& painter, const QRect& rect, const QColor& highlight, const QColor& shadow)
{
    DrawEdge(painter, rect, highlight, shadow);
}

void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QColor& highlight, const QColor& shadow)
{
    DrawEdge(painter, rect, shadow, highlight);
}

int ChooseHover(const std::vector<HoverTarget>& targets, int hovered, QPoint point)
{
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        const HoverTarget& target = targets[static_cast<std::size_t>(i)];
        if (!target.visible || !target.rect.adjusted(3, 3, -3, -3).contains(point))
            continue;
        if (i == hovered)
            return hovered;
        // A disabled button ends the search, so one overlapped by it gets no hover.
        return target.enabled ? i : -1;
    }
    return -1;
}

}  // namespace gfx
