#pragma once

#include "model/ItemArray.h"
#include "model/geometry/ItemCounts.h"

// The page limits over a page's trackers: each counts by its item kind, a
// group's members with it. Null entries are passed over; -20 for no array.
int CountItemsWithLimits(const ItemArray* trackers, ItemCounts* counts);
