#pragma once

#include "platform/FlGeometry.h"

class CropRectTracker;

// One of the eight squares around the crop rectangle. Units are 0.01 mm of
// the screen with y growing upwards, so a rectangle's top is above its bottom.
class CropHandle {
public:
    enum Type {
        kTopLeft = 1,
        kTop = 2,
        kTopRight = 4,
        kRight = 8,
        kBottomRight = 16,
        kBottom = 32,
        kBottomLeft = 64,
        kLeft = 128,
    };
    static constexpr int kSize = 200;

    CropHandle(int type, const CropRectTracker* owner) : type_(type), owner_(owner) {}

    int GetType() const { return type_; }
    const FlRect& GetRect() const { return rect_; }
    const CropRectTracker* GetOwner() const { return owner_; }

    // Places the square outside `crop`, touching it: corners diagonally
    // outside, edge handles centred on their edge.
    void Layout(const FlRect& crop);
    // Edges included.
    bool Contains(const FlPoint& point) const;

    bool MovesLeft() const { return (type_ & (kTopLeft | kLeft | kBottomLeft)) != 0; }
    bool MovesRight() const { return (type_ & (kTopRight | kRight | kBottomRight)) != 0; }
    bool MovesTop() const { return (type_ & (kTopLeft | kTop | kTopRight)) != 0; }
    bool MovesBottom() const { return (type_ & (kBottomLeft | kBottom | kBottomRight)) != 0; }
    bool IsCorner() const { return (type_ & (kTopLeft | kTopRight | kBottomRight | kBottomLeft)) != 0; }

    // The handle's side facing the rectangle when the handle is centred on
    // `pointer`: half a handle towards the rectangle along each axis it moves.
    FlPoint InnerSide(const FlPoint& pointer) const;

private:
    FlRect rect_;
    int type_;
    const CropRectTracker* owner_;
};
