/*
 * Checks the error code, the changed flag and the optional mutex that the image store base keeps
 * for its subclasses. A stub store with no contents makes the base usable, and a probe from a
 * second thread shows whether the mutex is really held.
 */
#include "storage/xml/CFLImageDBBase.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

namespace {

// A store with nothing in it, to reach the base.
class EmptyStore : public CFLImageDBBase {
public:
    bool Load(const char*) override { return true; }
    bool Save(const char*) override { return true; }
    int GetCount() override { return 0; }
    void Clear() override {}
    const char* GetFileName() const override { return "groupinfo.xml"; }
    bool IsModified() override { return GetModifiedFlag(); }
    bool Reset() override
    {
        SetLastError(0);
        SetModifiedFlag(false);
        return true;
    }
    void ClearModified() override { SetModifiedFlag(false); }

    void Touch() { SetModifiedFlag(true); }
};

// Whether another thread could take the mutex now.
bool FreeForOthers(std::recursive_mutex& mutex)
{
    // The thread that holds a recursive mutex can take it again, so the probe must run on another
    // one. std::launch::async forces a new thread, which also gives the mutex back itself, as only
    // its owner may.
    return std::async(std::launch::async, [&] {
               if (!mutex.try_lock())
                   return false;
               mutex.unlock();
               return true;
           }).get();
}

TEST(CFLImageDBBase, StartsWithoutErrorLockOrChanges)
{
    EmptyStore store;
    EXPECT_EQ(store.GetLastError(), 0);
    EXPECT_FALSE(store.IsModified());
    store.Touch();
    store.SetLastError(14);
    EXPECT_TRUE(store.IsModified());
    EXPECT_EQ(store.GetLastError(), 14);
    store.ClearModified();
    EXPECT_FALSE(store.IsModified());
    // Without a lock, locking does nothing.
    store.Lock();
    store.Unlock();
    // With no mutex set, the guard comes back empty instead of failing.
    const auto guard = store.LockGuard();
    EXPECT_FALSE(guard.owns_lock());
}

TEST(CFLImageDBBase, TheCallersLockIsHeldWhileTheGuardLives)
{
    std::recursive_mutex mutex;
    EmptyStore store;
    store.SetLock(&mutex);
    {
        const auto guard = store.LockGuard();
        EXPECT_TRUE(guard.owns_lock());
        EXPECT_FALSE(FreeForOthers(mutex));
        // The store may lock again inside (its own Load and Save).
        const auto inner = store.LockGuard();
        store.Lock();
        store.Unlock();
    }
    // Both guards have ended at the brace; had either kept its hold, the other thread would still
    // be refused.
    EXPECT_TRUE(FreeForOthers(mutex));
    store.Lock();
    EXPECT_FALSE(FreeForOthers(mutex));
    store.Unlock();
    EXPECT_TRUE(FreeForOthers(mutex));
}

}  // namespace
