#pragma once

#include "dialogs/retouch/CropHandle.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <vector>

// The crop rectangle of the crop dialog with its eight handles, kept at a
// fixed height-to-width ratio inside the picture. Units as CropHandle's
// (y up: top > bottom). No widget here, so every drag rule is tested alone.
class CropRectTracker {
public:
    static constexpr int kMinimumSize = 150;
    // Hit results besides a handle type.
    static constexpr int kHitNone = -1;
    static constexpr int kHitInside = 0;

    CropRectTracker();

    float GetRatio() const { return ratio_; }
    void SetRatio(float ratio) { ratio_ = ratio; }
    const FlRect& GetRect() const { return rect_; }
    // Takes the rectangle as it is and lays the handles out around it.
    void SetRect(const FlRect& rect);
    const FlRect& GetBounds() const { return bounds_; }
    void SetBounds(const FlRect& bounds) { bounds_ = bounds; }
    const std::vector<std::unique_ptr<CropHandle>>& GetHandles() const { return handles_; }

    // The crop rectangle widened by a handle on every side.
    FlRect GetOuterRect() const;
    // Inside the bounds and at least kMinimumSize wide and high.
    bool IsValid(const FlRect& rect) const;
    // kHitInside within the rectangle (edges included), else the first
    // handle hit in list order, else kHitNone.
    int HitTest(const FlPoint& point) const;
    // The rectangle moved by the offset when it stays valid; a move that
    // would leave the picture moves nothing (no clamping). True when moved.
    bool Move(int dx, int dy);
    // The rectangle following the handle of `type` centred on `pointer`,
    // when some candidate the ratio allows is valid; `previous` is the
    // pointer at the last event. True when a candidate was taken.
    bool Resize(int type, const FlPoint& pointer, const FlPoint& previous);

    // The height-to-width ratio of a photo in a frame of `frame` (page units)
    // turned by `rotation` degrees: a quarter turn swaps the sides.
    static float RatioForFrame(const FlRect& frame, int rotation);
    // The largest rectangle of `ratio` about the centre of `rect`.
    static FlRect FitToRatio(const FlRect& rect, float ratio);

private:
    bool ResizeEdge(const CropHandle& handle, const FlPoint& inner);
    bool ResizeCorner(const CropHandle& handle, const FlPoint& pointer, const FlPoint& previous);
    bool Take(const FlRect& candidate);

    float ratio_ = 1.0f;
    FlRect rect_;
    FlRect bounds_;
    std::vector<std::unique_ptr<CropHandle>> handles_;
};
