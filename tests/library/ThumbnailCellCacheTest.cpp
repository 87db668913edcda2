/*
 * Checks which cells a thumbnail cache with a byte budget gives up, and whom it tells. A fake
 * owner says which indexes are on screen and records the evictions asked of it, so the tests
 * compare that record with the cache's running byte count.
 */
#include "library/thumbnails/ThumbnailCellCache.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct FakeOwner : ThumbnailCellOwner {
    bool IsCellVisible(int index) const override { return visible.count(index) != 0; }
    void EvictCell(int index) override { evicted.push_back(index); }
    std::set<int> visible;
    std::vector<int> evicted;
};

}  // namespace

TEST(ThumbnailCellCacheTest, EvictsTheLeastRecentlyUsedCellsThatAreNotOnScreen)
{
    ThumbnailCellCache cache(30);
    FakeOwner list;
    list.visible = {0};
    for (int index = 0; index < 3; ++index)
        cache.Add(&list, index, 10);
    cache.Touch(&list, 1);
    // This makes 40 bytes against a budget of 30, so one cell must go.
    cache.Add(&list, 3, 10);
    // 0 is the oldest but on screen; 2 is the oldest of the others.
    EXPECT_EQ(list.evicted, std::vector<int>{2});
    EXPECT_EQ(cache.Bytes(), 30);
    // Counted again, not twice.
    cache.Add(&list, 3, 10);
    EXPECT_EQ(cache.Bytes(), 30);
    // A screenful over the budget stays whole.
    list.visible = {0, 1, 3, 4};
    cache.Add(&list, 4, 10);
    EXPECT_EQ(list.evicted, std::vector<int>{2});
    EXPECT_EQ(cache.Bytes(), 40);
}

TEST(ThumbnailCellCacheTest, OwnerGoingTakesOnlyItsOwnCells)
{
    ThumbnailCellCache cache(100);
    FakeOwner first;
    FakeOwner second;
    cache.Add(&first, 0, 10);
    cache.Add(&second, 0, 20);
    cache.Add(&first, 5, 10);
    cache.RemoveOwner(&first);
    EXPECT_EQ(cache.Bytes(), 20);
    // 20 + 90 = 110 is over 100; dropping the cell of 20 is enough, and the new one stays although
    // it is not visible either.
    cache.Add(&second, 1, 90);
    EXPECT_EQ(second.evicted, std::vector<int>{0});
    EXPECT_TRUE(first.evicted.empty());
}
