#include "model/CFLCommandPool.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerRect.h"

#include "../model/PageFakes.h"
#include "TrackerViewFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Real trackers on the open page, added and deleted through recorded
// commands, then undone, redone and let go by the history in every order
// that matters. Each tracker has one owner: whatever is freed, nothing that
// stays touches it, and nothing is freed twice or left behind (the
// sanitizers watch every step).
class TrackerLifetimeTest : public TrackerViewFixture {
protected:
    // A layout frame with a photo frame (captioned) and a line as members,
    // and a group of two rectangles, added as one step.
    void SetUp() override
    {
        TrackerViewFixture::SetUp();
        UseView();
        auto frame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, kPageWidth, kPageHeight);
        frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
        auto photo = std::make_unique<CFLTrackerPhotoFrame>(1000, 1000, 5000, 4000);
        std::unique_ptr<CFLAbstractTracker> caption;
        ASSERT_NE(photo->CreateCaption(&caption), nullptr);
        auto line = std::make_unique<CFLTrackerLine>(1000, 20000, 9000, 20000);
        ASSERT_EQ(frame->AddPhotoFrames({photo.get(), line.get()}), kCmdOk);

        auto group = std::make_unique<CFLTrackerGroup>(10000, 10000, 14000, 14000);
        auto groupItem = std::make_unique<CFLItemGroup>();
        std::vector<std::unique_ptr<CFLAbstractTracker>> members;
        members.push_back(std::make_unique<CFLTrackerRect>(10000, 10000, 12000, 12000));
        members.push_back(std::make_unique<CFLTrackerRect>(12000, 12000, 14000, 14000));
        groupItem->AdoptChildren(std::move(members));
        group->SetItem(std::move(groupItem));

        frame_ = frame.get();
        photo_ = photo.get();
        caption_ = caption.get();
        line_ = line.get();
        group_ = group.get();
        OwnedTrackers added;
        added.push_back(std::move(photo));
        added.push_back(std::move(caption));
        added.push_back(std::move(line));
        added.push_back(std::move(group));
        added.push_back(std::move(frame));
        Record(std::make_unique<FakeAddItemCommand>(std::move(added)));
    }

    void Record(std::unique_ptr<CFLAbstractCommand> command)
    {
        ASSERT_EQ(command->Execute(), kCmdOk);
        ASSERT_EQ(controller_->AddCommand(command), kCmdOk);
    }
    void Delete(const ItemArray& targets) { Record(std::make_unique<FakeDeleteItemCommand>(targets, false)); }

    // Fills the history until every step recorded so far is evicted, which
    // hands what the done ones made to the page; the save that follows
    // compacts the page, which frees what no array reaches any more.
    void Evict()
    {
        for (int i = 0; i < CFLCommandPool::kDefaultDepth; ++i)
            Record(std::make_unique<FakeCommand>(&NewLog()));
        ASSERT_TRUE(controller_->ResetModified());
    }

    void CloseJob()
    {
        controller_->CloseJob();
        EXPECT_EQ(controller_->GetAttrJob(), nullptr);
    }

    // Moves, repaints and re-handles every tracker still on the page, which
    // reaches whatever each of them still names.
    void TouchThePage()
    {
        ItemArray* current = nullptr;
        ASSERT_EQ(controller_->GetCurrentPage()->GetCurrentItemArray(&current), 1);
        for (CFLAbstractTracker* tracker : *current) {
            std::vector<RedrawArea> areas;
            tracker->GetInvalidRects(&areas);
            tracker->Offset(10, 10);
            tracker->UpdateHandles();
            ASSERT_TRUE(tracker->GetLayoutFrame() == nullptr || tracker->GetLayoutFrame() == frame_);
        }
    }

    const std::vector<CFLAbstractTracker*>& Members() const
    {
        const std::vector<CFLAbstractTracker*>* members = nullptr;
        frame_->GetPhotoFrames(&members);
        return *members;
    }

    CFLTrackerLayoutFrame* frame_ = nullptr;
    CFLAbstractTracker* photo_ = nullptr;
    CFLAbstractTracker* caption_ = nullptr;
    CFLAbstractTracker* line_ = nullptr;
    CFLAbstractTracker* group_ = nullptr;
};

TEST_F(TrackerLifetimeTest, DeletedMembersAreUndoneRedoneAndFreedByTheHistory)
{
    Delete({photo_, caption_});
    controller_->Undo();
    TouchThePage();
    controller_->Redo();
    TouchThePage();
    EXPECT_EQ(Members().size(), 2u) << "a deleted member stays listed for undo";

    Evict();
    EXPECT_EQ(Members(), std::vector<CFLAbstractTracker*>{line_}) << "the freed member left the list";
    TouchThePage();
    CloseJob();
}

TEST_F(TrackerLifetimeTest, ADeletedFrameIsFreedWhileItsMembersStay)
{
    Delete({frame_});
    controller_->Undo();
    controller_->Redo();
    Evict();
    EXPECT_EQ(photo_->GetLayoutFrame(), nullptr);
    EXPECT_FALSE(line_->IsAssociated());
    TouchThePage();
    CloseJob();
}

TEST_F(TrackerLifetimeTest, ADeletedGroupGoesWithItsMembersOnce)
{
    const std::vector<CFLAbstractTracker*> members = CFLItemGroup::MembersOf(group_);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(CFLItemGroup::Of(group_)->OwnsChildren()) << "until the history hands the group over";
    Delete({group_});
    controller_->Undo();
    TouchThePage();
    controller_->Redo();
    Evict();
    TouchThePage();
    CloseJob();
}

TEST_F(TrackerLifetimeTest, AnUndoneDeletionDiscardedByANewStepFreesNothing)
{
    Delete({photo_, caption_, group_});
    controller_->Undo();
    Delete({line_});
    Evict();
    EXPECT_EQ(Members(), std::vector<CFLAbstractTracker*>{photo_});
    EXPECT_EQ(photo_->GetLinkedTracker(), caption_);
    TouchThePage();
    CloseJob();
}

TEST_F(TrackerLifetimeTest, ClosingAJobWhoseFramesMembersWereDeletedFirst)
{
    // Undone, done and evicted deletions: the job goes with the frame and its
    // members in whatever order the page frees them.
    struct Row {
        const char* name;
        bool undo;
        bool evict;
    };
    for (const Row row : {Row{"done", false, false}, Row{"undone", true, false}, Row{"evicted", false, true}}) {
        SCOPED_TRACE(row.name);
        Delete({photo_, caption_, line_});
        if (row.undo)
            controller_->Undo();
        if (row.evict)
            Evict();
        CloseJob();
        SetUp();
    }
}

TEST_F(TrackerLifetimeTest, CopiesOfThePageAreDiscardedWithWhatTheyBrought)
{
    Delete({caption_});
    OwnedTrackers clones;
    ASSERT_EQ(controller_->GetCurrentPage()->CloneItems(&clones), kCmdOk);
    std::unique_ptr<CFLAbstractTracker> frameCopy = frame_->Clone(1);
    ASSERT_NE(frameCopy, nullptr);
    clones.clear();
    Evict();
    frameCopy.reset();
    TouchThePage();
    CloseJob();
}

}  // namespace
