#pragma once

#include <vector>

// Where the grid's lines fall, in view units. On screen the grid never comes
// closer than kFinestGridStep: a finer pitch shows every k-th line only.

inline constexpr int kFinestGridStep = 250;

// The distance between drawn lines and between major lines (every tenth drawn
// line), both positive.
struct GridSteps {
    int step = 0;
    int major = 0;
};

// The steps for a pitch in page units at a scale of view units per page unit.
// A step that comes out below one view unit counts as one, and the major step
// is never less than ten steps, so that the lines always move on. False (no
// grid) for a pitch that is not positive or a scale that is not.
bool ComputeGridSteps(int pitch, double scale, GridSteps* out);

// The lines from `first` towards `limit` (excluded), `direction` +1 or -1:
// every tenth line is put back on the major step, so that rounding of the
// small step does not add up across the page.
std::vector<int> GridLinePositions(int first, int limit, int direction, const GridSteps& steps);

// The snapping step in page units for a pitch: the drawn step taken back
// through `viewToPageScale`. 0 (snapping ignores it) for a pitch that is not
// positive.
int GridSnapStep(int pitch, double pageToViewScale, double viewToPageScale);
