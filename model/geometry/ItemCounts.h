#pragma once

#include <cstdint>
#include <vector>

// How many items of each family a page holds, to keep pages within the limits
// the editor promises (model/geometry/ItemLimits.h).
struct ItemCounts {
    std::int32_t groups = 0;
    std::int32_t shapes = 0;  // lines and figures together
    std::int32_t lines = 0;
    std::int32_t photos = 0;
    std::int32_t clipart = 0;
    std::int32_t layoutFrames = 0;
    std::int32_t texts = 0;
    std::int32_t emptyPhotoFrames = 0;
    std::int32_t verticalGuides = 0;
    std::int32_t horizontalGuides = 0;
};

// Counts one item of the given kind code and answers 1, or the code of the
// limit the count has passed: -3 images, -4 clipart, -5 shapes, -7 layout
// frames, -8 texts, -10 vertical guides, -11 horizontal guides. Groups and
// kinds 11, 14 and above count without a limit or not at all.
int CountItemKind(int kind, ItemCounts* counts);

// An entry of an item array as the limits see it: its kind code and, for a
// group whose members can be read, those members.
struct CountedItem {
    int kind = 0;
    std::vector<CountedItem> members;
};

// Counts the entries in order, group members included, into counts (which the
// caller zeroes). 1 when no limit was passed, else the code of the last limit
// passed; -20 for no array.
int CountItemsWithLimits(const std::vector<CountedItem>* items, ItemCounts* counts);

