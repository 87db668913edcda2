#pragma once

#include <vector>

// The scale of a ruler: where its ticks and labels go along one axis, and
// when the rulers take room at all.

struct RulerTick {
    int position;  // pixels along the ruler
    bool major;    // major ticks run the ruler's full depth and carry a label
    int label;     // the number at a major tick
    bool labelled = false;  // the number is shown: only where it has room
};

struct RulerScaleInput {
    bool inch = false;
    // Pixels per 100 mm of the page at the view's zoom.
    double pixelsPer100Mm = 0.0;
    // The page-to-view map's scale; below 1 the steps widen by trunc(1 / s).
    double mapScale = 1.0;
    // The page's first pixel along the axis, before scrolling, and its length.
    int pageOrigin = 0;
    int pageExtent = 0;
    int scroll = 0;
    float scale = 1.0f;
    // The room the widest label takes along the ruler, with the gap before
    // the next; 0 labels every major tick.
    int labelRoom = 0;
};

// Every how many major ticks of `majorStep` pixels a label has the room:
// 1, 2, 5, 10, 20, 50 ... so the labels stay round numbers.
int RulerLabelEvery(double majorStep, int labelRoom);

// 1 at a map scale of 1 or more, else trunc(1 / scale); 0 for no scale.
int RulerStepMultiplier(double mapScale);
// The minor ticks per inch-step at multiplier f: 6 for 3 and 6, 5 for 5
// and 15, 7, 9, 11, 13, 17 or 19 for their multiples in the table, else 8.
int InchMinorDivisions(int f);
// Major ticks first, then minor ones; a step under one pixel draws none.
// Major ticks are labelled every RulerLabelEvery of them, from 0.
// Millimetres: majors every 10 f mm labelled 0, 10 f, 20 f ...; minors every
// 2 f mm. Inch: majors every f inch labelled 0, f, 2 f ...; minors every
// f / n inch.
std::vector<RulerTick> ComputeRulerTicks(const RulerScaleInput& input);

inline constexpr int kRulerSize = 16;
inline constexpr int kRulerSpacing = 4;
inline constexpr int kHiddenRulerSpacing = 1;

struct RulerSizeDecision {
    bool change = false;  // false: the rulers stay as they are
    bool shown = false;
    bool clearShownFlag = false;
};

// Shown when the user wants rulers and a job is open; without a job they go
// and the wish is forgotten; a ruler scale below 1 hides them.
RulerSizeDecision DecideRulerSize(int viewWidth, int viewHeight, float scale, bool shownFlag, bool jobOpen);
