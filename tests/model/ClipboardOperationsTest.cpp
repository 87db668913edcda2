/*
 * Tests of the job controller's clipboard side: copy, cut, paste, duplicate, clearing, and
 * switching file name captions on and off. A test places trackers on the page, calls the
 * controller, and reads the outcome from four places: the page's current array, the history
 * counts, the uses the fake view recorded, and the requests the fake services recorded. The order
 * of calls matters, because where a paste lands depends on what was pasted or recorded before it.
 * Failure tests compare these same records with their values from before the call, so a half-done
 * operation shows up.
 */
#include "model/CFLJobController.h"

#include "model/CFLClipboard.h"

#include "ClipboardFixture.h"
#include "FakeCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

namespace {

// Adds to the fixture what comparing the page before and after a call needs. Trackers are told
// apart by pointer, so a clone with the same rectangle as its source still counts as new.
class ClipboardOperationsTest : public ClipboardFixture {
protected:
    // The trackers of the current array that are not in `before`.
    ItemArray Added(const ItemArray& before) const
    {
        // Keeps the order of the current array. The tests rely on that when they index the result:
        // a frame, its linked caption and a shape come back as 0, 1 and 2.
        ItemArray added;
        for (CFLAbstractTracker* tracker : Current()) {
            if (std::find(before.begin(), before.end(), tracker) == before.end())
                added.push_back(tracker);
        }
        return added;
    }
    // A static function, so that it can be passed by name as the predicate of std::none_of.
    static bool IsSelected(const CFLAbstractTracker* tracker) { return tracker->IsSelected(); }
    // Records some other edit.
    void RecordOtherEdit() { ASSERT_EQ(AddToHistory(new FakeCommand(&NewLog())), kCmdOk); }
};

// The copy is made while the services are still registered, so the later refusals come from the
// missing services or job and not from an empty clipboard.
TEST_F(ClipboardOperationsTest, WithoutJobOrViewLayerNothingIsPasted)
{
    PageTracker* shape = Shape({1000, 1000, 2000, 2000});
    Place({shape}, {shape});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    CFLPageEditServices::Register(nullptr);
    EXPECT_EQ(controller_->Paste(), kCmdMissing);
    EXPECT_EQ(controller_->Duplicate(), kCmdMissing);
    EXPECT_EQ(controller_->Cut(), kCmdMissing);
    EXPECT_EQ(Current().size(), 1u);

    // With the job gone there is no selection, so Copy has nothing to do and succeeds, while Paste
    // needs a page and is refused. CanPaste speaks only of the clipboard's content, not of whether
    // a paste would succeed now.
    ASSERT_TRUE(controller_->CloseJob());
    EXPECT_EQ(controller_->Copy(), kCmdOk) << "nothing selected";
    EXPECT_EQ(controller_->Paste(), kCmdMissing);
    EXPECT_EQ(controller_->ToggleFileNameAssociation(), 1);
    EXPECT_TRUE(controller_->CanPaste()) << "the clipboard outlives the job";
}

// An empty selection must not replace the earlier clones with an empty set. The paste proves it by
// content: one shape, 500 units along from the one first copied.
TEST_F(ClipboardOperationsTest, CopyOfNothingKeepsTheClipboard)
{
    PageTracker* shape = Shape({1000, 1000, 2000, 2000});
    Place({shape}, {shape});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    controller_->DeselectAll();
    EXPECT_EQ(controller_->Copy(), kCmdOk);
    EXPECT_TRUE(controller_->CanPaste());
    EXPECT_EQ(controller_->Paste(), kCmdOk);
    const ItemArray added = Added({shape});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(RectOf(added[0]), Moved(RectOf(shape), 500));
}

// A copy has to build its complete set of clones before it gives up the old one. Here the second
// copy fails partway, and the clipboard must still hold the shape of the first.
TEST_F(ClipboardOperationsTest, ACopyThatRunsOutOfMemoryKeepsWhatWasCopied)
{
    // Its Clone throws, standing in for memory running out in the middle of a copy. It is placed
    // after the photo frame and caption, so clones exist already when it throws.
    struct ThrowingClone : PageTracker {
        ThrowingClone() : PageTracker({0, 0, 100, 100}) {}
        std::unique_ptr<CFLAbstractTracker> Clone(int) const override { throw std::bad_alloc(); }
    };
    PageTracker* shape = Shape({5000, 5000, 6000, 6000});
    PageTracker* frame = Photo({1000, 1000, 3000, 3000});
    PageTracker* caption = CaptionOf(frame);
    auto* throwing = new ThrowingClone;
    Place({shape, frame, caption, throwing}, {shape});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    // Counted after the first copy, so the number includes the clipboard's clone of the shape.
    // Losing that clone, or leaking one of the failed copy, would change it.
    const int live = PageTracker::live;

    controller_->DeselectAll();
    frame->Select(true);
    throwing->Select(true);
    EXPECT_EQ(controller_->Copy(), kCmdOutOfMemory);
    EXPECT_EQ(PageTracker::live, live) << "the frame's clone and its caption's are freed";
    const ItemArray before = Current();
    ASSERT_EQ(controller_->Paste(), kCmdOk);
    const ItemArray added = Added(before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->GetItemKind(), kItemRectangle);
}

// The caption is not selected, yet it comes along because it is linked to the selected frame. So
// two selected trackers give three clones.
TEST_F(ClipboardOperationsTest, APasteIsOneStepOfSelectedClonesFurtherAlongEachTime)
{
    PageTracker* frame = Photo({1000, 1000, 3000, 3000});
    PageTracker* caption = CaptionOf(frame);
    PageTracker* shape = Shape({5000, 5000, 6000, 6000});
    Place({frame, caption, shape}, {frame, shape});
    ASSERT_EQ(controller_->Copy(), kCmdOk);

    // Each paste without another edit in between lands 500 units further from the copied place: a
    // frame at left 1000 gives clones at 1500, 2000 and 2500. The offset is measured from the
    // original, not from the clone before it.
    for (const int offset : {500, 1000, 1500}) {
        SCOPED_TRACE(offset);
        const ItemArray before = Current();
        ASSERT_EQ(controller_->Paste(), kCmdOk);
        const ItemArray added = Added(before);
        ASSERT_EQ(added.size(), 3u);
        EXPECT_EQ(RectOf(added[0]), Moved(RectOf(frame), offset));
        EXPECT_EQ(RectOf(added[1]), Moved(RectOf(caption), offset)) << "the caption keeps its place under the frame";
        // The link must join the two clones. A cloned frame still linked to the original caption
        // would tie the pasted pair to the old one.
        EXPECT_EQ(added[0]->GetLinkedTracker(), added[1]);
        EXPECT_EQ(RectOf(added[2]), Moved(RectOf(shape), offset));
        EXPECT_TRUE(IsSelected(added[0]) && IsSelected(added[2]));
        EXPECT_TRUE(std::none_of(before.begin(), before.end(), IsSelected)) << "the rest is deselected";
    }
    // Three pastes of three trackers give three undo steps, not nine. The photo uses also come to
    // three, so the clones that Copy put in the clipboard do not count as uses.
    EXPECT_EQ(controller_->GetUndoCount(), 3);
    EXPECT_EQ(NetPhotoUses(), 3) << "one use per pasted photo";
}

// Any other recorded edit sets the paste offset back to zero. In each row the first paste moves
// the offset on, the edit resets it, and the next two pastes land at 0 and 500 from the copied
// shape.
TEST_F(ClipboardOperationsTest, AfterAnotherEditThePasteLandsOnTheCopiedPlace)
{
    PageTracker* shape = Shape({1000, 1000, 2000, 2000});
    Place({shape}, {shape});
    const struct {
        const char* what;
        std::function<void()> edit;
    } rows[] = {
        {"another recorded command", [this] { RecordOtherEdit(); }},
        {"a duplicate, which records without locking", [this] { ASSERT_EQ(controller_->Duplicate(), kCmdOk); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(controller_->Copy(), kCmdOk);
        ASSERT_EQ(controller_->Paste(), kCmdOk);
        row.edit();
        for (const int offset : {0, 500}) {
            const ItemArray before = Current();
            ASSERT_EQ(controller_->Paste(), kCmdOk);
            const ItemArray added = Added(before);
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(RectOf(added[0]), Moved(RectOf(shape), offset));
        }
        // The last paste left its own clone selected. Without choosing the shape again, the next
        // row would copy that clone, 500 units off, and the comparison with the shape would fail.
        controller_->DeselectAll();
        shape->Select(true);
    }
}

// Follows the clones and the photo uses through undo, redo and the dropping of the redo step. The
// frame has one photo and the group two, so a paste adds three uses.
TEST_F(ClipboardOperationsTest, UndoOfAPasteTakesTheClonesAndTheirUsesBack)
{
    PageTracker* frame = Photo({1000, 1000, 3000, 3000});
    PageTracker* group = MakeGroup({Photo({5000, 5000, 6000, 6000}), Photo({7000, 5000, 8000, 6000})});
    Place({frame, group}, {frame, group});
    const ItemArray before = Current();
    // Taken before the copy, so it counts just the page's own trackers, the group's members
    // included.
    const int onPage = PageTracker::live;
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    ASSERT_EQ(controller_->Paste(), kCmdOk);
    EXPECT_EQ(NetPhotoUses(), 3) << "a group counts its members' photos";
    EXPECT_EQ(Current().size(), 4u) << "a group comes with its members inside";

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(NetPhotoUses(), 0);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(NetPhotoUses(), 3);
    ASSERT_EQ(controller_->Undo(), kCmdOk);

    // A new edit drops the undone paste from the redo side, and its clones must be freed with it.
    // What stays is one set on the page and one in the clipboard, hence twice the first count.
    RecordOtherEdit();
    EXPECT_EQ(PageTracker::live, 2 * onPage) << "only the clipboard's clones are left besides the page's";
    ASSERT_EQ(controller_->ClearClipboard(), kCmdOk);
    EXPECT_EQ(PageTracker::live, onPage);
}

// Six copies on top of 22 photos would make 28, which is over the limit. The refusal has to come
// without a trace: the same array, no clone left over, no use counted and no history step.
TEST_F(ClipboardOperationsTest, APasteOverThePhotoLimitLeavesThePageAsItWas)
{
    ItemArray frames;
    for (int i = 0; i < 22; ++i)
        frames.push_back(Photo({i * 500, 0, i * 500 + 400, 400}));
    Place(frames, ItemArray(frames.begin(), frames.begin() + 6));
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    const ItemArray before = Current();
    const int live = PageTracker::live;

    EXPECT_EQ(controller_->Paste(), kCmdPhotoLimit);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(PageTracker::live, live);
    EXPECT_EQ(NetPhotoUses(), 0);
    EXPECT_EQ(HistorySize(), 0);
    // Selected anew, so that the duplicate is tested on the same six frames whatever the refused
    // paste did to the selection.
    for (int i = 0; i < 6; ++i)
        frames[i]->Select(true);
    EXPECT_EQ(controller_->Duplicate(), kCmdPhotoLimit);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(NetPhotoUses(), 0);
    EXPECT_EQ(HistorySize(), 0);
}

// Runs each failure through both Paste and Duplicate. The layout frame is there because a copied
// member has to be associated with it, which gives the association rows a command to fail on. The
// linked caption makes sure that more than one clone must be cleaned up.
TEST_F(ClipboardOperationsTest, AFailedPasteOrDuplicateLeavesNoCloneCommandOrUse)
{
    auto* layoutFrame = new FakeLayoutFrame({0, 0, 21000, 29700});
    PageTracker* member = Photo({1000, 1000, 3000, 3000});
    layoutFrame->AddMember(member);
    PageTracker* caption = CaptionOf(member);
    Place({member, caption, layoutFrame}, {member});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    const ItemArray before = Current();

    struct Row {
        const char* what;
        std::function<void(FakePageServices&)> arrange;
        int answer;
    };
    // The rows follow the stages of the work: making the set, making its commands, adding them to
    // the set, and running them. A command that cannot be made answers out of memory, while one
    // that fails in running passes its own answer on.
    const Row rows[] = {
        {"no command set", [](FakePageServices& s) { s.refuseCommandSet = true; }, kCmdOutOfMemory},
        {"no add command", [](FakePageServices& s) { s.refuseAddItem = true; }, kCmdOutOfMemory},
        {"no association command", [](FakePageServices& s) { s.refuseAssociate = true; }, kCmdOutOfMemory},
        {"the set takes no command", [](FakePageServices& s) { s.setRefusesChildren = true; }, kCmdOutOfMemory},
        {"the addition fails", [](FakePageServices& s) { s.failAddItem = true; }, kCmdNotApplicable},
        {"the association fails", [](FakePageServices& s) { s.failAssociate = true; }, kCmdAssociationRefused},
        {"making the add command runs out of memory", [](FakePageServices& s) { s.addCommandsBeforeThrow = 0; },
         kCmdOutOfMemory},
        {"running the addition runs out of memory", [](FakePageServices& s) { s.addRunsBeforeThrow = 0; },
         kCmdOutOfMemory},
    };
    // Includes the clones in the clipboard, which must survive each failed run because the next
    // row pastes them again.
    const int live = PageTracker::live;
    for (const Row& row : rows) {
        for (const bool duplicate : {false, true}) {
            SCOPED_TRACE(row.what);
            SCOPED_TRACE(duplicate ? "duplicate" : "paste");
            // Fresh services for each run, so that one row's failure setting does not leak into
            // the next.
            FakePageServices services;
            row.arrange(services);
            // The duplicate works on the selection, so the member is selected again before each
            // run rather than trusting what the last one left.
            member->Select(true);
            EXPECT_EQ(duplicate ? controller_->Duplicate() : controller_->Paste(), row.answer);
            EXPECT_EQ(Current(), before);
            EXPECT_EQ(PageTracker::live, live) << "no clone is left";
            EXPECT_EQ(NetPhotoUses(), 0);
            EXPECT_EQ(HistorySize(), 0);
            EXPECT_EQ(member->GetLayoutFrame(), layoutFrame);
        }
    }
}

// A member copied without its layout frame takes the one on the page it is pasted into. This goes
// through an association command, so the recorded request must name the clone and not the original
// member.
TEST_F(ClipboardOperationsTest, PastedMembersJoinThePagesLayoutFrameOrLoseTheirs)
{
    auto* layoutFrame = new FakeLayoutFrame({0, 0, 21000, 29700});
    PageTracker* member = Photo({1000, 1000, 3000, 3000});
    layoutFrame->AddMember(member);
    Place({member, layoutFrame}, {member});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    ASSERT_EQ(controller_->Paste(), kCmdOk);
    ItemArray added = Added({member, layoutFrame});
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(services_.associations.size(), 1u);
    EXPECT_EQ(services_.associations[0].targets, added);
    EXPECT_EQ(services_.associations[0].frame, layoutFrame);
    EXPECT_TRUE(services_.associations[0].associate);
    EXPECT_EQ(added[0]->GetLayoutFrame(), layoutFrame);

    // On a page without layout frame the copy stands on its own.
    ASSERT_TRUE(page_->PushItemArray(std::make_unique<ItemArray>()));
    // The same clipboard content, now on an empty array. The clone must drop its association, or
    // it would point at a layout frame that is not among its page's trackers. The count of
    // associations stays at the one from the first paste.
    ASSERT_EQ(controller_->Paste(), kCmdOk);
    added = Current();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_FALSE(added[0]->IsAssociated());
    EXPECT_EQ(added[0]->GetLayoutFrame(), nullptr);
    EXPECT_EQ(services_.associations.size(), 1u) << "no association command";
}

// When the layout frame itself is copied, its members stay tied to the pasted frame, so no
// association command is needed.
TEST_F(ClipboardOperationsTest, ACopiedLayoutFrameIsPastedWithItsMembers)
{
    auto* layoutFrame = new FakeLayoutFrame({0, 0, 21000, 29700});
    PageTracker* member = Photo({1000, 1000, 3000, 3000});
    layoutFrame->AddMember(member);
    Place({member, layoutFrame}, {member, layoutFrame});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    bool hasLayoutFrame = false;
    ASSERT_EQ(controller_->GetClipboardState(&hasLayoutFrame), kCmdOk);
    EXPECT_TRUE(hasLayoutFrame);
    // The answer is written through the pointer, so a null one is refused.
    EXPECT_EQ(controller_->GetClipboardState(nullptr), kCmdMissing);

    // The refused paste must leave the two trackers alone, and the use of the layout frame that it
    // had counted must be released again.
    EXPECT_EQ(controller_->Paste(), kCmdLayoutFrameLimit) << "the page has one already";
    EXPECT_EQ(Current().size(), 2u);

    ASSERT_TRUE(page_->PushItemArray(std::make_unique<ItemArray>()));
    ASSERT_EQ(controller_->Paste(), kCmdOk);
    const ItemArray pasted = Current();
    ASSERT_EQ(pasted.size(), 2u);
    // Member and frame are pasted where they were copied, without the 500 units that a first paste
    // of loose items gets.
    EXPECT_EQ(RectOf(pasted[0]), RectOf(member)) << "unmoved";
    EXPECT_EQ(pasted[0]->GetLayoutFrame(), pasted[1]) << "it stays with the pasted frame";
    EXPECT_TRUE(services_.associations.empty());
    EXPECT_EQ(NetPhotoUses(), 1);
    // The three entries in order: the refused paste counts a use, then releases it, and the
    // accepted paste counts one. Net, that is one use for the one pasted layout frame.
    ASSERT_EQ(view_.layoutFrameUses.size(), 3u);
    EXPECT_TRUE(view_.layoutFrameUses[0].add);
    EXPECT_FALSE(view_.layoutFrameUses[1].add) << "the refused paste released its use";
    EXPECT_TRUE(view_.layoutFrameUses[2].add);
}

// With no trackers copied, text in the system clipboard is what a paste works on. The view's
// makeTextFrame, set by the fixture, supplies the tracker for it.
TEST_F(ClipboardOperationsTest, TextFromTheSystemClipboardIsPastedAsATextFrame)
{
    EXPECT_FALSE(controller_->CanPaste());
    // An empty paste is a success and not an error, but it must not leave an undo step that does
    // nothing.
    EXPECT_EQ(controller_->Paste(), kCmdOk) << "nothing to paste";
    EXPECT_EQ(HistorySize(), 0);
    view_.clipboardText = "Zomer";
    EXPECT_TRUE(controller_->CanPaste());
    ASSERT_EQ(controller_->Paste(), kCmdOk);
    const ItemArray pasted = Current();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->GetItemKind(), kItemText);
    EXPECT_EQ(controller_->GetUndoCount(), 1);
}

// A layout frame and a tracker without an item are both passed over. With nothing left to
// duplicate, the call succeeds, records nothing and does not touch the selection.
TEST_F(ClipboardOperationsTest, DuplicateLeavesLayoutFramesAlone)
{
    auto* layoutFrame = new FakeLayoutFrame({0, 0, 21000, 29700});
    auto* noItem = new PageTracker({0, 0, 100, 100});
    Place({layoutFrame, noItem}, {layoutFrame, noItem});
    EXPECT_EQ(controller_->Duplicate(), kCmdOk);
    EXPECT_EQ(Current().size(), 2u);
    EXPECT_EQ(HistorySize(), 0);
    EXPECT_TRUE(layoutFrame->IsSelected()) << "nothing changed";
}

// A linked pair is duplicated as a whole, whichever half is selected. The caption alone brings its
// frame along, and selecting both must not make the pair twice, so both rows expect three copies.
TEST_F(ClipboardOperationsTest, ADuplicatedCaptionKeepsItsPlaceUnderItsFrame)
{
    PageTracker* frame = Photo({1000, 1000, 3000, 3000});
    PageTracker* caption = CaptionOf(frame);
    PageTracker* shape = Shape({5000, 5000, 6000, 6000});
    Place({frame, caption, shape});
    const struct {
        const char* what;
        ItemArray selection;
    } rows[] = {
        {"the caption alone", {caption, shape}},
        {"frame and caption", {frame, caption, shape}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ItemArray before = Current();
        for (CFLAbstractTracker* tracker : row.selection)
            tracker->Select(true);
        ASSERT_EQ(controller_->Duplicate(), kCmdOk);
        const ItemArray added = Added(before);
        ASSERT_EQ(added.size(), 3u);
        // Both rows expect 500 from the original: unlike repeated pastes, a second duplicate does
        // not land further along.
        EXPECT_EQ(RectOf(added[0]), Moved(RectOf(frame), 500));
        EXPECT_EQ(RectOf(added[1]), Moved(RectOf(caption), 500));
        EXPECT_EQ(added[0]->GetLinkedTracker(), added[1]);
        EXPECT_EQ(RectOf(added[2]), Moved(RectOf(shape), 500));
        EXPECT_TRUE(std::none_of(before.begin(), before.end(), IsSelected));
        EXPECT_TRUE(IsSelected(added[2])) << "the copies take the selection";
        // The copies are selected now. Left so, they would be duplicated with the next row's
        // selection and give more than three new trackers.
        controller_->DeselectAll();
    }
    EXPECT_EQ(controller_->GetUndoCount(), 2);
    EXPECT_EQ(NetPhotoUses(), 2);
    // Takes back the second duplicate only, so one of the two counted photo uses remains.
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(NetPhotoUses(), 1);
}

// The copy adds no undo step of its own; the deletion is the one step recorded.
TEST_F(ClipboardOperationsTest, CutCopiesAndDeletesAsOneStep)
{
    PageTracker* shape = Shape({1000, 1000, 2000, 2000});
    PageTracker* kept = Shape({3000, 3000, 4000, 4000});
    Place({shape, kept}, {shape});
    ASSERT_EQ(controller_->Cut(), kCmdOk);
    EXPECT_EQ(Current(), ItemArray {kept});
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    ASSERT_EQ(services_.deletions.size(), 1u);
    EXPECT_EQ(services_.deletions[0], ItemArray {shape});

    ASSERT_EQ(controller_->Paste(), kCmdOk);
    const ItemArray added = Added({kept});
    ASSERT_EQ(added.size(), 1u);
    // The cut shape can still be read here because the history keeps it for undo. The paste lands
    // exactly on its place, as after any other recorded edit.
    EXPECT_EQ(RectOf(added[0]), RectOf(shape)) << "the cut's recording switched the offset off";

    // The first undo takes back the paste, the second the cut. The same shape returns, and at its
    // old position before the kept one, not at the end of the array.
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Current(), (ItemArray {shape, kept}));
}

// Two failures in turn: the delete command cannot be made, then it is made but fails. Copying
// comes before deleting, so the clipboard is filled although the page stays unchanged.
TEST_F(ClipboardOperationsTest, AFailedCutLeavesThePageAndHistoryAsTheyWere)
{
    PageTracker* shape = Shape({1000, 1000, 2000, 2000});
    Place({shape}, {shape});
    const ItemArray before = Current();
    services_.refuseDeleteItem = true;
    EXPECT_EQ(controller_->Cut(), kCmdOutOfMemory);
    services_.refuseDeleteItem = false;
    services_.failDeleteItem = true;
    EXPECT_EQ(controller_->Cut(), kCmdNotApplicable);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(HistorySize(), 0);
    EXPECT_TRUE(controller_->CanPaste()) << "the copy is made all the same";
}

// The majority of the selected frames decides. Two with a caption against one without means
// removing; one against one is a tie, and a tie adds.
TEST_F(ClipboardOperationsTest, FileNameCaptionsGoWhenMoreFramesHaveOneThanNot)
{
    PageTracker* first = Photo({0, 0, 1000, 1000});
    PageTracker* second = Photo({2000, 0, 3000, 1000});
    PageTracker* third = Photo({4000, 0, 5000, 1000});
    PageTracker* firstCaption = CaptionOf(first);
    PageTracker* secondCaption = CaptionOf(second);
    Place({first, firstCaption, second, secondCaption, third}, {first, second, third});

    ASSERT_EQ(controller_->ToggleFileNameAssociation(), kCmdOk);
    ASSERT_EQ(services_.captionRequests.size(), 1u);
    EXPECT_FALSE(services_.captionRequests[0].add) << "two of three have a caption";
    EXPECT_EQ(services_.captionRequests[0].selection, (ItemArray {first, second, third}));
    EXPECT_EQ(controller_->GetUndoCount(), 1);

    // Leaves one frame with a caption and one without. The fake services only record the first
    // request, so the second frame still has its caption here. The request names both frames, not
    // just the one lacking a caption.
    first->Select(false);
    ASSERT_EQ(controller_->ToggleFileNameAssociation(), kCmdOk);
    ASSERT_EQ(services_.captionRequests.size(), 2u);
    EXPECT_TRUE(services_.captionRequests[1].add) << "one of two has a caption";
    EXPECT_EQ(services_.captionRequests[1].selection, (ItemArray {second, third}));
}

// Both selected frames lack a caption, so each row asks for two new texts. With 23 on the page
// that makes 25, which fits; with 24 it makes 26, which does not.
TEST_F(ClipboardOperationsTest, FileNameCaptionsThatCannotBeMadeAreAnswered)
{
    const struct {
        const char* what;
        int texts;
        std::function<void()> arrange;
        int answer;
        int requests;
        int discards;
    } rows[] = {
        {"two captions fit", 23, [] {}, kCmdOk, 1, 0},
        {"two captions do not fit", 24, [] {}, kCmdTextLimit, 0, 0},
        {"the page is over its limit", 26, [] {}, kCmdTextLimit, 0, 0},
        {"the command cannot be made", 23, [this] { services_.refuseCaptionCommand = true; }, kCmdOutOfMemory, 1,
         0},
        {"the command fails", 23, [this] { services_.captionResult = kCmdTextLimit; }, kCmdTextLimit, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ItemArray trackers;
        for (int i = 0; i < row.texts; ++i)
            trackers.push_back(Text({0, i * 500, 1000, i * 500 + 400}));
        PageTracker* first = Photo({2000, 0, 3000, 1000});
        PageTracker* second = Photo({4000, 0, 5000, 1000});
        trackers.push_back(first);
        trackers.push_back(second);
        // Must come before Place, which selects this row's frames; afterwards it would clear that
        // selection and the call would find nothing to do.
        controller_->DeselectAll();
        Place(trackers, {first, second});
        services_.captionRequests.clear();
        services_.refuseCaptionCommand = false;
        services_.captionResult = kCmdOk;
        services_.captionDiscards = 0;
        // The history carries over from row to row, so the check is on the difference: one step
        // more on success, none otherwise.
        const int undoCount = controller_->GetUndoCount();
        // Runs after the resets above, which would otherwise wipe out the row's own failure
        // setting.
        row.arrange();

        EXPECT_EQ(controller_->ToggleFileNameAssociation(), row.answer);
        EXPECT_EQ(services_.captionRequests.size(), static_cast<std::size_t>(row.requests));
        EXPECT_EQ(services_.captionDiscards, row.discards) << "a command that failed is discarded";
        EXPECT_EQ(controller_->GetUndoCount(), undoCount + (row.answer == kCmdOk ? 1 : 0));
    }
}

// Answers 1, the same as without a job, and the services are not asked for a command.
TEST_F(ClipboardOperationsTest, NothingSelectedNeedsNoCaptions)
{
    Place({Photo({0, 0, 1000, 1000})});
    EXPECT_EQ(controller_->ToggleFileNameAssociation(), 1);
    EXPECT_TRUE(services_.captionRequests.empty());
}

TEST_F(ClipboardOperationsTest, ClearingTheClipboardLeavesNothingToPaste)
{
    PageTracker* shape = Shape({1000, 1000, 2000, 2000});
    Place({shape}, {shape});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    EXPECT_TRUE(controller_->CanPaste());
    EXPECT_EQ(controller_->ClearClipboard(), kCmdOk);
    EXPECT_FALSE(controller_->CanPaste());
    // Starts as true, so the later check shows that the call really wrote false and did not just
    // leave the variable alone.
    bool hasLayoutFrame = true;
    EXPECT_EQ(controller_->GetClipboardState(&hasLayoutFrame), kCmdOk);
    EXPECT_FALSE(hasLayoutFrame);
}

}  // namespace
