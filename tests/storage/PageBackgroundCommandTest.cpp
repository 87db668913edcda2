/*
 * Runs the page-background command from the controller through PageBackgroundService to a
 * JobStorePageBackground, which finds the job manager and the controller by callbacks. The service
 * is shared state outside the fixture: SetUp registers the store and TearDown takes it out again.
 * The tests then watch the page's background record and the undo count, to see that a command
 * either applies as one undoable step or leaves both alone.
 */
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/PageBackgroundService.h"
#include "model/records/BgInfo.h"
#include "storage/JobStorePageBackground.h"

#include "JobMgrFixture.h"

#include <gtest/gtest.h>

using namespace jobmgrtest;

namespace {

// The page-background command through the controller, with the job store of
// a real job manager applying the background.
class PageBackgroundCommandTest : public JobMgrFixture {
protected:
    void SetUp() override
    {
        JobMgrFixture::SetUp();
        PageBackgroundService::Register(&background_);
        MakeEmptyJob("Achtergrond", 1);
        ASSERT_TRUE(controller_->SelectPage(0));
        // Borrowed from the current page, so it can be read after the page is selected and not
        // before.
        attributes_ = controller_->GetCurrentPage()->GetAttrPage();
    }

    void TearDown() override
    {
        // The service was given a pointer to a member of this fixture, so it is cleared before the
        // fixture is taken down.
        PageBackgroundService::Register(nullptr);
        JobMgrFixture::TearDown();
    }

    static BgInfo Colour()
    {
        BgInfo colour;
        colour.bgType = kBgColor;
        colour.color = {10, 120, 200};
        return colour;
    }

    std::string Current() const { return DescribeBackground(attributes_->GetBackground(), ""); }

    // Callbacks and not plain pointers: this member is constructed before SetUp runs, and the
    // manager and controller are looked up when the store needs them.
    JobStorePageBackground background_{[this] { return static_cast<CFLJobMgr*>(mgr_.get()); },
                                       [this] { return controller_; }};
    CFLAttrPage* attributes_ = nullptr;
};

TEST_F(PageBackgroundCommandTest, APageWithoutRecordTakesABackgroundAndUndoGivesItNone)
{
    ASSERT_EQ(attributes_->GetBackground(), nullptr);
    const BgInfo colour = Colour();
    const int undoable = controller_->GetUndoCount();
    ASSERT_EQ(controller_->ChangePageBackground(&colour), kCmdOk);
    EXPECT_EQ(controller_->GetUndoCount(), undoable + 1);
    ASSERT_NE(attributes_->GetBackground(), nullptr);
    EXPECT_EQ(*attributes_->GetBackground(), colour);

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    // Undo does not bring back the null of the start: the page keeps a record, of type kBgNone.
    // Code that asks whether a page has a background must therefore handle both forms.
    ASSERT_NE(attributes_->GetBackground(), nullptr);
    EXPECT_EQ(attributes_->GetBackground()->bgType, kBgNone);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(*attributes_->GetBackground(), colour);
}

TEST_F(PageBackgroundCommandTest, AnImageBackgroundIsLoadedAndUndoAndRedoKeepThePicture)
{
    const BgInfo image = ImageBackground(library_ + "/bg.jpg");
    ASSERT_EQ(controller_->ChangePageBackground(&image), kCmdOk);
    ASSERT_NE(attributes_->GetBackground(), nullptr);
    EXPECT_NE(attributes_->GetBackground()->image, nullptr);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(*attributes_->GetBackground(), image);
    // Checked again after redo, because the record has to come back with its loaded picture and
    // not with its path alone.
    EXPECT_NE(attributes_->GetBackground()->image, nullptr);
}

TEST_F(PageBackgroundCommandTest, AMissingImageFileChangesNothing)
{
    // A colour is applied first, so that there is a background and an undo step which the failing
    // command could disturb.
    const BgInfo colour = Colour();
    ASSERT_EQ(controller_->ChangePageBackground(&colour), kCmdOk);
    const std::string before = Current();
    const int undoable = controller_->GetUndoCount();
    const BgInfo missing = ImageBackground(library_ + "/gone.jpg");
    EXPECT_EQ(controller_->ChangePageBackground(&missing), kCmdNotApplicable);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(controller_->GetUndoCount(), undoable);
}

TEST_F(PageBackgroundCommandTest, WithoutAJobStoreTheCommandAnswersMissing)
{
    // Two ways to have no store give the same answer: a registered one whose manager is null, and
    // no registered one at all.
    JobStorePageBackground none{[] { return static_cast<CFLJobMgr*>(nullptr); }, [this] { return controller_; }};
    PageBackgroundService::Register(&none);
    const BgInfo colour = Colour();
    EXPECT_EQ(controller_->ChangePageBackground(&colour), kCmdMissing);
    // This also drops the service's pointer to the local store before that goes out of scope.
    PageBackgroundService::Register(nullptr);
    EXPECT_EQ(controller_->ChangePageBackground(&colour), kCmdMissing);
    EXPECT_EQ(attributes_->GetBackground(), nullptr);
}

}  // namespace
