/*
 * Checks the commands that align, size and space page items, and how resize and rotate behave when
 * a snapshot cannot be made. The cases put rectangles on a page through the fixture, run a command
 * and compare the resulting rectangles with figures worked out by hand, often after undo and redo
 * as well. ForgetfulFigure supplies the failures: its snapshots run out after a set number. The
 * arrange and spacing cases each have a fixture class of their own on top of the shared one.
 */
#include "model/commands/CFLCmdArrangeItemPos.h"
#include "model/commands/CFLCmdArrangeItemSize.h"
#include "model/commands/CFLCmdArrangeItemSpace.h"
#include "model/commands/CFLCmdResize.h"
#include "model/commands/CFLCmdRotate.h"
#include "model/commands/ResizeInfo.h"
#include "model/snapshots/CFLInfo.h"

#include "ItemCommandsFixture.h"

#include <functional>
#include <new>
#include <string>

namespace {

// A rectangle whose snapshots run out after `snapshots`: then it gives none,
// or with `throws` runs out of memory making one.
class ForgetfulFigure : public CFLTrackerFigure {
public:
    ForgetfulFigure(const FlRect& r, int snapshots, bool throws)
        : CFLTrackerFigure(r.left, r.top, r.right, r.bottom), snapshots_(snapshots), throws_(throws)
    {
        SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    }
    std::unique_ptr<CFLInfo> CreateInfo() override
    {
        // The count drops on failing calls too: from 1, the first call sees 1 and succeeds, the
        // second sees 0 and fails, and later ones see negative numbers and fail until
        // GiveSnapshots() sets it anew.
        if (snapshots_-- > 0)
            return CFLTrackerFigure::CreateInfo();
        if (throws_)
            throw std::bad_alloc();
        return nullptr;
    }
    void GiveSnapshots(int snapshots) { snapshots_ = snapshots; }

private:
    int snapshots_;
    bool throws_;
};

// Three rectangles of different sizes, apart on the page.
class ArrangeCommandsTest : public ItemCommandsFixture {
protected:
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        OwnedTrackers three;
        three.push_back(NewRect(kFirst));
        three.push_back(NewRect(kSecond));
        three.push_back(NewRect(kThird));
        items_ = Add(std::move(three));
    }

    // In the order of items_, not by position, so expected lists name the first, second and third
    // rectangle in turn.
    std::vector<FlRect> Rects() const
    {
        std::vector<FlRect> rects;
        for (CFLAbstractTracker* tracker : items_)
            rects.push_back(RectOf(*tracker));
        return rects;
    }

    // Records the command, checks the rectangles it leaves, then undoes it.
    void ExpectArranged(std::unique_ptr<CFLAbstractCommand> command, const std::vector<FlRect>& expected)
    {
        const std::vector<FlRect> before = Rects();
        ASSERT_EQ(Run(std::move(command)), kCmdOk);
        EXPECT_EQ(Rects(), expected);
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(Rects(), before);
        ASSERT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(Rects(), expected);
        // Ends undone, so a loop over several commands starts each one from the same rectangles. A
        // failed ASSERT leaves only this helper; the caller's loop goes on.
        ASSERT_EQ(controller_->Undo(), kCmdOk);
    }

    // The sizes are 2000 x 1000, 3000 x 4000 and 1000 x 2000. No two widths or heights are equal,
    // so an edge computed with another item's size gives a wrong figure.
    static constexpr FlRect kFirst{1000, 1000, 3000, 2000};
    static constexpr FlRect kSecond{4000, 5000, 7000, 9000};
    static constexpr FlRect kThird{8000, 2000, 9000, 4000};
    ItemArray items_;
};

TEST_F(ArrangeCommandsTest, EveryAlignTypeMovesEachItemOntoTheReferenceOrThePageCentre)
{
    // Reference (1000, 3000); the page is 21000 x 29700, its centre (10500,
    // 14850).
    struct Case {
        // The types combine as bits: 5 is 1 with 4 (left and top edges), 192 is 64 with 128 (both
        // page centres).
        int type;
        std::vector<FlRect> expected;
    };
    // Type 2 puts right edges on x = 1000, so the 2000 wide first item spans -1000..1000: aligning
    // may leave the page. Type 32 centres on y = 3000, where the third item (2000..4000) already
    // is. Type 64 centres on x = 10500, giving the first item 9500..11500.
    const std::vector<Case> cases{
        {1, {kFirst, {1000, 5000, 4000, 9000}, {1000, 2000, 2000, 4000}}},
        {2, {{-1000, 1000, 1000, 2000}, {-2000, 5000, 1000, 9000}, {0, 2000, 1000, 4000}}},
        {4, {{1000, 3000, 3000, 4000}, {4000, 3000, 7000, 7000}, {8000, 3000, 9000, 5000}}},
        {5, {{1000, 3000, 3000, 4000}, {1000, 3000, 4000, 7000}, {1000, 3000, 2000, 5000}}},
        {8, {{1000, 2000, 3000, 3000}, {4000, -1000, 7000, 3000}, {8000, 1000, 9000, 3000}}},
        {16, {{0, 1000, 2000, 2000}, {-500, 5000, 2500, 9000}, {500, 2000, 1500, 4000}}},
        {32, {{1000, 2500, 3000, 3500}, {4000, 1000, 7000, 5000}, kThird}},
        {64, {{9500, 1000, 11500, 2000}, {9000, 5000, 12000, 9000}, {10000, 2000, 11000, 4000}}},
        {128, {{1000, 14350, 3000, 15350}, {4000, 12850, 7000, 16850}, {8000, 13850, 9000, 15850}}},
        {192, {{9500, 14350, 11500, 15350}, {9000, 12850, 12000, 16850}, {10000, 13850, 11000, 15850}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ExpectArranged(std::make_unique<CFLCmdArrangeItemPos>(items_, c.type, 1000, 3000, false), c.expected);
    }
}

TEST_F(ArrangeCommandsTest, AnItemAlreadyInPlaceGetsNoMove)
{
    // The first item's left edge is already at 1000 and the null entry has to be skipped, which
    // leaves the second item as the one target reported.
    CFLCmdArrangeItemPos align(ItemArray{items_[0], nullptr, items_[1]}, 1, 1000, 0, false);
    controller_->BindCommand(align);
    ASSERT_EQ(align.Execute(), kCmdOk);
    ItemArray moved;
    align.GetTargets(&moved);
    EXPECT_EQ(moved, ItemArray{items_[1]});
    // The command was executed directly on the object here, so it is undone the same way.
    align.Undo();
}

TEST_F(ArrangeCommandsTest, EverySizeModeGivesTheReferenceSideWithTheKeptEdges)
{
    // Reference 5000 wide, 2000 high; the left and top edges stay.
    struct Case {
        int mode;
        std::vector<FlRect> expected;
    };
    // Mode 1 sets the width, 2 the height, 3 both. With left and top kept, the first item's right
    // edge becomes 1000 + 5000 = 6000 and its bottom 1000 + 2000 = 3000. The third is already 2000
    // high, so mode 2 leaves it alone.
    const std::vector<Case> cases{
        {1, {{1000, 1000, 6000, 2000}, {4000, 5000, 9000, 9000}, {8000, 2000, 13000, 4000}}},
        {2, {{1000, 1000, 3000, 3000}, {4000, 5000, 7000, 7000}, kThird}},
        {3, {{1000, 1000, 6000, 3000}, {4000, 5000, 9000, 7000}, {8000, 2000, 13000, 4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ExpectArranged(
            std::make_unique<CFLCmdArrangeItemSize>(items_, c.mode, 5000, 2000, true, false, true, false),
            c.expected);
    }
    CFLCmdArrangeItemSize size(items_, 3, 5000, 2000, true, false, true, false);
    ResizeInfo params;
    ASSERT_TRUE(size.GetResizeParams(&params));
    // No single factor would fit the targets: 5000 is 2.5 times the first width but 5 times the
    // third. The scale is expected to be 0.0, while the kept edges are still reported.
    EXPECT_EQ(params.scaleX, 0.0);
    EXPECT_EQ(params.keepLeft, 1);
    EXPECT_EQ(params.keepRight, 0);
}

TEST_F(ArrangeCommandsTest, ALineAmongTheSizeTargetsIsPassedOverWhereItHasNoSide)
{
    // Both ends lie at y = 20000, so there is no height to bring to 2000. Mode 3 then leaves the
    // line's width alone too, and the command still succeeds for the rectangle.
    CFLAbstractTracker* line = Add(NewLine({1000, 20000}, {9000, 20000}));
    const FlRect lineRect = RectOf(*line);
    ASSERT_EQ(Run(std::make_unique<CFLCmdArrangeItemSize>(ItemArray{items_[0], line}, 3, 5000, 2000, true, false,
                                                          true, false)),
              kCmdOk);
    EXPECT_EQ(RectOf(*items_[0]), (FlRect{1000, 1000, 6000, 3000}));
    EXPECT_EQ(RectOf(*line), lineRect);
}

TEST_F(ArrangeCommandsTest, AFailedResizeTakesBackTheSizesAlreadyChanged)
{
    // It gives no snapshot at all and stands last among the targets, behind two rectangles that
    // can be resized.
    CFLAbstractTracker* forgetful = Add(std::make_unique<ForgetfulFigure>(FlRect{0, 0, 500, 500}, 0, false));
    // Read after the Add above, so that only an entry left by the failed command would change it.
    const int undoable = controller_->GetUndoCount();
    EXPECT_EQ(Run(std::make_unique<CFLCmdArrangeItemSize>(ItemArray{items_[0], items_[1], forgetful}, 1, 5000, 0,
                                                          true, false, true, false)),
              kCmdNotApplicable);
    EXPECT_EQ(Rects(), (std::vector<FlRect>{kFirst, kSecond, kThird}));
    EXPECT_EQ(controller_->GetUndoCount(), undoable);
}

TEST_F(ArrangeCommandsTest, GeometryCommandsRunningOutOfMemoryLeaveTheirTargetsAsTheyWere)
{
    // One snapshot before the change, none after it.
    auto* figure = static_cast<ForgetfulFigure*>(
        Add(std::make_unique<ForgetfulFigure>(FlRect{1000, 1000, 3000, 2000}, 1, true)));
    const ItemArray one{figure};
    struct Case {
        std::string name;
        std::function<std::unique_ptr<CFLAbstractCommand>()> make;
    };
    const std::vector<Case> cases{
        {"resize", [&] { return std::make_unique<CFLCmdResize>(&one, 2.0, 3.0, true, false, true, false, false); }},
        {"rotate", [&] { return std::make_unique<CFLCmdRotate>(&one, 45.0f, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the case before used the snapshot up. It comes before
        // the command is made, so a snapshot taken during construction would count as well.
        figure->GiveSnapshots(1);
        std::unique_ptr<CFLAbstractCommand> command = c.make();
        // Executed directly, so the exception reaches the test; by then the command must have
        // restored both rectangle and angle.
        EXPECT_THROW(command->Execute(), std::bad_alloc);
        EXPECT_EQ(RectOf(*figure), (FlRect{1000, 1000, 3000, 2000}));
        EXPECT_EQ(AngleOf(*figure), 0.0f);
    }
}

// Spacing along one direction; the page is 21000 wide.
class SpacingTest : public ItemCommandsFixture {
protected:
    // Rectangles 1000 high at the given left edges and widths.
    ItemArray Row(const std::vector<std::pair<int, int>>& leftAndWidth)
    {
        OwnedTrackers row;
        for (const auto& [left, width] : leftAndWidth)
            row.push_back(NewRect({left, 1000, left + width, 2000}));
        return Add(std::move(row));
    }
    static std::vector<int> Lefts(const ItemArray& trackers)
    {
        std::vector<int> lefts;
        for (CFLAbstractTracker* tracker : trackers)
            lefts.push_back(RectOf(*tracker).left);
        return lefts;
    }
};

TEST_F(SpacingTest, ItemsFollowEachOtherAtEqualGapsAndUndoPutsThemBack)
{
    // Span 1000..9001, widths 2000 + 3000 + 1001: gaps of (8001 - 6001) / 2.
    const ItemArray row = Row({{8000, 1001}, {1000, 2000}, {3200, 3000}});
    ASSERT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(row, 256, false)), kCmdOk);
    // Lefts are in target order: the item at 8000 comes first in the row but last on the page. The
    // outer two stay, and the middle one goes to 1000 + 2000 + 1000 = 4000.
    EXPECT_EQ(Lefts(row), (std::vector<int>{8000, 1000, 4000}));
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Lefts(row), (std::vector<int>{8000, 1000, 3200}));
}

TEST_F(SpacingTest, TheVerticalDirectionSpacesTops)
{
    OwnedTrackers column;
    column.push_back(NewRect({0, 1000, 1000, 2000}));
    column.push_back(NewRect({0, 2500, 1000, 3500}));
    column.push_back(NewRect({0, 7000, 1000, 8000}));
    const ItemArray made = Add(std::move(column));
    ASSERT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(made, 512, false)), kCmdOk);
    // The span 1000..8000 less three heights of 1000 leaves 4000, so two gaps of 2000: 1000 + 1000
    // + 2000 = 4000.
    EXPECT_EQ(RectOf(*made[1]).top, 4000);
    EXPECT_EQ(RectOf(*made[2]).top, 7000);
}

TEST_F(SpacingTest, TwoItemsApartCannotBeSpacedAndOverlappingOnesAreLaidEdgeToEdge)
{
    const ItemArray apart = Row({{1000, 1000}, {5000, 1000}});
    EXPECT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(ItemArray{apart[0], nullptr, apart[1]}, 256, false)),
              kCmdNotApplicable)
        << "a null entry does not count";
    EXPECT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(apart, 1024, false)), kCmdNotApplicable);

    const ItemArray overlapping = Row({{12000, 3000}, {10000, 3000}});
    ASSERT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(overlapping, 256, false)), kCmdOk);
    // The span 10000..15000 is shorter than the widths together (6000), so no gap is left. The
    // leftmost item stays and the other starts at its right edge, 10000 + 3000.
    EXPECT_EQ(Lefts(overlapping), (std::vector<int>{13000, 10000}));
}

TEST_F(SpacingTest, EdgeToEdgeItemsStayInsideThePage)
{
    const ItemArray row = Row({{15000, 4000}, {14000, 4000}, {16000, 4000}});
    ASSERT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(row, 256, false)), kCmdOk);
    // Laid edge to edge from 14000, the next item would start at 18000 and end at 22000, past the
    // page's 21000. Lefts stop at 21000 - 4000 = 17000, so the last two share that place.
    EXPECT_EQ(Lefts(row), (std::vector<int>{17000, 14000, 17000}));
}

TEST_F(SpacingTest, EqualPositionsKeepTheZOrderThenTheTargetOrder)
{
    // Added bottom to top: c, a, b.
    const ItemArray added = Row({{1000, 1000}, {1000, 1000}, {1000, 1000}});
    CFLAbstractTracker* c = added[0];
    CFLAbstractTracker* a = added[1];
    CFLAbstractTracker* b = added[2];
    // Gives the items their z-order numbers, which settle the tie between equal lefts: c is placed
    // first although the targets name it last.
    controller_->NumberItems();
    ASSERT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(ItemArray{a, b, c}, 256, false)), kCmdOk);
    EXPECT_EQ(Lefts({c, a, b}), (std::vector<int>{1000, 2000, 3000}));
    // Brings all three back to left 1000, so the second half starts with the same tie.
    ASSERT_EQ(controller_->Undo(), kCmdOk);

    // With equal clone indexes the z-order no longer decides, and the order of the targets does.
    for (CFLAbstractTracker* tracker : added)
        tracker->SetCloneIndex(0);
    ASSERT_EQ(Run(std::make_unique<CFLCmdArrangeItemSpace>(ItemArray{a, b, c}, 256, false)), kCmdOk);
    EXPECT_EQ(Lefts({a, b, c}), (std::vector<int>{1000, 2000, 3000}));
}

}  // namespace
