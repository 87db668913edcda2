/*
 * Checks what the command base class does by itself, using a fake command as the concrete class.
 * Targets come from a tracker list that may contain nulls. Redraw areas take two separate paths: a
 * command stores the ones added to it and hands them out on request, while CollectTargetRects asks
 * the targets afresh and stores nothing in the command.
 */
#include "model/commands/CFLAbstractCommand.h"

#include "FakeCommand.h"
#include "TestTracker.h"

#include <gtest/gtest.h>

namespace {

// Tracker addresses for a command that never touches its targets.
CFLAbstractTracker* TrackerAt(int slot)
{
    // Static, so a slot has the same address in every call and pointers can be compared. Slots run
    // from 0 to 7, and the addresses must never be used as trackers.
    static char storage[8];
    return reinterpret_cast<CFLAbstractTracker*>(&storage[slot]);
}

TEST(AbstractCommand, KeepsTheNonNullTargetsInOrder)
{
    CommandLog log;
    // Starts with an entry so that the empty result proves the call clears old content.
    std::vector<CFLAbstractTracker*> targets {TrackerAt(7)};
    FakeCommand untargeted(&log);
    EXPECT_TRUE(untargeted.GetTargets(&targets));
    EXPECT_TRUE(targets.empty()) << "no tracker list gives no targets";

    const std::vector<CFLAbstractTracker*> given {TrackerAt(0), nullptr, TrackerAt(1), nullptr, TrackerAt(2)};
    FakeCommand command(&log, false, false, &given);
    EXPECT_TRUE(command.GetTargets(&targets));
    EXPECT_EQ(targets, std::vector<CFLAbstractTracker*>({TrackerAt(0), TrackerAt(1), TrackerAt(2)}));
}

TEST(AbstractCommand, InvalidAreasAreAppendedAndNotConsumed)
{
    CommandLog log;
    FakeCommand command(&log);
    const RedrawArea item {0, 0, 100, 100, RedrawArea::kItem};
    const RedrawArea page {0, 0, 21000, 29700, RedrawArea::kWholePage};
    EXPECT_EQ(command.AddInvalidRects({item}), kCmdOk);
    EXPECT_EQ(command.AddInvalidRects({page, item}), kCmdOk);

    std::vector<RedrawArea> first {page};
    std::vector<RedrawArea> second;
    EXPECT_EQ(command.GetInvalidRects(&first), kCmdOk);
    EXPECT_EQ(command.GetInvalidRects(&second), kCmdOk);
    // The page that was in the vector beforehand is gone, so the call replaces the content and
    // doesn't append to it. The repeated item stays.
    EXPECT_EQ(first, std::vector<RedrawArea>({item, page, item}));
    EXPECT_EQ(second, first);
}

// A tracker that reports fixed areas, or fails after writing some of them.
class AreaTracker : public TestTracker {
public:
    AreaTracker(std::vector<RedrawArea> areas, bool fails)
        : TestTracker(0, 0, 1000, 1000), areas_(std::move(areas)), fails_(fails)
    {
    }
    bool GetInvalidRects(std::vector<RedrawArea>* out) override
    {
        // Writes before it reports failure, so the caller has to discard a partial result itself.
        out->insert(out->end(), areas_.begin(), areas_.end());
        return !fails_;
    }

private:
    std::vector<RedrawArea> areas_;
    bool fails_;
};

TEST(AbstractCommand, CollectTargetRectsGathersWhatEachTargetReports)
{
    CommandLog log;
    FakeCommand untargeted(&log);
    EXPECT_TRUE(untargeted.CollectTargetRects().empty());

    const RedrawArea handle {0, 0, 200, 200, RedrawArea::kHandle};
    const RedrawArea item {10, 10, 900, 900, RedrawArea::kItem};
    const RedrawArea label {-250, -250, 250, 250, RedrawArea::kFrameNumber};
    AreaTracker first({handle, item}, false);
    AreaTracker failing({label}, true);
    AreaTracker last({label}, false);
    // The failing tracker and the last one report the same label, so a single label in the result
    // comes from the last one.
    const std::vector<CFLAbstractTracker*> given {&first, &failing, nullptr, &last};
    FakeCommand command(&log, false, false, &given);

    EXPECT_EQ(command.CollectTargetRects(), std::vector<RedrawArea>({handle, item, label}))
        << "a tracker that fails contributes nothing, not even what it wrote";
    std::vector<RedrawArea> own;
    command.GetInvalidRects(&own);
    EXPECT_TRUE(own.empty()) << "collecting leaves the command's own areas alone";
}

TEST(AbstractCommand, BaseAnswers)
{
    CommandLog log;
    FakeCommand command(&log);
    CFLAbstractCommand& base = command;
    EXPECT_FALSE(base.ApplyNewValues());
    EXPECT_FALSE(base.ChangesItemArray());
    EXPECT_FALSE(base.ChangesSelection());
    // The qualified name bypasses virtual dispatch, so the base version runs even if the fake
    // overrides it.
    EXPECT_EQ(base.CFLAbstractCommand::OnDiscard(), kCmdOk);
    std::vector<ItemArray*> released;
    EXPECT_EQ(base.CFLAbstractCommand::GetReleasedItems(&released), kCmdMissing);
    EXPECT_TRUE(released.empty());
    // The base answers false without needing an output object.
    EXPECT_FALSE(base.GetResizeParams(nullptr));
}

}  // namespace
