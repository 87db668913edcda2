/*
 * Lets the user move or resize a rectangle by the border and handles drawn around it. Begin stores
 * the part that was hit and the starting point, Track derives a candidate rectangle from them, and
 * End makes a changed candidate the frame's own after applying the minimum size. Until then rect_
 * keeps the old frame while tracked_ holds the dragged one, and hit_ tells whether tracking is on.
 * Hit testing and drawing share HandleRect, so the handles react where they are painted.
 */
#include "app/view/EditorFrameTracker.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <algorithm>

namespace {

// The border is as thick as a handle, so the handles fit its width exactly.
constexpr int kBorder = EditorFrameTracker::kHandleSize;

bool Contains(const FlRect& r, const QPoint& p)
{
    // Right and bottom are exclusive: a span from 10 to 15 holds 10 to 14.
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

FlRect Inflated(const FlRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

QRect ToQRect(const FlRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// An edge dragged past its opposite turns the outline inside out; drawing it and uniting it with
// the border need ordered edges.
FlRect Normalised(const FlRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Which edges a hit moves.
struct Edges {
    bool left, top, right, bottom;
};

// A hit on the middle moves no single edge and gets all false; Track shifts the whole frame before
// it would ask.
Edges MovedEdges(int hit)
{
    switch (hit) {
    case EditorFrameTracker::kHitTopLeft:
        return {true, true, false, false};
    case EditorFrameTracker::kHitTopRight:
        return {false, true, true, false};
    case EditorFrameTracker::kHitBottomRight:
        return {false, false, true, true};
    case EditorFrameTracker::kHitBottomLeft:
        return {true, false, false, true};
    case EditorFrameTracker::kHitTop:
        return {false, true, false, false};
    case EditorFrameTracker::kHitRight:
        return {false, false, true, false};
    case EditorFrameTracker::kHitBottom:
        return {false, false, false, true};
    case EditorFrameTracker::kHitLeft:
        return {true, false, false, false};
    default:
        return {false, false, false, false};
    }
}

}  // namespace

FlRect EditorFrameTracker::HandleRect(int hit) const
{
    const FlRect& r = rect_;
    const int s = kHandleSize;
    // Centres the handle along the side: from 100 to 201 it starts at 100 + (101 - 5) / 2 = 148,
    // with 48 pixels free on either side.
    const int midX = r.left + (r.right - r.left - s) / 2;
    const int midY = r.top + (r.bottom - r.top - s) / 2;
    switch (hit) {
    case kHitTopLeft:
        return {r.left - s, r.top - s, r.left, r.top};
    case kHitTopRight:
        return {r.right, r.top - s, r.right + s, r.top};
    case kHitBottomRight:
        return {r.right, r.bottom, r.right + s, r.bottom + s};
    case kHitBottomLeft:
        return {r.left - s, r.bottom, r.left, r.bottom + s};
    case kHitTop:
        return {midX, r.top - s, midX + s, r.top};
    case kHitRight:
        return {r.right, midY, r.right + s, midY + s};
    case kHitBottom:
        return {midX, r.bottom, midX + s, r.bottom + s};
    case kHitLeft:
        return {r.left - s, midY, r.left, midY + s};
    default:
        return {};
    }
}

int EditorFrameTracker::HitTest(const QPoint& point) const
{
    // Handles come before the border they lie on, or they would all count as the middle. Corners
    // have the lowest values and win where a very short side makes handles overlap. The loop
    // relies on the values being consecutive.
    for (int hit = kHitTopLeft; hit <= kHitLeft; ++hit) {
        if (Contains(HandleRect(hit), point))
            return hit;
    }
    // The hatched border moves the frame; inside it lies the editor itself.
    return Contains(Inflated(rect_, kBorder), point) ? kHitMiddle : kHitNothing;
}

bool EditorFrameTracker::Begin(const QPoint& point)
{
    hit_ = HitTest(point);
    startX_ = point.x();
    startY_ = point.y();
    // Keeps the outline of an earlier drag from showing before the first move.
    tracked_ = rect_;
    return IsTracking();
}

void EditorFrameTracker::Track(const QPoint& point)
{
    if (!IsTracking())
        return;
    const int dx = point.x() - startX_;
    const int dy = point.y() - startY_;
    // Starts again from rect_ each time, so moves do not add up: begun at x 50, going to 60 and
    // back to 55 shifts by 5, not 15. The minimum size is left to End.
    tracked_ = rect_;
    if (hit_ == kHitMiddle) {
        tracked_ = {rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
        return;
    }
    const Edges edges = MovedEdges(hit_);
    if (edges.left)
        tracked_.left += dx;
    if (edges.right)
        tracked_.right += dx;
    if (edges.top)
        tracked_.top += dy;
    if (edges.bottom)
        tracked_.bottom += dy;
}

// Expects hit_ still set. With a minimum of 10 and a frame from 100 to 150, dragging the left edge
// to 170 gives a width of -20, and left becomes 150 - 10 = 140.
FlRect EditorFrameTracker::ApplyMinimum(FlRect rect) const
{
    const Edges edges = MovedEdges(hit_);
    // The edge the user did not drag stays where it was.
    if (rect.right - rect.left < minSize_.cx) {
        if (edges.left)
            rect.left = rect.right - minSize_.cx;
        else
            rect.right = rect.left + minSize_.cx;
    }
    if (rect.bottom - rect.top < minSize_.cy) {
        if (edges.top)
            rect.top = rect.bottom - minSize_.cy;
        else
            rect.bottom = rect.top + minSize_.cy;
    }
    return rect;
}

EditorFrameTracker::Result EditorFrameTracker::End(const QPoint& point)
{
    Result result;
    if (!IsTracking())
        return result;
    Track(point);
    // Compared before the minimum is applied: pulling a frame of minimum width 3 pixels narrower
    // counts as changed, although its rectangle ends up the same.
    result.changed = tracked_ != rect_;
    if (result.changed) {
        result.resized = hit_ != kHitMiddle;
        rect_ = ApplyMinimum(tracked_);
    }
    result.rect = rect_;
    // Reset last, as ApplyMinimum needs it. From here BoundingRect leaves out the dragged outline,
    // so a caller that wants to erase it must take the box before End.
    hit_ = kHitNothing;
    return result;
}

FlRect EditorFrameTracker::BoundingRect() const
{
    FlRect box = Inflated(rect_, kBorder);
    if (IsTracking()) {
        const FlRect tracked = Normalised(tracked_);
        box = {std::min(box.left, tracked.left), std::min(box.top, tracked.top), std::max(box.right, tracked.right),
               std::max(box.bottom, tracked.bottom)};
    }
    return Inflated(box, 1);
}

void EditorFrameTracker::Draw(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without a pen drawRect fills exactly the rectangle; an outline would add a pixel at the
    // right and bottom.
    painter.setPen(Qt::NoPen);
    const QRect inner = ToQRect(rect_);
    const QRect outer = ToQRect(Inflated(rect_, kBorder));
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    // Clips to the ring between the two rectangles, so the hatching stays off the editor.
    painter.setClipRegion(QRegion(outer) - QRegion(inner));
    painter.drawRect(outer);
    painter.setClipping(false);
    painter.setBrush(Qt::black);
    for (int hit = kHitTopLeft; hit <= kHitLeft; ++hit)
        painter.drawRect(ToQRect(HandleRect(hit)));
    if (IsTracking()) {
        QPen dotted(Qt::black, 0, Qt::DotLine);
        dotted.setCosmetic(true);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        const FlRect tracked = Normalised(tracked_);
        // A pen draws the far edges at left + width and top + height. Taking one off keeps them
        // inside the exclusive bounds: 100 to 150 draws lines at 100 and 149.
        painter.drawRect(ToQRect({tracked.left, tracked.top, tracked.right - 1, tracked.bottom - 1}));
    }
    painter.restore();
}
