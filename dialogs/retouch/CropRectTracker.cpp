/*
 * Moves and resizes a crop rectangle under a fixed ratio. Each drag builds one or more candidate
 * rectangles and hands them to Take, which accepts a valid one and lays out the handles again, or
 * leaves everything unchanged. Bounds and ratio must therefore be set before dragging; SetRect
 * itself checks neither. HitTest supplies the handle type that Resize expects.
 */
#include "dialogs/retouch/CropRectTracker.h"

#include <cmath>
#include <cstdlib>

namespace {

// Heights grow upwards in these units.
int HeightOf(const FlRect& r) { return r.top - r.bottom; }

// A rectangle from a fixed corner, growing towards the dragged handle.
FlRect FromCorner(const FlPoint& fixed, int width, int height, bool towardsLeft, bool towardsTop)
{
    // From a fixed corner (1000, 0), a size of 300 by 200 towards left and top gives x 700..1000
    // and y 0..200.
    FlRect r;
    r.left = towardsLeft ? fixed.x - width : fixed.x;
    r.right = r.left + width;
    r.bottom = towardsTop ? fixed.y : fixed.y - height;
    r.top = r.bottom + height;
    return r;
}

}  // namespace

CropRectTracker::CropRectTracker()
{
    // Hit-testing follows this order.
    for (int type : {CropHandle::kTopLeft, CropHandle::kTop, CropHandle::kTopRight, CropHandle::kLeft,
                     CropHandle::kRight, CropHandle::kBottomLeft, CropHandle::kBottom, CropHandle::kBottomRight})
        handles_.push_back(std::make_unique<CropHandle>(type, this));
    SetRect(rect_);
}

void CropRectTracker::SetRect(const FlRect& rect)
{
    rect_ = rect;
    for (auto& handle : handles_)
        handle->Layout(rect_);
}

FlRect CropRectTracker::GetOuterRect() const
{
    return {rect_.left - CropHandle::kSize, rect_.top + CropHandle::kSize, rect_.right + CropHandle::kSize,
            rect_.bottom - CropHandle::kSize};
}

bool CropRectTracker::IsValid(const FlRect& r) const
{
    return r.left >= bounds_.left && r.right <= bounds_.right && r.top <= bounds_.top && r.bottom >= bounds_.bottom
        && r.right - r.left >= kMinimumSize && HeightOf(r) >= kMinimumSize;
}

int CropRectTracker::HitTest(const FlPoint& p) const
{
    // The squares touch the rectangle, so a point on the shared edge belongs to both; testing the
    // inside first makes it a move.
    if (p.x >= rect_.left && p.x <= rect_.right && p.y >= rect_.bottom && p.y <= rect_.top)
        return kHitInside;
    for (const auto& handle : handles_) {
        // Squares can overlap on a small crop. At x 0..150 the top handle covers -25..175 and the
        // top left one -200..0, and the corner wins by coming first.
        if (handle->Contains(p))
            return handle->GetType();
    }
    return kHitNone;
}

bool CropRectTracker::Move(int dx, int dy)
{
    return Take({rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy});
}

bool CropRectTracker::Resize(int type, const FlPoint& pointer, const FlPoint& previous)
{
    for (const auto& handle : handles_) {
        if (handle->GetType() == type) {
            // An edge drag needs no earlier pointer, as its fallback does not depend on the
            // direction of movement.
            return handle->IsCorner() ? ResizeCorner(*handle, pointer, previous)
                                      : ResizeEdge(*handle, handle->InnerSide(pointer));
        }
    }
    return false;
}

bool CropRectTracker::Take(const FlRect& candidate)
{
    if (!IsValid(candidate))
        return false;
    SetRect(candidate);
    return true;
}

bool CropRectTracker::ResizeEdge(const CropHandle& handle, const FlPoint& inner)
{
    FlRect r = rect_;
    FlRect kept = rect_;
    if (handle.MovesTop() || handle.MovesBottom()) {
        (handle.MovesTop() ? r.top : r.bottom) = inner.y;
        // The width follows the dragged height about the old centre. At ratio 0.5, a crop of x
        // 0..400 and y 0..200 with its top dragged to 300 becomes 600 wide, x -100..500.
        const int width = int(HeightOf(r) / ratio_);
        const int centre = (rect_.left + rect_.right) / 2;
        r.left = centre - width / 2;
        r.right = r.left + width;
        // Second chance: the current width, the dragged edge from the ratio.
        const int height = int(float(rect_.right - rect_.left) * ratio_);
        if (handle.MovesTop())
            kept.top = kept.bottom + height;
        else
            kept.bottom = kept.top - height;
    } else {
        (handle.MovesLeft() ? r.left : r.right) = inner.x;
        // An edge dragged past the opposite one gives a negative size, which the minimum size in
        // IsValid refuses.
        const int height = int(float(r.right - r.left) * ratio_);
        const int middle = (rect_.top + rect_.bottom) / 2;
        r.top = middle + height / 2;
        r.bottom = r.top - height;
        const int width = int(float(HeightOf(rect_)) / ratio_);
        if (handle.MovesLeft())
            kept.left = kept.right - width;
        else
            kept.right = kept.left + width;
    }
    // The order matters: the dragged size is tried first, and the rectangle with the old cross
    // size is taken only when that one is refused.
    return Take(r) || Take(kept);
}

bool CropRectTracker::ResizeCorner(const CropHandle& handle, const FlPoint& pointer, const FlPoint& previous)
{
    const FlPoint inner = handle.InnerSide(pointer);
    const bool left = handle.MovesLeft();
    const bool top = handle.MovesTop();
    // The corner opposite the handle stays put, and both candidates grow from it.
    const FlPoint fixed{left ? rect_.right : rect_.left, top ? rect_.bottom : rect_.top};
    const int newWidth = left ? fixed.x - inner.x : inner.x - fixed.x;
    const int newHeight = top ? inner.y - fixed.y : fixed.y - inner.y;
    // The absolute value keeps this width positive when the pointer has crossed the fixed corner;
    // byHeight still carries the negative height and is refused.
    const int widthFromHeight = int(float(std::abs(newHeight)) / ratio_);
    const FlRect byWidth = FromCorner(fixed, newWidth, int(float(newWidth) * ratio_), left, top);
    const FlRect byHeight = FromCorner(fixed, widthFromHeight, newHeight, left, top);
    // The axis asking for the larger rectangle drives. At ratio 0.5, a drag to 400 by 300 compares
    // 400 with 600, so the height drives and gives 600 by 300; byWidth would be 400 by 200.
    const bool drivenByWidth = newWidth > widthFromHeight;
    if (Take(drivenByWidth ? byWidth : byHeight))
        return true;
    // A pointer beyond the picture along the axis that drives the size, but
    // coming back along it since the last event: the other axis drives.
    const bool inwardsX = left ? pointer.x > previous.x : pointer.x < previous.x;
    const bool inwardsY = top ? pointer.y < previous.y : pointer.y > previous.y;
    // The fallback is the smaller candidate, allowed only while the pointer returns along the
    // driving axis. Otherwise the crop stays as it is.
    if (!drivenByWidth && inwardsY)
        return Take(byWidth);
    if (drivenByWidth && inwardsX)
        return Take(byHeight);
    return false;
}

float CropRectTracker::RatioForFrame(const FlRect& frame, int rotation)
{
    const float width = float(std::abs(frame.right - frame.left));
    const float height = float(std::abs(frame.bottom - frame.top));
    // A frame 300 wide and 200 high gives about 0.67 upright and 1.5 at 90 or -90 degrees. Any
    // angle that is not a multiple of 180 counts as a quarter turn.
    const bool quarter = (rotation % 180) != 0;
    const float across = quarter ? height : width;
    const float along = quarter ? width : height;
    return across > 0 ? along / across : 1.0f;
}

FlRect CropRectTracker::FitToRatio(const FlRect& rect, float ratio)
{
    FlRect r = rect;
    const int width = rect.right - rect.left;
    const int height = HeightOf(rect);
    // A 400 by 400 rectangle at ratio 0.5 keeps its width and gets height 200; at ratio 2 it keeps
    // its height and gets width 200.
    if (float(width) * ratio < float(height)) {
        const int fitted = int(float(width) * ratio);
        const int middle = (rect.top + rect.bottom) / 2;
        r.top = middle + fitted / 2;
        r.bottom = r.top - fitted;
    } else {
        const int fitted = int(float(height) / ratio);
        const int centre = (rect.left + rect.right) / 2;
        r.left = centre - fitted / 2;
        r.right = r.left + fitted;
    }
    return r;
}
