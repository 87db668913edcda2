/*
 * Holds at most one memory block and asks MovableMemory whether it is still valid before using it,
 * so a block freed elsewhere is dropped, not touched. The holder adds at most one lock of its own,
 * noted in locked_ and address_.
 */
#include "common/CFLHandle.h"

#include <cstring>

using platform::MemoryHandle;
using platform::MovableMemory;

namespace {

bool IsValid(MemoryHandle block)
{
    return block && MovableMemory::Flags(block) != MovableMemory::kInvalidHandle;
}

void UnlockCompletely(MemoryHandle block)
{
    while (MovableMemory::Unlock(block)) {
    }
}

MemoryHandle AllocateBytes(int bytes)
{
    return bytes > 0 ? MovableMemory::Allocate(static_cast<std::size_t>(bytes)) : nullptr;
}

}  // namespace

CFLHandle::CFLHandle(MemoryHandle block)
{
    if (IsValid(block)) {
        UnlockCompletely(block);
        block_ = block;
    }
}

CFLHandle::CFLHandle(int bytes)
    : block_(AllocateBytes(bytes))
{
}

CFLHandle::~CFLHandle()
{
    Free();
}

void CFLHandle::Forget()
{
    block_ = nullptr;
    address_ = nullptr;
    locked_ = false;
}

void CFLHandle::CheckValid()
{
    if (block_ && !IsValid(block_))
        Forget();
}

bool CFLHandle::IsNull()
{
    CheckValid();
    return block_ == nullptr;
}

void* CFLHandle::Lock()
{
    CheckValid();
    // A second Lock hands out the same address without adding a lock, so a single Unlock ends
    // both.
    if (locked_)
        return address_;
    if (!block_)
        return nullptr;
    void* address = MovableMemory::Lock(block_);
    if (!address) {
        UnlockCompletely(block_);
        return nullptr;
    }
    address_ = address;
    locked_ = true;
    return address_;
}

void CFLHandle::Unlock()
{
    CheckValid();
    if (locked_)
        UnlockCompletely(block_);
    address_ = nullptr;
    locked_ = false;
}

unsigned CFLHandle::UnlockAll()
{
    Unlock();
    return block_ ? MovableMemory::Flags(block_) : MovableMemory::kInvalidHandle;
}

void CFLHandle::Free()
{
    CheckValid();
    if (block_) {
        UnlockCompletely(block_);
        MovableMemory::Free(block_);
    }
    Forget();
}

void CFLHandle::Attach(MemoryHandle block)
{
    // Attaching the block already held must not free it; with any other block, even an invalid
    // one, the old block goes.
    if (block_ != block)
        Free();
    if (IsValid(block))
        block_ = block;
}

MemoryHandle CFLHandle::Detach()
{
    CheckValid();
    const MemoryHandle block = block_;
    Forget();
    return block;
}

bool CFLHandle::Reallocate(int bytes)
{
    if (bytes == 0) {
        Free();
        return true;
    }
    const MemoryHandle fresh = AllocateBytes(bytes);
    // A failed or negative request gives NULL here, so the old block is freed all the same and the
    // holder ends empty.
    if (block_ != fresh)
        Free();
    if (IsValid(fresh))
        block_ = fresh;
    return !IsNull();
}

// The held block is freed before the text is read, so the text must not lie in that block. "abc"
// takes 4 bytes with its NUL.
bool CFLHandle::SetString(const char* text)
{
    Free();
    if (!text || !*text)
        return false;
    const std::size_t length = std::strlen(text);
    if (!Reallocate(static_cast<int>(length + 1)))
        return false;
    void* address = Lock();
    if (!address) {
        Free();
        return false;
    }
    std::memcpy(address, text, length + 1);
    Unlock();
    return true;
}
