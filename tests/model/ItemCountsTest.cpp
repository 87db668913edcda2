/*
 * Checks how the items of a page are counted by kind and held against limits, and that the
 * ItemLimits helpers agree with that count. CountItemsWithLimits goes through a list, descends
 * into groups, fills an ItemCounts and answers 1 or a negative code. The last two tests take it as
 * the reference for the helpers, so a limit changed on one side only makes them fail.
 */
#include "model/geometry/ItemCounts.h"

#include "model/geometry/ItemLimits.h"

#include <gtest/gtest.h>

namespace {

// Expands runs of kind and count into childless items, in order: {{0, 20}, {1, 1}} gives twenty
// items of kind 0, then one of kind 1.
std::vector<CountedItem> Items(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<CountedItem> items;
    for (const auto& [kind, count] : runs)
        for (int i = 0; i < count; ++i)
            items.push_back(CountedItem{kind, {}});
    return items;
}

struct LimitCase {
    const char* name;
    std::vector<CountedItem> items;
    int result;
};

// Some kinds share a limit: lines with rectangles, photos with empty frames, kind 7 with kind 8.
// The two guide kinds are limited separately, each with its own code.
TEST(ItemCounts, LimitsAnswerTheCodeOfTheLastOnePassed)
{
    // One item at the top level, but its 21 children count as if they lay directly on the page.
    CountedItem groupOfLines{9, Items({{0, 21}})};
    const LimitCase cases[] = {
        {"empty", {}, 1},
        {"20 lines", Items({{0, 20}}), 1},
        {"21 lines", Items({{0, 21}}), -5},
        {"20 lines and a rectangle", Items({{0, 20}, {1, 1}}), -5},
        {"25 photos", Items({{5, 25}}), 1},
        {"25 photos and an empty frame", Items({{5, 25}, {10, 1}}), -3},
        {"21 clipart", Items({{6, 21}}), -4},
        {"two layout frames", Items({{7, 2}}), -7},
        {"layout frame and a counted-only frame", Items({{7, 1}, {8, 1}}), -7},
        {"26 texts", Items({{4, 26}}), -8},
        {"11 vertical guides", Items({{13, 11}}), -10},
        {"11 horizontal guides", Items({{12, 11}}), -11},
        {"later violation wins", Items({{0, 21}, {7, 2}}), -7},
        {"uncounted kinds", Items({{11, 40}, {14, 40}, {16, 40}}), 1},
        {"group of 21 lines", {groupOfLines}, -5},
    };
    for (const LimitCase& c : cases) {
        ItemCounts counts;
        EXPECT_EQ(CountItemsWithLimits(&c.items, &counts), c.result) << c.name;
    }
    // The cast gives the null a type. A missing list answers -20, apart from the limit codes.
    EXPECT_EQ(CountItemsWithLimits(static_cast<const std::vector<CountedItem>*>(nullptr), nullptr), -20);
}

TEST(ItemCounts, CountersSeparateTheFamilies)
{
    // Lines also count as shapes: kinds 0 and 2 and the line inside the group make 3 shapes, 2 of
    // them lines. The second text lies two groups deep, and both groups are counted.
    const std::vector<CountedItem> items{
        {0, {}}, {2, {}}, {4, {}}, {5, {}}, {10, {}}, {6, {}}, {8, {}}, {12, {}}, {13, {}},
        {9, {{0, {}}, {9, {{4, {}}}}}},
    };
    ItemCounts counts;
    ASSERT_EQ(CountItemsWithLimits(&items, &counts), 1);
    EXPECT_EQ(counts.groups, 2);
    EXPECT_EQ(counts.shapes, 3);
    EXPECT_EQ(counts.lines, 2);
    EXPECT_EQ(counts.texts, 2);
    EXPECT_EQ(counts.photos, 1);
    EXPECT_EQ(counts.emptyPhotoFrames, 1);
    EXPECT_EQ(counts.clipart, 1);
    EXPECT_EQ(counts.layoutFrames, 1);
    EXPECT_EQ(counts.horizontalGuides, 1);
    EXPECT_EQ(counts.verticalGuides, 1);
}

// The menus, the tool pane and the palettes offer one more item exactly when
// the page takes it: the predicate for a page of n items agrees with
// counting n + 1 items, around each limit.
TEST(ItemLimits, OffersAgreeWithWhatThePageTakes)
{
    struct Family {
        const char* name;
        int kind;
        bool (*canAdd)(int);
    };
    const Family families[] = {
        {"empty photo frames", 10, ItemLimits::CanAddPhotoFrame},
        {"photos", 5, ItemLimits::CanAddPhotoFrame},
        {"texts", 4, ItemLimits::CanAddText},
        {"clipart", 6, ItemLimits::CanAddClipart},
        {"layout frames", 7, ItemLimits::CanAddLayoutFrame},
        {"horizontal guides", 12, ItemLimits::CanAddGuide},
        {"vertical guides", 13, ItemLimits::CanAddGuide},
    };
    for (const Family& family : families) {
        // Runs past the highest limit, 25. For example, 21 clipart answer -4, so CanAddClipart(20)
        // must be false.
        for (int held = 0; held <= 26; ++held) {
            const std::vector<CountedItem> items = Items({{family.kind, held + 1}});
            ItemCounts counts;
            EXPECT_EQ(family.canAdd(held), CountItemsWithLimits(&items, &counts) == 1)
                << family.name << " on a page of " << held;
        }
    }
}

// The room left is what fits: that many more pass, one more does not.
TEST(ItemLimits, RoomIsWhatStillFits)
{
    struct Family {
        const char* name;
        int kind;
        int (*room)(int);
    };
    const Family families[] = {
        {"photo frames", 10, ItemLimits::PhotoFrameRoom},
        {"texts", 4, ItemLimits::TextRoom},
    };
    for (const Family& family : families) {
        // Nearly empty pages and both sides of the limit: with 25 allowed, the room is 1 at 24 and
        // 0 at 25.
        for (int held : {0, 1, 24, 25}) {
            const int room = family.room(held);
            ItemCounts counts;
            const std::vector<CountedItem> filled = Items({{family.kind, held + room}});
            EXPECT_EQ(CountItemsWithLimits(&filled, &counts), 1) << family.name << " " << held;
            ItemCounts over;
            const std::vector<CountedItem> beyond = Items({{family.kind, held + room + 1}});
            EXPECT_NE(CountItemsWithLimits(&beyond, &over), 1) << family.name << " " << held;
        }
    }
}

}  // namespace
