/*
 * Tallies items by kind and reports when a tally passes its limit. Each item goes through
 * CountItemKind, and groups send their members through the same walk into the same counts, so
 * limits hold across all nesting levels. Counts add to what the caller passes in.
 */
#include "model/geometry/ItemCounts.h"

#include "model/geometry/ItemLimits.h"

using namespace ItemLimits;

namespace {

constexpr int kOk = 1;
constexpr int kNoArray = -20;
// The kind code of a group, whose members count with it.
constexpr int kCountedGroupKind = 9;

int Check(std::int32_t count, std::int32_t limit, int code)
{
    // Reaching the limit exactly is still accepted.
    return count > limit ? code : kOk;
}

}  // namespace

int CountItemKind(int kind, ItemCounts* counts)
{
    if (!counts)
        return kNoArray;
    switch (kind) {
    case 0:
        // A line counts as a shape too, so it also uses up the shape limit.
        ++counts->lines;
        [[fallthrough]];
    case 1:
    case 2:
    case 3:
        return Check(++counts->shapes, kMaxShapes, -5);
    case 4: return Check(++counts->texts, kMaxTexts, -8);
    // Photos and empty photo frames share one limit.
    case 5: ++counts->photos; return Check(counts->photos + counts->emptyPhotoFrames, kMaxPhotoFrames, -3);
    case 6: return Check(++counts->clipart, kMaxCliparts, -4);
    case 7:
    case 8: return Check(++counts->layoutFrames, kMaxLayoutFrames, -7);
    case 9: ++counts->groups; return kOk;
    case 10:
        ++counts->emptyPhotoFrames;
        return Check(counts->photos + counts->emptyPhotoFrames, kMaxPhotoFrames, -3);
    case 12: return Check(++counts->horizontalGuides, kMaxGuides, -11);
    case 13: return Check(++counts->verticalGuides, kMaxGuides, -10);
    default: return kOk;
    }
}

int CountItemsWithLimits(const std::vector<CountedItem>* items, ItemCounts* counts)
{
    if (!items || !counts)
        return kNoArray;
    int result = kOk;
    for (const CountedItem& item : *items) {
        const int code = CountItemKind(item.kind, counts);
        // An excess does not stop the count. The last failing code wins, and later items that fit
        // do not clear it.
        if (code != kOk)
            result = code;
        if (item.kind == kCountedGroupKind && !item.members.empty()) {
            const int members = CountItemsWithLimits(&item.members, counts);
            if (members != kOk)
                result = members;
        }
    }
    return result;
}
