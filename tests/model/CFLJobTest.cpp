/*
 * Checks that an open job keeps its history, its pages and its modified state in step with each
 * other. The tests work through the controller, apart from the size rules, which are called
 * directly on CFLJob. The recurring theme is that leaving a page empties the history, so a change
 * must first be carried over to the job's own flag, and trackers known only to the history must be
 * freed or handed to the page. Ownership is checked by counting live trackers, page operations by
 * comparing page pointers taken before the call.
 */
#include "model/CFLJob.h"

#include "model/CFLCommandPool.h"

#include "FakeCommand.h"
#include "ModelFixture.h"
#include "PageFakes.h"

#include <gtest/gtest.h>

namespace {

class JobTest : public ModelFixture {
protected:
    // Records an executed fake command in the open job.
    void Record(CommandLog* log)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so a test goes on
        // after a record that failed.
        ASSERT_EQ(AddToHistory(new FakeCommand(log)), kCmdOk);
    }

    // Looks the page up anew on each call. After a move or a deletion the same index can mean
    // another page, so tests that follow one page store its pointer first.
    CFLPage* Page(int index) { return controller_->GetPage(index); }

    // A page that cannot become current: it holds more than one item array.
    static void MakeUnloadable(CFLPage* page)
    {
        // Two pushes are enough even for a page that starts without an item array.
        page->PushItemArray(std::make_unique<ItemArray>());
        page->PushItemArray(std::make_unique<ItemArray>());
    }
};

// The job counts as modified while at least one command can be undone or while its flag is set.
// Undoing the only command makes it unmodified again, redoing it brings the change back, and the
// last two checks show the flag working with an empty history.
TEST_F(JobTest, ModifiedWhileUndoableCommandsOrTheFlag)
{
    OpenJobWithPages(1);
    EXPECT_FALSE(controller_->IsModified());

    CommandLog& log = NewLog();
    Record(&log);
    EXPECT_TRUE(controller_->IsModified());
    controller_->Undo();
    EXPECT_FALSE(controller_->IsModified()) << "only an undone command: nothing changed";
    controller_->Redo();
    EXPECT_TRUE(controller_->IsModified());

    EXPECT_TRUE(controller_->ResetModified());
    EXPECT_FALSE(controller_->IsModified());
    EXPECT_EQ(controller_->GetUndoCount(), 0) << "after a save nothing can be undone";
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.discarded, 0) << "a saved, done command is dropped without OnDiscard";

    EXPECT_TRUE(controller_->SetModified(true));
    EXPECT_TRUE(controller_->IsModified());
}

// One command is done and one undone when the history goes. The done one is a real change, so its
// trace moves to the job's flag before the command is freed. Only the undone one gets OnDiscard,
// since what it made is no longer part of the page.
TEST_F(JobTest, DiscardingTheHistoryKeepsAChangedJobModified)
{
    OpenJobWithPages(1);
    CommandLog& done = NewLog();
    CommandLog& undone = NewLog();
    Record(&done);
    Record(&undone);
    controller_->Undo();

    EXPECT_TRUE(controller_->DiscardHistory());
    EXPECT_TRUE(controller_->IsModified());
    EXPECT_EQ(controller_->GetUndoCount() + controller_->GetRedoCount(), 0);
    EXPECT_EQ(undone.discarded, 1) << "the redo tail is discarded";
    EXPECT_EQ(done.discarded, 0);
    EXPECT_EQ(done.destroyed + undone.destroyed, 2);
}

// The counterpart of the test above: with nothing left to undo there is no change to carry over,
// so dropping the history must not set the flag.
TEST_F(JobTest, DiscardingAHistoryOfUndoneCommandsLeavesTheJobUnmodified)
{
    OpenJobWithPages(1);
    CommandLog& log = NewLog();
    Record(&log);
    controller_->Undo();
    EXPECT_TRUE(controller_->DiscardHistory());
    EXPECT_FALSE(controller_->IsModified());
}

TEST_F(JobTest, SwitchingPagesEmptiesTheHistoryAndTellsTheObservers)
{
    OpenJobWithPages(2);
    CommandLog& log = NewLog();
    Record(&log);
    RecordingObserver observer;
    controller_->AttachObserver(&observer);

    // Selecting the page that is already current returns early. Without that, a harmless repeated
    // selection would cost the user the undo history.
    EXPECT_TRUE(controller_->SetCurrentPage(Page(0)));
    EXPECT_TRUE(observer.codes.empty()) << "the current page again changes nothing";
    EXPECT_EQ(controller_->GetUndoCount(), 1);

    EXPECT_TRUE(controller_->SetCurrentPage(Page(1)));
    EXPECT_EQ(controller_->GetCurrentPage(), Page(1));
    EXPECT_EQ(observer.codes, std::vector<int>({kPageStatePageChanged}));
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    EXPECT_EQ(log.destroyed, 1);
    // The undo count is already zero here, so this answer can only come from the flag that took
    // over the change when the history was emptied.
    EXPECT_TRUE(controller_->IsModified());
    EXPECT_FALSE(Page(0)->AreImagesLoaded());
    EXPECT_TRUE(Page(1)->AreImagesLoaded());
}

TEST_F(JobTest, APageThatCannotLoadLeavesThePreviousPageWhole)
{
    OpenJobWithPages(2);
    CommandLog& log = NewLog();
    Record(&log);
    MakeUnloadable(Page(1));
    RecordingObserver observer;
    controller_->AttachObserver(&observer);

    EXPECT_FALSE(controller_->SelectPage(1));
    EXPECT_EQ(controller_->GetCurrentPage(), Page(0));
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(Page(0)->AreImagesLoaded()) << "the page still shown keeps its images";
    EXPECT_FALSE(Page(1)->AreImagesLoaded());
    // The page on show did not change, so observers have nothing to redraw and must not be told of
    // a switch.
    EXPECT_TRUE(observer.codes.empty());
    // The history went with the attempt; the change it showed must not.
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    EXPECT_TRUE(controller_->IsModified());
}

// The history's commands own what only they keep alive; whichever way the
// history goes, each tracker is freed once (the sanitizers see a second time
// or none).
class JobOwnershipTest : public JobTest {
protected:
    // The counter is static and shared by all tests, so it is set to zero once the base fixture is
    // ready and before the test makes trackers.
    void SetUp() override
    {
        JobTest::SetUp();
        PageTracker::live = 0;
    }
    void TearDown() override
    {
        // The base teardown has to run first. A test may leave its job open, and the trackers of
        // that job must be freed before the count can be expected to be zero.
        JobTest::TearDown();
        EXPECT_EQ(PageTracker::live, 0) << "a tracker was lost";
    }

    // Adds the trackers to the current page as one recorded step.
    void Add(const ItemArray& trackers)
    {
        // Adding to the history does not execute a command, it only records one that is already
        // done. Execute therefore comes first and puts the trackers on the page.
        auto* command = new FakeAddItemCommand(trackers);
        ASSERT_EQ(command->Execute(), kCmdOk);
        ASSERT_EQ(AddToHistory(command), kCmdOk);
    }
    static PageTracker* Tracker() { return new PageTracker({0, 0, 1000, 1000}); }
};

TEST_F(JobOwnershipTest, ClosingAJobFreesDoneAndUndoneAdditions)
{
    OpenJobWithPages(2);
    Add({Tracker()});
    Add({MakeGroup({Tracker(), Tracker()})});
    Add({Tracker()});
    controller_->Undo();
    controller_->Undo();
    // One single tracker, a group with two members and another single one make 1 + 3 + 1 = 5.
    // After two undos the page holds only the first, and the other four are kept alive by the
    // undone commands.
    EXPECT_EQ(PageTracker::live, 5);
    EXPECT_TRUE(controller_->CloseJob());
    EXPECT_EQ(PageTracker::live, 0);
}

TEST_F(JobOwnershipTest, AnEvictedAdditionLeavesItsTrackersToThePage)
{
    OpenJobWithPages(1);
    PageTracker* first = Tracker();
    Add({first});
    Add({MakeGroup({Tracker()})});
    // Two additions and a depth less one of plain commands come to one more than the history
    // holds, so exactly the first addition is evicted. Its tracker must survive, because it is
    // still on the page.
    for (int i = 0; i < CFLCommandPool::kDefaultDepth - 1; ++i)
        Record(&NewLog());
    EXPECT_EQ(controller_->GetUndoCount(), CFLCommandPool::kDefaultDepth);
    EXPECT_EQ(PageTracker::live, 3);

    EXPECT_TRUE(controller_->ResetModified());
    EXPECT_EQ(PageTracker::live, 3) << "the current items stay";
    ItemArray* current = nullptr;
    ASSERT_EQ(controller_->GetCurrentPage()->GetCurrentItemArray(&current), 1);
    // Two entries for three live trackers: the group's member is reached through the group and is
    // not listed in the page's array.
    EXPECT_EQ(current->size(), 2u);
    EXPECT_EQ(current->front(), first);
    EXPECT_TRUE(controller_->CloseJob());
}

TEST_F(JobOwnershipTest, LeavingAPageHandsWhatItsDoneAdditionsMadeToIt)
{
    OpenJobWithPages(2);
    PageTracker* first = Tracker();
    PageTracker* member = Tracker();
    PageTracker* group = MakeGroup({member});
    Add({first});
    Add({group});
    Add({Tracker()});
    controller_->Undo();
    // A later step drops the first addition from the page: only the history
    // still reaches it.
    Page(0)->PushItemArray(std::make_unique<ItemArray>(ItemArray{group}));
    EXPECT_EQ(PageTracker::live, 4);

    ASSERT_TRUE(controller_->SelectPage(1));
    // Four trackers were alive: the first, the group, its member and the undone one. The page's
    // new array names only the group, so the group and its member stay while the other two go.
    EXPECT_EQ(PageTracker::live, 2) << "the undone addition and the dropped tracker went, each once";
    ItemArray* current = nullptr;
    ASSERT_EQ(Page(0)->GetCurrentItemArray(&current), 1);
    EXPECT_EQ(*current, ItemArray({group}));
    EXPECT_EQ(CFLItemGroup::MembersOf(group), ItemArray({member}));
    EXPECT_FALSE(CFLItemGroup::Of(group)->OwnsChildren()) << "the page holds the member now";
    EXPECT_TRUE(controller_->CloseJob());
}

// The history is emptied before the switch is known to fail, so the undone group and its member
// are gone for good. The tracker of the done addition must stay, since its page remains the
// current one.
TEST_F(JobOwnershipTest, AFailedPageSwitchFreesTheDiscardedAdditionsOnce)
{
    OpenJobWithPages(2);
    PageTracker* kept = Tracker();
    Add({kept});
    Add({MakeGroup({Tracker()})});
    controller_->Undo();
    MakeUnloadable(Page(1));

    EXPECT_FALSE(controller_->SelectPage(1));
    EXPECT_EQ(PageTracker::live, 1) << "the undone addition went with the history";
    ItemArray* current = nullptr;
    ASSERT_EQ(Page(0)->GetCurrentItemArray(&current), 1);
    EXPECT_EQ(*current, ItemArray({kept}));
    EXPECT_EQ(controller_->DeletePage(1), kCmdOk) << "the current page is not the one deleted";
}

// Frees undone additions on two occasions. The one from the first page goes when the page is
// switched, the one from the second only when the controller itself ends with the job still open.
TEST_F(JobOwnershipTest, DeletingTheControllerFreesTheOpenJobsHistory)
{
    OpenJobWithPages(2);
    RecordingObserver window;
    controller_->AttachObserver(&window);
    Add({Tracker()});
    Add({Tracker()});
    controller_->Undo();
    ASSERT_TRUE(controller_->SelectPage(1));
    Add({Tracker()});
    controller_->Undo();
    EndController();
    EXPECT_EQ(PageTracker::live, 0);
    EXPECT_EQ(window.GetSubject(), nullptr);
    RestartController();
}

TEST_F(JobTest, SelectPageRefusesBadIndexes)
{
    OpenJobWithPages(2);
    EXPECT_FALSE(controller_->SelectPage(-1));
    EXPECT_FALSE(controller_->SelectPage(2));
    EXPECT_FALSE(controller_->SetCurrentPage(nullptr));
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 0);
}

// The target is a gap in the order before the move, not the final index. Moving page 0 to gap 3
// puts it ahead of the old page 3, and taking it out of the front shifts that gap to index 2. With
// five pages the gaps run from 0 to 5 and the pages from 0 to 4.
TEST_F(JobTest, MovePageTakesAnInsertionPosition)
{
    struct Row {
        int from, to, result, endsAt;
    };
    const Row rows[] = {
        {0, 3, kCmdOk, 2},
        {4, 5, kCmdOk, 4},
        {3, 0, kCmdOk, 0},
        {2, 2, kCmdOk, 2},
        {5, 0, kCmdPageIndexOutOfRange, -1},
        {-1, 0, kCmdPageIndexOutOfRange, -1},
        {0, 6, kCmdPageIndexOutOfRange, -1},
        {0, -1, kCmdPageIndexOutOfRange, -1},
    };
    for (const Row& row : rows) {
        OpenJobWithPages(5);
        // Rows with a bad source index have no page to follow, so the lookup is skipped and the
        // pointer is not used for them.
        CFLPage* moved = row.from >= 0 && row.from < 5 ? Page(row.from) : nullptr;
        EXPECT_EQ(controller_->MovePage(row.from, row.to), row.result) << row.from << "->" << row.to;
        if (row.result != kCmdOk) {
            EXPECT_FALSE(controller_->IsModified());
            continue;
        }
        EXPECT_EQ(Page(row.endsAt), moved) << row.from << "->" << row.to;
        // Page 0 was current before the move in every row, so this shows that a moved page also
        // becomes the current one.
        EXPECT_EQ(controller_->GetCurrentPage(), moved);
        EXPECT_EQ(controller_->GetCurrentPageIndex(), row.endsAt);
        EXPECT_EQ(controller_->GetPageCount(), 5);
        EXPECT_TRUE(controller_->IsModified());
    }
}

TEST_F(JobTest, DeletePageMakesTheNeighbourCurrent)
{
    OpenJobWithPages(4);
    // Taken before the deletion, as the index is gone afterwards. The page object itself is kept
    // in the job's list of deleted pages.
    CFLPage* last = Page(3);
    ASSERT_TRUE(controller_->SelectPage(3));
    EXPECT_EQ(controller_->DeletePage(3), kCmdOk);
    EXPECT_EQ(controller_->GetPageCount(), 3);
    EXPECT_EQ(controller_->GetCurrentPage(), Page(2));
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 2);
    EXPECT_EQ(controller_->GetAttrJob()->GetDeletedPages(), std::vector<CFLPage*>({last}));

    CFLPage* second = Page(1);
    ASSERT_TRUE(controller_->SelectPage(0));
    EXPECT_EQ(controller_->DeletePage(0), kCmdOk);
    EXPECT_EQ(controller_->GetCurrentPage(), second);
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 0);
}

TEST_F(JobTest, DeletingAPageBesideTheCurrentOneMarksTheJob)
{
    OpenJobWithPages(3);
    ASSERT_TRUE(controller_->SelectPage(1));
    // Clears the modified state so that the final check can only be met by the deletion. That
    // matters because no command is recorded for it.
    ASSERT_TRUE(controller_->ResetModified());
    CFLPage* current = Page(1);

    EXPECT_EQ(controller_->DeletePage(0), kCmdOk);
    EXPECT_EQ(controller_->GetCurrentPage(), current);
    // The page is the same, but its index drops from 1 to 0 because the page ahead of it went.
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(controller_->IsModified());
}

TEST_F(JobTest, DeletePageRefusals)
{
    OpenJobWithPages(1);
    EXPECT_EQ(controller_->DeletePage(0), kCmdMissing) << "the only page stays";

    OpenJobWithPages(3);
    EXPECT_EQ(controller_->DeletePage(3), kCmdMissing);
    EXPECT_EQ(controller_->DeletePage(-1), kCmdMissing);

    // Page 0 is current and page 2, which follows the one to be deleted, can't be loaded. The
    // deletion is refused as a whole: the page count, the current page and the list of deleted
    // pages stay as they were.
    MakeUnloadable(Page(2));
    EXPECT_EQ(controller_->DeletePage(1), kCmdNeighbourPageFailed);
    EXPECT_EQ(controller_->GetPageCount(), 3);
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(controller_->GetAttrJob()->GetDeletedPages().empty());
}

TEST_F(JobTest, APageAddedAndDeletedBeforeASaveIsInNeitherList)
{
    OpenJobWithPages(2);
    CFLAttrJob* attributes = controller_->GetAttrJob();
    // Puts the page on the list of added ones by hand. Deleting such a page takes it off that list
    // and does not enter it as deleted, so the two changes cancel out.
    attributes->GetAddedPages().push_back(Page(1));

    ASSERT_TRUE(controller_->SelectPage(1));
    EXPECT_EQ(controller_->DeletePage(1), kCmdOk);
    EXPECT_TRUE(attributes->GetAddedPages().empty());
    EXPECT_TRUE(attributes->GetDeletedPages().empty());
    EXPECT_EQ(controller_->GetPageCount(), 1);
}

// How often the items of one test said their image is used or no longer
// used, originals and clones apart.
struct ImageUses {
    int added = 0;
    int released = 0;
    int clonesAdded = 0;
    int clonesReleased = 0;
};

// A photo item that counts the uses of its image.
class ImageUseItem : public CFLAbstractItem {
public:
    explicit ImageUseItem(ImageUses* uses) : CFLAbstractItem(kItemPhoto, 0), uses_(uses) {}
    std::unique_ptr<CFLAbstractItem> Clone() const override
    {
        // The copy constructor is private, so make_unique could not call it. The copy shares the
        // counters of its original, and the flag set next makes its uses go to the clone counts.
        auto clone = std::unique_ptr<ImageUseItem>(new ImageUseItem(*this));
        clone->isClone_ = true;
        return clone;
    }
    int AddImageUse() override
    {
        // The conditional picks one of the two counters itself, not a copy of its value, so the
        // increment lands in the shared struct.
        ++(isClone_ ? uses_->clonesAdded : uses_->added);
        return kCmdOk;
    }
    int ReleaseImageUse() override
    {
        ++(isClone_ ? uses_->clonesReleased : uses_->released);
        return kCmdOk;
    }

private:
    ImageUseItem(const ImageUseItem& other) = default;

    ImageUses* uses_;
    bool isClone_ = false;
};

PageTracker* PhotoOf(ImageUses* uses)
{
    auto* tracker = new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
    tracker->SetItem(std::make_unique<ImageUseItem>(uses));
    return tracker;
}

TEST_F(JobTest, DeletePageReleasesTheImagesOfItsCurrentItems)
{
    OpenJobWithPages(3);
    ImageUses deleted;
    ImageUses kept;
    ImageUses earlier;
    Page(1)->AddItemArray(std::make_unique<ItemArray>(ItemArray{PhotoOf(&earlier)}));
    Page(1)->AddItemArray(std::make_unique<ItemArray>(
        ItemArray{PhotoOf(&deleted), MakeGroup({PhotoOf(&deleted)}), new PageTracker({0, 0, 500, 500})}));
    Page(2)->AddItemArray(std::make_unique<ItemArray>(ItemArray{PhotoOf(&kept)}));

    EXPECT_EQ(controller_->DeletePage(1), kCmdOk);
    // One photo stands directly on the page and one inside a group, which gives two releases. The
    // plain tracker has no item and adds nothing.
    EXPECT_EQ(deleted.released, 2) << "a group's members are released with it";
    EXPECT_EQ(earlier.released, 0) << "only the page's current array counts";
    EXPECT_EQ(kept.released, 0);
    EXPECT_EQ(deleted.added, 0);
}

TEST_F(JobTest, CopyPageItemsCountsTheImagesOfTheCopies)
{
    OpenJobWithPages(1);
    ImageUses uses;
    CFLPage source;
    CFLPage target;
    source.AddItemArray(std::make_unique<ItemArray>(
        ItemArray{PhotoOf(&uses), new PageTracker({0, 0, 500, 500}), MakeGroup({PhotoOf(&uses)}), PhotoOf(&uses)}));

    ASSERT_EQ(controller_->CopyPageItems(&source, &target), kCmdOk);
    // The copies of two photos on the page and of one in the group give three uses. The plain
    // tracker is copied but has no image to count.
    EXPECT_EQ(uses.clonesAdded, 3) << "a group's copied members count too";
    EXPECT_EQ(uses.added, 0) << "the originals were counted when they were placed";
    EXPECT_EQ(uses.clonesReleased + uses.released, 0);
}

TEST_F(JobTest, CopyPageItemsThatRunsOutOfMemoryLeavesTheTargetAsItWas)
{
    // Its clone cannot be made.
    class Uncopyable : public PageTracker {
    public:
        Uncopyable() : PageTracker({0, 0, 1000, 1000}) {}
        std::unique_ptr<CFLAbstractTracker> Clone(int) const override { throw std::bad_alloc(); }
    };
    OpenJobWithPages(1);
    // This test uses the plain job fixture, which does not reset the tracker counter.
    PageTracker::live = 0;
    {
        ImageUses uses;
        CFLPage source;
        CFLPage target;
        PageTracker* frame = PhotoOf(&uses);
        PageTracker* caption = new PageTracker({0, 1000, 1000, 1500}, kTrackerTextFrame);
        frame->LinkCaption(caption);
        // The tracker that can't be cloned comes last, so the copies of the linked frame and
        // caption and of the group already exist when the exception is thrown. All of them have to
        // be freed again.
        source.AddItemArray(
            std::make_unique<ItemArray>(ItemArray{frame, caption, MakeGroup({PhotoOf(&uses)}), new Uncopyable}));
        const int live = PageTracker::live;

        EXPECT_EQ(controller_->CopyPageItems(&source, &target), kCmdOutOfMemory);
        EXPECT_EQ(PageTracker::live, live) << "no clone is left behind";
        EXPECT_EQ(target.GetCurrentItemArrayIndex(), -1) << "nothing was pushed";
        // Image uses may be counted only after all clones were made. Counting along the way would
        // leave uses for copies that no longer exist.
        EXPECT_EQ(uses.clonesAdded, 0);
    }
    EXPECT_EQ(PageTracker::live, 0);
}

class CountingClonePage : public CFLPage {
public:
    int CloneItems(OwnedTrackers* out) override
    {
        ++clones;
        return CFLPage::CloneItems(out);
    }
    int clones = 0;
};

TEST_F(JobTest, CopyPageItemsPushesTheClonesOnTheTarget)
{
    OpenJobWithPages(1);
    CountingClonePage source;
    CFLPage target;
    EXPECT_EQ(controller_->CopyPageItems(&source, &target), kCmdMissing)
        << "a page without items has nothing to clone";

    ItemArray* sourceItems = nullptr;
    // Asking for the current array creates an empty one on a page that had none. That is why the
    // copy below succeeds where the one above was refused, though there is still no item to clone.
    ASSERT_EQ(source.GetCurrentItemArray(&sourceItems), 1);
    ItemArray* before = nullptr;
    ASSERT_EQ(target.GetCurrentItemArray(&before), 1);
    EXPECT_EQ(controller_->CopyPageItems(&source, &target), kCmdOk);
    // The refused attempt counts as well, because the page was asked for its clones both times.
    EXPECT_EQ(source.clones, 2);
    ItemArray* after = nullptr;
    ASSERT_EQ(target.GetCurrentItemArray(&after), 1);
    // The clones come in as a new array on top of the target and are not merged into the one it
    // had. The copy also leaves no command behind to undo.
    EXPECT_NE(after, before);
    EXPECT_EQ(controller_->GetUndoCount(), 0);

    EXPECT_EQ(controller_->CopyPageItems(nullptr, &target), kCmdMissing);
    EXPECT_EQ(controller_->CopyPageItems(&source, nullptr), kCmdMissing);
}

// A side must be at least 254 long and at most one and a half times the longer page side, 29700 *
// 1.5 = 44550. That limit applies to the width too, not 1.5 times the page width. Swapped corners
// are accepted, as only the distance counts: 500 to 247 is 253 and too short.
TEST(JobSizeRules, RectanglesBetweenTheSmallestSideAndOneAndAHalfPages)
{
    const FlSize a4 {21000, 29700};
    struct Row {
        FlRect rect;
        bool accepted;
    };
    const Row rows[] = {
        {{0, 0, 253, 1000}, false},
        {{0, 0, 254, 1000}, true},
        {{0, 0, 1000, 253}, false},
        {{0, 0, 44550, 1000}, true},
        {{0, 0, 44551, 1000}, false},
        {{0, 0, 1000, 44551}, false},
        {{1000, 1000, 0, 0}, true},
        {{500, 0, 247, 300}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CFLJob::IsAcceptableRectOnPage(row.rect, a4), row.accepted)
            << row.rect.left << "," << row.rect.top << "," << row.rect.right << "," << row.rect.bottom;
    }
}

// The shortest length is measured along the line, the longest on each axis. A line to 180,180 is
// about 254.6 long and passes, one to 179,179 is about 253.1 and fails. A line to 44550,44550
// passes although its diagonal is far longer than 44550.
TEST(JobSizeRules, LinesLongEnoughAndWithinTheLimitOnBothAxes)
{
    const FlSize a4 {21000, 29700};
    struct Row {
        FlPoint p1, p2;
        bool accepted;
    };
    const Row rows[] = {
        {{0, 0}, {254, 0}, true},
        {{0, 0}, {253, 0}, false},
        {{0, 0}, {180, 180}, true},  // 254.6 long
        {{0, 0}, {179, 179}, false},
        {{0, 0}, {44550, 44550}, true},
        {{0, 0}, {44551, 0}, false},
        {{0, 44551}, {0, 0}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CFLJob::IsAcceptableLineOnPage(row.p1, row.p2, a4), row.accepted)
            << row.p2.x << "," << row.p2.y;
    }
}

// These pages give no size, so there is no upper limit to compare with. The rules then refuse even
// a rectangle and a line that would fit an A4 page.
TEST_F(JobTest, SizeRulesNeedAKnownPageSize)
{
    OpenJobWithPages(1);
    const FlRect rect {0, 0, 1000, 1000};
    const FlPoint p1 {0, 0}, p2 {1000, 0};
    FlSize size;
    EXPECT_FALSE(controller_->GetPageSize(&size));
    EXPECT_FALSE(controller_->IsAcceptableRect(&rect));
    EXPECT_FALSE(controller_->IsAcceptableLine(&p1, &p2));
}

}  // namespace
