/*
 * Runs the controller's insert, cut, paste, duplicate, caption and job-closing calls with real
 * commands, and checks both the page's item array and the undo count after them. Edits that add
 * trackers mostly pass through one helper that runs, undoes and redoes them, then hands back the
 * new trackers for later steps to select or look into. Cut, duplicate and caption toggling act on
 * the selection, so the tests select trackers before those calls. The last two tests follow the
 * photo uses recorded in view_.uses, which must rise and fall with what is on the page.
 */
#include "model/CFLPage.h"
#include "model/commands/CFLCmdDeleteItem.h"
#include "model/commands/CFLCmdGroup.h"
#include "model/items/CFLItemGroup.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Bitmap.h"

#include "ItemCommandsFixture.h"

#include <algorithm>
#include <functional>

namespace {

std::shared_ptr<gfx::Bitmap> SmallPicture()
{
    return std::make_shared<gfx::Bitmap>(4, 4, gfx::PixelFormat::Argb32);
}

// The controller's item edits and the page's creation helpers, each one
// undoable step built of the real commands.
class ControllerItemEditsTest : public ItemCommandsFixture {
protected:
    // Runs the edit, which must add `added` trackers as one step; undo takes
    // them away and redo brings the same ones back.
    ItemArray ExpectAddedAsOneStep(const std::function<int()>& edit, std::size_t added)
    {
        // The snapshots hold tracker pointers, so the comparisons after undo and redo check
        // identity and order, not just the number of items. An edit that rebuilt equal trackers on
        // redo would fail.
        const ItemArray before = Current();
        const int undoable = controller_->GetUndoCount();
        EXPECT_EQ(edit(), kCmdOk);
        EXPECT_EQ(controller_->GetUndoCount(), undoable + 1);
        const ItemArray after = Current();
        EXPECT_EQ(after.size(), before.size() + added);
        EXPECT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(Current(), after);
        // The new trackers are found by their absence from the earlier page and keep their page
        // order. Taking the tail of the array would not do: an empty photo frame goes in below an
        // existing guide, so the last element would be the guide.
        ItemArray made;
        std::copy_if(after.begin(), after.end(), std::back_inserter(made), [&](CFLAbstractTracker* tracker) {
            return std::find(before.begin(), before.end(), tracker) == before.end();
        });
        return made;
    }

    void Select(const ItemArray& trackers)
    {
        // Without this, trackers selected by an earlier step would stay in the selection that the
        // next edit works on.
        controller_->DeselectAll();
        for (CFLAbstractTracker* tracker : trackers)
            tracker->Select(true);
    }
};

TEST_F(ControllerItemEditsTest, ThePagesCreationHelpersRecordOneStepEach)
{
    const ItemArray guide = ExpectAddedAsOneStep([&] { return controller_->AddGuide(1, 5000); }, 1);
    EXPECT_EQ(guide.front()->GetItemKind(), kItemVerticalGuide);

    const ItemArray frame = ExpectAddedAsOneStep([&] { return controller_->AddEmptyPhotoFrame(); }, 1);
    EXPECT_EQ(frame.front()->GetItemKind(), kItemEmptyPhotoFrame);
    // The back of the array is the top of the page, so the frame, though added later, went in
    // below the guide. The pointer from the first step still holds because redo brings back the
    // same tracker.
    EXPECT_EQ(Current().back(), guide.front()) << "the guide stays on top";

    const std::vector<PhotoWindowRect> windows{{1000, 1000, 5000, 4000, 0}, {6000, 1000, 10000, 4000, 0}};
    // Two windows give three trackers: one for each window and the layout frame itself, which
    // comes last and so lies above them.
    const ItemArray layout = ExpectAddedAsOneStep(
        [&] { return controller_->AddLayoutFrame(SmallPicture(), "frame.dnf", windows); }, 3);
    EXPECT_EQ(layout.back()->GetItemKind(), kItemLayoutFrame);
    // The helper ended with a redo, so the first layout frame is on the page again and a second
    // one is refused.
    EXPECT_EQ(controller_->AddLayoutFrame(SmallPicture(), "frame.dnf", windows), kCmdLayoutFrameLimit);

    const std::vector<ImageInsertRecord> records{{SmallPicture(), 5, {12000, 12000, 16000, 15000}, "a.jpg"},
                                                 {SmallPicture(), 5, {12000, 16000, 16000, 19000}, "b.jpg"}};
    const ItemArray inserted = ExpectAddedAsOneStep([&] { return controller_->InsertImages(records, 2); }, 2);
    for (CFLAbstractTracker* tracker : inserted)
        EXPECT_EQ(tracker->GetItemKind(), kItemPhoto);
}

TEST_F(ControllerItemEditsTest, CutPasteAndDuplicateOfAGroup)
{
    // The list is filled with push_back because an initializer list would have to copy its
    // elements, and owning pointers can only be moved.
    const ItemArray rects = Add([&] {
        OwnedTrackers two;
        two.push_back(NewRect({1000, 1000, 3000, 3000}));
        two.push_back(NewRect({4000, 1000, 6000, 3000}));
        return two;
    }());
    ASSERT_EQ(Run(std::make_unique<CFLCmdGroup>(rects)), kCmdOk);
    // The group stands in the array in place of its two rectangles, so it is now the page's one
    // item.
    CFLAbstractTracker* group = Current().front();
    Select({group});

    ASSERT_EQ(controller_->Cut(), kCmdOk);
    EXPECT_TRUE(Current().empty());
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Current(), ItemArray{group});
    // With the cut done again the page is empty, so the paste below cannot take its group from a
    // tracker on the page.
    ASSERT_EQ(controller_->Redo(), kCmdOk);

    const ItemArray pasted = ExpectAddedAsOneStep([&] { return controller_->Paste(); }, 1);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted.front()->GetTypeCode(), kTrackerGroup);
    EXPECT_EQ(CFLItemGroup::MembersOf(pasted.front()).size(), 2u);

    Select(pasted);
    const ItemArray copies = ExpectAddedAsOneStep([&] { return controller_->Duplicate(); }, 1);
    // The copy is measured against the pasted group and not against the original left edge of
    // 1000, so any shift made by the paste does not matter here.
    EXPECT_EQ(RectOf(*copies.front()).left, RectOf(*pasted.front()).left + 500);
}

TEST_F(ControllerItemEditsTest, ALayoutFrameIsPastedWithItsMembersAndTheirCaptions)
{
    const std::vector<PhotoWindowRect> windows{{1000, 1000, 5000, 4000, 0}};
    ASSERT_EQ(controller_->AddLayoutFrame(SmallPicture(), "frame.dnf", windows), kCmdOk);
    // The window's photo frame lies below the layout frame, so the front of the array is the
    // member and not the frame.
    CFLAbstractTracker* member = Current().front();
    Select({member});
    ASSERT_EQ(controller_->ToggleFileNameAssociation(), kCmdOk);
    ASSERT_NE(member->GetLinkedTracker(), nullptr);

    Select(Current());
    ASSERT_EQ(controller_->Cut(), kCmdOk);
    EXPECT_TRUE(Current().empty());
    // The three trackers are the member, its caption and the layout frame.
    const ItemArray pasted = ExpectAddedAsOneStep([&] { return controller_->Paste(); }, 3);
    const auto frame = std::find_if(pasted.begin(), pasted.end(), [](CFLAbstractTracker* tracker) {
        return tracker->GetItemKind() == kItemLayoutFrame;
    });
    ASSERT_NE(frame, pasted.end());
    const std::vector<CFLAbstractTracker*> members = Members(static_cast<CFLTrackerLayoutFrame*>(*frame));
    ASSERT_EQ(members.size(), 1u);
    // The pasted member has to link to the pasted caption and the caption back to that member. A
    // link still pointing at the cut originals would fail one of the two checks below.
    CFLAbstractTracker* caption = members.front()->GetLinkedTracker();
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(std::find(pasted.begin(), pasted.end(), caption), pasted.end());
    EXPECT_EQ(caption->GetLinkOwner(), members.front());
}

TEST_F(ControllerItemEditsTest, TogglingCaptionsAddsThemAndTakesThemAwayAsOneStepEach)
{
    const ItemArray frames = Add([&] {
        OwnedTrackers two;
        two.push_back(NewPhoto({1000, 1000, 5000, 4000}));
        two.push_back(NewPhoto({6000, 1000, 10000, 4000}));
        return two;
    }());
    Select(frames);
    ExpectAddedAsOneStep([&] { return controller_->ToggleFileNameAssociation(); }, 2);
    for (CFLAbstractTracker* frame : frames)
        EXPECT_NE(frame->GetLinkedTracker(), nullptr);

    const ItemArray captioned = Current();
    // Both frames have a caption now, so the same call takes the captions away instead of adding
    // more.
    Select(frames);
    ASSERT_EQ(controller_->ToggleFileNameAssociation(), kCmdOk);
    EXPECT_EQ(Current(), frames);
    for (CFLAbstractTracker* frame : frames)
        EXPECT_EQ(frame->GetLinkedTracker(), nullptr);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Current(), captioned);
    // The captions follow the two frames in the array, so index 2 is the first frame's caption.
    // Undo has to restore the link to that very tracker as well as the array.
    EXPECT_EQ(frames.front()->GetLinkedTracker(), captioned[2]);
}

TEST_F(ControllerItemEditsTest, AJobClosedWithDoneAddsGroupsAndDeletesFreesEachTrackerOnce)
{
    // The steps below leave trackers with different owners: grouped, deleted by a done command, or
    // taken off the page by an undo. Freeing one twice would show as a crash in CloseJob, not as a
    // failed expectation.
    const ItemArray three = Add([&] {
        OwnedTrackers made;
        made.push_back(NewRect({1000, 1000, 3000, 3000}));
        made.push_back(NewPhoto({4000, 1000, 6000, 3000}));
        made.push_back(NewRect({7000, 1000, 9000, 3000}));
        return made;
    }());
    std::unique_ptr<CFLAbstractTracker> caption;
    three[1]->CreateCaption(&caption);
    Add(std::move(caption));
    ASSERT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{three[0], three[2]})), kCmdOk);
    CFLAbstractTracker* group = Current().front();
    ASSERT_EQ(Run(std::make_unique<CFLCmdDeleteItem>(ItemArray{three[1]})), kCmdOk);
    ASSERT_EQ(Run(std::make_unique<CFLCmdDeleteItem>(ItemArray{group})), kCmdOk);
    // Undone, this add is freed by the close as well.
    Add(NewRect({0, 0, 100, 100}));
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    controller_->CloseJob();
    EXPECT_EQ(controller_->GetAttrJob(), nullptr);
}

}  // namespace

// A photo in a new frame counts as used once it is an item of the page; undo
// gives the uses back and redo counts them again.
TEST_F(ControllerItemEditsTest, InsertedPhotosCountOneUseEachWhileTheyAreOnThePage)
{
    // Adds up the counts rather than the entries, since an item whose use was given back may keep
    // an entry with a count of zero.
    const auto totalUses = [this] {
        int total = 0;
        for (const auto& [item, count] : view_.uses)
            total += count;
        return total;
    };
    for (int placement : {1, 2}) {
        SCOPED_TRACE(placement);
        std::vector<ImageInsertRecord> records;
        // The rectangles are 1000 high and start 2000 apart, so they do not overlap: the first
        // spans 5000 to 6000 and the second 7000 to 8000.
        for (int i = 0; i < 3; ++i)
            records.push_back({SmallPicture(), 5, {5000, 5000 + 2000 * i, 7000, 6000 + 2000 * i}, "photo"});
        ASSERT_EQ(controller_->InsertImages(records, placement), kCmdOk);
        EXPECT_EQ(view_.uses.size(), 3u);
        EXPECT_EQ(totalUses(), 3);
        EXPECT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(totalUses(), 0);
        EXPECT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(totalUses(), 3);
        // The last undo and the clearing below leave an empty page and an empty tally for the next
        // placement.
        EXPECT_EQ(controller_->Undo(), kCmdOk);
        view_.uses.clear();
    }
}

TEST_F(ControllerItemEditsTest, ARefusedInsertionCountsNoUse)
{
    const std::vector<ImageInsertRecord> records{{SmallPicture(), 5, {5000, 5000, 7000, 6000}, "photo"}};
    Add(NewPhoto({0, 0, 900, 900}, false));
    EXPECT_EQ(controller_->InsertImages(records, 0), kCmdNotApplicable) << "a photo whose file is gone stays out";
    EXPECT_TRUE(view_.uses.empty());

    // These 24 photos and the one added above make 25, after which one more photo is over the
    // limit.
    for (int i = 1; i < 25; ++i)
        Add(NewPhoto({100 * i, 0, 100 * i + 90, 90}, false));
    EXPECT_EQ(controller_->InsertImages(records, 2), kCmdPhotoLimit);
    EXPECT_TRUE(view_.uses.empty());
}
