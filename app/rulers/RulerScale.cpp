/*
 * Computes ruler ticks and the rulers' visibility from plain numbers, without any widget. The map
 * scale gives a whole step multiplier, which sets the major step and its numbers; the minor step
 * is derived from it, and AddTicks places both.
 */
#include "app/rulers/RulerScale.h"

#include <cmath>

namespace {

struct MinorRow {
    int divisions;
    int multipliers[5];
};

// Unused multiplier places are zero, which the lookup skips.
constexpr MinorRow kInchMinors[] = {
    {6, {3, 6}},          {5, {5, 15}},     {7, {7, 14, 21, 28, 35}}, {9, {9, 18, 27, 36}},
    {11, {11, 22, 33}},   {13, {13, 26, 39}}, {17, {17, 34}},         {19, {19, 38}},
};

void AddTicks(std::vector<RulerTick>* ticks, const RulerScaleInput& in, double step, bool major, int labelStep)
{
    // Steps under one pixel give no ticks; written negated, the test also stops NaN before the
    // division below.
    if (!(step >= 1.0))
        return;
    const int labelEvery = major ? RulerLabelEvery(step * in.scale, in.labelRoom) : 0;
    // The 2 spare pixels keep an end tick that rounding would lose: extent 100 with step 50.5
    // gives 2 instead of 1.
    const int count = static_cast<int>((in.pageExtent + 2) / step);
    for (int i = 0; i <= count; ++i) {
        const int position = in.pageOrigin + static_cast<int>(i * step * in.scale) - in.scroll;
        // The interval is 0 for minor ticks, so testing major first avoids a modulo by zero.
        ticks->push_back({position, major, major ? i * labelStep : 0, major && i % labelEvery == 0});
    }
}

}  // namespace

int RulerLabelEvery(double majorStep, int labelRoom)
{
    if (labelRoom <= 0 || !(majorStep > 0.0))
        return 1;
    // Tries 1, 2, 5, 10, 20 and so on: majors 10 pixels apart with room 35 are numbered every 5th.
    for (int decade = 1;; decade *= 10) {
        for (const int factor : {1, 2, 5}) {
            const int every = factor * decade;
            // Past the largest step any ruler has, one label is all there is.
            if (every * majorStep >= labelRoom || every >= 100000)
                return every;
        }
    }
}

int RulerStepMultiplier(double mapScale)
{
    if (!(mapScale > 0.0))
        return 0;
    // Truncated: map scale 0.3 gives 3, and 1 or more gives 1.
    return mapScale < 1.0 ? static_cast<int>(1.0 / mapScale) : 1;
}

int InchMinorDivisions(int f)
{
    for (const MinorRow& row : kInchMinors) {
        for (int multiplier : row.multipliers) {
            if (multiplier != 0 && multiplier == f)
                return row.divisions;
        }
    }
    return 8;
}

std::vector<RulerTick> ComputeRulerTicks(const RulerScaleInput& in)
{
    std::vector<RulerTick> ticks;
    const int f = RulerStepMultiplier(in.mapScale);
    if (f <= 0 || in.pageExtent < 0)
        return ticks;
    const double perMm = in.pixelsPer100Mm * 0.01;
    if (in.inch) {
        const double perTenthInch = perMm * 2.54;
        // With multiplier 3, majors stand every 3 inches and 6 divisions put minors at half
        // inches.
        const double major = 10.0 * f * perTenthInch;
        AddTicks(&ticks, in, major, true, f);
        AddTicks(&ticks, in, major / InchMinorDivisions(f), false, 0);
    } else {
        // With multiplier 2, majors stand every 20 mm and minors every 4 mm.
        AddTicks(&ticks, in, 10.0 * f * perMm, true, 10 * f);
        AddTicks(&ticks, in, 2.0 * f * perMm, false, 0);
    }
    return ticks;
}

RulerSizeDecision DecideRulerSize(int viewWidth, int viewHeight, float scale, bool shownFlag, bool jobOpen)
{
    // Tested first, so a small scale hides the rulers without clearing the wish, even with no job
    // open.
    if (viewWidth * scale < viewWidth || viewHeight * scale < viewHeight)
        return {true, false, false};
    if (!shownFlag)
        return {};
    if (!jobOpen)
        return {true, false, true};
    return {true, true, false};
}
