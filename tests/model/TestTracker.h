#pragma once

#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/handles/RectHandleOffsets.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/CFLItemShadow.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

// A plain rectangle tracker: its handles sit on the sides, the corners and
// above the top edge, turned with it; a point hits its rectangle grown by half
// the stroke (10 without stroke, twice that for a photo frame); it rotates
// about its centre or a pivot and scales through GetScaledRect. The type code
// and handle mask are those of the tracker it stands for.
class TestTracker : public CFLAbstractTracker {
public:
    TestTracker(int left, int top, int right, int bottom, int type = kTrackerRect,
                int mask = kHandleMaskRect)
        : CFLAbstractTracker(left, top, right, bottom)
    {
        typeCode_ = type;
        handleMask_ = mask;
        CreateHandles(handleMask_);
    }

    std::unique_ptr<CFLAbstractTracker> Clone(int) const override
    {
        auto copy = std::unique_ptr<TestTracker>(new TestTracker(*this));
        copy->CreateHandles(copy->handleMask_);
        copy->UpdateHandles();
        return copy;
    }

    // Paints through `paint` when the test gives it one, which answers for
    // the draw; else draws as any tracker.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override
    {
        return paint ? paint(*this, dc) : CFLAbstractTracker::Draw(dc, view, flag);
    }

    int DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int) override
    {
        if (!view)
            return -20;
        DrawHandles(dc, view);
        return 1;
    }

    int HitTest(int x, int y, bool testHandles) override
    {
        if (selected_ && testHandles) {
            if (const int kind = HitHandle(x, y))
                return kind;
        }
        const FlPoint c = GetRectCenter(rect_);
        const FlPoint p = RotatePointAbout({x, y}, -angle_, c);
        StrokeAttr current;
        int tolerance = 20 / 2;
        if (GetStroke(&current) == 1 && current.needStroke == 1)
            tolerance = current.thickness / 2;
        if (typeCode_ == kTrackerPhotoFrame)
            tolerance *= 2;
        const bool inside = rect_.left - tolerance <= p.x && p.x <= rect_.right + tolerance
            && rect_.top - tolerance <= p.y && p.y <= rect_.bottom + tolerance;
        return inside ? kHitBody : kHitNone;
    }

    void UpdateHandles() override
    {
        const FlPoint c = GetRectCenter(rect_);
        const int d = RotateHandleDistance();
        for (auto& [kind, handle] : handles_) {
            FlPoint offset;
            if (!GetRectHandleOffset(kind, rect_, d, &offset))
                continue;
            offset = RotatePointAbout(offset, angle_, {0, 0});
            handle->SetRect(c.x + offset.x - 100, c.y + offset.y - 100, c.x + offset.x + 100,
                            c.y + offset.y + 100);
        }
    }

    bool Rotate(float degrees, bool relative) override
    {
        const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
        if (turn.outcome != AngleTurn::kTurn)
            return turn.outcome == AngleTurn::kNoTurn;
        angle_ = turn.angle;
        UpdateHandles();
        return true;
    }

    bool RotateAbout(float degrees, int px, int py, bool relative) override
    {
        const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
        if (turn.outcome != AngleTurn::kTurn)
            return turn.outcome == AngleTurn::kNoTurn;
        const float delta = turn.delta;
        const FlPoint c = GetRectCenter(rect_);
        const int w = std::abs(rect_.right - rect_.left);
        const int h = std::abs(rect_.bottom - rect_.top);
        const double a = delta * 3.14159265358979323846 / 180.0;
        const int dx = c.x - px;
        const int dy = c.y - py;
        const int nx = px + static_cast<int>(std::cos(a) * dx - std::sin(a) * dy);
        const int ny = py + static_cast<int>(std::sin(a) * dx + std::cos(a) * dy);
        rect_.left = static_cast<int>(nx - w * 0.5);
        rect_.right = rect_.left + w;
        rect_.top = static_cast<int>(ny - h * 0.5);
        rect_.bottom = rect_.top + h;
        angle_ = turn.angle;
        UpdateHandles();
        return true;
    }

    bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
               bool keepBottom) override
    {
        FlRect scaled;
        if (!GetScaledRect(sx, sy, keepLeft, keepRight, keepTop, keepBottom, &scaled))
            return false;
        rect_ = scaled;
        UpdateHandles();
        return true;
    }

    // A plain shadow item with the owner's size.
    int CreateShadow(const ShadowAttr& values, bool) override
    {
        if (shadowAllocationFails)
            throw std::bad_alloc();
        ++shadowsCreated;
        shadowItem_ = std::make_unique<CFLItemShadow>(this, values, 1.0, 1.0);
        return 1;
    }

    // A caption link as a photo frame keeps it: the frame owns the link, the
    // caption points back to the frame.
    CFLAbstractTracker* GetLinkedTracker() const override { return linked; }
    bool SetLinkedTracker(CFLAbstractTracker* tracker) override
    {
        linked = tracker;
        return true;
    }
    CFLAbstractTracker* GetLinkOwner() const override
    {
        if (!linked)
            return nullptr;
        return ownsLink ? const_cast<TestTracker*>(this) : linked;
    }

    std::function<int(const TestTracker&, gfx::Dc*)> paint;
    int shadowsCreated = 0;
    bool shadowAllocationFails = false;
    CFLAbstractTracker* linked = nullptr;
    bool ownsLink = false;

protected:
    TestTracker(const TestTracker& other) = default;
};

// A guide at a position across the page: horizontal guides snap the top or
// bottom edge of a moved tracker, vertical ones its left or right edge, within
// `tolerance`.
class TestGuide : public TestTracker {
public:
    TestGuide(bool vertical, int position, int tolerance)
        : TestTracker(vertical ? position : 0, vertical ? 0 : position, vertical ? position : 21000,
                      vertical ? 29700 : position,
                      vertical ? kTrackerVerticalGuide : kTrackerHorizontalGuide, 0),
          position_(position), tolerance_(tolerance)
    {
    }

    bool SnapTracker(CFLAbstractTracker* tracker, FlPoint* offset) override
    {
        FlRect b;
        if (!tracker || !offset || !tracker->GetBoundingRect(&b, false))
            return false;
        const bool vertical = typeCode_ == kTrackerVerticalGuide;
        const int first = vertical ? b.left + offset->x : b.bottom + offset->y;
        const int second = vertical ? b.right + offset->x : b.top + offset->y;
        for (int edge : {first, second}) {
            if (position_ - tolerance_ <= edge && edge <= position_ + tolerance_) {
                (vertical ? offset->x : offset->y) += position_ - edge;
                return true;
            }
        }
        return false;
    }

private:
    int position_;
    int tolerance_;
};
