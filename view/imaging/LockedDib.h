/*
 * Ties a packed DIB's memory and its lock to C++ scopes: OwnedDib frees the block, LockedDib locks
 * it for reading and unlocks it at the end. A lock must end before its OwnedDib is reset or
 * destroyed, because it keeps only the handle and does not own the block.
 */
#pragma once

#include "common/DibInfoHeader.h"
#include "common/PackedDib.h"
#include "platform/system/MovableMemory.h"

#include <cstddef>
#include <memory>
#include <type_traits>

// A packed DIB owned here, freed when it goes.
struct DibFree {
    void operator()(std::remove_pointer_t<PackedDib>* dib) const { platform::MovableMemory::Free(dib); }
};
using OwnedDib = std::unique_ptr<std::remove_pointer_t<PackedDib>, DibFree>;

// The DIB's memory, locked while this lives.
class LockedDib {
public:
    explicit LockedDib(PackedDib dib)
        : dib_(dib)
        , header_(static_cast<const DibInfoHeader*>(platform::MovableMemory::Lock(dib)))
    {
    }
    ~LockedDib()
    {
        // A lock that failed has nothing to undo.
        if (header_)
            platform::MovableMemory::Unlock(dib_);
    }
    // A copy would unlock the same block a second time.
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;

    const DibInfoHeader* Header() const { return header_; }
    std::size_t Bytes() const { return platform::MovableMemory::Size(dib_); }

private:
    PackedDib dib_;
    const DibInfoHeader* header_;
};
