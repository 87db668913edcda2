#pragma once

#include "common/CFLHandle.h"

// The movable-memory holder of the previous version's readers: the same
// holder as CFLHandle, under the name those readers use.
class CFLV1Handle : public CFLHandle {
public:
    using CFLHandle::CFLHandle;
};
