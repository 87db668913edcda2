/*
 * Checks who owns a movable memory block and how often it is locked as it passes through a holder.
 * A holder frees its block when it is destroyed or takes another, while Detach gives the block up
 * without freeing it. Tests that need the handle of a block the holder allocated call Detach and
 * then Attach with the same handle. For a valid block the tests read Flags as the lock count.
 */
#include "common/CFLHandle.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::MemoryHandle;
using platform::MovableMemory;

namespace {

// Flags can also be asked of a freed handle, where it answers kInvalidHandle, so the tests can
// find out whether a block still exists.
bool IsValid(MemoryHandle h)
{
    return MovableMemory::Flags(h) != MovableMemory::kInvalidHandle;
}

TEST(CFLHandle, EmptyHolderHasNothingToLock)
{
    CFLHandle holder;
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(holder.Lock(), nullptr);
    EXPECT_EQ(holder.Detach(), nullptr);
    EXPECT_TRUE(CFLHandle(0).IsNull());
    EXPECT_TRUE(CFLHandle(-5).IsNull());
}

TEST(CFLHandle, LocksOnceHoweverOftenAsked)
{
    CFLHandle holder(64);
    ASSERT_FALSE(holder.IsNull());
    void* first = holder.Lock();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(holder.GetData(), first);
    const MemoryHandle block = holder.Detach();
    // Lock() and GetData() both gave the address, yet the block is locked once, and Detach leaves
    // that lock in place.
    EXPECT_EQ(MovableMemory::Flags(block), 1u);
    EXPECT_EQ(MovableMemory::Size(block), 64u);

    holder.Attach(block);  // taken as it is, still locked once
    EXPECT_EQ(MovableMemory::Flags(block), 1u);
    CFLHandle adopted(holder.Detach());  // adopting unlocks it completely
    EXPECT_EQ(MovableMemory::Flags(block), 0u);
    adopted.Lock();
    adopted.Unlock();
    EXPECT_EQ(MovableMemory::Flags(block), 0u);
    EXPECT_NE(adopted.Lock(), nullptr);
}

TEST(CFLHandle, AdoptingUnlocksABlockLockedElsewhere)
{
    const MemoryHandle block = MovableMemory::Allocate(8);
    MovableMemory::Lock(block);
    MovableMemory::Lock(block);
    CFLHandle holder(block);
    EXPECT_EQ(MovableMemory::Flags(block), 0u);
}

TEST(CFLHandle, AnInvalidHandleGivesAnEmptyHolder)
{
    const MemoryHandle block = MovableMemory::Allocate(8);
    MovableMemory::Free(block);
    CFLHandle holder(block);
    EXPECT_TRUE(holder.IsNull());
    holder.Attach(block);
    EXPECT_TRUE(holder.IsNull());
}

TEST(CFLHandle, ForgetsABlockFreedBehindItsBack)
{
    CFLHandle holder(16);
    holder.Lock();
    const MemoryHandle block = holder.Detach();
    holder.Attach(block);
    MovableMemory::Free(block);
    // Nothing told the holder of the Free, so IsNull must find out that the handle is no longer
    // valid.
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(holder.Lock(), nullptr);
    EXPECT_EQ(holder.Detach(), nullptr);
}

TEST(CFLHandle, FreesItsBlockWhenDestroyed)
{
    const MemoryHandle block = MovableMemory::Allocate(8);
    {
        CFLHandle holder;
        holder.Attach(block);
        // Still locked when the scope ends: a lock does not stop the destructor from freeing.
        holder.Lock();
    }
    EXPECT_FALSE(IsValid(block));
}

TEST(CFLHandle, AttachFreesOnlyADifferentBlock)
{
    const MemoryHandle first = MovableMemory::Allocate(8);
    const MemoryHandle second = MovableMemory::Allocate(8);
    CFLHandle holder(first);
    // Attaching the block already held must not free it, or the holder would keep a dead handle.
    holder.Attach(first);
    EXPECT_TRUE(IsValid(first));
    holder.Attach(second);
    EXPECT_FALSE(IsValid(first));
    EXPECT_TRUE(IsValid(second));
    holder.Attach(nullptr);
    EXPECT_FALSE(IsValid(second));
    EXPECT_TRUE(holder.IsNull());
}

TEST(CFLHandle, DetachHandsTheBlockOverUntouched)
{
    CFLHandle holder(8);
    std::memset(holder.Lock(), 0xAB, 8);
    const MemoryHandle block = holder.Detach();
    EXPECT_TRUE(holder.IsNull());
    ASSERT_TRUE(IsValid(block));
    EXPECT_EQ(MovableMemory::Flags(block), 1u);
    EXPECT_EQ(static_cast<unsigned char*>(MovableMemory::Lock(block))[7], 0xAB);
    MovableMemory::Free(block);
}

TEST(CFLHandle, ReallocateReplacesTheBlockWithAZeroFilledOne)
{
    CFLHandle holder(4);
    std::memset(holder.Lock(), 0xFF, 4);
    holder.Unlock();
    const MemoryHandle old = holder.Detach();
    holder.Attach(old);

    ASSERT_TRUE(holder.Reallocate(6));
    EXPECT_FALSE(IsValid(old));
    const auto* bytes = static_cast<const unsigned char*>(holder.Lock());
    ASSERT_NE(bytes, nullptr);
    // The four 0xFF bytes are not carried over: Reallocate makes a new block rather than growing
    // the old one.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bytes[i], 0);
    const MemoryHandle fresh = holder.Detach();
    EXPECT_EQ(MovableMemory::Size(fresh), 6u);
    holder.Attach(fresh);

    // A size of 0 succeeds and leaves the holder empty, whereas a negative one fails; the old
    // block is freed either way.
    EXPECT_TRUE(holder.Reallocate(0));
    EXPECT_TRUE(holder.IsNull());
    EXPECT_FALSE(IsValid(fresh));
}

TEST(CFLHandle, FailedReallocateLosesTheOldBlock)
{
    const MemoryHandle block = MovableMemory::Allocate(8);
    CFLHandle holder(block);
    // Unlike realloc(), a failure does not keep the old data, so a caller must first copy what it
    // still needs.
    EXPECT_FALSE(holder.Reallocate(-1));
    EXPECT_TRUE(holder.IsNull());
    EXPECT_FALSE(IsValid(block));
}

TEST(CFLHandle, SetStringStoresTheTextWithItsNul)
{
    CFLHandle holder;
    ASSERT_TRUE(holder.SetString("FL_Text"));
    const MemoryHandle block = holder.Detach();
    EXPECT_EQ(MovableMemory::Size(block), 8u);
    EXPECT_EQ(MovableMemory::Flags(block), 0u);
    EXPECT_STREQ(static_cast<const char*>(MovableMemory::Lock(block)), "FL_Text");
    holder.Attach(block);

    // An empty text fails like a null one, yet the call also frees the block held before.
    EXPECT_FALSE(holder.SetString(""));
    EXPECT_TRUE(holder.IsNull());
    EXPECT_FALSE(IsValid(block));
    EXPECT_FALSE(holder.SetString(nullptr));
    EXPECT_TRUE(holder.IsNull());
}

}  // namespace
