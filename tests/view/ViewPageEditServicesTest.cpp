/*
 * Checks the services through which the model makes and reaches trackers and commands whose
 * classes belong to the view. The first tests call ViewPageEditServices directly, including with
 * null arguments and trackers of the wrong type. The later ones register it as the
 * CFLPageEditServices and let PageItemEdits and the page build, copy and scale a layout frame
 * through it. A layout frame and its photo frames refer to each other, so the tests look at the
 * link from both ends.
 */
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/PageItemEdits.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Bitmap.h"
#include "view/window/ViewPageEditServices.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "support/TestJobSession.h"

#include "../model/PageFakes.h"
#include "TrackerViewFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Both makers must keep the rectangle they are given. A new photo frame already reports the empty
// photo kind, while a new clipart frame reports -1 as its item kind.
TEST(ViewPageEditServices, MakesEmptyPhotoFramesAndClipartFramesOfTheRectangle)
{
    ViewPageEditServices services;
    const FlRect rect{100, 200, 3100, 2200};
    struct Case {
        std::unique_ptr<CFLAbstractTracker> tracker;
        int type;
        int kind;
    };
    Case cases[] = {
        {services.NewPhotoFrameTracker(rect), kTrackerPhotoFrame, kItemEmptyPhotoFrame},
        {services.NewClipartFrameTracker(rect), kTrackerClipartFrame, -1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.tracker, nullptr);
        EXPECT_EQ(c.tracker->GetTypeCode(), c.type);
        EXPECT_EQ(c.tracker->GetItemKind(), c.kind);
        FlRect placed;
        c.tracker->GetRect(&placed);
        EXPECT_EQ(placed, rect);
    }
}

// Making a command and running it are separate steps: null arguments do not stop the services from
// returning a command, and the lack shows as kCmdMissing from Execute.
TEST(ViewPageEditServices, ReplacementsWithoutPagesAreMadeButFindNothingToReplace)
{
    ViewPageEditServices services;
    std::unique_ptr<CFLAbstractCommand> page = services.NewReplacePageTemplateCommand(nullptr, nullptr, nullptr);
    std::unique_ptr<CFLAbstractCommand> frame = services.NewReplaceLayoutFrameCommand(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(frame, nullptr);
    fltest::TestJobSession session;
    CFLJobController* controller = session.Start();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->OpenJob(std::make_unique<CFLAttrJob>()));
    // A job is open and both commands are bound to its controller before they run, so what they
    // still lack is the null arguments they were made with.
    controller->BindCommand(*page);
    controller->BindCommand(*frame);
    EXPECT_EQ(page->Execute(), kCmdMissing);
    EXPECT_EQ(frame->Execute(), kCmdMissing);
}

TEST(ViewPageEditServices, WithoutAViewThereIsNoVisibleArea)
{
    ViewPageEditServices services;
    FlRect area;
    // The session is started so that there is a controller to pass; nothing here gives it a view.
    fltest::TestJobSession session;
    ASSERT_NE(session.Start(), nullptr);
    EXPECT_FALSE(services.GetVisiblePageArea(*session.Controller(), &area)) << "no view";
}

TEST(ViewPageEditServices, LayoutFramesAreMadeAndReachedHere)
{
    ViewPageEditServices services;
    std::unique_ptr<CFLAbstractTracker> frame = services.NewLayoutFrameTracker({0, 0, 21000, 29700});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTypeCode(), kTrackerLayoutFrame);
    FlRect placed;
    frame->GetRect(&placed);
    EXPECT_EQ(placed, (FlRect{0, 0, 21000, 29700}));

    const std::vector<PhotoWindowRect> windows{{1000, 1000, 5000, 4000, 0}};
    EXPECT_TRUE(services.SetPhotoWindowRects(frame.get(), windows));
    EXPECT_EQ(static_cast<CFLTrackerLayoutFrame&>(*frame).GetPhotoWindowRects(), windows);
    // Declared after the frame, the photo frame is freed before it, while it is still one of the
    // frame's members.
    std::unique_ptr<CFLAbstractTracker> photo = services.NewPhotoFrameTracker({1000, 1000, 5000, 4000});
    EXPECT_EQ(services.AddPhotoFrames(frame.get(), {photo.get()}), kCmdOk);
    // The photo frame already belongs to this frame, so adding it again is refused instead of
    // listing it twice, as the member list below confirms.
    EXPECT_EQ(services.AddPhotoFrames(frame.get(), {photo.get()}), kCmdAssociationRefused);
    // The list starts with a null entry to show that GetPhotoFrames replaces what the array held
    // and does not append to it.
    ItemArray members{nullptr};
    ASSERT_TRUE(services.GetPhotoFrames(frame.get(), &members));
    EXPECT_EQ(members, ItemArray{photo.get()});
    EXPECT_EQ(photo->GetLayoutFrame(), frame.get());

    // Any other tracker is no layout frame.
    EXPECT_FALSE(services.SetPhotoWindowRects(photo.get(), windows));
    // A tracker of the wrong type gives kCmdMissing where the service answers with a command code
    // and false where it answers with a bool. A null output array is refused with false as well.
    EXPECT_EQ(services.AddPhotoFrames(photo.get(), {frame.get()}), kCmdMissing);
    EXPECT_FALSE(services.GetPhotoFrames(photo.get(), &members));
    EXPECT_FALSE(services.GetPhotoFrames(frame.get(), nullptr));
}

// Registers the view's services for the length of one test, on top of the one-page job, so that
// page edits can make layout frames and photo frames.
class PageLayoutFrameTest : public TrackerViewFixture {
protected:
    void SetUp() override
    {
        TrackerViewFixture::SetUp();
        CFLPageEditServices::Register(&services_);
    }
    void TearDown() override
    {
        // Register is given the address of a member of this fixture, so the registration has to
        // end before the fixture is destroyed. Otherwise a later test could reach services that no
        // longer exist.
        CFLPageEditServices::Register(nullptr);
        TrackerViewFixture::TearDown();
    }

    static std::shared_ptr<gfx::Bitmap> Picture()
    {
        return std::make_shared<gfx::Bitmap>(4, 4, gfx::PixelFormat::Argb32);
    }

    ViewPageEditServices services_;
};

TEST_F(PageLayoutFrameTest, AddingALayoutFrameBuildsItWithItsWindowsAndPhotoFrames)
{
    const std::vector<PhotoWindowRect> windows{{1000, 1000, 5000, 4000, 0}, {6000, 1000, 10000, 4000, 30}};
    CFLPage* page = controller_->GetCurrentPage();
    ASSERT_EQ(PageItemEdits(*page, *controller_).AddLayoutFrame(Picture(), "frame.dnf", windows), kCmdOk);

    ItemArray* array = nullptr;
    ASSERT_EQ(page->GetCurrentItemArray(&array), 1);
    // Two photo frames and the layout frame. The frame was added last, so it is at the back of the
    // array.
    ASSERT_EQ(array->size(), 3u);
    auto* frame = dynamic_cast<CFLTrackerLayoutFrame*>(array->back());
    ASSERT_NE(frame, nullptr);
    CFLAbstractTracker* found = nullptr;
    EXPECT_EQ(page->GetLayoutFrame(&found), kCmdOk);
    EXPECT_EQ(found, frame);
    EXPECT_EQ(frame->GetItemKind(), kItemLayoutFrame);
    EXPECT_EQ(RectOf(*frame), (FlRect{0, 0, 21000, 29700}));
    EXPECT_EQ(frame->GetPhotoWindowRects(), windows);

    // One empty photo frame per window, the last window's first, beneath the
    // frame and associated with it.
    ItemArray members;
    ASSERT_TRUE(services_.GetPhotoFrames(frame, &members));
    EXPECT_EQ(members, ItemArray({(*array)[0], (*array)[1]}));
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The members run opposite to the windows: with two windows, member 0 belongs to
        // windows[1], the one turned by 30, and member 1 to windows[0].
        const PhotoWindowRect& window = windows[windows.size() - 1 - i];
        EXPECT_EQ(members[i]->GetItemKind(), kItemEmptyPhotoFrame);
        EXPECT_EQ(RectOf(*members[i]), (FlRect{window.left, window.top, window.right, window.bottom}));
        EXPECT_EQ(AngleOf(*members[i]), window.angle);
        EXPECT_EQ(members[i]->GetLayoutFrame(), frame);
        EXPECT_TRUE(members[i]->IsAssociated());
    }
    // The page already has its layout frame, so the same call that succeeded above now reports the
    // limit.
    EXPECT_EQ(PageItemEdits(*page, *controller_).AddLayoutFrame(Picture(), "frame.dnf", windows),
              kCmdLayoutFrameLimit);
}

TEST_F(PageLayoutFrameTest, ThePagesCopiesOfALayoutFrameBringItsPhotoFramesAlong)
{
    const std::vector<PhotoWindowRect> windows{{1000, 1000, 5000, 4000, 0}, {6000, 1000, 10000, 4000, 0}};
    CFLPage* page = controller_->GetCurrentPage();
    ASSERT_EQ(PageItemEdits(*page, *controller_).AddLayoutFrame(Picture(), "frame.dnf", windows), kCmdOk);

    OwnedTrackers clones;
    ASSERT_EQ(page->CloneItems(&clones), kCmdOk);
    ASSERT_EQ(clones.size(), 3u);
    ItemArray members;
    ASSERT_TRUE(services_.GetPhotoFrames(clones[2].get(), &members));
    // The copied frame must list the copies and not the photo frames on the page. A link left
    // pointing at an original would tie the clones to trackers they do not own.
    EXPECT_EQ(members, ItemArray({clones[0].get(), clones[1].get()}));
    EXPECT_EQ(clones[0]->GetLayoutFrame(), clones[2].get());

    // Trying a scale works on a copy of the frame with copies of its photo
    // frames, all freed again.
    ItemArray* array = nullptr;
    ASSERT_EQ(page->GetCurrentItemArray(&array), 1);
    // Selects just the layout frame, the last item. With factors of 1.0 nothing changes size, so
    // the answer must be yes.
    array->back()->Select(true);
    EXPECT_TRUE(page->CanScaleSelection(0, 0, 1.0, 1.0, 0));
}

}  // namespace
