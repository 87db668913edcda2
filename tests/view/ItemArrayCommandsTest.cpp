/*
 * Runs the undoable page commands against a page built by the shared fixture and checks the item
 * array, the links between items and the photo use counts they leave. The array runs from bottom
 * to top and is compared by pointer, so undo and redo must bring back the very same objects, not
 * equal copies. Commands normally go through the controller, which records them; the two tests on
 * command sets bind and run the set by hand to see its state between steps. Several tests make a
 * limit or a failing release stop a command halfway and expect the page to be as it was before.
 */
#include "model/CFLCommandPool.h"
#include "model/commands/CFLCmdAssociateWithFilename.h"
#include "model/commands/CFLCmdCancelAssociateWithFilename.h"
#include "model/commands/CFLCmdChangeZOrder.h"
#include "model/commands/CFLCmdMove.h"
#include "model/commands/CFLCmdDeleteItem.h"
#include "model/commands/CFLCmdGroup.h"
#include "model/commands/CFLCmdSet.h"
#include "model/commands/CFLCmdUnGroup.h"
#include "model/items/CFLItemGroup.h"
#include "model/trackers/TrackerType.h"

#include "ItemCommandsFixture.h"

#include <functional>
#include <string>

namespace {

// Holds plain pointers to trackers that the page owns. They stay usable after a deletion only
// while the history still keeps the deleted items for undo.
class ItemArrayCommandsTest : public ItemCommandsFixture {
protected:
    // Three rectangles under a horizontal guide.
    void SetUp() override
    {
        // Has to come first: the page and the controller used below belong to the base fixture.
        ItemCommandsFixture::SetUp();
        OwnedTrackers start;
        start.push_back(NewRect({1000, 1000, 3000, 3000}));
        start.push_back(NewRect({2000, 2000, 4000, 4000}));
        start.push_back(NewRect({3000, 3000, 5000, 5000}));
        start.push_back(NewGuide(8000, 2));
        // Ownership passes to the page here, and the plain pointers come back in the order the
        // trackers were given.
        const ItemArray made = Add(std::move(start));
        a_ = made[0];
        b_ = made[1];
        c_ = made[2];
        g_ = made[3];
    }

    // Records the command, then checks the array it leaves, after undo the
    // array before, and after redo the same array again.
    void ExpectStep(std::unique_ptr<CFLAbstractCommand> command, const ItemArray& expected)
    {
        // Taken before the command runs, since it is what undo is measured against. A failing
        // ASSERT below leaves only this helper, and the calling test goes on.
        const ItemArray before = Current();
        const int undoable = controller_->GetUndoCount();
        ASSERT_EQ(Run(std::move(command)), kCmdOk);
        EXPECT_EQ(Current(), expected);
        EXPECT_EQ(controller_->GetUndoCount(), undoable + 1) << "recorded, even without change";
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(Current(), before);
        ASSERT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(Current(), expected);
    }

    CFLAbstractTracker* a_ = nullptr;
    CFLAbstractTracker* b_ = nullptr;
    CFLAbstractTracker* c_ = nullptr;
    CFLAbstractTracker* g_ = nullptr;
};

TEST_F(ItemArrayCommandsTest, EachOperationIsOneStepThatUndoAndRedoRestoreExactly)
{
    struct Case {
        std::string name;
        // Builds the command and also reports the array it should leave. Both come from one
        // function because an add creates its trackers only here, so their addresses cannot be
        // known earlier.
        std::function<std::unique_ptr<CFLAbstractCommand>(ItemArray* expected)> build;
    };
    const ItemArray abcg{a_, b_, c_, g_};
    // The returned builder captures by value, as it runs long after the arguments of this call are
    // gone.
    const auto order = [](int type, ItemArray targets, ItemArray result) {
        return [=](ItemArray* expected) {
            *expected = result;
            return std::make_unique<CFLCmdChangeZOrder>(targets, type);
        };
    };
    // The targets of an order change move as one block: forward with a and b turns a, b, c, g into
    // c, a, b, g. If the block's leading item is already at that end, nothing moves, even when
    // another target still could; to the front with b and g leaves b where it is. Types 0 to 3 are
    // front, forward, backward and back, and an unknown type changes nothing but still counts as a
    // step.
    const std::vector<Case> cases{
        {"add below the guides",
         [&](ItemArray* expected) {
             // The address is read before the move below empties the list. New items go in under
             // the guide, which stays on top.
             OwnedTrackers made = Owned(NewRect({0, 0, 500, 500}));
             *expected = {a_, b_, c_, made.front().get(), g_};
             return std::make_unique<CFLCmdAddItem>(std::move(made), false);
         }},
        {"add with the limits checked",
         [&](ItemArray* expected) {
             // A guide added together with an item keeps its place behind that item, and both go
             // below the guide that was there.
             OwnedTrackers made = Owned(NewText({0, 0, 500, 500}));
             made.push_back(NewGuide(500, 1));
             *expected = {a_, b_, c_, made[0].get(), made[1].get(), g_};
             return std::make_unique<CFLCmdAddItem>(std::move(made), true);
         }},
        {"delete",
         [&](ItemArray* expected) {
             *expected = {a_, c_, g_};
             return std::make_unique<CFLCmdDeleteItem>(ItemArray{b_});
         }},
        {"to the front, above the guides", order(0, {a_}, {b_, c_, g_, a_})},
        {"to the front when already on top", order(0, {b_, g_}, abcg)},
        {"forward together", order(1, {a_, b_}, {c_, a_, b_, g_})},
        {"forward when the top-most is on top", order(1, {a_, g_}, abcg)},
        {"backward together", order(2, {b_, c_}, {b_, c_, a_, g_})},
        {"backward when the bottom-most is at the bottom", order(2, {a_, c_}, abcg)},
        {"to the back", order(3, {b_, c_}, {b_, c_, a_, g_})},
        {"to the back when already at the bottom", order(3, {a_, c_}, abcg)},
        {"another order type", order(7, {b_}, abcg)},
        {"ungroup without a group",
         [&](ItemArray* expected) {
             *expected = abcg;
             // A target that is no group is skipped, and the command still succeeds and is
             // recorded.
             return std::make_unique<CFLCmdUnGroup>(ItemArray{b_});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemArray expected;
        // Must run before the check, because the builder fills in expected.
        std::unique_ptr<CFLAbstractCommand> command = c.build(&expected);
        ExpectStep(std::move(command), expected);
        // Undone, the step is discarded by the next one (freeing what an add
        // made).
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        // Each case starts from the same four items, so one that left something behind is caught
        // here and not in the next case.
        ASSERT_EQ(Current(), abcg);
    }
}

TEST_F(ItemArrayCommandsTest, AGroupOfTwoItemsSeparatedByAThirdTakesTheUpperOnesPlace)
{
    // Both are selected to show that the selection passes from the members to the new group.
    a_->Select(true);
    c_->Select(true);
    ASSERT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{a_, c_})), kCmdOk);
    const ItemArray grouped = Current();
    ASSERT_EQ(grouped.size(), 3u);
    // The group takes the place of c, its upper member. With a and c gone, b drops to the bottom
    // and the group follows at index 1, still below the guide.
    CFLAbstractTracker* group = grouped[1];
    EXPECT_EQ(grouped, (ItemArray{b_, group, g_}));
    EXPECT_EQ(group->GetTypeCode(), kTrackerGroup);
    EXPECT_EQ(CFLItemGroup::MembersOf(group), (ItemArray{a_, c_}));
    FlRect outlineA;
    FlRect outlineC;
    a_->GetBoundingRect(&outlineA, true);
    c_->GetBoundingRect(&outlineC, true);
    // The members lie on a diagonal, so the group's rectangle runs from a's top left to c's bottom
    // right.
    EXPECT_EQ(RectOf(*group), (FlRect{outlineA.left, outlineA.top, outlineC.right, outlineC.bottom}));
    EXPECT_TRUE(group->IsSelected());
    EXPECT_FALSE(a_->IsSelected());

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Current(), (ItemArray{a_, b_, c_, g_}));
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(Current(), grouped) << "the same group comes back";
}

TEST_F(ItemArrayCommandsTest, WhatCannotBeGroupedIsLeftOutAndOneItemIsNoGroup)
{
    const int undoable = controller_->GetUndoCount();
    EXPECT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{a_})), kCmdNotApplicable);
    // The guide is dropped first, which leaves one item, and one item makes no group. Unlike a
    // step without effect, this is an error code and nothing is recorded.
    EXPECT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{a_, g_})), kCmdNotApplicable) << "guides stay out";
    EXPECT_EQ(Current(), (ItemArray{a_, b_, c_, g_}));
    EXPECT_EQ(controller_->GetUndoCount(), undoable);
}

TEST_F(ItemArrayCommandsTest, NestedGroupsDissolveOneLevelAtATime)
{
    ASSERT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{a_, b_})), kCmdOk);
    // Read from the array because the command makes the group itself. It stands at the bottom, in
    // the place of the two lowest items.
    CFLAbstractTracker* inner = Current()[0];
    ASSERT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{inner, c_})), kCmdOk);
    CFLAbstractTracker* outer = Current()[0];
    EXPECT_EQ(Current(), (ItemArray{outer, g_}));
    EXPECT_EQ(CFLItemGroup::MembersOf(outer), (ItemArray{inner, c_}));

    // Dissolving the outer group brings back the inner one whole, at the place the outer one had.
    ExpectStep(std::make_unique<CFLCmdUnGroup>(ItemArray{outer}), {inner, c_, g_});
    ExpectStep(std::make_unique<CFLCmdUnGroup>(ItemArray{inner}), {a_, b_, c_, g_});
    // Two groupings and two ungroupings make four steps, since ExpectStep leaves each of its
    // commands redone.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Current(), (ItemArray{a_, b_, c_, g_}));
}

TEST_F(ItemArrayCommandsTest, ASelectedItemThatIsNoGroupDoesNotKeepLaterGroupsTogether)
{
    ASSERT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{b_, c_})), kCmdOk);
    CFLAbstractTracker* group = Current()[1];
    ASSERT_EQ(Current(), (ItemArray{a_, group, g_}));
    // The plain item comes first among the targets. The command has to pass over it and go on to
    // the group instead of stopping.
    ExpectStep(std::make_unique<CFLCmdUnGroup>(ItemArray{a_, group}), {a_, b_, c_, g_});
}

// Needs nothing on the page beforehand, so it uses the shared fixture as it is.
class ItemLimitsTest : public ItemCommandsFixture {};

TEST_F(ItemLimitsTest, EachPageLimitRefusesAnAddWithItsCodeAndLeavesTheArray)
{
    struct Case {
        const char* name;
        // A maker and not an item, because each added tracker needs an object of its own.
        std::function<std::unique_ptr<CFLAbstractTracker>()> make;
        // The number that still fits: with 20 shapes on the page, the 21st is refused.
        int allowed;
        int code;
    };
    const FlRect r{100, 100, 900, 900};
    const std::vector<Case> cases{
        {"photo frames", [&] { return NewPhoto(r, false); }, 25, kCmdPhotoLimit},
        {"texts", [&] { return NewText(r); }, 25, kCmdTextLimit},
        {"shapes", [&] { return NewRect(r); }, 20, kCmdShapeLimit},
        {"layout frames", [] { return std::unique_ptr<CFLAbstractTracker>(NewLayoutFrame()); }, 1,
         kCmdLayoutFrameLimit},
        {"vertical guides", [] { return NewGuide(1000, 1); }, 10, kCmdVerticalGuideLimit},
        {"horizontal guides", [] { return NewGuide(1000, 2); }, 10, kCmdHorizontalGuideLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedTrackers full;
        for (int i = 0; i < c.allowed; ++i)
            full.push_back(c.make());
        // Fills the page up to the limit in a single step, so that one undo can empty it again.
        Add(std::move(full));
        const ItemArray before = Current();
        const int undoable = controller_->GetUndoCount();
        // The true asks for the limits to be checked. A refused add returns the code of its kind,
        // records nothing and leaves the array alone.
        EXPECT_EQ(Run(std::make_unique<CFLCmdAddItem>(Owned(c.make()), true)), c.code);
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(controller_->GetUndoCount(), undoable);
        // Takes the filling back, so the next kind does not meet items left by this one.
        ASSERT_EQ(controller_->Undo(), kCmdOk);
    }
}

// A layout frame with a captioned photo frame and a line as members, and a
// photo frame of its own with a caption.
class LinkedItemsTest : public ItemCommandsFixture {
protected:
    // The order of the steps matters. Captions and frame members are linked while this function
    // still owns the trackers; only then does everything move to the page, and the snapshot comes
    // last so that it includes the use counts.
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        std::unique_ptr<CFLTrackerLayoutFrame> frame = NewLayoutFrame();
        std::unique_ptr<CFLAbstractTracker> member = NewPhoto({1000, 1000, 5000, 4000});
        std::unique_ptr<CFLAbstractTracker> memberCaption;
        // The photo frame makes its caption and links to it, but the caller receives the caption
        // and has to put it on the page.
        member->CreateCaption(&memberCaption);
        std::unique_ptr<CFLAbstractTracker> line = NewLine({1000, 20000}, {9000, 20000});
        // The frame only gets plain pointers to its members, which stay separate entries in the
        // page's array.
        ASSERT_EQ(frame->AddPhotoFrames({member.get(), line.get()}), kCmdOk);
        std::unique_ptr<CFLAbstractTracker> photo = NewPhoto({10000, 1000, 15000, 4000});
        std::unique_ptr<CFLAbstractTracker> caption;
        photo->CreateCaption(&caption);
        // Kept before the move, because the array returned by Add knows the frame only by its base
        // type.
        frame_ = frame.get();
        OwnedTrackers all;
        all.push_back(std::move(frame));
        all.push_back(std::move(member));
        all.push_back(std::move(memberCaption));
        all.push_back(std::move(line));
        all.push_back(std::move(photo));
        all.push_back(std::move(caption));
        const ItemArray made = Add(std::move(all));
        member_ = made[1];
        memberCaption_ = made[2];
        line_ = made[3];
        photo_ = made[4];
        caption_ = made[5];
        // One use for each photo, so that a deletion can bring its count down to 0 and undo can
        // raise it to 1 again.
        for (CFLAbstractTracker* tracker : {member_, photo_})
            PhotoOf(tracker)->AddImageUse();
        before_ = Snapshot();
    }

    // Everything a deletion or association touches besides the array.
    struct Links {
        std::vector<CFLAbstractTracker*> members;
        std::vector<bool> associated;
        CFLAbstractTracker* memberCaption;
        CFLAbstractTracker* caption;
        // Uses of each photo as the view counted them. Maps compare entry by entry, so a photo
        // left with a count of 0 still makes two snapshots differ.
        std::map<const CFLItemPhoto*, int> uses;
        ItemArray array;
        // Compares every field, so a new field added here is covered by all the snapshot checks.
        friend bool operator==(const Links&, const Links&) = default;
    };
    Links Snapshot()
    {
        return {Members(frame_),
                {member_->IsAssociated(), line_->IsAssociated()},
                member_->GetLinkedTracker(),
                photo_->GetLinkedTracker(),
                view_.uses,
                Current()};
    }

    CFLTrackerLayoutFrame* frame_ = nullptr;
    CFLAbstractTracker* member_ = nullptr;
    CFLAbstractTracker* memberCaption_ = nullptr;
    CFLAbstractTracker* line_ = nullptr;
    CFLAbstractTracker* photo_ = nullptr;
    CFLAbstractTracker* caption_ = nullptr;
    Links before_;
};

TEST_F(LinkedItemsTest, DeletingALayoutFrameTakesItsMembersAndCaptionsAndUndoReassociatesThem)
{
    // Only the frame is named, yet its members and the member's caption go with it. The separate
    // photo and its caption stay.
    ASSERT_EQ(Run(std::make_unique<CFLCmdDeleteItem>(ItemArray{frame_})), kCmdOk);
    EXPECT_EQ(Current(), (ItemArray{photo_, caption_}));
    EXPECT_TRUE(Members(frame_).empty());
    EXPECT_FALSE(member_->IsAssociated());
    // The frame no longer lists the member, but the member still names the frame. Undo needs this
    // to put the two together again.
    EXPECT_EQ(member_->GetLayoutFrame(), frame_) << "kept for undo";
    EXPECT_EQ(view_.uses[PhotoOf(member_)], 0);

    // A second round shows that redo leaves the command ready to be undone again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(Snapshot(), before_);
        EXPECT_TRUE(member_->IsAssociated());
        ASSERT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(Current(), (ItemArray{photo_, caption_}));
    }
}

TEST_F(LinkedItemsTest, DeletingACaptionUnlinksItAndUndoLinksItAgain)
{
    ASSERT_EQ(Run(std::make_unique<CFLCmdDeleteItem>(ItemArray{caption_})), kCmdOk);
    EXPECT_EQ(photo_->GetLinkedTracker(), nullptr);
    // The photo frame itself was not deleted, so its use must not be released with the caption.
    EXPECT_EQ(view_.uses[PhotoOf(photo_)], 1) << "a caption has no photo";
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_EQ(caption_->GetLinkOwner(), photo_);
}

TEST_F(LinkedItemsTest, BuildingADeletionChangesNothingUntilItRuns)
{
    {
        // Built and destroyed without running. Unlinking or releasing must wait for the run, or a
        // command that is dropped would damage the page.
        const CFLCmdDeleteItem unused(ItemArray{caption_, frame_});
        EXPECT_EQ(Snapshot(), before_);
    }
    EXPECT_EQ(Snapshot(), before_);
}

TEST_F(LinkedItemsTest, ADeletionThatRunsOutOfMemoryLeavesLinksMembersAndUsesAsBefore)
{
    // The deletion releases two photos, the frame's member and the separate one. Failing at the
    // second is the harder case, as the first release has already happened and must be counted
    // back.
    for (int failingRelease : {1, 2}) {
        SCOPED_TRACE(failingRelease);
        frame_->Select(true);
        caption_->Select(true);
        photo_->Select(true);
        view_.throwOnRelease = failingRelease;
        // The controller turns the exception into a result code, so the caller never sees a throw.
        EXPECT_EQ(controller_->Cut(), kCmdOutOfMemory);
        // Switched off at once, so that later releases work again.
        view_.throwOnRelease = 0;
        controller_->DeselectAll();
        EXPECT_EQ(Snapshot(), before_);
    }
}

TEST_F(LinkedItemsTest, AnAssociationRefusedByTheTextLimitLeavesNoCaptionBehind)
{
    // Captions count as texts. With the photo's own gone, the member's caption and the 24 texts
    // below make 25, the most a page takes, so a new caption would be one too many.
    ASSERT_EQ(Run(std::make_unique<CFLCmdCancelAssociateWithFilename>(ItemArray{photo_})), kCmdOk);
    OwnedTrackers texts;
    for (int i = 0; i < 24; ++i)
        texts.push_back(NewText({0, 0, 100, 100}));
    Add(std::move(texts));
    const Links full = Snapshot();
    EXPECT_EQ(Run(std::make_unique<CFLCmdAssociateWithFilename>(ItemArray{photo_})), kCmdTextLimit);
    // The caption had been made for the photo before the limit refused it, so the link has to be
    // gone as well as the item.
    EXPECT_EQ(Snapshot(), full);
    EXPECT_EQ(photo_->GetLinkedTracker(), nullptr);
}

TEST_F(LinkedItemsTest, CaptionsNameThePhotosFileAndOnlyFramesWithoutOneGetOne)
{
    // Both captions go in one command, so the single undo below must bring back both.
    ASSERT_EQ(Run(std::make_unique<CFLCmdCancelAssociateWithFilename>(ItemArray{photo_, member_})), kCmdOk);
    EXPECT_EQ(photo_->GetLinkedTracker(), nullptr);
    EXPECT_EQ(member_->GetLinkedTracker(), nullptr);
    EXPECT_EQ(Current(), (ItemArray{frame_, member_, line_, photo_}));
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Snapshot(), before_);

    ASSERT_EQ(Run(std::make_unique<CFLCmdDeleteItem>(ItemArray{caption_})), kCmdOk);
    view_.imagePath = "holiday.jpg";
    // Three targets, one new caption: the photo lost its own, the member still has one, and the
    // line is no photo frame.
    ASSERT_EQ(Run(std::make_unique<CFLCmdAssociateWithFilename>(ItemArray{photo_, member_, line_})), kCmdOk);
    CFLAbstractTracker* made = photo_->GetLinkedTracker();
    ASSERT_NE(made, nullptr);
    // The deleted caption is still kept for undo, and the new one must not be that object put
    // back.
    EXPECT_NE(made, caption_);
    EXPECT_EQ(member_->GetLinkedTracker(), memberCaption_) << "no second caption";
    EXPECT_EQ(Current().back(), made);
    CFLString* text = nullptr;
    made->GetText(&text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), u"holiday.jpg");
    EXPECT_EQ(view_.imagePathKinds.back(), 0);

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(photo_->GetLinkedTracker(), nullptr);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    // Redo links the caption made the first time rather than making another.
    EXPECT_EQ(photo_->GetLinkedTracker(), made);
    EXPECT_EQ(made->GetLinkOwner(), photo_);
}

TEST_F(LinkedItemsTest, AfterUndoASetWhoseSecondChildFailedLeavesThePageAsItWas)
{
    OwnedTrackers texts;
    // With the two captions already there, 23 texts bring the page to its limit of 25, so the text
    // in the second add below must be refused.
    for (int i = 0; i < 23; ++i)
        texts.push_back(NewText({0, 0, 100, 100}));
    Add(std::move(texts));
    const Links full = Snapshot();

    OwnedTrackers first = Owned(NewPhoto({0, 0, 1000, 1000}));
    OwnedTrackers second = Owned(NewPhoto({0, 0, 1000, 1000}));
    // The photo comes first and would fit on its own. The add is refused as a whole, so this photo
    // never reaches the page.
    second.push_back(NewText({0, 0, 100, 100}));
    CFLItemPhoto* firstPhoto = PhotoOf(first.front().get());
    CFLItemPhoto* secondPhoto = PhotoOf(second.front().get());
    // Counted by their maker, as a paste counts them.
    firstPhoto->AddImageUse();
    secondPhoto->AddImageUse();
    auto set = std::make_unique<CFLCmdSet>();
    std::unique_ptr<CFLAbstractCommand> add = std::make_unique<CFLCmdAddItem>(std::move(first), false);
    std::unique_ptr<CFLAbstractCommand> refused = std::make_unique<CFLCmdAddItem>(std::move(second), true);
    const ItemArray moved{photo_};
    std::unique_ptr<CFLAbstractCommand> neverRuns = std::make_unique<CFLCmdMove>(&moved, 100, 100);
    ASSERT_TRUE(set->AddCommand(add));
    ASSERT_TRUE(set->AddCommand(refused));
    ASSERT_TRUE(set->AddCommand(neverRuns));
    const FlRect photoRect = RectOf(*photo_);

    // Run would do this for a recorded command. The set is run directly here, so it has to be
    // bound by hand before Execute.
    controller_->BindCommand(*set);
    // The set stops at the refused child and returns that child's code. Undo may then only reach
    // the first add, as the move was never run.
    EXPECT_EQ(set->Execute(), kCmdTextLimit);
    EXPECT_EQ(set->Undo(), kCmdOk);
    EXPECT_EQ(Current(), full.array);
    EXPECT_EQ(RectOf(*photo_), photoRect) << "a move that never ran is not undone";
    EXPECT_EQ(view_.uses[firstPhoto], 0);
    // Its count still stands at the one use added above. Releasing it in undo would take away a
    // use that the command never put on the page.
    EXPECT_EQ(view_.uses[secondPhoto], 1) << "a child that never ran releases nothing";
    set->OnDiscard();
}

TEST_F(LinkedItemsTest, ASetWhoseChildRunsOutOfMemoryTakesBackTheChildrenThatRan)
{
    OwnedTrackers added = Owned(NewPhoto({0, 0, 1000, 1000}));
    CFLItemPhoto* addedPhoto = PhotoOf(added.front().get());
    addedPhoto->AddImageUse();
    auto set = std::make_unique<CFLCmdSet>();
    std::unique_ptr<CFLAbstractCommand> add = std::make_unique<CFLCmdAddItem>(std::move(added), false);
    std::unique_ptr<CFLAbstractCommand> remove = std::make_unique<CFLCmdDeleteItem>(ItemArray{photo_});
    ASSERT_TRUE(set->AddCommand(add));
    ASSERT_TRUE(set->AddCommand(remove));

    // The release inside the deletion fails. Undoing the add releases a photo as well, and that
    // later release has to succeed.
    view_.throwOnRelease = 1;
    controller_->BindCommand(*set);
    // The set cleans up after itself and then lets the exception through, so the caller must not
    // expect a result code.
    EXPECT_THROW(set->Execute(), std::bad_alloc);
    EXPECT_EQ(view_.uses[addedPhoto], 0) << "undone, as a recorder takes back what it made";
    // The count is back at 0 but the entry remains, and the snapshot from before has none for this
    // photo.
    view_.uses.erase(addedPhoto);
    EXPECT_EQ(Snapshot(), before_);
    // The children were already taken back during the throw. A second undo must not release or
    // remove anything again.
    set->Undo();
    EXPECT_EQ(Snapshot(), before_) << "nothing is left to undo";
    set->OnDiscard();
}

TEST_F(LinkedItemsTest, ADeletedMemberStopsNamingItsFrameWhenTheDeletionLeavesTheHistoryDone)
{
    ASSERT_EQ(Run(std::make_unique<CFLCmdDeleteItem>(ItemArray{line_, caption_})), kCmdOk);
    // While the deletion can still be undone, both deleted items keep naming the frame and the
    // photo they belonged to.
    EXPECT_EQ(line_->GetLayoutFrame(), frame_);
    EXPECT_EQ(caption_->GetLinkOwner(), photo_);
    // The full history evicts the deletion; its trackers stay with the page
    // until it compacts.
    for (int i = 0; i < CFLCommandPool::kDefaultDepth; ++i)
        ASSERT_EQ(Run(std::make_unique<CFLCmdChangeZOrder>(ItemArray{}, 0)), kCmdOk);
    // Nothing can bring the items back now, so their back pointers are cleared. Otherwise they
    // could outlast the frame or photo they name.
    EXPECT_EQ(line_->GetLayoutFrame(), nullptr);
    EXPECT_EQ(caption_->GetLinkOwner(), nullptr);
    EXPECT_EQ(Members(frame_), std::vector<CFLAbstractTracker*>{member_});
}

}  // namespace
