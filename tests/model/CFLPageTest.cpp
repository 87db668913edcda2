/*
 * Exercises CFLPage against fake trackers, first on loose pages built by hand, then through
 * PageItemEdits on the current page of a job opened in the model fixture. A page keeps a stack of
 * item arrays, a list of undone arrays and a registry of the trackers it owns. Arrays hold plain
 * pointers, so a tracker may sit in several arrays, or in one whose page does not own it. The
 * tests therefore check ownership by counting live trackers in PageTracker::live, which is reset
 * before a test and must be back at zero after it. The helper tests also watch the undo count,
 * since an edit that fails must leave neither a tracker nor an undo step.
 */
#include "model/CFLPage.h"

#include "model/PageItemEdits.h"

#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemText.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/TrackerContext.h"
#include "platform/gfx/Bitmap.h"

#include "ModelFixture.h"
#include "PageFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Returns a copy, so a result held across a later edit still shows the array as it was. On a page
// without arrays the call makes the first one, as GetCurrentItemArray does.
ItemArray Current(CFLPage& page)
{
    ItemArray* array = nullptr;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. The
    // null check below covers the failing case.
    EXPECT_EQ(page.GetCurrentItemArray(&array), 1);
    return array ? *array : ItemArray();
}

// Every test ends with no tracker alive: the page and the commands free each
// one exactly once (the sanitizers catch a second time).
class PageTest : public ::testing::Test {
protected:
    // The counter is shared by all tests in the process, so a tracker lost by one test would
    // otherwise fail the next ones too.
    void SetUp() override { PageTracker::live = 0; }
    void TearDown() override { EXPECT_EQ(PageTracker::live, 0) << "a tracker was lost"; }

    // Hands out a bare owning pointer: it must end up in a page's registry, a group or a
    // unique_ptr. The trackers made here all cover the same square, which the hit tests below rely
    // on.
    static PageTracker* Tracker(int type = kTrackerRect) { return new PageTracker({1000, 1000, 3000, 3000}, type); }
};

TEST_F(PageTest, ANewPageMakesItsFirstArrayOnDemand)
{
    CFLPage page;
    // Asking for the index does not make an array; -1 stands for an empty stack.
    EXPECT_EQ(page.GetCurrentItemArrayIndex(), -1);
    ItemArray* first = nullptr;
    ASSERT_EQ(page.GetCurrentItemArray(&first), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(page.GetCurrentItemArrayIndex(), 0);
    ItemArray* again = nullptr;
    page.GetCurrentItemArray(&again);
    EXPECT_EQ(again, first);
    // With no place to put the result the call fails with 0 instead of dereferencing null.
    EXPECT_EQ(page.GetCurrentItemArray(nullptr), 0);
}

TEST_F(PageTest, UndoAndRedoMoveArraysBetweenTheStackAndTheUndoneList)
{
    CFLPage page;
    // The bare pointers are kept after the page takes the arrays, because pop, restore and discard
    // find an array by its address.
    auto* a1 = new ItemArray;
    auto* a2 = new ItemArray;
    auto* a3 = new ItemArray;
    // The refused null takes no slot: after three real pushes the top index is 2, not 3.
    EXPECT_FALSE(page.PushItemArray(nullptr));
    for (ItemArray* array : {a1, a2, a3})
        ASSERT_TRUE(page.PushItemArray(std::unique_ptr<ItemArray>(array)));
    EXPECT_EQ(page.GetCurrentItemArrayIndex(), 2);

    // A popped array is moved to the undone list and not deleted, which is why the same pointer
    // can be restored below.
    EXPECT_TRUE(page.PopItemArray(a3));
    ItemArray* current = nullptr;
    page.GetCurrentItemArray(&current);
    EXPECT_EQ(current, a2);
    EXPECT_FALSE(page.PopItemArray(a3)) << "no longer on the stack";
    EXPECT_FALSE(page.PopItemArray(nullptr));
    // Restoring looks in the undone list alone. a2 is still on the stack, and accepting it would
    // put it there twice.
    EXPECT_FALSE(page.RestoreItemArray(a2)) << "not undone";

    EXPECT_TRUE(page.RestoreItemArray(a3));
    page.GetCurrentItemArray(&current);
    EXPECT_EQ(current, a3);
    EXPECT_EQ(page.GetCurrentItemArrayIndex(), 2);

    // Undone once more, so that the discard below has to find the array in the undone list. After
    // the discard the address serves only as a key that must no longer match.
    EXPECT_TRUE(page.PopItemArray(a3));
    EXPECT_TRUE(page.DiscardItemArray(a3)) << "from the undone list";
    EXPECT_FALSE(page.RestoreItemArray(a3));
    // Discarding the top of the stack uncovers the array below it, so a1 becomes current without a
    // pop.
    EXPECT_TRUE(page.DiscardItemArray(a2)) << "from the stack";
    EXPECT_FALSE(page.DiscardItemArray(a2));
    page.GetCurrentItemArray(&current);
    EXPECT_EQ(current, a1);
}

TEST_F(PageTest, ThePageDeletesEveryTrackerItOwnsOnce)
{
    {
        CFLPage page;
        PageTracker* a = Tracker();
        PageTracker* b = Tracker();
        PageTracker* inner = MakeGroup({b});
        PageTracker* group = MakeGroup({a, inner});
        // Five trackers in all: a, b, the two groups and the loose one. The null entry checks that
        // registering and deleting step over empty slots.
        auto* array = new ItemArray{group, Tracker(), nullptr};
        // AddItemArray both stacks the array and registers its trackers, group members included.
        // PushItemArray only stacks it and leaves ownership as it was.
        ASSERT_TRUE(page.AddItemArray(std::unique_ptr<ItemArray>(array)));
        EXPECT_TRUE(page.RegisterTrackers(array)) << "registering again adds nothing";
        EXPECT_FALSE(page.RegisterTrackers(nullptr));
        EXPECT_EQ(PageTracker::live, 5);
    }
}

TEST_F(PageTest, TrackersOnlyACommandHoldsAreNotThePages)
{
    // Made by a command that has not handed it over.
    const std::unique_ptr<CFLAbstractTracker> added(Tracker());
    OwnedTrackers givenAway;
    {
        CFLPage page;
        PageTracker* kept = Tracker();
        PageTracker* leaving = Tracker();
        page.AddItemArray(std::make_unique<ItemArray>(ItemArray{kept, leaving}));
        // The page now lists the added tracker without owning it, the state a command leaves while
        // it still holds what it made.
        page.PushItemArray(std::make_unique<ItemArray>(ItemArray{kept, leaving, added.get()}));
        ItemArray leavingArray {leaving};
        // Ownership moves to givenAway although both arrays still list the tracker. From here the
        // page must not delete it: of the four references to follow, only kept is the page's to
        // free.
        EXPECT_TRUE(page.UnregisterTrackers(&leavingArray, &givenAway));
        EXPECT_FALSE(page.UnregisterTrackers(nullptr, &givenAway));
        EXPECT_EQ(givenAway.size(), 1u);
        EXPECT_EQ(givenAway.front().get(), leaving);
    }
    EXPECT_EQ(PageTracker::live, 2) << "the page freed only what it owns";
}

TEST_F(PageTest, CompactingFreesWhatTheRegistryHoldsAndTheCurrentArrayNoLonger)
{
    CFLPage page;
    PageTracker* a = Tracker();
    PageTracker* b = Tracker();
    // Made by an addition that was undone: its command still owns it.
    std::unique_ptr<CFLAbstractTracker> undoneOnly(Tracker());
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{a, b}));
    auto* withAdded = new ItemArray{a, b, undoneOnly.get()};
    page.PushItemArray(std::unique_ptr<ItemArray>(withAdded));
    page.PopItemArray(withAdded);
    // The array that drops b is a new one. b stays alive at first, since the array below still
    // lists it and an undo could bring it back.
    auto* withoutB = new ItemArray{a};
    page.PushItemArray(std::unique_ptr<ItemArray>(withoutB));
    EXPECT_EQ(PageTracker::live, 3);

    // Three trackers become two. b is in the registry but not reachable from the current array, so
    // it is deleted; undoneOnly is unreachable as well but not in the registry, so it is left
    // alone.
    EXPECT_EQ(page.CompactItemArrays(), 1);
    EXPECT_EQ(PageTracker::live, 2) << "the deleted tracker goes; the undone addition is its command's";
    EXPECT_EQ(page.GetCurrentItemArrayIndex(), 0);
    EXPECT_EQ(Current(page), ItemArray({a}));
    // Popping by address succeeds only if compaction kept the same array object and not a copy, so
    // pointers to the current array stay usable. The restore that follows makes it current again
    // for the second compaction.
    EXPECT_TRUE(page.PopItemArray(withoutB)) << "the current array itself is kept";
    EXPECT_TRUE(page.RestoreItemArray(withoutB));
    EXPECT_EQ(page.CompactItemArrays(), 1) << "compacting twice changes nothing";
    EXPECT_EQ(PageTracker::live, 2);
    undoneOnly.reset();
    EXPECT_EQ(PageTracker::live, 1) << "its owner frees it, once";
}

TEST_F(PageTest, CompactingSearchesIntoGroups)
{
    CFLPage page;
    PageTracker* a = Tracker();
    PageTracker* b = Tracker();
    PageTracker* group = MakeGroup({a, b});
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{group}));
    // Ungrouping lists the members directly and leaves the group in the older array. Compaction
    // must delete the group without taking a and b along.
    page.PushItemArray(std::make_unique<ItemArray>(ItemArray{a, b}));  // ungrouped
    page.CompactItemArrays();
    EXPECT_EQ(PageTracker::live, 2) << "the group goes, its members stay";

    // a and b already belong to the page here, so they are wrapped with GroupOf and not with
    // MakeGroup, which the tests use for members no page owns yet.
    PageTracker* regroup = GroupOf({a, b});
    // Added and not pushed: the new group has to enter the registry, or nobody would free it.
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{regroup}));
    page.CompactItemArrays();
    EXPECT_EQ(PageTracker::live, 3) << "members reached through the new group stay";
    EXPECT_EQ(Current(page), ItemArray({regroup}));
}

TEST_F(PageTest, CompactingFreesADroppedGroupWithItsMembersOnce)
{
    CFLPage page;
    PageTracker* kept = Tracker();
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{kept}));
    // A pasted group, handed over when its add command was let go, and then
    // deleted again.
    PageTracker* inner = MakeGroup({Tracker()});
    // Five trackers from here on: kept, the two groups and one plain member in each group.
    PageTracker* pasted = MakeGroup({Tracker(), inner});
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{kept, pasted}));
    // Registering takes the members away from their group. If the group still owned them, the
    // registry and the group would each delete them during compaction.
    EXPECT_FALSE(CFLItemGroup::Of(pasted)->OwnsChildren()) << "the registry holds the members now";
    page.PushItemArray(std::make_unique<ItemArray>(ItemArray{kept}));
    EXPECT_EQ(PageTracker::live, 5);

    page.CompactItemArrays();
    EXPECT_EQ(PageTracker::live, 1) << "the group goes with its members";
    EXPECT_EQ(Current(page), ItemArray({kept}));
}

TEST_F(PageTest, ClonesPairEachPhotoFrameWithItsOwnCaptionClone)
{
    CFLPage page;
    PageTracker* frame = Tracker(kTrackerPhotoFrame);
    PageTracker* caption = Tracker(kTrackerTextFrame);
    // The link ties the two frames together, so cloning the frame yields a caption clone as well,
    // while the caption's own entry in the array yields another.
    frame->LinkCaption(caption);
    PageTracker* other = Tracker();
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{frame, other, caption}));

    OwnedTrackers clones;
    // A leftover entry shows that the list is cleared first: three clones come back, not four.
    clones.push_back(nullptr);
    ASSERT_EQ(page.CloneItems(&clones), 1);
    ASSERT_EQ(clones.size(), 3u);
    // Three originals and three clones. Had both caption clones been kept, the count would be 7.
    EXPECT_EQ(PageTracker::live, 6) << "the separate clone of the caption is gone";
    EXPECT_EQ(clones[0]->GetTypeCode(), kTrackerPhotoFrame);
    // The surviving caption clone takes the caption's slot in the list, so the clones keep the
    // order of the array: frame, other, caption.
    EXPECT_EQ(clones[0]->GetLinkedTracker(), clones[2].get());
    EXPECT_EQ(clones[2]->GetLinkOwner(), clones[0].get());
    EXPECT_EQ(clones[2]->GetCloneIndex(), 2);
    for (const std::unique_ptr<CFLAbstractTracker>& clone : clones)
        EXPECT_NE(clone.get(), frame);

    // The list still holds the three clones at this point. A failed call empties it too, and so
    // frees them.
    CFLPage empty;
    EXPECT_EQ(empty.CloneItems(&clones), kCmdMissing);
    EXPECT_TRUE(clones.empty());
}

TEST_F(PageTest, AFailedCloneFreesEveryCloneMadeBeforeIt)
{
    // Stands for a tracker whose clone cannot be made; null is how Clone reports that.
    class Uncloneable : public PageTracker {
    public:
        Uncloneable() : PageTracker({0, 0, 1000, 1000}) {}
        std::unique_ptr<CFLAbstractTracker> Clone(int) const override { return nullptr; }
    };
    CFLPage page;
    PageTracker* frame = Tracker(kTrackerPhotoFrame);
    PageTracker* caption = Tracker(kTrackerTextFrame);
    frame->LinkCaption(caption);
    // The uncloneable tracker comes last, so clones of a linked pair and of a group already exist
    // when the failure comes. Those are the cases where a clone holds or points to other clones.
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{frame, caption, MakeGroup({Tracker()}), new Uncloneable}));
    const int before = PageTracker::live;

    OwnedTrackers clones;
    EXPECT_EQ(page.CloneItems(&clones), kCmdOutOfMemory);
    EXPECT_TRUE(clones.empty());
    EXPECT_EQ(PageTracker::live, before) << "no clone is left behind";
}

TEST_F(PageTest, ClonedLayoutFrameMembersJoinTheClonedFrame)
{
    // Never handed to the page: building the fake is enough for the page to find it, and it
    // records which clones join which layout frame.
    FakePageServices services;
    CFLPage page;
    PageTracker* layoutFrame = Tracker(kTrackerLayoutFrame);
    layoutFrame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
    PageTracker* member = Tracker(kTrackerPhotoFrame);
    member->AssociateLayoutFrame(layoutFrame);
    // The member stands before its layout frame, so the clones must be joined whatever their
    // order: clones[0] has to point to clones[1], not to the original frame.
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{member, layoutFrame}));

    OwnedTrackers clones;
    ASSERT_EQ(page.CloneItems(&clones), 1);
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(services.members[clones[1].get()], ItemArray({clones[0].get()}));
    EXPECT_EQ(clones[0]->GetLayoutFrame(), clones[1].get());
}

TEST_F(PageTest, SelectionKindAndPhotoFrameQueries)
{
    CFLPage page;
    EXPECT_EQ(page.GetSelectionKind(), -1);
    PageTracker* text = Tracker(kTrackerTextFrame);
    text->SetItem(std::make_unique<CFLItemText>());
    PageTracker* p1 = Tracker(kTrackerPhotoFrame);
    PageTracker* p2 = Tracker(kTrackerPhotoFrame);
    // Lies apart from the other frames, so a point inside it hits nothing else, and a hit proves
    // that groups are searched.
    PageTracker* p3 = new PageTracker({5000, 5000, 7000, 7000}, kTrackerPhotoFrame);
    PageTracker* p4 = Tracker(kTrackerPhotoFrame);
    p4->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "a.jpg"));
    PageTracker* guide = Tracker(kTrackerHorizontalGuide);
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{p1, MakeGroup({p2, p3}), text, p4, guide}));

    text->Select(true);
    EXPECT_EQ(page.GetSelectionKind(), kItemText);
    p1->Select(true);
    // With a text frame and a photo frame selected together, the result is no longer the text's
    // kind.
    EXPECT_EQ(page.GetSelectionKind(), 15);
    ItemArray selected;
    // The result follows the order of the array, not the order of selecting: text was selected
    // first but comes after p1.
    page.GetSelectedItems(&selected);
    EXPECT_EQ(selected, ItemArray({p1, text}));

    ItemArray frames;
    ASSERT_TRUE(page.GetPhotoFrames(&frames));
    EXPECT_EQ(frames, ItemArray({p4, p3, p2, p1})) << "top-most first, into groups";
    ItemArray guides;
    ASSERT_TRUE(page.GetGuides(&guides));
    EXPECT_EQ(guides, ItemArray({guide}));

    int count = -1;
    // p1, p2 and p4 all cover this point. p4 is on top but filled, so the search goes on down to
    // p2 inside the group. The count is 2, for p1 and p2, and leaves out p4 and the distant p3.
    EXPECT_EQ(page.GetEmptyPhotoFrameAt(2000, 2000, &count), p2) << "p4 on top holds a photo";
    EXPECT_EQ(count, 2);
    EXPECT_EQ(page.GetEmptyPhotoFrameAt(6000, 6000, nullptr), p3);
    EXPECT_EQ(page.GetEmptyPhotoFrameAt(9000, 9000, &count), nullptr);
    EXPECT_EQ(count, 0);

    CFLAbstractTracker* layoutFrame = nullptr;
    EXPECT_EQ(page.GetLayoutFrame(&layoutFrame), kCmdNoLayoutFrame);
    // Items are numbered by their place in the array. The group takes one number for itself and
    // its members, so the order p1, group, text, p4 gives p4 the number 3.
    EXPECT_EQ(page.NumberItems(), 1);
    EXPECT_EQ(p4->GetCloneIndex(), 3);
}

TEST_F(PageTest, CountsAndLimitsOfTheCurrentArray)
{
    CFLPage page;
    int count = -1;
    EXPECT_EQ(page.CountItems(kItemPhoto, &count), kCmdMissing) << "no array yet";
    auto* array = new ItemArray;
    // 25 photo frames are the most a page may have, so this fills the page to the limit without
    // passing it.
    for (int i = 0; i < 25; ++i)
        array->push_back(Tracker(kTrackerPhotoFrame));
    PageTracker* line = Tracker(kTrackerLine);
    line->SetItem(std::make_unique<CFLItemLine>());
    // The line is inside a group, so finding it below shows that members are counted, while the
    // group itself also counts as an item.
    array->push_back(MakeGroup({line}));
    page.AddItemArray(std::unique_ptr<ItemArray>(array));

    EXPECT_EQ(page.CountItems(kItemEmptyPhotoFrame, &count), 1);
    EXPECT_EQ(count, 25);
    EXPECT_EQ(page.CountItems(kItemOval, &count), 1);
    EXPECT_EQ(count, 1) << "lines and figures count together";
    EXPECT_EQ(page.CountItems(kItemGroup, &count), 1);
    EXPECT_EQ(count, 1);
    // Grows the array behind the page's back. The new tracker has to be registered by hand, since
    // the page took stock of the array when it was added; otherwise this tracker would be lost.
    array->push_back(Tracker(kTrackerPhotoFrame));
    page.RegisterTrackers(array);
    // The 26th frame passes the limit. The count is then reset to 0 and not left at the true
    // number, so callers must look at the result code first.
    EXPECT_EQ(page.CountItems(kItemPhoto, &count), kCmdPhotoLimit);
    EXPECT_EQ(count, 0);
}

TEST_F(PageTest, FrameNumberAreasSitOnTheTurnedTopLeftCorner)
{
    CFLPage page;
    PageTracker* straight = new PageTracker({1000, 1000, 3000, 2000}, kTrackerPhotoFrame);
    PageTracker* turned = new PageTracker({1000, 1000, 3000, 2000}, kTrackerPhotoFrame);
    // Half a turn about the centre (2000, 1500) brings the top left corner (1000, 1000) to (3000,
    // 2000).
    turned->SetAngle(180);
    page.AddItemArray(std::make_unique<ItemArray>(ItemArray{straight, turned}));
    // The list starts with a stale area, which has to be gone afterwards.
    std::vector<RedrawArea> areas {RedrawArea {}};
    ASSERT_TRUE(page.GetFrameNumberAreas(&areas));
    ASSERT_EQ(areas.size(), 2u);
    // The turned frame is listed first because it is on top. Its area is 500 wide and high around
    // the corner (3000, 2000), hence 2750 to 3250 and 1750 to 2250; the straight frame's area
    // surrounds (1000, 1000).
    EXPECT_EQ(areas[0], (RedrawArea {2750, 1750, 3250, 2250, RedrawArea::kFrameNumber}));
    EXPECT_EQ(areas[1], (RedrawArea {750, 750, 1250, 1250, RedrawArea::kFrameNumber}));
}

TEST_F(PageTest, ImagesLoadOnlyOnACompactedPage)
{
    CFLPage page;
    PageTracker* a = Tracker();
    auto* first = new ItemArray{a};
    page.AddItemArray(std::unique_ptr<ItemArray>(first));
    EXPECT_EQ(page.LoadImages(), 1);
    EXPECT_TRUE(page.AreImagesLoaded());
    EXPECT_EQ(a->restored, 1);
    // The same tracker is now in two arrays, so unloading, which walks the whole stack, reaches it
    // twice.
    page.PushItemArray(std::make_unique<ItemArray>(ItemArray{a}));
    EXPECT_EQ(page.UnloadImages(), 1);
    EXPECT_EQ(a->released, 2) << "every array of the stack";
    // With two arrays on the stack loading is refused; the first call passed because there was
    // only one.
    EXPECT_EQ(page.LoadImages(), kCmdCannotBuild);
    EXPECT_EQ(page.RecalcHandles(), 1);
    // One update although two arrays list the tracker: handles are recalculated for the current
    // array alone.
    EXPECT_EQ(a->handleUpdates, 1);
    EXPECT_EQ(page.RebuildShadows(), 1);
    CFLPage empty;
    EXPECT_EQ(empty.RebuildShadows(), kCmdMissing);
}

// A job of one A4 page, current, with the page helpers' services.
class PageHelperTest : public ModelFixture {
protected:
    void SetUp() override
    {
        PageTracker::live = 0;
        ModelFixture::SetUp();
        std::unique_ptr<CFLAttrJob> attributes = MakeAttributes(1);
        // A4 is 210 x 297 mm, so the model's unit here is a hundredth of a millimetre. The size
        // must be set before the attributes are moved into the job.
        JobPaperInfo paper;
        paper.width = 21000;
        paper.height = 29700;
        attributes->SetPaperInfo(&paper);
        ASSERT_TRUE(controller_->OpenJob(std::move(attributes)));
        ASSERT_TRUE(controller_->SelectPage(0));
        // Borrowed: the page belongs to the open job and is gone after the fixture's TearDown.
        page_ = controller_->GetCurrentPage();
    }
    void TearDown() override
    {
        // Must run before the count is checked, because closing down the model is what frees the
        // page and its trackers.
        ModelFixture::TearDown();
        EXPECT_EQ(PageTracker::live, 0) << "a tracker was lost";
    }

    // Puts the trackers straight into the page, which then owns them. No command is involved, so
    // the undo count of a test covers only the edits it makes.
    void Place(const ItemArray& trackers) { page_->AddItemArray(std::make_unique<ItemArray>(trackers)); }
    // The page's item edits, recorded through the fixture's controller.
    PageItemEdits Edits() { return PageItemEdits(*page_, *controller_); }

    static std::shared_ptr<gfx::Bitmap> Picture()
    {
        return std::make_shared<gfx::Bitmap>(4, 4, gfx::PixelFormat::Argb32);
    }

    static ImageInsertRecord Record(int kind, FlRect rect)
    {
        return {Picture(), kind, rect, "/photos/a.jpg"};
    }

    // A photo frame reports its kind by its contents: kItemEmptyPhotoFrame while empty, kItemPhoto
    // once filled. That makes an undone image visible without looking at the item.
    static bool HasPhoto(CFLAbstractTracker* frame) { return frame->GetItemKind() == kItemPhoto; }

    // Built with the fixture, thus before SetUp runs. Tests steer it by its flags and read back
    // what it recorded.
    FakePageServices services_;
    CFLPage* page_ = nullptr;
};

// The page gives its job's context to every tracker it takes, members of
// groups included, and to those it holds when it is given one; a copy keeps
// its original's. Trackers reach the controller through it and nothing else.
TEST_F(PageHelperTest, TrackersWorkInTheContextOfThePageThatTookThem)
{
    const TrackerContext* context = controller_->GetTrackerContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(&context->Controller(), controller_);
    EXPECT_EQ(page_->GetTrackerContext(), context) << "the job's";

    auto* taken = new PageTracker({0, 0, 500, 500});
    auto* member = new PageTracker({1000, 1000, 1500, 1500});
    PageTracker* group = MakeGroup({member});
    EXPECT_EQ(taken->GetContext(), nullptr) << "none before a page takes it";
    Place({taken, group});
    EXPECT_EQ(taken->GetContext(), context);
    EXPECT_EQ(group->GetContext(), context);
    EXPECT_EQ(member->GetContext(), context);
    EXPECT_TRUE(taken->CanOffset(100, 100)) << "the job's page size, through the context";

    // The copy belongs to this test and not to the page, yet it has the context, so it can be
    // checked against the page size before any page takes it.
    const std::unique_ptr<CFLAbstractTracker> copy = taken->Clone(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetContext(), context);

    CFLPage loose;
    auto* held = new PageTracker({0, 0, 500, 500});
    loose.AddItemArray(std::make_unique<ItemArray>(ItemArray{held}));
    EXPECT_EQ(held->GetContext(), nullptr) << "a page of no job has none to give";
    // Without a context there is no page size to test against, and the answer is no, although the
    // same rectangle passed on the job's page.
    EXPECT_FALSE(held->CanOffset(100, 100));
    loose.SetTrackerContext(context);
    EXPECT_EQ(held->GetContext(), context);
    loose.SetTrackerContext(nullptr);
    EXPECT_EQ(held->GetContext(), context) << "null leaves it";
}

TEST_F(PageHelperTest, WithoutTheViewLayerNothingIsMade)
{
    // Takes away the fake for this test. The next test builds its fixture, and with it a new fake,
    // afresh.
    CFLPageEditServices::Register(nullptr);
    EXPECT_EQ(Edits().AddEmptyPhotoFrame(), kCmdMissing);
    EXPECT_EQ(Edits().AddGuide(1, 500), kCmdMissing);
    EXPECT_EQ(Edits().AddLayoutFrame(Picture(), "f.dnf", {}), kCmdMissing);
    EXPECT_EQ(Edits().InsertImages({Record(kItemPhoto, {0, 0, 100, 100})}, 2), kCmdMissing);
    // An empty list is settled before the view layer is needed, so it succeeds even here.
    EXPECT_EQ(Edits().InsertImages({}, 2), kCmdOk) << "nothing to insert";
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

TEST_F(PageHelperTest, AnEmptyPhotoFrameInTheMiddleOfTheVisibleArea)
{
    PageTracker* wasSelected = new PageTracker({0, 0, 1000, 1000});
    Place({wasSelected});
    wasSelected->Select(true);
    // The centre is (6000, 7000). The new frame measures a fifth of the page, 21000 / 5 = 4200 by
    // 29700 / 5 = 5940, so it starts at 6000 - 2100 = 3900 and 7000 - 2970 = 4030.
    services_.visible = {1000, 2000, 11000, 12000};

    EXPECT_EQ(Edits().AddEmptyPhotoFrame(), kCmdOk);
    const ItemArray items = Current(*page_);
    ASSERT_EQ(items.size(), 2u);
    FlRect rect;
    items[1]->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect {3900, 4030, 8100, 9970})) << "4200 x 5940 around (6000, 7000)";
    EXPECT_EQ(items[1]->GetItemKind(), kItemEmptyPhotoFrame);
    EXPECT_TRUE(items[1]->IsSelected());
    EXPECT_FALSE(wasSelected->IsSelected());
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Current(*page_).size(), 1u);

    services_.failAddItem = true;
    // Counted after the undo, when the undone frame may still be alive for a redo; the test
    // compares against this number rather than a fixed one.
    const int before = PageTracker::live;
    EXPECT_EQ(Edits().AddEmptyPhotoFrame(), kCmdNotApplicable);
    EXPECT_EQ(PageTracker::live, before) << "the frame of a failed step is deleted";
}

TEST_F(PageHelperTest, GuidesAreAddedAndShown)
{
    EXPECT_EQ(Edits().AddGuide(2, 5000), kCmdOk);
    const ItemArray items = Current(*page_);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetItemKind(), kItemHorizontalGuide);
    // The guide type passed to AddGuide is the one that gets shown; adding a guide while its type
    // is hidden would seem to do nothing.
    EXPECT_EQ(services_.shownGuides, (std::vector<std::pair<int, bool>> {{2, true}}));

    services_.guideRefusesItem = true;
    EXPECT_EQ(Edits().AddGuide(1, 700), kCmdTrackerRefusedItem);
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    // Only the guide of the first call remains; the refused one was freed and left no undo step.
    EXPECT_EQ(PageTracker::live, 1);
}

TEST_F(PageHelperTest, ALayoutFrameComesWithAPhotoFramePerWindow)
{
    // Each window gives left, top, right, bottom and angle. The second is turned by 30 degrees so
    // that the order of the frames can be told below.
    const std::vector<PhotoWindowRect> windows {{100, 100, 900, 900, 0}, {1000, 100, 1900, 900, 30}};
    EXPECT_EQ(Edits().ReplaceLayoutFrame(Picture(), "f.dnf", windows), kCmdLayoutFrameLimit)
        << "none to replace";
    EXPECT_EQ(Edits().AddLayoutFrame(nullptr, "f.dnf", windows), kCmdMissing);
    ASSERT_EQ(Edits().AddLayoutFrame(Picture(), "f.dnf", windows), kCmdOk);

    const ItemArray items = Current(*page_);
    ASSERT_EQ(items.size(), 3u);
    // The layout frame comes last in the array and so lies on top of its photo frames, covering
    // the whole page.
    EXPECT_EQ(items[2]->GetTypeCode(), kTrackerLayoutFrame);
    FlRect rect;
    items[2]->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect {0, 0, 21000, 29700}));
    items[0]->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect {1000, 100, 1900, 900})) << "made from the last window to the first";
    float angle = 0;
    items[0]->GetAngle(&angle);
    EXPECT_EQ(angle, 30);
    EXPECT_EQ(items[0]->GetLayoutFrame(), items[2]);
    EXPECT_EQ(services_.windows, windows);
    // Three trackers were added but as one step, so a single undo removes the layout frame along
    // with its photo frames.
    EXPECT_EQ(controller_->GetUndoCount(), 1);

    EXPECT_EQ(Edits().AddLayoutFrame(Picture(), "f.dnf", windows), kCmdLayoutFrameLimit) << "one per page";
}

TEST_F(PageHelperTest, ARefusedLayoutFrameFreesItsPhotoFrames)
{
    services_.failAddItem = true;
    const std::vector<PhotoWindowRect> windows {{100, 100, 900, 900, 0}, {1000, 100, 1900, 900, 0}};
    EXPECT_EQ(Edits().AddLayoutFrame(Picture(), "f.dnf", windows), kCmdNotApplicable);
    EXPECT_EQ(PageTracker::live, 0) << "the frame and its photo frames are gone";
    EXPECT_TRUE(Current(*page_).empty());
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

TEST_F(PageHelperTest, AReplacedLayoutFrameMayNotPassThePhotoFrameLimit)
{
    PageTracker* old = new PageTracker({0, 0, 21000, 29700}, kTrackerLayoutFrame);
    ItemArray items {old};
    for (int i = 0; i < 24; ++i) {
        auto* frame = new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
        // Only two of the 24 photo frames belong to the old layout frame and would go with it. The
        // other 22 stay and count towards the limit.
        if (i < 2)
            frame->AssociateLayoutFrame(old);
        items.push_back(frame);
    }
    Place(items);
    const int before = PageTracker::live;
    const std::vector<PhotoWindowRect> five(5, PhotoWindowRect {0, 0, 500, 500, 0});
    EXPECT_EQ(Edits().ReplaceLayoutFrame(Picture(), "g.dnf", five), kCmdPhotoLimit) << "24 - 2 + 5 > 25";
    // The limit is checked before a command is asked for, so a refused replacement never reaches
    // the view layer.
    EXPECT_EQ(services_.replaceLayoutFrameCommands, 0);
    EXPECT_EQ(PageTracker::live, before);

    const std::vector<PhotoWindowRect> three(3, PhotoWindowRect {0, 0, 500, 500, 0});
    // 24 - 2 + 3 = 25 meets the limit exactly and is let through. No command comes back from the
    // fake, so the photo frames made for it have to be freed again.
    EXPECT_EQ(Edits().ReplaceLayoutFrame(Picture(), "g.dnf", three), kCmdCannotBuild)
        << "24 - 2 + 3 passes; the fake makes no command";
    EXPECT_EQ(services_.replaceLayoutFrameCommands, 1);
    EXPECT_EQ(PageTracker::live, before);
}

TEST_F(PageHelperTest, ImagesFillTheFreeFramesAsOneUndoStep)
{
    PageTracker* lower = new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
    PageTracker* upper = new PageTracker({2000, 0, 3000, 1000}, kTrackerPhotoFrame);
    Place({lower, upper});
    // One image more than there are free frames. Placement 0 fills existing frames and makes no
    // new ones.
    const std::vector<ImageInsertRecord> records(3, Record(kItemPhoto, {0, 0, 100, 100}));

    EXPECT_EQ(Edits().InsertImages(records, 0), kCmdOk) << "the third image finds no frame";
    EXPECT_TRUE(HasPhoto(lower));
    EXPECT_TRUE(HasPhoto(upper));
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    // One undo empties both frames: the images were recorded as a single set, not one step each.
    EXPECT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_FALSE(HasPhoto(lower));
    EXPECT_FALSE(HasPhoto(upper));

    EXPECT_EQ(controller_->Redo(), kCmdOk);
    // Running out of frames midway counts as success, but placing no image at all is an error and
    // records nothing.
    EXPECT_EQ(Edits().InsertImages(records, 0), kCmdNoEmptyPhotoFrame) << "no free frame left";
    EXPECT_EQ(controller_->GetUndoCount(), 1);
}

TEST_F(PageHelperTest, ImagesDroppedOnTheirPoints)
{
    PageTracker* target = new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
    Place({target});
    // The first drop point lies on an empty frame: every image goes into the
    // frame under its own point, and the second finds none.
    EXPECT_EQ(Edits().InsertImages(
                                  {Record(kItemPhoto, {400, 400, 600, 600}), Record(kItemPhoto, {5000, 5000, 6000, 6000})},
                                  1),
              kCmdOk);
    EXPECT_TRUE(HasPhoto(target));
    EXPECT_EQ(Current(*page_).size(), 1u);

    // Off any empty frame every image gets a new frame of its rectangle.
    EXPECT_EQ(Edits().InsertImages(
                                  {Record(kItemPhoto, {5000, 5000, 6000, 6000}),
                                   Record(kItemClipart, {7000, 7000, 8000, 8000})},
                                  1),
              kCmdOk);
    const ItemArray items = Current(*page_);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->GetTypeCode(), kTrackerPhotoFrame);
    EXPECT_EQ(items[1]->GetItemKind(), kItemPhoto);
    EXPECT_EQ(items[2]->GetTypeCode(), kTrackerClipartFrame);
    EXPECT_TRUE(items[2]->IsSelected());
    EXPECT_EQ(controller_->GetUndoCount(), 2);

    // A layout frame cannot be inserted as an image. When every record is skipped the set stays
    // empty, and an empty set is not recorded as a step.
    EXPECT_EQ(Edits().InsertImages({Record(kItemLayoutFrame, {0, 0, 100, 100})}, 2), kCmdNotApplicable);
    EXPECT_EQ(Edits().InsertImages({Record(kItemPhoto, {0, 0, 100, 100})}, 7), kCmdNotApplicable)
        << "an unknown placement skips every record";
    EXPECT_EQ(controller_->GetUndoCount(), 2);
}

TEST_F(PageHelperTest, AnImageTheSetCannotTakeIsNotPlaced)
{
    // The add command has already run when the set refuses it, so it has to be undone by hand: the
    // set does not know it and cannot take it back.
    services_.setRefusesChildren = true;
    const int live = PageTracker::live;
    EXPECT_EQ(Edits().InsertImages({Record(kItemPhoto, {0, 0, 1000, 1000})}, 2), kCmdOutOfMemory);
    EXPECT_EQ(Current(*page_).size(), 0u) << "its frame was taken back";
    EXPECT_EQ(PageTracker::live, live);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

TEST_F(PageHelperTest, AHelperThatRunsOutOfMemoryLeavesThePageAsItWas)
{
    // The three numbers say how many calls succeed before one throws: 0 fails the first call, 1
    // lets one through and fails the second, and -1 switches that failure off.
    struct Row {
        const char* what;
        int photoFramesBeforeThrow;
        int addCommandsBeforeThrow;
        int addRunsBeforeThrow;
        std::function<int()> call;
    };
    const std::vector<ImageInsertRecord> images {Record(kItemPhoto, {0, 0, 1000, 1000}),
                                                 Record(kItemPhoto, {2000, 0, 3000, 1000})};
    const std::vector<PhotoWindowRect> windows {{100, 100, 900, 900, 0}, {1000, 100, 1900, 900, 0}};
    const auto addEmptyFrame = [this] { return Edits().AddEmptyPhotoFrame(); };
    // Placement 2 gives each image a new frame. The rows that fail on the second image thus check
    // that the first, already placed one is taken back too.
    const auto insertImages = [&] { return Edits().InsertImages(images, 2); };
    const Row rows[] = {
        {"making an empty frame", 0, -1, -1, addEmptyFrame},
        {"making the command that adds it", -1, 0, -1, addEmptyFrame},
        {"running the command that adds a guide", -1, -1, 0, [this] { return Edits().AddGuide(1, 500); }},
        {"making a layout frame's second photo frame", 1, -1, -1,
         [&] { return Edits().AddLayoutFrame(Picture(), "f.dnf", windows); }},
        {"making the second image's frame", 1, -1, -1, insertImages},
        {"making the second image's command", -1, 1, -1, insertImages},
        {"running the second image's command", -1, -1, 1, insertImages},
    };
    // With something on the page already, the test can tell a page restored to its former state
    // from one merely emptied.
    PageTracker* kept = new PageTracker({0, 0, 500, 500});
    Place({kept});
    const ItemArray before = Current(*page_);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All three are set for every row, so a limit used up by one row does not carry over into
        // the next.
        services_.photoFramesBeforeThrow = row.photoFramesBeforeThrow;
        services_.addCommandsBeforeThrow = row.addCommandsBeforeThrow;
        services_.addRunsBeforeThrow = row.addRunsBeforeThrow;
        EXPECT_EQ(row.call(), kCmdOutOfMemory);
        EXPECT_EQ(Current(*page_), before);
        EXPECT_EQ(PageTracker::live, 1) << "nothing it made is left";
        // Redo is counted as well: a step that was undone but left for redo would let the user
        // repeat a half-made edit.
        EXPECT_EQ(controller_->GetUndoCount() + controller_->GetRedoCount(), 0) << "nothing recorded";
    }
    // The guide row fails while its command runs, so this shows that guides are made visible only
    // after the command has succeeded.
    EXPECT_TRUE(services_.shownGuides.empty());
}

TEST_F(PageHelperTest, ACommandThatRunsOutOfMemoryWhileRecordedIsTakenBack)
{
    struct ThrowingServices : FakePageServices {
        std::unique_ptr<CFLAbstractCommand> NewPageBackgroundCommand(CFLAttrPage*, const BgInfo&) override
        {
            auto command = std::make_unique<FakeCommand>(log);
            // The command runs normally and throws only while it is being recorded. By then the
            // page has been changed, so freeing the command would not be enough.
            command->recordingThrows = true;
            return command;
        }
        CommandLog* log = nullptr;
    };
    // Takes the place of the fixture's own fake for the rest of this test.
    ThrowingServices services;
    services.log = &NewLog();
    BgInfo background;
    EXPECT_EQ(Edits().ChangePageBackground(&background), kCmdOutOfMemory);
    // The change is undone, the command told that it is discarded, and then destroyed, each
    // exactly once.
    EXPECT_EQ(services.log->undone, 1);
    EXPECT_EQ(services.log->discarded, 1);
    EXPECT_EQ(services.log->destroyed, 1);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

TEST_F(PageHelperTest, AnUndoneAdditionOutlivesCompactionUntilItsCommandIsDiscarded)
{
    Place({new PageTracker({0, 0, 500, 500})});
    // Run directly and not through the controller, so the test itself decides when the command is
    // discarded. With the placed tracker there are four: the loose one, the group and its member
    // are the command's.
    FakeAddItemCommand command(
        ItemArray {new PageTracker({0, 0, 1000, 1000}), MakeGroup({new PageTracker({0, 0, 500, 500})})});
    ASSERT_EQ(command.Execute(), kCmdOk);
    ASSERT_EQ(command.Undo(), kCmdOk);
    EXPECT_EQ(PageTracker::live, 4);

    EXPECT_EQ(page_->CompactItemArrays(), 1);
    EXPECT_EQ(PageTracker::live, 4) << "only the undone array reaches them, and the command owns them";
    // Discarded after compaction on purpose: had compaction freed these trackers, this call would
    // free them a second time.
    EXPECT_EQ(command.OnDiscard(), kCmdOk);
    EXPECT_EQ(PageTracker::live, 1) << "discarded, the command frees them once";
}

TEST_F(PageHelperTest, ReplacingTheSelectedImageNeedsTheMatchingFrame)
{
    PageTracker* photoFrame = new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
    PageTracker* clipartFrame = new PageTracker({0, 0, 1000, 1000}, kTrackerClipartFrame);
    Place({photoFrame, clipartFrame});
    EXPECT_FALSE(Edits().ReplaceSelectedImage(Picture(), kItemPhoto, "b.jpg")) << "nothing selected";
    clipartFrame->Select(true);
    EXPECT_FALSE(Edits().ReplaceSelectedImage(Picture(), kItemPhoto, "b.jpg")) << "not a photo frame";
    EXPECT_TRUE(Edits().ReplaceSelectedImage(Picture(), kItemClipart, "c.png"));
    EXPECT_EQ(clipartFrame->GetItemKind(), kItemClipart);
    photoFrame->Select(true);
    EXPECT_FALSE(Edits().ReplaceSelectedImage(Picture(), kItemPhoto, "b.jpg")) << "two selected";
    // Leaves the photo frame as the only selected item, so the next refusal comes from the missing
    // picture and not from the selection.
    clipartFrame->Select(false);
    EXPECT_FALSE(Edits().ReplaceSelectedImage(nullptr, kItemPhoto, "b.jpg"));
    EXPECT_TRUE(Edits().ReplaceSelectedImage(Picture(), kItemPhoto, "b.jpg"));
    // Two replacements succeeded and each is a step; the refused calls recorded nothing.
    EXPECT_EQ(controller_->GetUndoCount(), 2);
}

TEST_F(PageHelperTest, ABackgroundChangeIsOneStepAndAFailedOneIsDiscarded)
{
    BgInfo background;
    background.bgType = kBgColor;
    background.color.green = 128;
    EXPECT_EQ(Edits().ChangePageBackground(nullptr), kCmdMissing);
    EXPECT_EQ(Edits().ChangePageBackground(&background), kCmdOk);
    ASSERT_NE(page_->GetAttrPage()->GetBackground(), nullptr);
    EXPECT_EQ(*page_->GetAttrPage()->GetBackground(), background);
    EXPECT_EQ(controller_->GetUndoCount(), 1);

    services_.failBackground = true;
    EXPECT_EQ(Edits().ChangePageBackground(&background), kCmdBackgroundImageFailed);
    // A failed command is still told that it is discarded, so it can release what it prepared, but
    // it never reaches the undo list.
    EXPECT_EQ(services_.backgroundDiscards, 1);
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    CFLPage templatePage;
    EXPECT_EQ(Edits().ReplacePageTemplate(nullptr, "/tpl"), kCmdMissing);
    EXPECT_EQ(Edits().ReplacePageTemplate(&templatePage, "/tpl"), kCmdOutOfMemory);
}

TEST_F(PageHelperTest, CopiedItemsBelongToTheTargetPage)
{
    PageTracker* frame = new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
    PageTracker* caption = new PageTracker({0, 1000, 1000, 1500}, kTrackerTextFrame);
    frame->LinkCaption(caption);
    {
        // The source page lives only in this block. Its frame and caption die with it, so the two
        // trackers counted afterwards must be copies owned by the target page.
        CFLPage source;
        source.AddItemArray(std::make_unique<ItemArray>(ItemArray{frame, caption}));
        EXPECT_EQ(controller_->CopyPageItems(&source, page_), kCmdOk);
    }
    EXPECT_EQ(PageTracker::live, 2) << "the copies outlive their source";
    const ItemArray copies = Current(*page_);
    ASSERT_EQ(copies.size(), 2u);
    // The copied frame points to the copied caption. A link to the original would dangle now that
    // the source is gone.
    EXPECT_EQ(copies[0]->GetLinkedTracker(), copies[1]);
}

TEST_F(PageHelperTest, ScalingTheSelectionKeepsItOnThePage)
{
    PageTracker* item = new PageTracker({1000, 1000, 3000, 3000});
    Place({item});
    item->Select(true);
    // The scale is tried on clones, so a yes or no answer leaves the selected item untouched, as
    // the rectangle below confirms.
    EXPECT_TRUE(page_->CanScaleSelection(5000, 5000, 2.0, 2.0, 0));
    EXPECT_FALSE(page_->CanScaleSelection(20000, 1000, 2.0, 2.0, 0)) << "its centre would leave the page";
    FlRect rect;
    item->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect {1000, 1000, 3000, 3000})) << "only clones are scaled";
}

// A tracker that takes no new size, as a group: it can still be moved.
class UnscalableTracker : public PageTracker {
public:
    using PageTracker::PageTracker;
    // Needed because the trial works on clones: the inherited Clone would not give an
    // UnscalableTracker, and the refusal to scale would be lost.
    std::unique_ptr<CFLAbstractTracker> Clone(int) const override
    {
        FlRect r;
        GetRect(&r);
        return std::make_unique<UnscalableTracker>(r);
    }
    bool Scale(double, double, bool, bool, bool, bool) override { return false; }
};

TEST_F(PageHelperTest, AnItemThatTakesNoNewSizeMayStillMove)
{
    UnscalableTracker* item = new UnscalableTracker({1000, 1000, 3000, 3000});
    Place({item});
    item->Select(true);
    // A false from Scale means that the item keeps its size, not that it does not fit, so it must
    // not decide the answer.
    EXPECT_TRUE(page_->CanScaleSelection(5000, 5000, 1.0, 1.0, 0)) << "only the move decides";
    // 40000 is far beyond the page width of 21000, so the move alone makes this fail.
    EXPECT_FALSE(page_->CanScaleSelection(40000, 1000, 1.0, 1.0, 0));
}

TEST_F(PageHelperTest, TryingAScaleOnAGroupLeavesNoClones)
{
    // Four trackers in two levels. The clone of the outer group has to own its cloned members down
    // to the inner group's, since no registry takes them over.
    PageTracker* group = MakeGroup({new PageTracker({1000, 1000, 2000, 2000}),
                                    MakeGroup({new PageTracker({2000, 2000, 3000, 3000})})});
    Place({group});
    group->Select(true);
    const int live = PageTracker::live;
    // The answer does not matter here, only that the clones made for the trial are freed.
    page_->CanScaleSelection(5000, 5000, 2.0, 2.0, 0);
    EXPECT_EQ(PageTracker::live, live) << "the members' clones go with the group's clone";
}

}  // namespace
