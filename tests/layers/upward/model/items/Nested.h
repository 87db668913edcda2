#pragma once

// Relative to this file's own folder, not to the tree: the first stays in the
// model, the second reaches the storage.
#include "../CFLPage.h"
#include "../../storage/CFLJobMgr.h"
