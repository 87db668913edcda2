/*
 * Checks how a tracker is looked up in or removed from a page's array, members of nested groups
 * included, and how two trackers compare by their clone index. The fixture owns the trackers and
 * gives raw pointers to the page array and the group items, so a removal only shortens a list of
 * pointers. The main table test restores the page and both groups before each row, makes one call
 * and then compares all three lists. The comparison tests build their own trackers and end with a
 * real sort.
 */
#include "model/trackers/TrackerSearch.h"

#include "model/items/CFLItemGroup.h"
#include "TestTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A page array {a, group, b} where the group holds {m, inner} and the inner
// group holds {n}; c is on no page.
class SearchTest : public ::testing::Test {
protected:
    // By now the member initialisers below have made the trackers, so the body only links them.
    // page_ names group_ alone; m_, inner_ and n_ can be reached only through the group items.
    SearchTest()
    {
        innerItem_ = Group(inner_, {n_});
        groupItem_ = Group(group_, {m_, inner_});
        page_ = {a_, group_, b_};
    }

    TestTracker* Make(int type = kTrackerRect)
    {
        // Growth of owned_ moves the unique_ptrs and not the trackers, so pointers handed out
        // earlier stay valid.
        return owned_.emplace_back(std::make_unique<TestTracker>(0, 0, 1000, 1000, type, 0)).get();
    }
    // The tracker takes the item over by unique_ptr; the returned pointer is borrowed and good
    // only while the tracker keeps that item.
    static CFLItemGroup* Group(TestTracker* tracker, const std::vector<CFLAbstractTracker*>& members)
    {
        auto* item = new CFLItemGroup;
        item->SetChildren(members);
        tracker->SetItem(std::unique_ptr<CFLAbstractItem>(item));
        return item;
    }
    static std::vector<CFLAbstractTracker*> Members(const CFLItemGroup* item)
    {
        std::vector<CFLAbstractTracker*> members;
        item->GetChildren(&members);
        return members;
    }

    // Must stay declared before the trackers: members are initialised in this order, and Make()
    // appends to owned_.
    std::vector<std::unique_ptr<TestTracker>> owned_;
    TestTracker* a_ = Make();
    TestTracker* b_ = Make();
    TestTracker* c_ = Make();
    TestTracker* m_ = Make();
    TestTracker* n_ = Make();
    TestTracker* group_ = Make(kTrackerGroup);
    TestTracker* inner_ = Make(kTrackerGroup);
    CFLItemGroup* groupItem_ = nullptr;
    CFLItemGroup* innerItem_ = nullptr;
    std::vector<CFLAbstractTracker*> page_;
};

TEST_F(SearchTest, FindsAndRemovesWhereTheTrackerIs)
{
    using Vector = std::vector<CFLAbstractTracker*>;
    // Holds the full contents of all three lists, so a removal from the wrong one fails the row as
    // well.
    struct Expected {
        Vector page, group, inner;
    };
    struct Case {
        std::string name;
        CFLAbstractTracker* tracker;
        bool intoGroups;
        int action;
        bool found;
        Expected after;
    };
    const Expected untouched {page_, {m_, inner_}, {n_}};
    const Case cases[] = {
        {"on the page, looked up", a_, false, 0, true, untouched},
        {"on the page, removed", b_, false, kFindTrackerRemove, true, {{a_, group_}, {m_, inner_}, {n_}}},
        {"a member, not searched for", m_, false, kFindTrackerRemove, false, untouched},
        {"a member, looked up", m_, true, 0, true, untouched},
        {"a member, removed from its group", m_, true, kFindTrackerRemove, true, {page_, {inner_}, {n_}}},
        {"a nested member, removed from the inner group", n_, true, kFindTrackerRemove, true,
         {page_, {m_, inner_}, {}}},
        {"a group, removed with its members", group_, true, kFindTrackerRemove, true,
         {{a_, b_}, {m_, inner_}, {n_}}},
        {"on no page", c_, true, kFindTrackerRemove, false, untouched},
        {"another action removes nothing", n_, true, 89, true, untouched},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The page is a fresh copy, but the group items are shared between rows and have to be
        // refilled. Without that, the row that removes m_ would leave {inner_} behind for the next
        // row, which expects {m_, inner_}.
        Vector array = page_;
        groupItem_->SetChildren({m_, inner_});
        innerItem_->SetChildren({n_});
        // The result tells whether the tracker was found, not whether it was removed: action 89
        // returns true and leaves the lists as they were.
        EXPECT_EQ(FindTracker(row.tracker, &array, row.action, row.intoGroups), row.found);
        EXPECT_EQ(array, row.after.page);
        EXPECT_EQ(Members(groupItem_), row.after.group);
        EXPECT_EQ(Members(innerItem_), row.after.inner);
    }
}

TEST_F(SearchTest, OnlyGroupTrackersAreSearched)
{
    // A tracker that holds a group item but is not a group tracker.
    TestTracker* holder = Make(kTrackerRect);
    Group(holder, {c_});
    std::vector<CFLAbstractTracker*> array {holder};
    // c_ is a child of the holder's item and group search is on, yet the holder's rectangle type
    // keeps the search out of it.
    EXPECT_FALSE(FindTracker(c_, &array, kFindTrackerRemove, true));

    std::vector<CFLAbstractTracker*> empty;
    EXPECT_FALSE(FindTracker(a_, &empty, 0, true));
    EXPECT_FALSE(FindTracker(a_, nullptr, 0, true));
    // Looking for null must not match the null entry, which would otherwise be removed and leave a
    // size of 1.
    std::vector<CFLAbstractTracker*> withNull {nullptr, a_};
    EXPECT_FALSE(FindTracker(nullptr, &withNull, kFindTrackerRemove, true));
    EXPECT_EQ(withNull.size(), 2u);
}

TEST(CompareTrackersByOrder, ComparesTheOrderNumbersUnsigned)
{
    struct Row {
        int a;
        int b;
        bool less;
    };
    // Read as unsigned, -1 is the largest value, so 5 comes before it and -2 sits just below it.
    // Equal numbers give false, as std::sort requires of its comparison.
    const Row rows[] = {
        {0, 1, true}, {1, 0, false}, {3, 3, false}, {5, -1, true}, {-1, 5, false}, {-2, -1, true},
    };
    TestTracker first(0, 0, 100, 100);
    TestTracker second(0, 0, 100, 100);
    for (const Row& row : rows) {
        first.SetCloneIndex(row.a);
        second.SetCloneIndex(row.b);
        EXPECT_EQ(CompareTrackersByOrder(&first, &second), row.less) << row.a << " < " << row.b;
    }
    // Null is less than nothing, not even another null. This keeps the ordering strict once nulls
    // are in the sorted range.
    EXPECT_FALSE(CompareTrackersByOrder(nullptr, &first));
    EXPECT_FALSE(CompareTrackersByOrder(nullptr, nullptr));
}

TEST(CompareTrackersByOrder, SortsCopiesBackIntoDrawingOrderWithNullsLast)
{
    std::vector<std::unique_ptr<TestTracker>> trackers;
    for (int order : {4, 0, 3, 1, 2}) {
        trackers.push_back(std::make_unique<TestTracker>(0, 0, 100, 100));
        trackers.back()->SetCloneIndex(order);
    }
    // Ends up with ten entries, a null after each of the five trackers, so the sort has to compare
    // nulls on either side.
    std::vector<CFLAbstractTracker*> copies;
    for (auto& tracker : trackers) {
        copies.push_back(tracker.get());
        copies.push_back(nullptr);
    }
    std::sort(copies.begin(), copies.end(), CompareTrackersByOrder);
    for (int i = 0; i < 5; ++i) {
        // Stops the test on a null, which the next line would dereference.
        ASSERT_NE(copies[i], nullptr);
        EXPECT_EQ(copies[i]->GetCloneIndex(), i);
    }
    EXPECT_TRUE(std::all_of(copies.begin() + 5, copies.end(), [](auto* t) { return t == nullptr; }));
}

}  // namespace
