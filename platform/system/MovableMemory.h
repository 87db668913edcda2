#pragma once

#include <cstddef>

namespace platform {

// Blocks of "movable" memory as images and texts travel between components:
// a handle names the block, a lock count says who is using its address.
// Handles are opaque values drawn from a counter and never dereferenced; a
// value is never handed out twice, so a handle kept after its block was freed
// is reported invalid instead of naming somebody else's block.
struct MemoryBlock;
using MemoryHandle = MemoryBlock*;

class MovableMemory {
public:
    // Answer of Flags for a freed or unknown handle.
    static constexpr unsigned kInvalidHandle = 0x8000;
    // The lock count sits in the low byte of Flags.
    static constexpr unsigned kLockCountMask = 0x00FF;

    // A zero-filled block of exactly `bytes` bytes, unlocked; nullptr when
    // `bytes` is 0 or the memory cannot be had.
    static MemoryHandle Allocate(std::size_t bytes);

    // Counts a lock and answers the block's address, which stays the same for
    // the block's whole life; nullptr for an invalid handle.
    static void* Lock(MemoryHandle handle);

    // Counts one lock down. Answers true while the block is still locked;
    // false when the count reached 0, was 0 already, or the handle is invalid.
    static bool Unlock(MemoryHandle handle);

    // The lock count in the low byte, or kInvalidHandle.
    static unsigned Flags(MemoryHandle handle);

    // The exact size asked for at allocation; 0 for an invalid handle.
    static std::size_t Size(MemoryHandle handle);

    // Frees the block, locked or not. False for an invalid handle.
    static bool Free(MemoryHandle handle);
};

}  // namespace platform
