/*
 * Hands out numbered handles for zero-filled heap blocks and keeps the blocks in one table shared
 * by the whole process. Allocate fills a block and adds it; the other calls look the handle up
 * under the table's mutex and work on the block found there. An unknown or freed handle is just a
 * failed lookup, so it yields the caller's fallback value.
 */
#include "platform/system/MovableMemory.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

struct Block {
    std::unique_ptr<void, FreeDeleter> data;
    std::size_t size = 0;
    unsigned lockCount = 0;
};

// Loader threads hand blocks to the user-interface thread, so every access
// to the table goes through one mutex.
class HandleTable {
public:
    static HandleTable& Instance()
    {
        static HandleTable table;
        return table;
    }

    MemoryHandle Add(Block block)
    {
        std::lock_guard guard(mutex_);
        // Counting up before use makes the first handle 1, so no block gets the null handle that
        // Allocate returns on failure.
        const std::uintptr_t value = ++lastValue_;
        blocks_.emplace(value, std::move(block));
        return reinterpret_cast<MemoryHandle>(value);
    }

    // Runs fn on the block with the mutex held, so fn must not call back into the table: the mutex
    // is not recursive.
    template <typename Fn>
    auto With(MemoryHandle handle, Fn fn, decltype(fn(std::declval<Block&>())) whenInvalid)
    {
        std::lock_guard guard(mutex_);
        const auto it = blocks_.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == blocks_.end() ? whenInvalid : fn(it->second);
    }

    bool Remove(MemoryHandle handle)
    {
        // Declared outside the inner scope so that it outlives the guard.
        Block removed;
        {
            std::lock_guard guard(mutex_);
            const auto it = blocks_.find(reinterpret_cast<std::uintptr_t>(handle));
            if (it == blocks_.end())
                return false;
            removed = std::move(it->second);
            blocks_.erase(it);
        }
        return true;  // the memory itself is released outside the lock
    }

private:
    std::mutex mutex_;
    std::uintptr_t lastValue_ = 0;
    std::unordered_map<std::uintptr_t, Block> blocks_;
};

}  // namespace

MemoryHandle MovableMemory::Allocate(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    Block block;
    block.data.reset(std::calloc(bytes, 1));
    if (!block.data)
        return nullptr;
    block.size = bytes;
    return HandleTable::Instance().Add(std::move(block));
}

void* MovableMemory::Lock(MemoryHandle handle)
{
    return HandleTable::Instance().With(
        handle,
        [](Block& b) -> void* {
            // The count stops at 255 to fit the low byte of Flags. After 300 locks it reads 255,
            // and 255 unlocks bring it to 0.
            if (b.lockCount < kLockCountMask)
                ++b.lockCount;
            return b.data.get();
        },
        nullptr);
}

bool MovableMemory::Unlock(MemoryHandle handle)
{
    return HandleTable::Instance().With(
        handle,
        [](Block& b) {
            if (b.lockCount > 0)
                --b.lockCount;
            return b.lockCount > 0;
        },
        false);
}

unsigned MovableMemory::Flags(MemoryHandle handle)
{
    return HandleTable::Instance().With(
        handle, [](Block& b) { return b.lockCount & kLockCountMask; }, kInvalidHandle);
}

std::size_t MovableMemory::Size(MemoryHandle handle)
{
    return HandleTable::Instance().With(
        handle, [](Block& b) { return b.size; }, std::size_t{0});
}

bool MovableMemory::Free(MemoryHandle handle)
{
    return HandleTable::Instance().Remove(handle);
}

}  // namespace platform
