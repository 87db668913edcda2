#pragma once

#include "platform/FlGeometry.h"

// Where an object may go on its page, as pure rules of page units: the
// scaled rectangle of a turned object, the margin it keeps inside the page
// edges, and the corrections that snap a move to the grid and to guides.

// Which sides of an object stay where they are while it is scaled.
struct ScaleAnchors {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

// The rectangle `rect`, turned by `angle` about its centre, scaled by
// (sx, sy) with the anchored sides in place on the turned object. False,
// leaving `out` alone, for factors that are not positive numbers and for a
// scaled side beyond `maxSide`; a side scaled to a typed size is that size.
bool ScaleTurnedRect(const FlRect& rect, float angle, double sx, double sy, ScaleAnchors keep, double maxSide,
                     FlRect* out);

// An object may be pushed partly off the page, but its centre or one of its
// resize handles stays this far inside every page edge.
inline constexpr int kPageEdgeMargin = 300;
bool OutsideInnerPage(int x, int y, const FlSize& page);

// The correction of a move whose bounds end at `moved` onto a grid of
// `step`: per axis the smaller correction of its two edges (a tie goes to
// the right or bottom edge, an edge's tie to the next line), taken when it
// is within `tolerance`. False when neither axis is corrected.
bool GridSnapCorrection(const FlRect& moved, int step, int tolerance, FlPoint* correction);

// Gathers the snapped moves guides propose: per direction the smallest
// proposal wins, and a taken value of 0 counts as none taken.
class GuideSnapChoice {
public:
    void ProposeX(int x) { Take(takenX_, x_, x); }
    void ProposeY(int y) { Take(takenY_, y_, y); }
    // Writes the winning proposals into `move`; false when there were none.
    bool ApplyTo(FlPoint* move) const;

private:
    static void Take(bool& taken, int& value, int proposal);

    bool takenX_ = false;
    bool takenY_ = false;
    int x_ = 0;
    int y_ = 0;
};
