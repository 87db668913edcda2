/*
 * Guards the style records of a tracker: the caller decides whether access is allowed, and each
 * setter or getter hands that answer to Write or Read, which copies the value or refuses.
 */
#include "model/trackers/TrackerStyle.h"

namespace {

// Writes `value` to `*out` when allowed: 1, else 0 and nothing written.
template <typename Value, typename Out>
int Read(const Value& value, Out* out, bool allowed)
{
    if (!out || !allowed)
        return 0;
    *out = value;
    return 1;
}

// Stores the value when allowed and answers 1, else 0.
template <typename Value>
int Write(Value& record, const Value& value, bool allowed)
{
    if (!allowed)
        return 0;
    record = value;
    return 1;
}

}  // namespace

int TrackerStyle::SetStroke(const StrokeAttr& value, bool allowed) { return Write(stroke, value, allowed); }
int TrackerStyle::GetStroke(StrokeAttr* out, bool allowed) const { return Read(stroke, out, allowed); }
int TrackerStyle::SetFill(const FillAttr& value, bool allowed) { return Write(fill, value, allowed); }
int TrackerStyle::GetFill(FillAttr* out, bool allowed) const { return Read(fill, out, allowed); }

int TrackerStyle::SetTransparency(std::int16_t percent, bool allowed)
{
    return Write(transparency, percent, allowed);
}

int TrackerStyle::GetTransparency(std::int16_t* out, bool allowed) const
{
    return Read(transparency, out, allowed);
}

int TrackerStyle::SetFlip(std::int32_t flipWord, bool allowed) { return Write(flip, flipWord, allowed); }

int TrackerStyle::GetFlip(int* out, bool allowed) const
{
    // A refused Read leaves its target alone, hence the zero beforehand. With 3 stored, a refused
    // call gives 0 and answers 0, an allowed one gives 3 and answers 1.
    if (!out)
        return 0;
    *out = 0;
    return Read(flip, out, allowed);
}
