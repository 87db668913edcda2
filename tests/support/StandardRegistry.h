#pragma once

#include "platform/system/Registry.h"

namespace fltest {

// Puts the process's settings store back on the standard files. A test that
// opened it on files in a folder of its own calls this before the folder
// goes: else the next case's settings are written into that folder again,
// after its owner removed it.
inline void ReopenStandardRegistry()
{
    platform::Registry::OpenDefault(platform::Registry::StandardUserFile(), platform::Registry::StandardMachineFile());
}

}  // namespace fltest
