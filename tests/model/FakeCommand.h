#pragma once

#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"

#include <new>
#include <vector>

// What happened to one fake command; kept outside it so that it can be read
// after the command is gone.
struct CommandLog {
    int executed = 0;
    int undone = 0;
    int redone = 0;
    int discarded = 0;
    int releasedAsked = 0;
    int destroyed = 0;
};

// A command that only counts its calls. Its answers and flags are set by the
// test.
class FakeCommand : public CFLAbstractCommand {
public:
    explicit FakeCommand(CommandLog* log, bool changesArray = false, bool changesSel = false,
                         const std::vector<CFLAbstractTracker*>* trackers = nullptr)
        : CFLAbstractCommand(trackers)
        , log_(log)
    {
        changesItemArray_ = changesArray;
        changesSelection_ = changesSel;
    }
    ~FakeCommand() override { ++log_->destroyed; }

    int Execute() override
    {
        ++log_->executed;
        if (executeThrows)
            throw std::bad_alloc();
        return executeResult;
    }
    int Undo() override
    {
        ++log_->undone;
        return undoResult;
    }
    int Redo() override
    {
        ++log_->redone;
        return redoResult;
    }
    int OnDiscard() override
    {
        ++log_->discarded;
        return kCmdOk;
    }
    int GetReleasedItems(std::vector<ItemArray*>* out) override
    {
        ++log_->releasedAsked;
        return CFLAbstractCommand::GetReleasedItems(out);
    }
    // The history reads the targets before it takes the command.
    bool GetTargets(std::vector<CFLAbstractTracker*>* out) const override
    {
        if (recordingThrows)
            throw std::bad_alloc();
        return CFLAbstractCommand::GetTargets(out);
    }

    int executeResult = kCmdOk;
    bool executeThrows = false;
    bool recordingThrows = false;
    int undoResult = kCmdOk;
    int redoResult = kCmdOk;

private:
    CommandLog* log_;
};
