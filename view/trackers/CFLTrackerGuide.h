#pragma once

#include "model/trackers/GuideTrackerPosition.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerLine.h"

// The tracker of a guide: a horizontal or vertical line across the view at a
// fixed position, which moved trackers snap to. Its ends are not kept but
// taken from the view's visible rectangle whenever asked. It has no handles,
// keeps no geometry snapshot and does not scale or turn.
class CFLTrackerGuide : public CFLTrackerLine, public GuideTrackerPosition {
public:
    // Across the page at `position` (orientation 2 horizontal, 1 vertical),
    // in the context its maker gives. Without the context's open job and its
    // page size the guide stays incomplete: type code 0, no ends and no
    // stroke.
    CFLTrackerGuide(int position, int orientation, const TrackerContext* context);

    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;
    // The item becomes a horizontal or vertical guide item as the guide runs;
    // 0 for null.
    int SwapItem(std::unique_ptr<CFLAbstractItem>& item) override;
    // kHitHorizontalGuide or kHitVerticalGuide within 100 of the position
    // along the whole view; kHitNone while guides of that direction are
    // hidden or without controller.
    int HitTest(int x, int y, bool testHandles) override;
    // Moves the position across the guide's direction. 1 when the new
    // position is greater than 10, else 0, with the move made all the same.
    int Offset(int dx, int dy) override;
    // Whether the new position stays strictly inside the page.
    bool CanOffset(int dx, int dy) override;
    bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
               bool keepBottom) override;
    bool Rotate(float degrees, bool relative) override;
    bool RotateAbout(float degrees, int px, int py, bool relative) override;
    bool GetScaledEndPoints(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                            bool keepBottom, FlRect* rect, FlPoint* start, FlPoint* end) override;
    bool GetScaledEndPointsPacked(double sx, double sy, int flags, FlRect* rect, FlPoint* start,
                                  FlPoint* end) override;
    bool GetEndHandlePoints(FlPoint* start, FlPoint* end) override;
    // Guides do not snap themselves: `out` keeps the move and the answer is
    // false.
    bool SnapToGrid(int dx, int dy, FlPoint* out) override;
    bool SnapToGuides(int dx, int dy, FlPoint* out) override;
    bool CreateHandles(int mask) override;
    void UpdateHandles() override;
    std::unique_ptr<CFLInfo> CreateInfo() override;
    bool RestoreFromInfo(const CFLInfo* info) override;
    // The ends where the guide crosses the visible rectangle; false without
    // controller or visible rectangle.
    bool GetStartPoint(FlPoint* out) override;
    bool GetEndPoint(FlPoint* out) override;
    bool GetEndPoints(FlPoint* start, FlPoint* end) override;
    // Between the visible ends, `band` across.
    bool GetBoundingRect(FlRect* out, bool withStrokeAndShadow) override;
    // Repaints the guide's strip across the view.
    void Invalidate(gfx::Dc* dc, CFLAbstractViewProxy* view) override;
    bool GetInvalidRects(std::vector<RedrawArea>* out) override;
    // Brings the bottom (else the top) edge of `tracker`, moved by
    // `offset`, onto a horizontal guide, or its left (else right) edge onto
    // a vertical one, when it comes within the view's snap tolerance. Only
    // while the controller snaps to guides and guides are shown.
    bool SnapTracker(CFLAbstractTracker* tracker, FlPoint* offset) override;

    // Puts the ends across the page at `position`; false without page size.
    // The bounding rectangle stays until the next move.
    bool SetPosition(int position) override;
    int GetPosition() const override { return position_; }
    int GetOrientation() const { return orientation_; }
    // The second pen drawn over the guide while it is selected, and its
    // transparency in percent.
    const StrokeAttr& GetSelectedStroke() const { return selectedStroke_; }
    int GetSelectedTransparency() const { return selectedTransparency_; }

private:
    CFLTrackerGuide(const CFLTrackerGuide& other) = default;

    bool IsHorizontal() const { return typeCode_ == kTrackerHorizontalGuide; }
    bool IsVertical() const { return typeCode_ == kTrackerVerticalGuide; }
    // Whether the view shows guides of this one's direction.
    bool IsShown() const;

    int orientation_;
    int position_;
    int band_ = 1;
    int snapTolerance_ = 500;
    StrokeAttr selectedStroke_{.needStroke = 1, .color = {200, 50, 50}, .thickness = 50,
                               .type = kStrokeSolid};
    int selectedTransparency_ = 50;
};
