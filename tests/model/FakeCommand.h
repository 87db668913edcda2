#pragma once

#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"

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
        , log(log)
    {
        changesItemArray = changesArray;
        changesSelection = changesSel;
    }
    ~FakeCommand() override { ++log->destroyed; }

    int Execute() override
    {
        ++log->executed;
        return executeResult;
    }
    int Undo() override
    {
        ++log->undone;
        return undoResult;
    }
    int Redo() override
    {
        ++log->redone;
        return redoResult;
    }
    int OnDiscard() override
    {
        ++log->discarded;
        return kCmdOk;
    }
    int GetReleasedItems(std::vector<ItemArray*>* out) override
    {
        ++log->releasedAsked;
        return CFLAbstractCommand::GetReleasedItems(out);
    }

    int executeResult = kCmdOk;
    int undoResult = kCmdOk;
    int redoResult = kCmdOk;

private:
    CommandLog* log;
};
