#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/trackers/TrackerCounts.h"
#include "TestTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Owns the trackers of one test page.
class TrackerPage {
public:
    CFLAbstractTracker* Add(CFLAbstractItem* item)
    {
        trackers_.push_back(std::make_unique<TestTracker>(0, 0, 100, 100));
        trackers_.back()->SetItem(item);
        return trackers_.back().get();
    }
    std::vector<CFLAbstractTracker*> Lines(int count)
    {
        std::vector<CFLAbstractTracker*> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(Add(new CFLItemLine));
        return lines;
    }

private:
    std::vector<std::unique_ptr<TestTracker>> trackers_;
};

TEST(TrackerCounts, AGroupsMembersCountAgainstThePageLimits)
{
    TrackerPage page;
    auto* group = new CFLItemGroup;
    group->SetChildren(page.Lines(21));
    ItemArray array{page.Add(group)};
    ItemCounts counts;
    EXPECT_EQ(CountItemsWithLimits(&array, &counts), -5);
    EXPECT_EQ(counts.groups, 1);
    EXPECT_EQ(counts.lines, 21);
}

TEST(TrackerCounts, TheLaterLimitWinsAndNullEntriesAreSkipped)
{
    TrackerPage page;
    ItemArray array = page.Lines(21);
    array.push_back(nullptr);
    array.push_back(page.Add(new CFLItemLayoutframe(nullptr, "frame.dnf")));
    array.push_back(page.Add(new CFLItemLayoutframe(nullptr, "frame.dnf")));
    ItemCounts counts;
    EXPECT_EQ(CountItemsWithLimits(&array, &counts), -7);
    EXPECT_EQ(counts.layoutFrames, 2);

    ItemCounts none;
    EXPECT_EQ(CountItemsWithLimits(static_cast<const ItemArray*>(nullptr), &none), -20);
    const ItemArray empty;
    EXPECT_EQ(CountItemsWithLimits(&empty, &none), 1);
}

}  // namespace
