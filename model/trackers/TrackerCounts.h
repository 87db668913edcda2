#pragma once

#include "model/ItemArray.h"
#include "model/geometry/ItemCounts.h"
#include "model/trackers/PageCounts.h"
#include "model/trackers/SelectionCounts.h"

// The page limits over a page's trackers: each counts by its item kind, a
// group's members with it. Null entries are passed over; -20 for no array.
int CountItemsWithLimits(const ItemArray* trackers, ItemCounts* counts);

// The selected trackers counted by kind into `out` (may be null; every count
// starts at 0). The answer has bit 1 when one of them has a linked tracker,
// bit 2 when one belongs to a layout frame. Null entries and a null array
// count nothing.
int CountSelectedItems(const ItemArray* selected, SelectionCounts* out);

// A page's trackers counted by kind into `out` (may be null; every count
// starts at 0), whatever limits they pass. kCmdMissing for no array.
int CountPageItems(const ItemArray* trackers, PageCounts* out);
