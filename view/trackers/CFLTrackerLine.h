#pragma once

#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LineTrackerEnds.h"

// The tracker of a straight line: the two end points besides the bounding
// rectangle, a handle at each end, and a hit test along the line within a
// band as wide as the stroke and a margin. The line as drawn is the segment
// between the end points turned by the tracker's angle about the centre of
// their bounding rectangle, which always stays their normalised bounds.
class CFLTrackerLine : public CFLAbstractTracker, public LineTrackerEnds {
public:
    // A black hairline with its two end handles.
    CFLTrackerLine(int x1, int y1, int x2, int y2);

    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;
    // kCmdMissing without view adapter; while selected only the handles are
    // drawn. 1.
    int DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // A handle kind (while selected and `testHandles`), kHitBody within
    // (stroke + 100) / 2 of the turned line, measured at right angles, and
    // between the perpendiculars through its ends, else kHitNone; kHitNone
    // for an item that is not a line and for a line without length.
    int HitTest(int x, int y, bool testHandles) override;
    int Offset(int dx, int dy) override;
    void UpdateHandles() override;
    // Makes the end handles the mask names; the side handles a line has not.
    bool CreateHandles(int mask) override;
    std::unique_ptr<CFLInfo> CreateInfo() override;
    // Takes back the geometry of a line snapshot; false for another.
    bool RestoreFromInfo(const CFLInfo* info) override;
    // False for a factor that is not positive or a line the job does not
    // accept; the line is then unchanged.
    bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
               bool keepBottom) override;
    // Moves the bounding rectangle about (px, py) by the turn, its size
    // kept, and puts the end points back on its corners in their order.
    bool RotateAbout(float degrees, int px, int py, bool relative) override;
    // Only the angle changes.
    bool Rotate(float degrees, bool relative) override;

    bool GetStartPoint(FlPoint* out) override;
    bool GetEndPoint(FlPoint* out) override;
    void SetStartPoint(int x, int y) override;
    void SetEndPoint(int x, int y) override;
    bool GetEndHandlePoints(FlPoint* start, FlPoint* end) override;
    // The rectangle scaled as GetScaledRect scales it, with the end points
    // on its corners in their present order: the end with the smaller x on
    // the left, the one with the smaller y at the top, start first on a tie.
    // The answer is whether the job accepts the scaled line (true without
    // controller); false, writing nothing, when the rectangle cannot be
    // scaled.
    virtual bool GetScaledEndPoints(double sx, double sy, bool keepLeft, bool keepRight,
                                    bool keepTop, bool keepBottom, FlRect* rect, FlPoint* start,
                                    FlPoint* end);
    // The four flags in bytes 0 to 3: left, right, top, bottom.
    virtual bool GetScaledEndPointsPacked(double sx, double sy, int flags, FlRect* rect,
                                          FlPoint* start, FlPoint* end);
    virtual bool GetEndPoints(FlPoint* start, FlPoint* end);

    // 2 when the line rises to the right on the page (y growing with x),
    // else 0: the pointer over an end handle follows it.
    int GetSlopeClass() const;

protected:
    // Only the end points; the guide sets the rest.
    CFLTrackerLine(int x1, int y1, int x2, int y2, bool init);
    CFLTrackerLine(const CFLTrackerLine& other) = default;

    // The bounding rectangle of the end points.
    void FitRectToEnds();

    FlPoint start_;
    FlPoint end_;
};
