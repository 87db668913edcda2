/*
 * Checks what a mode does with a command it is asked to run: recording it when it succeeds, and
 * undoing or freeing it when something fails on the way. Each test passes FakeCommands to
 * ExecuteAndRecord on a FakeMode and reads the result from a CommandLog, which can still be read
 * after its command is gone. A job has to be open for a command to be recorded, so the tests that
 * expect recording open one first. The last test covers the drag flag and what the mode answers by
 * default.
 */
#include "model/modes/CFLAbstractMode.h"

#include "FakeCommand.h"
#include "FakeMode.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using AbstractModeTest = ModelFixture;

TEST_F(AbstractModeTest, ExecuteAndRecordRecordsWhatSucceeded)
{
    OpenJobWithPages(1);
    FakeMode mode(controller_, kModeEdit, nullptr);

    CommandLog& log = NewLog();
    EXPECT_EQ(mode.ExecuteAndRecord(std::make_unique<FakeCommand>(&log)), kCmdOk);
    EXPECT_EQ(log.executed, 1);
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    // Nothing is destroyed yet because the undo history now holds the command.
    EXPECT_EQ(log.destroyed, 0);
}

TEST_F(AbstractModeTest, ExecuteAndRecordDeletesWhatFailed)
{
    OpenJobWithPages(1);
    FakeMode mode(controller_, kModeEdit, nullptr);

    CommandLog& log = NewLog();
    auto failing = std::make_unique<FakeCommand>(&log);
    failing->executeResult = kCmdWrongItemKind;
    // The caller does not see the command's own code: kCmdWrongItemKind comes back as
    // kCmdNotApplicable.
    EXPECT_EQ(mode.ExecuteAndRecord(std::move(failing)), kCmdNotApplicable);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(controller_->GetUndoCount(), 0);

    EXPECT_EQ(mode.ExecuteAndRecord(nullptr), kCmdMissing);
}

TEST_F(AbstractModeTest, ACommandThatCannotBeRecordedIsTakenBackAndNotLeaked)
{
    // No job is opened here on purpose, so the command runs but has no history to go to.
    FakeMode mode(controller_, kModeEdit, nullptr);
    CommandLog& log = NewLog();
    EXPECT_EQ(mode.ExecuteAndRecord(std::make_unique<FakeCommand>(&log)), kCmdNotRecorded)
        << "without a job nothing records it";
    EXPECT_EQ(log.executed, 1);
    EXPECT_EQ(log.undone, 1) << "a change nobody can undo does not stay";
    EXPECT_EQ(log.discarded, 1);
    EXPECT_EQ(log.destroyed, 1);
}

TEST_F(AbstractModeTest, RunningOutOfMemoryTakesBackWhatRan)
{
    // The undone column depends on when the failure comes. A command that throws while running is
    // not undone, while one that ran and then failed to be recorded is undone once.
    struct Row {
        const char* what;
        bool executeThrows;
        bool recordingThrows;
        int undone;
    };
    const Row rows[] = {
        {"while it runs", true, false, 0},
        {"while the history records it", false, true, 1},
    };
    OpenJobWithPages(1);
    FakeMode mode(controller_, kModeEdit, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CommandLog& log = NewLog();
        auto command = std::make_unique<FakeCommand>(&log);
        command->executeThrows = row.executeThrows;
        command->recordingThrows = row.recordingThrows;
        EXPECT_EQ(mode.ExecuteAndRecord(std::move(command)), kCmdOutOfMemory);
        EXPECT_EQ(log.undone, row.undone);
        EXPECT_EQ(log.discarded, row.undone) << "what it brought is freed";
        EXPECT_EQ(log.destroyed, 1);
        // One sum covers both lists, since neither count can be below zero.
        EXPECT_EQ(controller_->GetUndoCount() + controller_->GetRedoCount(), 0) << "nothing half-recorded";
    }
}

TEST_F(AbstractModeTest, DragStateIsTheModesOwn)
{
    FakeMode mode(controller_, kModeEdit, nullptr);
    // Starts as true so that the check below proves GetDragState wrote false.
    bool dragging = true;
    EXPECT_TRUE(mode.GetDragState(&dragging));
    EXPECT_FALSE(dragging);
    EXPECT_TRUE(mode.SetDragState(true));
    EXPECT_TRUE(mode.IsDragging());
    EXPECT_EQ(mode.GetPrimaryTracker(), nullptr);
    EXPECT_EQ(mode.RotatePhoto(), kCmdNotApplicable);
}

}  // namespace
