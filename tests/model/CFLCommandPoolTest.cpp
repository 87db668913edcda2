/*
 * Checks the undo history of a job: how many commands it keeps, how undo and redo move through
 * them, what observers are told, and when commands are discarded or just deleted. Most tests
 * record FakeCommands through the controller and read their logs afterwards, as the logs stay
 * readable once the commands are gone. Others build a CFLCommandPool directly to reach its Clear,
 * or to use it without a job. The binding test follows how a command gets its controller from the
 * history it belongs to.
 */
#include "model/CFLCommandPool.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJob.h"
#include "model/commands/CFLCmdSet.h"

#include "FakeCommand.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>


namespace {

// Opens a job with one page before each test, since the controller needs a job to have a history.
class CommandPoolTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        OpenJobWithPages(1);
    }

    // Records a new fake command through the controller; its log stays here.
    FakeCommand* Record(bool changesArray = false, bool changesSel = false)
    {
        CommandLog& log = NewLog();
        records_.push_back(&log);
        auto* command = new FakeCommand(&log, changesArray, changesSel);
        // The command runs before it is recorded, because the history stores work already done and
        // does not execute it.
        EXPECT_EQ(command->Execute(), kCmdOk);
        EXPECT_EQ(AddToHistory(command), kCmdOk);
        // The history owns the command now, so this pointer is good only until the command is
        // evicted or dropped. Use records_ to check what happened after that.
        return command;
    }

    // Hands a new command to a history of its own; a command it does not
    // take is freed.
    static int AddTo(CFLCommandPool* pool, CFLAbstractCommand* command)
    {
        // Add receives the pointer by reference and empties it only when it takes the command.
        // Otherwise it is still held here and freed on return.
        std::unique_ptr<CFLAbstractCommand> owned(command);
        return pool->Add(owned);
    }

    // The logs of the recorded commands, oldest first.
    std::vector<CommandLog*> records_;
};

TEST_F(CommandPoolTest, KeepsThreeHundredCommandsAndEvictsTheOldest)
{
    for (int i = 0; i < 300; ++i)
        Record();
    EXPECT_EQ(controller_->GetUndoCount(), 300);
    EXPECT_EQ(records_.front()->destroyed, 0);

    // The 301st command pushes out the first one and the count stays at 300.
    Record();
    EXPECT_EQ(controller_->GetUndoCount(), 300);
    EXPECT_EQ(records_[0]->destroyed, 1);
    EXPECT_EQ(records_[0]->discarded, 0) << "an evicted command is deleted without OnDiscard";
    EXPECT_EQ(records_[0]->releasedAsked, 1) << "its released arrays go to the current page";
    EXPECT_EQ(records_[1]->destroyed, 0);

    // With every remaining command undone, the eviction still marks the job.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    EXPECT_EQ(records_[1]->undone, 1);
    // The first command's change is still in the job, but the command was evicted and can no
    // longer be undone. An undo count of 0 therefore does not mean the job is back in its first
    // state.
    EXPECT_TRUE(controller_->IsModified());
}

TEST_F(CommandPoolTest, UndoAndRedoStopAtTheEnds)
{
    EXPECT_EQ(controller_->Undo(), kCmdCannotUndo);
    Record();
    Record();
    // Nothing has been undone yet, so there is nothing to redo.
    EXPECT_EQ(controller_->Redo(), kCmdCannotRedo);

    EXPECT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(controller_->Undo(), kCmdCannotUndo);
    EXPECT_EQ(controller_->GetRedoCount(), 2);

    EXPECT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(controller_->Redo(), kCmdCannotRedo);
    // Undo walks back newest first, redo forward oldest first.
    EXPECT_EQ(records_[0]->undone, 1);
    EXPECT_EQ(records_[1]->undone, 1);
    EXPECT_EQ(records_[0]->redone, 1);
    EXPECT_EQ(records_[1]->redone, 1);
    EXPECT_EQ(controller_->GetUndoCount(), 2);
}

TEST_F(CommandPoolTest, NewCommandAfterUndoDropsTheRedoTail)
{
    for (int i = 0; i < 5; ++i)
        Record();
    // Five commands less three undone leave two. The new one makes three, and the commands at 2, 3
    // and 4 can no longer be redone.
    for (int i = 0; i < 3; ++i)
        controller_->Undo();
    Record();

    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(records_[i]->discarded, 1) << i;
        EXPECT_EQ(records_[i]->destroyed, 1) << i;
    }
    EXPECT_EQ(records_[0]->destroyed, 0);
    EXPECT_EQ(records_[1]->destroyed, 0);
    EXPECT_EQ(controller_->GetUndoCount(), 3);
    EXPECT_EQ(controller_->GetRedoCount(), 0);
}

TEST_F(CommandPoolTest, FailedUndoOrRedoKeepsThePositionAndSaysNothing)
{
    FakeCommand* command = Record();
    RecordingObserver observer;
    controller_->AttachObserver(&observer);

    // The fake reports failure, so the command must stay on the undo side where it can be tried
    // again.
    command->undoResult = kCmdNotApplicable;
    EXPECT_EQ(controller_->Undo(), kCmdNotApplicable);
    EXPECT_EQ(controller_->GetUndoCount(), 1);

    command->undoResult = kCmdOk;
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    command->redoResult = kCmdCannotRedo;
    EXPECT_EQ(controller_->Redo(), kCmdCannotRedo);
    EXPECT_EQ(controller_->GetRedoCount(), 1);

    // Of the three calls only the successful undo reached the observer; the failed undo and the
    // failed redo sent nothing.
    EXPECT_EQ(observer.codes, std::vector<int>({8}));
}

// One combination of what a command says it changes, with the code expected after recording,
// undoing and redoing it.
struct NotificationRow {
    bool changesArray;
    bool changesSel;
    int recorded;
    int undone;
    int redone;
};

TEST_F(CommandPoolTest, NotifiesWhatEachStepChanged)
{
    // Each code is a sum: 4 for recording, 8 for undo or 16 for redo, plus 2 when the array
    // changes and 1 when the selection does. A command that changes both gives 4+2+1=7, 8+2+1=11
    // and 16+2+1=19.
    const NotificationRow rows[] = {
        {false, false, 4, 8, 16},
        {true, false, 6, 10, 18},
        {false, true, 5, 9, 17},
        {true, true, 7, 11, 19},
    };
    for (const NotificationRow& row : rows) {
        RecordingObserver observer;
        controller_->AttachObserver(&observer);
        Record(row.changesArray, row.changesSel);
        controller_->Undo();
        controller_->Redo();
        EXPECT_EQ(observer.codes, std::vector<int>({row.recorded, row.undone, row.redone}))
            << "array " << row.changesArray << " selection " << row.changesSel;
        // The observer lives only for this pass of the loop, so it must be detached before it goes
        // out of scope.
        controller_->DetachObserver(&observer);
    }
}

TEST_F(CommandPoolTest, ClearingDiscardsOnlyWhenAsked)
{
    // The logs are declared before the history so that they outlive it, since commands still write
    // to them when they are destroyed.
    CommandLog a, b;
    CFLJob job(std::make_unique<CFLAttrJob>(), controller_);
    CFLCommandPool pool(&job, CFLCommandPool::kDefaultDepth);
    ASSERT_EQ(AddTo(&pool, new FakeCommand(&a)), kCmdOk);
    ASSERT_EQ(AddTo(&pool, new FakeCommand(&b)), kCmdOk);
    // Leaves one command to undo and one to redo, so Clear has to empty both sides.
    ASSERT_EQ(pool.Undo(), kCmdOk);

    EXPECT_TRUE(pool.Clear(false));
    EXPECT_EQ(a.discarded + b.discarded, 0);
    EXPECT_EQ(a.destroyed + b.destroyed, 2);
    EXPECT_EQ(pool.GetUndoCount(), 0);
    EXPECT_EQ(pool.GetRedoCount(), 0);

    CommandLog c;
    ASSERT_EQ(AddTo(&pool, new FakeCommand(&c)), kCmdOk);
    // With true the command is told it is discarded before it goes; with false above it was only
    // deleted.
    EXPECT_TRUE(pool.Clear(true));
    EXPECT_EQ(c.discarded, 1);
    EXPECT_EQ(c.destroyed, 1);
}

TEST_F(CommandPoolTest, RefusesNoCommandAndRecordsNothingWithoutController)
{
    CFLJob job(std::make_unique<CFLAttrJob>(), controller_);
    CFLCommandPool pool(&job, CFLCommandPool::kDefaultDepth);
    EXPECT_EQ(AddTo(&pool, nullptr), kCmdNotRecorded);
    EXPECT_EQ(pool.GetUndoCount(), 0);

    // The history asks its own job for the controller, not whichever one
    // happens to exist.
    CommandLog log;
    // This history has no job and so no way to a controller, although the fixture has one. The
    // command is refused and freed by AddTo.
    CFLCommandPool alone(nullptr, CFLCommandPool::kDefaultDepth);
    EXPECT_EQ(AddTo(&alone, new FakeCommand(&log)), kCmdMissing);
    EXPECT_EQ(log.destroyed, 1);
}

// A command reaches the controller only through the history it is bound to:
// whoever runs it binds it first, the history binds what it records, and a
// set binds its children with itself.
TEST_F(CommandPoolTest, ACommandReachesTheControllerThroughTheHistoryItIsBoundTo)
{
    // Makes the controller a command sees visible to the test.
    struct Asking : FakeCommand {
        using FakeCommand::FakeCommand;
        CFLJobController* Seen() const { return Controller(); }
    };
    auto command = std::make_unique<Asking>(&NewLog());
    // Kept as a raw pointer because ownership moves to the history further down, while the command
    // stays alive there.
    Asking* asking = command.get();
    EXPECT_EQ(asking->Seen(), nullptr) << "unbound";
    controller_->BindCommand(*asking);
    EXPECT_EQ(asking->Seen(), controller_);
    CFLJob alone(std::make_unique<CFLAttrJob>());
    // Binding again replaces the earlier binding, even when the new job has no controller to
    // offer.
    alone.BindCommand(*asking);
    EXPECT_EQ(asking->Seen(), nullptr) << "a job of its own has no controller";
    // AddCommand takes a reference to a pointer of the base type, so the command is moved into one
    // first.
    std::unique_ptr<CFLAbstractCommand> recorded = std::move(command);
    ASSERT_EQ(controller_->AddCommand(recorded), kCmdOk);
    EXPECT_EQ(asking->Seen(), controller_) << "the history binds what it records";

    auto set = std::make_unique<CFLCmdSet>();
    auto early = std::make_unique<Asking>(&NewLog());
    auto late = std::make_unique<Asking>(&NewLog());
    Asking* first = early.get();
    Asking* second = late.get();
    std::unique_ptr<CFLAbstractCommand> child = std::move(early);
    ASSERT_TRUE(set->AddCommand(child));
    EXPECT_EQ(first->Seen(), nullptr);
    // Binding the set also binds the child it already has. The second child is added afterwards
    // and gets the binding on being added, so the order of the two steps does not matter.
    controller_->BindCommand(*set);
    EXPECT_EQ(first->Seen(), controller_);
    child = std::move(late);
    ASSERT_TRUE(set->AddCommand(child));
    EXPECT_EQ(second->Seen(), controller_);
}

TEST_F(CommandPoolTest, DestroyingTheJobDiscardsItsHistory)
{
    Record();
    Record();
    // Leaves one command on each side of the position, so closing the job must discard those that
    // can be redone as well as those that can be undone.
    controller_->Undo();
    controller_->CloseJob();
    EXPECT_EQ(records_[0]->discarded, 1);
    EXPECT_EQ(records_[1]->discarded, 1);
    EXPECT_EQ(records_[0]->destroyed, 1);
    EXPECT_EQ(records_[1]->destroyed, 1);
}

}  // namespace
