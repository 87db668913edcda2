#pragma once

#include "platform/system/MovableMemory.h"

// Owns one block of movable memory. The block it holds stays unlocked except
// between this holder's own Lock and Unlock, and then it is locked exactly
// once. A block that was freed behind the holder's back is forgotten, never
// freed again.
class CFLHandle {
public:
    CFLHandle() = default;
    // Adopts the block (unless NULL or invalid) and unlocks it completely.
    explicit CFLHandle(platform::MemoryHandle block);
    // A zero-filled block of `bytes` bytes; 0 or a failed allocation leaves the
    // holder empty.
    explicit CFLHandle(int bytes);
    virtual ~CFLHandle();

    CFLHandle(const CFLHandle&) = delete;
    CFLHandle& operator=(const CFLHandle&) = delete;

    bool IsNull();
    void* Lock();
    void* GetData() { return Lock(); }
    void Unlock();
    // Unlock, answering the block's flags afterwards (the lock count in the
    // low byte; MovableMemory::kInvalidHandle when no block is held).
    unsigned UnlockAll();
    void Free();
    // Frees a different held block, then takes `block` as it is (locks and all)
    // when it is valid.
    void Attach(platform::MemoryHandle block);
    // Hands the block over without unlocking or freeing it.
    platform::MemoryHandle Detach();
    // A new zero-filled block of `bytes` bytes replaces the held one (whose
    // contents are not copied); 0 frees the block and answers true. Answers
    // whether a block is held afterwards.
    bool Reallocate(int bytes);
    // The text with its NUL in a new block; false for NULL or an empty text.
    bool SetString(const char* text);

private:
    void CheckValid();
    void Forget();

    platform::MemoryHandle block_ = nullptr;
    void* address_ = nullptr;
    bool locked_ = false;
};
