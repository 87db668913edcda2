/*
 * Exercises a handle table for memory blocks: a block is asked for by size, reached through a lock
 * that returns its address, and given back with a free. The early tests follow single handles on
 * one thread, and the later ones cover used-up handles, a request too large to meet and two
 * threads at work at once. The calls go through no object, so the tests share one table and free
 * the blocks they get.
 */
#include "platform/system/MovableMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using platform::MemoryHandle;
using platform::MovableMemory;

namespace {

TEST(MovableMemory, AllocatesZeroFilledBlocksOfTheExactSize)
{
    // 37 is not a multiple of 4, 8 or 16, so a size rounded up for alignment would show in Size.
    const MemoryHandle h = MovableMemory::Allocate(37);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MovableMemory::Size(h), 37u);
    EXPECT_EQ(MovableMemory::Flags(h), 0u);
    const auto* bytes = static_cast<const unsigned char*>(MovableMemory::Lock(h));
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(std::all_of(bytes, bytes + 37, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(MovableMemory::Free(h));
}

TEST(MovableMemory, ZeroBytesGiveNoBlock)
{
    EXPECT_EQ(MovableMemory::Allocate(0), nullptr);
}

TEST(MovableMemory, CountsLocksInTheLowByte)
{
    const MemoryHandle h = MovableMemory::Allocate(8);
    void* first = MovableMemory::Lock(h);
    void* second = MovableMemory::Lock(h);
    EXPECT_EQ(first, second);
    EXPECT_EQ(MovableMemory::Flags(h), 2u);

    EXPECT_TRUE(MovableMemory::Unlock(h));   // still locked once
    EXPECT_FALSE(MovableMemory::Unlock(h));  // now unlocked
    EXPECT_EQ(MovableMemory::Flags(h), 0u);
    EXPECT_FALSE(MovableMemory::Unlock(h));  // not below zero
    EXPECT_EQ(MovableMemory::Flags(h), 0u);

    // 300 locks are more than a byte can count. The count has to stop at the mask: one that
    // wrapped would show 300 - 256 = 44.
    for (int i = 0; i < 300; ++i)
        MovableMemory::Lock(h);
    EXPECT_EQ(MovableMemory::Flags(h), MovableMemory::kLockCountMask);
    MovableMemory::Free(h);
}

TEST(MovableMemory, FreedAndUnknownHandlesAreInvalid)
{
    const MemoryHandle h = MovableMemory::Allocate(16);
    MovableMemory::Lock(h);
    ASSERT_TRUE(MovableMemory::Free(h));  // a locked block can be freed

    // A freed handle must answer exactly as null does, and a second Free must report failure.
    for (MemoryHandle bad : {h, MemoryHandle{nullptr}}) {
        EXPECT_EQ(MovableMemory::Flags(bad), MovableMemory::kInvalidHandle);
        EXPECT_EQ(MovableMemory::Size(bad), 0u);
        EXPECT_EQ(MovableMemory::Lock(bad), nullptr);
        EXPECT_FALSE(MovableMemory::Unlock(bad));
        EXPECT_FALSE(MovableMemory::Free(bad));
    }
}

TEST(MovableMemory, NeverHandsOutAHandleTwice)
{
    std::set<MemoryHandle> seen;
    for (int i = 0; i < 1000; ++i) {
        const MemoryHandle h = MovableMemory::Allocate(4);
        // insert() answers false in second for a value already in the set. Each block is freed
        // before the next is made, so a table that reused the freed entry's handle would fail
        // here.
        EXPECT_TRUE(seen.insert(h).second);
        MovableMemory::Free(h);
    }
    for (MemoryHandle stale : seen)
        EXPECT_EQ(MovableMemory::Flags(stale), MovableMemory::kInvalidHandle);
}

TEST(MovableMemory, FailedAllocationAnswersNull)
{
    EXPECT_EQ(MovableMemory::Allocate(std::size_t{1} << 62), nullptr);
}

// A loader thread makes blocks and hands them over while the other thread
// locks, reads and frees them and both keep counting locks on a shared block.
TEST(MovableMemory, TwoThreadsShareTheTable)
{
    constexpr int kBlocks = 2000;
    const MemoryHandle shared = MovableMemory::Allocate(4);
    std::vector<std::atomic<MemoryHandle>> handOver(kBlocks);
    // Null marks a slot whose block is not ready yet; the reading loop waits on it.
    for (auto& slot : handOver)
        slot = nullptr;

    std::thread producer([&] {
        for (int i = 0; i < kBlocks; ++i) {
            const MemoryHandle h = MovableMemory::Allocate(sizeof(int));
            std::memcpy(MovableMemory::Lock(h), &i, sizeof i);
            MovableMemory::Unlock(h);
            // Handing over comes last. The atomic store makes the copied bytes visible to the
            // reader, and with the producer's lock already released the reader finds a count of 1,
            // not 2.
            handOver[i] = h;
            MovableMemory::Lock(shared);
            MovableMemory::Unlock(shared);
        }
    });

    int wrong = 0;
    for (int i = 0; i < kBlocks; ++i) {
        MemoryHandle h;
        while (!(h = handOver[i].load()))
            std::this_thread::yield();
        int value = -1;
        std::memcpy(&value, MovableMemory::Lock(h), sizeof value);
        // Adds at most 1 for each block, whether the number, the lock count or both are off.
        wrong += value != i || MovableMemory::Flags(h) != 1u;
        MovableMemory::Unlock(h);
        MovableMemory::Free(h);
        MovableMemory::Lock(shared);
        MovableMemory::Unlock(shared);
    }
    // Only after the join are the producer's locks on the shared block surely all released, so a
    // count of 0 can be expected.
    producer.join();

    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(MovableMemory::Flags(shared), 0u);
    for (auto& slot : handOver)
        EXPECT_EQ(MovableMemory::Flags(slot.load()), MovableMemory::kInvalidHandle);
    MovableMemory::Free(shared);
}

}  // namespace
