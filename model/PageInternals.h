#pragma once

#include "model/trackers/CFLAbstractTracker.h"

#include <memory>
#include <vector>

// What the families of CFLPage's sources share. Only CFLPage uses these.
namespace page_internals {

using OwnedTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

inline bool HoldsNoItem(const CFLAbstractTracker* tracker)
{
    CFLAbstractItem* item = nullptr;
    return tracker->GetItem(&item) && !item;
}

}  // namespace page_internals
