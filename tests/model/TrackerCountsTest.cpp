/*
 * Checks the functions that count trackers by kind, for a page and for a selection, comparing
 * their return codes and the count structs they fill. Two fixtures supply the input: one wraps
 * real items in trackers and owns them, the other answers a preset kind without an item. The
 * arrays handed to the counters hold raw pointers, so the owning fixture or vector must outlive
 * each call. Null arrays, null entries and stale counts are covered beside the ordinary cases.
 */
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
    // Takes ownership of the raw item, so callers pass a fresh `new` and must not delete it. The
    // returned pointer stays valid while the page lives: growth of the vector moves the
    // unique_ptrs, not the trackers they point to.
    CFLAbstractTracker* Add(CFLAbstractItem* item)
    {
        trackers_.push_back(std::make_unique<TestTracker>(0, 0, 100, 100));
        trackers_.back()->SetItem(std::unique_ptr<CFLAbstractItem>(item));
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

// The array has a single entry, yet the result is -5 and 21 lines are counted, so the counter must
// descend into the group's children. The group itself is counted as well.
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
    // 21 lines are enough for -5, as the group test shows. The two layout frames after the null
    // entry turn the result into -7, which also proves that counting went on past the null.
    ItemArray array = page.Lines(21);
    array.push_back(nullptr);
    array.push_back(page.Add(new CFLItemLayoutframe(nullptr, "frame.dnf")));
    array.push_back(page.Add(new CFLItemLayoutframe(nullptr, "frame.dnf")));
    ItemCounts counts;
    EXPECT_EQ(CountItemsWithLimits(&array, &counts), -7);
    EXPECT_EQ(counts.layoutFrames, 2);

    ItemCounts none;
    EXPECT_EQ(CountItemsWithLimits(static_cast<const ItemArray*>(nullptr), &none), -20);
    // An empty array is a valid page and gives 1, unlike a null array, which gives -20.
    const ItemArray empty;
    EXPECT_EQ(CountItemsWithLimits(&empty, &none), 1);
}


// A tracker that answers a chosen item kind, linked tracker and layout frame.
class KindTracker : public TestTracker {
public:
    explicit KindTracker(int kind, CFLAbstractTracker* caption = nullptr, CFLAbstractTracker* frame = nullptr)
        : TestTracker(0, 0, 100, 100), kind_(kind), frame_(frame)
    {
        // Assigned in the body because an inherited member can't appear in this class's
        // initializer list.
        linked = caption;
    }
    int GetItemKind() const override { return kind_; }
    CFLAbstractTracker* GetLayoutFrame() const override { return frame_; }

private:
    int kind_;
    CFLAbstractTracker* frame_;
};

TEST(TrackerCounts, TheSelectionIsCountedByKind)
{
    // Keeps the trackers alive while `selected` refers to them by raw pointer.
    std::vector<std::unique_ptr<KindTracker>> owned;
    ItemArray selected;
    for (int kind : {kItemLine, kItemRectangle, kItemRoundRect, kItemOval, kItemText, kItemPhoto, kItemPhoto,
                     kItemClipart, kItemLayoutFrame, kItemLayoutFrameCounted, kItemGroup, kItemEmptyPhotoFrame,
                     kItemHorizontalGuide, kItemVerticalGuide, kItemVerticalGuide}) {
        owned.push_back(std::make_unique<KindTracker>(kind));
        selected.push_back(owned.back().get());
    }
    // A tracker without item, and a kind a page never holds, count nowhere.
    owned.push_back(std::make_unique<KindTracker>(-1));
    selected.push_back(owned.back().get());
    owned.push_back(std::make_unique<KindTracker>(kItemShadow));
    selected.push_back(owned.back().get());
    selected.push_back(nullptr);

    SelectionCounts counts;
    EXPECT_EQ(CountSelectedItems(&selected, &counts), 0);
    SelectionCounts expected;
    // The 15 kinds of the loop add up as 4 + 1 + 2 + 1 + 2 + 1 + 1 + 1 + 2; the three entries
    // appended afterwards add nothing.
    expected.total = 15;
    expected.linesAndFigures = 4;
    expected.texts = 1;
    expected.photos = 2;
    expected.cliparts = 1;
    expected.layoutFrames = 2;
    expected.groups = 1;
    expected.emptyPhotoFrames = 1;
    expected.horizontalGuides = 1;
    expected.verticalGuides = 2;
    EXPECT_EQ(counts, expected);
}

// Bit 1 reports a linked tracker and bit 2 a layout frame, so a selection with both gives 1 | 2 =
// 3. The plain clipart sets neither bit but still counts toward the total.
TEST(TrackerCounts, LinkedAndLayoutItemsSetTheResultBits)
{
    KindTracker caption(kItemText);
    KindTracker frame(kItemLayoutFrame);
    KindTracker linkedPhoto(kItemPhoto, &caption);
    KindTracker framedPhoto(kItemPhoto, nullptr, &frame);
    KindTracker plain(kItemClipart);
    const struct {
        ItemArray selected;
        int bits;
        int linked;
        int layoutAssociated;
    } cases[] = {
        {{&plain}, 0, 0, 0},
        {{&plain, &linkedPhoto}, 1, 1, 0},
        {{&framedPhoto}, 2, 0, 1},
        {{&linkedPhoto, &framedPhoto, &plain}, 3, 1, 1},
    };
    for (const auto& row : cases) {
        SelectionCounts counts;
        counts.total = 99;  // every count starts again from 0
        EXPECT_EQ(CountSelectedItems(&row.selected, &counts), row.bits);
        EXPECT_EQ(counts.total, int(row.selected.size()));
        EXPECT_EQ(counts.linked, row.linked);
        EXPECT_EQ(counts.layoutAssociated, row.layoutAssociated);
        EXPECT_EQ(CountSelectedItems(&row.selected, nullptr), row.bits) << "the counts are optional";
    }
    SelectionCounts none;
    // A nonzero start value shows that a null selection also clears the counts.
    none.total = 5;
    EXPECT_EQ(CountSelectedItems(nullptr, &none), 0);
    EXPECT_EQ(none, SelectionCounts{});
}

// Each line counts once toward the total; a page past a limit is still
// counted whole, group members with their group.
TEST(TrackerCounts, ThePageIsCountedByKindEachLineOnce)
{
    std::vector<std::unique_ptr<KindTracker>> owned;
    ItemArray page;
    for (int kind : {kItemLine, kItemLine, kItemOval, kItemText, kItemPhoto, kItemClipart, kItemLayoutFrame,
                     kItemEmptyPhotoFrame, kItemHorizontalGuide, kItemVerticalGuide, kItemVerticalGuide}) {
        owned.push_back(std::make_unique<KindTracker>(kind));
        page.push_back(owned.back().get());
    }
    TrackerPage lines;
    auto* group = new CFLItemGroup;
    // These children need real items in a real group, which KindTracker doesn't provide; `lines`
    // owns both the children and the group's tracker.
    group->SetChildren(lines.Lines(21));
    page.push_back(lines.Add(group));
    page.push_back(nullptr);

    PageCounts counts;
    counts.total = 99;
    // The result is 1 although 21 lines make CountItemsWithLimits return -5.
    EXPECT_EQ(CountPageItems(&page, &counts), 1);
    PageCounts expected;
    expected.linesAndFigures = 3 + 21;
    expected.texts = 1;
    expected.photos = 1;
    expected.cliparts = 1;
    expected.layoutFrames = 1;
    expected.groups = 1;
    expected.emptyPhotoFrames = 1;
    expected.horizontalGuides = 1;
    expected.verticalGuides = 2;
    // 24 lines and figures, 21 of them from the group, plus 9 others: seven kinds with one each,
    // the group among them, and two vertical guides.
    expected.total = 24 + 9;
    EXPECT_EQ(counts, expected);

    EXPECT_EQ(CountPageItems(nullptr, &counts), -20);
    // The counts still held 33 items from the call before, so equality with a fresh struct proves
    // the reset on a null page.
    EXPECT_EQ(counts, PageCounts{});
}

}  // namespace
