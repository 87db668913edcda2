/*
 * Tests two undoable page edits: putting a new layout frame in place of the old one, and taking
 * over the contents of a page template. Each test builds a page through the command fixture, runs
 * the replacement through the controller or the command itself, and compares trackers by pointer,
 * placement and order after doing, undoing and redoing it. Much of it is about ownership: trackers
 * pass between the test, the page, the template page and the command history, while the tests keep
 * plain pointers to them. The background store and the image use counts are shared state that
 * SetUp resets, since table rows start over within one test.
 */
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/PageBackgroundService.h"
#include "model/PageItemEdits.h"
#include "model/commands/CFLCmdReplaceLtFrm.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemImaging.h"
#include "model/records/JobPaperInfo.h"
#include "platform/frames/FrameFiles.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/imaging/ItemImagingService.h"
#include "view/trackers/CFLTrackerGroup.h"

#include "ItemCommandsFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace {

// The job store as the background command meets it: the current page takes
// the background it is given, unless it is told to refuse.
class PageBackgroundStore : public PageBackgroundService {
public:
    int SetCurrentPageBackground(const BgInfo& background) override
    {
        // Recorded before the refusal is looked at, so a refused background is listed here too.
        given.push_back(background);
        if (refuse)
            return kCmdNotApplicable;
        CFLPage* page = CFLJobController::GetInstance()->GetCurrentPage();
        // No current page, or a page that does not take the background, both give kCmdMissing.
        return page && page->GetAttrPage()->SetBackground(&background) ? kCmdOk : kCmdMissing;
    }
    std::vector<BgInfo> given;
    bool refuse = false;
};

// Only red varies, which is enough to tell backgrounds apart: 1 is the page's own at the start,
// 200 the template's.
BgInfo Colour(std::uint8_t red)
{
    BgInfo background;
    background.bgType = kBgColor;
    background.color = {red, 20, 30};
    return background;
}

bool Contains(const ItemArray& array, const CFLAbstractTracker* tracker)
{
    return std::find(array.begin(), array.end(), tracker) != array.end();
}

class TemplateReplacementTest : public ItemCommandsFixture {
protected:
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        ItemImaging::Register(&imaging_);
        // Fresh runs SetUp again on the same fixture object, so what a former row left in the
        // store and in the use counts has to be cleared by hand.
        store_.given.clear();
        store_.refuse = false;
        view_.uses.clear();
        PageBackgroundService::Register(&store_);
        const BgInfo start = Colour(1);
        ASSERT_TRUE(controller_->GetCurrentPage()->GetAttrPage()->SetBackground(&start));
    }

    void TearDown() override
    {
        // The services are members of this fixture and are registered by address, so they are
        // taken out before anything they point to goes away.
        PageBackgroundService::Register(nullptr);
        ItemImaging::Register(nullptr);
        ItemCommandsFixture::TearDown();
    }

    // A frame file in our format with the first `count` of four windows (the
    // second turned by 15 degrees), placed over the page.
    struct Frame {
        std::string path;
        std::shared_ptr<gfx::Bitmap> picture;
        // The windows as decoded, in page units. Tests compare with these and not with the
        // fractions written to the file.
        std::vector<PhotoWindowRect> windows;
    };
    Frame WriteFrame(const char* name, std::size_t count)
    {
        // Sides are fractions of the picture; the angle is in hundredths of a degree, so 1500 is
        // 15 degrees.
        const std::vector<platform::FrameWindow> all{{0.1, 0.1, 0.45, 0.4, 0},
                                                     {0.55, 0.1, 0.9, 0.4, 1500},
                                                     {0.1, 0.5, 0.45, 0.9, 0},
                                                     {0.55, 0.5, 0.9, 0.9, 0}};
        QImage picture(210, 297, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        Frame frame;
        frame.path = dir_.filePath(QString::fromLatin1(name)).toStdString();
        // Takes the first `count` entries, so count may be at most 4. The checks here are EXPECT
        // and not ASSERT because a fatal assertion can only be used in a function returning void.
        EXPECT_TRUE(platform::FrameFiles::Write(frame.path, picture, 100,
                                                {all.begin(), all.begin() + static_cast<long>(count)}));
        frame.picture = std::shared_ptr<gfx::Bitmap>(
            DecodeFrameFileWithWindows(frame.path.c_str(), 0, 0, kPageWidth, kPageHeight, &frame.windows));
        EXPECT_NE(frame.picture, nullptr);
        EXPECT_EQ(frame.windows.size(), count);
        return frame;
    }

    // The page's layout frame with `photos` photo frames, then `empties`
    // empty ones, tied to it and drawn below it; the members in array order.
    CFLTrackerLayoutFrame* AddOldFrame(int photos, int empties, ItemArray* members)
    {
        std::unique_ptr<CFLTrackerLayoutFrame> frame = NewLayoutFrame();
        CFLTrackerLayoutFrame* raw = frame.get();
        OwnedTrackers trackers;
        for (int i = 0; i < photos + empties; ++i) {
            // Five to a row: frames are 3000 wide at a pitch of 3500, so the fifth spans 15000 to
            // 18000 and the sixth starts again at 1000, 2000 lower.
            const int left = 1000 + (i % 5) * 3500;
            const int top = 20000 + (i / 5) * 2000;
            trackers.push_back(NewPhoto({left, top, left + 3000, top + 1500}, i < photos));
            // Tied before the trackers go to the page. Moving the owning pointers later does not
            // move the trackers, so `raw` and `members` stay good.
            EXPECT_EQ(raw->AddPhotoFrame(trackers.back().get()), kCmdOk);
            members->push_back(trackers.back().get());
        }
        // Last in the array means drawn on top, so the frame goes in after its photo frames.
        trackers.push_back(std::move(frame));
        Add(std::move(trackers));
        return raw;
    }

    // Free photo frames along the top of the page.
    void AddFreePhotos(int count)
    {
        OwnedTrackers trackers;
        for (int i = 0; i < count; ++i)
            trackers.push_back(NewPhoto({500 + i * 700, 500, 1000 + i * 700, 1000}));
        Add(std::move(trackers));
    }

    // Finds the first layout frame in the page's array, or null when there is none. The cast
    // relies on the type code just checked.
    CFLTrackerLayoutFrame* PageFrame() const
    {
        for (CFLAbstractTracker* tracker : Current()) {
            if (tracker->GetTypeCode() == kTrackerLayoutFrame)
                return static_cast<CFLTrackerLayoutFrame*>(tracker);
        }
        return nullptr;
    }

    struct Placement {
        FlRect rect;
        float angle;
        // Compared by address, so two placements are equal only if they are tied to the very same
        // frame.
        CFLAbstractTracker* layoutFrame;
        bool associated;
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    static std::vector<Placement> PlacementsOf(const ItemArray& trackers)
    {
        std::vector<Placement> placements;
        for (CFLAbstractTracker* tracker : trackers)
            placements.push_back({RectOf(*tracker), AngleOf(*tracker), tracker->GetLayoutFrame(),
                                  tracker->IsAssociated()});
        return placements;
    }

    // A line's ends as drawn: its end points turned by its angle about their
    // midpoint (a mapped line may keep them the other way round, half a turn
    // apart).
    static std::vector<FlPoint> DrawnEnds(CFLAbstractTracker* line)
    {
        FlPoint start;
        FlPoint end;
        EXPECT_TRUE(static_cast<CFLTrackerLine*>(line)->GetEndPoints(&start, &end));
        std::vector<FlPoint> ends{start, end};
        FlPoint mid;
        GetMidpoint(&mid, start.x, start.y, end.x, end.y);
        RotatePoints(ends, AngleOf(*line), mid.x, mid.y);
        // Sorting by x makes the order of the ends irrelevant. A line kept as (3000, 2000) to
        // (1000, 1000) with a half turn gives the same two points as one kept the right way round
        // without a turn. The two ends must differ in x for this.
        std::sort(ends.begin(), ends.end(), [](const FlPoint& a, const FlPoint& b) { return a.x < b.x; });
        return ends;
    }

    // Both the current page and its background must exist; SetUp has given the page one.
    const BgInfo& PageBackground() const { return *controller_->GetCurrentPage()->GetAttrPage()->GetBackground(); }

    // A template page of the paper size with a colour background; the
    // trackers are handed to it.
    std::unique_ptr<CFLPage> NewTemplate(int width, int height, OwnedTrackers trackers)
    {
        auto page = std::make_unique<CFLPage>();
        JobPaperInfo paper;
        paper.width = width;
        paper.height = height;
        EXPECT_TRUE(page->GetAttrPage()->GetTemplateAttr()->SetPaperSize(paper));
        const BgInfo background = Colour(200);
        EXPECT_TRUE(page->GetAttrPage()->SetBackground(&background));
        auto* array = new ItemArray;
        // The array holds plain pointers, so each tracker is released into it and the page has to
        // free it from then on. Callers that still need the trackers note their addresses before
        // the call.
        for (std::unique_ptr<CFLAbstractTracker>& tracker : trackers)
            array->push_back(tracker.release());
        EXPECT_TRUE(page->AddItemArray(std::unique_ptr<ItemArray>(array)));
        return page;
    }

    // A new job for the next row of a table.
    void Fresh()
    {
        TearDown();
        SetUp();
    }

    // The template page keeps its array and its trackers, which it frees
    // with itself.
    static void ExpectTemplateHolds(CFLPage& templatePage, const ItemArray& trackers)
    {
        ItemArray* array = nullptr;
        ASSERT_TRUE(templatePage.GetCurrentItemArray(&array));
        EXPECT_EQ(*array, trackers);
        std::vector<std::unique_ptr<CFLAbstractTracker>> held;
        // Shows that the page really owns its trackers: unregistering hands over owning pointers,
        // and their number must match the array.
        ASSERT_TRUE(templatePage.UnregisterTrackers(array, &held));
        EXPECT_EQ(held.size(), trackers.size());
        ASSERT_TRUE(templatePage.RegisterTrackers(array));
        // The page has them back by now, so `held` must let go without deleting, or they would be
        // freed twice.
        for (std::unique_ptr<CFLAbstractTracker>& tracker : held)
            static_cast<void>(tracker.release());
    }

    std::string Folder() const { return dir_.path().toStdString(); }

    QTemporaryDir dir_;
    ItemImagingService imaging_;
    PageBackgroundStore store_;
};

// Layout-frame replacement.

TEST_F(TemplateReplacementTest, PhotosMoveIntoTheNewWindowsExtraPhotosStayFreeAndEmptyFramesFillTheRest)
{
    struct Case {
        const char* name;
        int photos;
        int empties;
        // Windows in the new frame. With p photos and w windows, the smaller of p and w photos
        // move and the remaining windows get new empty frames.
        std::size_t windows;
    };
    const Case cases[] = {
        {"more photos than windows", 3, 1, 2},
        {"more windows than photos", 1, 1, 4},
        {"as many windows as photos", 2, 0, 2},
        {"only empty frames", 0, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ItemArray members;
        CFLTrackerLayoutFrame* oldFrame = AddOldFrame(c.photos, c.empties, &members);
        // Order, placement and ties are noted before the replacement, so that undo can be held to
        // the exact state.
        const ItemArray before = Current();
        const std::vector<Placement> placed = PlacementsOf(members);
        const Frame frame = WriteFrame("new.dnf", c.windows);

        ASSERT_EQ(controller_->ReplaceLayoutFrame(frame.picture, frame.path.c_str(), frame.windows), kCmdOk);
        CFLTrackerLayoutFrame* newFrame = PageFrame();
        ASSERT_NE(newFrame, nullptr);
        ASSERT_NE(newFrame, oldFrame);
        EXPECT_FALSE(Contains(Current(), oldFrame));
        // The old frame is off the page but still alive for undo, so it can be asked for its
        // members.
        EXPECT_TRUE(Members(oldFrame).empty());
        const std::vector<CFLAbstractTracker*> taken = Members(newFrame);
        ASSERT_EQ(taken.size(), c.windows);

        // The top-most photos take the first windows.
        const std::size_t moved = std::min<std::size_t>(c.photos, c.windows);
        for (std::size_t i = 0; i < moved; ++i) {
            // Photos come first in `members` and later ones lie higher. With 3 photos and 2
            // windows, window 0 takes members[2] and window 1 takes members[1], while members[0]
            // is left over.
            EXPECT_EQ(taken[i], members[c.photos - 1 - i]) << i;
            const PhotoWindowRect& window = frame.windows[i];
            EXPECT_EQ(RectOf(*taken[i]), (FlRect{window.left, window.top, window.right, window.bottom})) << i;
            EXPECT_FLOAT_EQ(AngleOf(*taken[i]), window.angle) << i;
        }
        // New empty frames for the rest, the last window made first.
        for (std::size_t i = moved; i < c.windows; ++i) {
            // Runs backwards through the windows. With 1 photo and 4 windows, taken[1] has window
            // 3, taken[2] window 2 and taken[3] window 1; window 0 holds the photo.
            const PhotoWindowRect& window = frame.windows[c.windows - 1 - (i - moved)];
            EXPECT_EQ(taken[i]->GetItemKind(), kItemEmptyPhotoFrame) << i;
            // The old empty frames are not used again, even where their number would do.
            EXPECT_FALSE(Contains(members, taken[i])) << i;
            EXPECT_EQ(RectOf(*taken[i]), (FlRect{window.left, window.top, window.right, window.bottom})) << i;
            EXPECT_FLOAT_EQ(AngleOf(*taken[i]), window.angle) << i;
        }
        for (CFLAbstractTracker* photo : taken) {
            EXPECT_TRUE(Contains(Current(), photo));
            EXPECT_EQ(photo->GetLayoutFrame(), newFrame);
            EXPECT_TRUE(photo->IsAssociated());
        }
        // The frame is drawn above its photo frames.
        const ItemArray after = Current();
        // Array order is drawing order, so a smaller position means lower on the page.
        for (CFLAbstractTracker* photo : taken)
            EXPECT_LT(std::find(after.begin(), after.end(), photo), std::find(after.begin(), after.end(), newFrame));
        // Photos beyond the windows stay where they were, untied; the old
        // empty frames leave the page.
        for (int i = 0; i < c.photos - static_cast<int>(moved); ++i) {
            EXPECT_TRUE(Contains(after, members[i]));
            EXPECT_EQ(RectOf(*members[i]), placed[i].rect);
            EXPECT_FALSE(members[i]->IsAssociated());
            EXPECT_EQ(members[i]->GetLayoutFrame(), nullptr);
        }
        for (int i = c.photos; i < c.photos + c.empties; ++i)
            EXPECT_FALSE(Contains(after, members[i]));

        ASSERT_EQ(controller_->Undo(), kCmdOk);
        // Same trackers in the same order, not just equal ones: the arrays compare pointers.
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(PlacementsOf(members), placed);
        EXPECT_EQ(Members(oldFrame), members);
        EXPECT_TRUE(Members(newFrame).empty());

        ASSERT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(Current(), after);
        // Redo brings back the very trackers of the first run, the new empty frames included, so
        // pointers taken before the undo still fit.
        EXPECT_EQ(Members(newFrame), taken);
        EXPECT_TRUE(Members(oldFrame).empty());
        for (std::size_t i = 0; i < moved; ++i)
            EXPECT_EQ(RectOf(*taken[i]), (FlRect{frame.windows[i].left, frame.windows[i].top,
                                                  frame.windows[i].right, frame.windows[i].bottom}));
    }
}

TEST_F(TemplateReplacementTest, ARefusedReplacementLeavesThePageAsItWas)
{
    // 22 free photos and two in the old frame: four windows would make 26.
    struct Case {
        const char* name;
        bool commandAlone;
    };
    for (const Case c : {Case{"through the page", false}, Case{"by the command alone", true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The two photos of the old frame would move into two of the windows and two empty frames
        // would be made, so the count is 22 + 4. The 24 on the page before are still within the
        // limit.
        AddFreePhotos(22);
        ItemArray members;
        CFLTrackerLayoutFrame* oldFrame = AddOldFrame(2, 0, &members);
        const ItemArray before = Current();
        const std::vector<Placement> placed = PlacementsOf(members);
        const int undoable = controller_->GetUndoCount();
        const Frame frame = WriteFrame("four.dnf", 4);

        if (c.commandAlone) {
            // Built the way the page would do it, then given to the command directly, so the limit
            // is also seen to be kept by the command when no caller has checked it first.
            std::unique_ptr<CFLAbstractTracker> newFrame =
                PageItemEdits(*controller_->GetCurrentPage(), *controller_)
                    .CreateLayoutFrameTracker(frame.picture, frame.path.c_str(), frame.windows, nullptr);
            ASSERT_NE(newFrame, nullptr);
            CFLCmdReplaceLtFrm command(oldFrame, std::move(newFrame));
            // Ties the command to the controller before it runs. It is not put on the undo list,
            // so the command frees the new frame when it goes out of scope.
            controller_->BindCommand(command);
            EXPECT_EQ(command.Execute(), kCmdPhotoLimit);
        } else {
            EXPECT_EQ(controller_->ReplaceLayoutFrame(frame.picture, frame.path.c_str(), frame.windows),
                      kCmdPhotoLimit);
        }
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(PlacementsOf(members), placed);
        EXPECT_EQ(Members(oldFrame), members);
        // A refused replacement must not leave a step to undo.
        EXPECT_EQ(controller_->GetUndoCount(), undoable);
    }
}

TEST_F(TemplateReplacementTest, AnUndoneReplacementThatIsDiscardedFreesTheNewFrameAndLeavesTheOldOneWhole)
{
    ItemArray members;
    CFLTrackerLayoutFrame* oldFrame = AddOldFrame(1, 0, &members);
    // Three windows for one photo, so the replacement makes two empty frames besides the layout
    // frame.
    const Frame frame = WriteFrame("three.dnf", 3);
    ASSERT_EQ(controller_->ReplaceLayoutFrame(frame.picture, frame.path.c_str(), frame.windows), kCmdOk);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    // A new step drops the undone replacement with the frames it made.
    Add(NewRect({1000, 1000, 2000, 2000}));
    // The photo was tied to the new frame for a while. If undo had left that tie, the photo would
    // now point to a frame that has been freed.
    EXPECT_EQ(Members(oldFrame), members);
    EXPECT_EQ(members[0]->GetLayoutFrame(), oldFrame);
    EXPECT_TRUE(members[0]->IsAssociated());
    EXPECT_EQ(PageFrame(), oldFrame);
}

TEST_F(TemplateReplacementTest, OnceTheHistoryIsDroppedThePageOwnsWhatTheReplacementsBrought)
{
    ItemArray members;
    AddOldFrame(1, 1, &members);
    const Frame frame = WriteFrame("three.dnf", 3);
    ASSERT_EQ(controller_->ReplaceLayoutFrame(frame.picture, frame.path.c_str(), frame.windows), kCmdOk);
    // The old frame and its empty frame are no longer on the page, so their pointers are not used
    // after this; members[0] moved into the new frame and stays good.
    ASSERT_TRUE(controller_->DiscardHistory());
    CFLTrackerLayoutFrame* newFrame = PageFrame();
    ASSERT_NE(newFrame, nullptr);
    const std::vector<CFLAbstractTracker*> taken = Members(newFrame);
    // One photo moved and two empty frames made.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], members[0]);
    for (CFLAbstractTracker* photo : taken)
        EXPECT_EQ(photo->GetLayoutFrame(), newFrame);

    std::unique_ptr<CFLPage> templatePage = NewTemplate(kPageWidth, kPageHeight, Owned(NewRect({0, 0, 100, 100})));
    // Copied out, because the array belongs to the template page, which is freed before the
    // comparison.
    const ItemArray fromTemplate = [&] {
        ItemArray* array = nullptr;
        templatePage->GetCurrentItemArray(&array);
        return *array;
    }();
    ASSERT_EQ(controller_->ReplacePageTemplate(templatePage.get(), Folder().c_str()), kCmdOk);
    templatePage.reset();
    ASSERT_TRUE(controller_->DiscardHistory());
    EXPECT_EQ(Current(), fromTemplate);
    // Reads the tracker after both the template page and the command are gone, which works only if
    // the page has become its owner.
    EXPECT_EQ(RectOf(*Current().front()), (FlRect{0, 0, 100, 100}));
}

// Page-template replacement.

TEST_F(TemplateReplacementTest, ATemplateOfAnotherPaperSizeIsScaledToThePageAndOneOfTheSameSizeIsKept)
{
    struct Case {
        const char* name;
        int width;
        int height;
        // Page size divided by template size: half the paper has to be doubled.
        int factor;
    };
    const Case cases[] = {
        {"same paper", kPageWidth, kPageHeight, 1},
        {"half the paper", kPageWidth / 2, kPageHeight / 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        CFLAbstractTracker* oldRect = Add(NewRect({5000, 5000, 8000, 8000}));
        CFLAbstractTracker* pageGuide = Add(NewGuide(7000, kGuideVertical));
        const ItemArray before = Current();

        OwnedTrackers trackers;
        trackers.push_back(NewRect({1000, 1000, 2000, 3000}));
        trackers.push_back(NewLine({1000, 1000}, {3000, 2000}));
        OwnedTrackers children;
        children.push_back(NewRect({500, 4000, 1500, 4500}));
        children.push_back(NewRect({2000, 4000, 2500, 5000}));
        auto group = std::make_unique<CFLTrackerGroup>(500, 4000, 2500, 5000);
        auto* groupItem = new CFLItemGroup;
        // The children's addresses are noted before the group takes them over, so that they can be
        // checked one by one after the scaling.
        const ItemArray groupMembers{children[0].get(), children[1].get()};
        groupItem->AdoptChildren(std::move(children));
        group->SetItem(std::unique_ptr<CFLAbstractItem>(groupItem));
        trackers.push_back(std::move(group));
        std::unique_ptr<CFLTrackerLayoutFrame> layoutFrame =
            std::make_unique<CFLTrackerLayoutFrame>(0, 0, c.width, c.height);
        // An item without a picture will do, as only the frame's place and its window rectangles
        // are checked.
        layoutFrame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
        layoutFrame->SetPhotoWindowRects({{1000, 1000, 4000, 3000, 0.0f}});
        trackers.push_back(std::move(layoutFrame));
        trackers.push_back(NewGuide(1000, kGuideHorizontal));
        trackers.push_back(NewGuide(3000, kGuideVertical));
        ItemArray fromTemplate;
        // Addresses in drawing order, noted before the template page takes the trackers.
        for (const std::unique_ptr<CFLAbstractTracker>& tracker : trackers)
            fromTemplate.push_back(tracker.get());
        std::unique_ptr<CFLPage> templatePage = NewTemplate(c.width, c.height, std::move(trackers));

        ASSERT_EQ(controller_->ReplacePageTemplate(templatePage.get(), Folder().c_str()), kCmdOk);
        // The template page may go: its trackers are the page's now.
        templatePage.reset();
        ItemArray expected = fromTemplate;
        // The page ends up with the template's trackers followed by its own guide; the old
        // rectangle is gone.
        expected.push_back(pageGuide);
        EXPECT_EQ(Current(), expected);
        EXPECT_EQ(PageBackground(), Colour(200));

        const int f = c.factor;
        EXPECT_EQ(RectOf(*fromTemplate[0]), (FlRect{1000 * f, 1000 * f, 2000 * f, 3000 * f}));
        // Compared as drawn, since the mapping may swap the line's ends and turn it by 180
        // degrees.
        EXPECT_EQ(DrawnEnds(fromTemplate[1]), (std::vector<FlPoint>{{1000 * f, 1000 * f}, {3000 * f, 2000 * f}}));
        EXPECT_EQ(RectOf(*fromTemplate[2]), (FlRect{500 * f, 4000 * f, 2500 * f, 5000 * f}));
        // Children must be scaled along with their group and by the same factor, so at factor 2
        // the first goes from 500..1500 to 1000..3000 across.
        EXPECT_EQ(RectOf(*groupMembers[0]), (FlRect{500 * f, 4000 * f, 1500 * f, 4500 * f}));
        EXPECT_EQ(RectOf(*groupMembers[1]), (FlRect{2000 * f, 4000 * f, 2500 * f, 5000 * f}));
        auto* mappedFrame = static_cast<CFLTrackerLayoutFrame*>(fromTemplate[3]);
        EXPECT_EQ(RectOf(*mappedFrame), (FlRect{0, 0, kPageWidth, kPageHeight}));
        ASSERT_EQ(mappedFrame->GetPhotoWindowRects().size(), 1u);
        // The frame's windows are kept apart from its own rectangle and have to be mapped too: at
        // factor 2 they become 2000, 2000, 8000, 6000.
        EXPECT_EQ(mappedFrame->GetPhotoWindowRects()[0], (PhotoWindowRect{1000 * f, 1000 * f, 4000 * f, 3000 * f, 0.0f}));
        EXPECT_EQ(static_cast<CFLTrackerGuide*>(fromTemplate[4])->GetPosition(), 1000 * f);
        EXPECT_EQ(static_cast<CFLTrackerGuide*>(fromTemplate[5])->GetPosition(), 3000 * f);
        // Only guides that come from the template are scaled; this one is in page units already.
        EXPECT_EQ(static_cast<CFLTrackerGuide*>(pageGuide)->GetPosition(), 7000) << "the page's guide is kept as it is";

        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(PageBackground(), Colour(1));
        // The old rectangle comes back at its own size, as the scaling touches the template's
        // trackers alone.
        EXPECT_EQ(RectOf(*oldRect), (FlRect{5000, 5000, 8000, 8000}));
        ASSERT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(Current(), expected);
        EXPECT_EQ(PageBackground(), Colour(200));
    }
}

TEST_F(TemplateReplacementTest, TheOldItemsImagesAreUsedOnceLessUntilUndo)
{
    CFLAbstractTracker* photo = Add(NewPhoto({1000, 1000, 4000, 4000}));
    std::unique_ptr<CFLPage> templatePage = NewTemplate(kPageWidth, kPageHeight, Owned(NewRect({0, 0, 100, 100})));
    ASSERT_EQ(controller_->ReplacePageTemplate(templatePage.get(), Folder().c_str()), kCmdOk);
    // Counts are changes since SetUp, and adding the photo does not alter them: -1 means one use
    // was given up when the photo left the page.
    EXPECT_EQ(view_.uses[PhotoOf(photo)], -1);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(view_.uses[PhotoOf(photo)], 0);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(view_.uses[PhotoOf(photo)], -1);
    // Undone and dropped: the template's trackers go with the command.
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    // The photo is back on the page at this point, so dropping the undone step must leave it
    // alone.
    Add(NewRect({1000, 1000, 2000, 2000}));
    EXPECT_TRUE(Contains(Current(), photo));
}

TEST_F(TemplateReplacementTest, ARefusedTemplateLeavesBackgroundImageUsesPageAndTemplateAsTheyWere)
{
    struct Case {
        const char* name;
        int orientation;
        int result;
        bool storeRefuses;
        // An image path to put in the template's background, or null to keep its plain colour.
        const char* backgroundPath;
    };
    const Case cases[] = {
        {"too many horizontal guides", kGuideHorizontal, kCmdHorizontalGuideLimit, false, nullptr},
        {"too many vertical guides", kGuideVertical, kCmdVerticalGuideLimit, false, nullptr},
        {"the store refuses the background", kGuideVertical, kCmdNotApplicable, true, nullptr},
        {"a background outside the template's folder", kGuideVertical, kCmdNotApplicable, false, "..\\bg.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        store_.refuse = c.storeRefuses;
        CFLAbstractTracker* photo = Add(NewPhoto({1000, 1000, 4000, 4000}));
        OwnedTrackers pageGuides;
        // Six guides stay with the page, so they count towards the limit together with the
        // template's.
        for (int i = 0; i < 6; ++i)
            pageGuides.push_back(NewGuide(2000 + i * 1000, c.orientation));
        Add(std::move(pageGuides));
        const ItemArray before = Current();
        const int undoable = controller_->GetUndoCount();

        OwnedTrackers trackers;
        trackers.push_back(NewRect({1000, 1000, 2000, 3000}));
        // 6 + 5 = 11 guides go over the limit, while 6 + 1 = 7 fit, so the last two cases get past
        // the guide check and fail on the background.
        const int templateGuides = c.storeRefuses || c.backgroundPath ? 1 : 5;
        for (int i = 0; i < templateGuides; ++i)
            trackers.push_back(NewGuide(1500 + i * 1000, c.orientation));
        ItemArray fromTemplate;
        for (const std::unique_ptr<CFLAbstractTracker>& tracker : trackers)
            fromTemplate.push_back(tracker.get());
        std::unique_ptr<CFLPage> templatePage = NewTemplate(kPageWidth / 2, kPageHeight / 2, std::move(trackers));
        if (c.backgroundPath) {
            BgInfo image;
            image.bgType = kBgImage;
            // The path climbs out of the template's folder, which is refused although the store
            // itself would accept it.
            image.imgPath = c.backgroundPath;
            ASSERT_TRUE(templatePage->GetAttrPage()->SetBackground(&image));
        }

        // After each refusal the page, its background, the image uses and the undo count are as
        // before, and the template page still owns its trackers.
        EXPECT_EQ(controller_->ReplacePageTemplate(templatePage.get(), Folder().c_str()), c.result);
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(PageBackground(), Colour(1));
        EXPECT_EQ(view_.uses[PhotoOf(photo)], 0);
        EXPECT_EQ(controller_->GetUndoCount(), undoable);
        ExpectTemplateHolds(*templatePage, fromTemplate);
    }
}

TEST_F(TemplateReplacementTest, RunningOutOfMemoryOnTheImageUsesTakesEverythingBack)
{
    // Built in a lambda because a vector of owning pointers cannot be filled from a braced list,
    // which copies its elements.
    const ItemArray photos = Add([] {
        OwnedTrackers trackers;
        trackers.push_back(NewPhoto({1000, 1000, 4000, 4000}));
        trackers.push_back(NewPhoto({5000, 1000, 8000, 4000}));
        return trackers;
    }());
    const ItemArray before = Current();
    std::unique_ptr<CFLPage> templatePage = NewTemplate(kPageWidth, kPageHeight, Owned(NewRect({0, 0, 100, 100})));
    ItemArray* templateArray = nullptr;
    ASSERT_TRUE(templatePage->GetCurrentItemArray(&templateArray));
    // A copy, since the page's own array is what the failed replacement might have changed.
    const ItemArray fromTemplate = *templateArray;
    // With two photos on the page, one use has already been given up when the second release
    // throws, so there is something to take back.
    view_.throwOnRelease = 2;

    EXPECT_EQ(controller_->ReplacePageTemplate(templatePage.get(), Folder().c_str()), kCmdOutOfMemory);
    EXPECT_EQ(Current(), before);
    // The background counts as part of the same step: it must be the page's own again after the
    // failure.
    EXPECT_EQ(PageBackground(), Colour(1));
    for (CFLAbstractTracker* photo : photos)
        EXPECT_EQ(view_.uses[PhotoOf(photo)], 0);
    // The replacement must not keep the template's trackers either, or they would be freed by two
    // owners.
    ExpectTemplateHolds(*templatePage, fromTemplate);
}

TEST_F(TemplateReplacementTest, ARelativeBackgroundImageIsTakenInTheTemplatesFolder)
{
    std::unique_ptr<CFLPage> templatePage = NewTemplate(kPageWidth, kPageHeight, Owned(NewRect({0, 0, 100, 100})));
    BgInfo image;
    image.bgType = kBgImage;
    // Relative and with a backslash, as a Windows path is written. The test makes no such file, so
    // only the path is checked.
    image.imgPath = "Achtergrond\\papier.png";
    ASSERT_TRUE(templatePage->GetAttrPage()->SetBackground(&image));
    ASSERT_EQ(controller_->ReplacePageTemplate(templatePage.get(), Folder().c_str()), kCmdOk);
    // The store is asked exactly once, and already gets the full path: the folder, then the
    // relative part with forward slashes.
    ASSERT_EQ(store_.given.size(), 1u);
    EXPECT_EQ(store_.given[0].imgPath, Folder() + "/Achtergrond/papier.png");
    EXPECT_EQ(PageBackground().imgPath, Folder() + "/Achtergrond/papier.png");
}

}  // namespace
