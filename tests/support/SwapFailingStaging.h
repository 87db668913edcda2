#pragma once

#include "storage/JobFolderStaging.h"

// A staging whose last step, the swap into place, fails: a save that wrote
// everything and still could not replace its target.
struct SwapFailingStaging : JobFolderStaging {
    using JobFolderStaging::JobFolderStaging;
    bool SwapIntoPlace() override { return false; }
};
