#pragma once

#include "platform/FlGeometry.h"

class QPainter;
class QPoint;

// The frame the view draws around its in-place text editor: a hatched border
// with resize handles outside, which the user drags to move or resize the
// editor. Rectangles are in device pixels of the view's client area, right
// and bottom exclusive.
//
// Tracking runs from a press (Begin) through the moves (Track) to the release
// (End); the event loop is never entered for it.
class EditorFrameTracker {
public:
    // Where a point lies on the frame.
    enum Hit {
        kHitNothing = -1,
        kHitTopLeft = 0,
        kHitTopRight = 1,
        kHitBottomRight = 2,
        kHitBottomLeft = 3,
        kHitTop = 4,
        kHitRight = 5,
        kHitBottom = 6,
        kHitLeft = 7,
        kHitMiddle = 8,
    };
    static constexpr int kHandleSize = 5;

    // What a tracking that ended changed.
    struct Result {
        bool changed = false;
        // An edge moved: the editor was resized, not only moved.
        bool resized = false;
        FlRect rect;
    };

    void SetRect(const FlRect& rect) { rect_ = rect; }
    const FlRect& Rect() const { return rect_; }
    // A negative extent holds nothing along its axis.
    void SetMinSize(const FlSize& size) { minSize_ = size; }
    const FlSize& MinSize() const { return minSize_; }

    int HitTest(const QPoint& point) const;
    // Starts tracking when the point lies on the frame; false otherwise.
    bool Begin(const QPoint& point);
    bool IsTracking() const { return hit_ != kHitNothing; }
    // The frame follows the pointer from where the tracking began.
    void Track(const QPoint& point);
    // Ends tracking at the release. A changed frame is held at its minimum
    // size by the edge that did not move, and becomes the tracker's
    // rectangle.
    Result End(const QPoint& point);
    void Cancel() { hit_ = kHitNothing; }
    // The rectangle being dragged, or the frame's own while not tracking.
    const FlRect& TrackedRect() const { return IsTracking() ? tracked_ : rect_; }

    // The border, the handles and, while tracking, the dragged outline.
    void Draw(QPainter& painter) const;
    // All the drawing covers, for repainting.
    FlRect BoundingRect() const;

private:
    FlRect HandleRect(int hit) const;
    FlRect ApplyMinimum(FlRect rect) const;

    FlRect rect_;
    FlSize minSize_{10, 10};
    int hit_ = kHitNothing;
    int startX_ = 0;
    int startY_ = 0;
    FlRect tracked_;
};
