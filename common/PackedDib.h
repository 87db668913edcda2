#pragma once

#include "platform/system/MovableMemory.h"

// A packed DIB in one block of movable memory: the 40-byte header, the colour
// table, then the pixel rows padded to four bytes. Handed over unlocked; whoever
// receives a new one from a function owns it and frees it.
using PackedDib = platform::MemoryHandle;
