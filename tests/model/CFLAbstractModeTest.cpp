#include "model/modes/CFLAbstractMode.h"

#include "FakeCommand.h"
#include "FakeMode.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace {

using AbstractModeTest = ModelFixture;

TEST_F(AbstractModeTest, ExecuteAndRecordRecordsWhatSucceeded)
{
    OpenJobWithPages(1);
    FakeMode mode(controller_, kModeEdit, nullptr);

    CommandLog& log = NewLog();
    CFLAbstractCommand* command = new FakeCommand(&log);
    EXPECT_EQ(mode.ExecuteAndRecord(&command), kCmdOk);
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(log.executed, 1);
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(log.destroyed, 0);
}

TEST_F(AbstractModeTest, ExecuteAndRecordDeletesWhatFailed)
{
    OpenJobWithPages(1);
    FakeMode mode(controller_, kModeEdit, nullptr);

    CommandLog& log = NewLog();
    auto* failing = new FakeCommand(&log);
    failing->executeResult = kCmdWrongItemKind;
    CFLAbstractCommand* command = failing;
    EXPECT_EQ(mode.ExecuteAndRecord(&command), kCmdNotApplicable);
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(controller_->GetUndoCount(), 0);

    EXPECT_EQ(mode.ExecuteAndRecord(nullptr), kCmdMissing);
    command = nullptr;
    EXPECT_EQ(mode.ExecuteAndRecord(&command), kCmdMissing);
}

TEST_F(AbstractModeTest, ACommandThatCannotBeRecordedIsNotLeaked)
{
    FakeMode mode(controller_, kModeEdit, nullptr);
    CommandLog& log = NewLog();
    CFLAbstractCommand* command = new FakeCommand(&log);
    EXPECT_EQ(mode.ExecuteAndRecord(&command), kCmdOk) << "executed, whatever the recording answers";
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(log.destroyed, 1);
}

TEST_F(AbstractModeTest, DragStateIsTheModesOwn)
{
    FakeMode mode(controller_, kModeEdit, nullptr);
    bool dragging = true;
    EXPECT_TRUE(mode.GetDragState(&dragging));
    EXPECT_FALSE(dragging);
    EXPECT_TRUE(mode.SetDragState(true));
    EXPECT_TRUE(mode.IsDragging());
    EXPECT_EQ(mode.GetPrimaryTracker(), nullptr);
    EXPECT_EQ(mode.RotatePhoto(), kCmdNotApplicable);
}

}  // namespace
