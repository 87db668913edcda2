#include "model/CFLCommandPool.h"

#include "model/CFLJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"

namespace {

void NotifyObservers(int code)
{
    if (CFLJobController* controller = CFLJobController::GetInstance())
        controller->Notify(code);
}

}  // namespace

CFLCommandPool::CFLCommandPool(CFLJob* job, int depth)
    : job(job)
    , depth(depth)
{
}

CFLCommandPool::~CFLCommandPool()
{
    Clear(true);
}

int CFLCommandPool::NotificationCode(int code, const CFLAbstractCommand* command)
{
    if (command && command->ChangesItemArray())
        code |= kPageStateItemArray;
    if (command && command->ChangesSelection())
        code |= kPageStateSelection;
    return code;
}

int CFLCommandPool::Add(CFLAbstractCommand* command)
{
    if (!CFLJobController::GetInstance())
        return kCmdMissing;
    if (!command)
        return kCmdNotRecorded;
    DiscardRedoTail();
    commands.push_back(command);
    Repaint(*command);
    ++position;
    if (static_cast<int>(commands.size()) > depth)
        EvictOldest();
    return kCmdOk;
}

void CFLCommandPool::EvictOldest()
{
    CFLAbstractCommand* oldest = commands.front();
    commands.erase(commands.begin());
    --position;
    std::vector<ItemArray*> released;
    CFLPage* page = job ? job->GetCurrentPage() : nullptr;
    if (page && oldest->GetReleasedItems(&released) == kCmdOk) {
        for (ItemArray* array : released)
            page->RegisterTrackers(array);
    }
    if (job)
        job->SetModified(true);
    delete oldest;
}

int CFLCommandPool::Undo()
{
    if (position <= 0 || position > static_cast<int>(commands.size()) || !commands[position - 1])
        return kCmdCannotUndo;
    CFLAbstractCommand* command = commands[position - 1];
    const int result = command->Undo();
    if (result != kCmdOk)
        return result;
    --position;
    Repaint(*command);
    NotifyObservers(NotificationCode(kPageStateUndo, command));
    return kCmdOk;
}

int CFLCommandPool::Redo()
{
    if (position < 0 || position >= static_cast<int>(commands.size()) || !commands[position])
        return kCmdCannotRedo;
    CFLAbstractCommand* command = commands[position];
    const int result = command->Redo();
    if (result != kCmdOk)
        return result;
    Repaint(*command);
    ++position;
    NotifyObservers(NotificationCode(kPageStateRedo, command));
    return kCmdOk;
}

bool CFLCommandPool::DiscardRedoTail()
{
    if (position > static_cast<int>(commands.size()))
        return false;
    while (static_cast<int>(commands.size()) > position) {
        CFLAbstractCommand* command = commands.back();
        commands.pop_back();
        command->OnDiscard();
        delete command;
    }
    return true;
}

bool CFLCommandPool::Clear(bool withDiscard)
{
    while (!commands.empty()) {
        CFLAbstractCommand* command = commands.back();
        commands.pop_back();
        if (withDiscard)
            command->OnDiscard();
        delete command;
    }
    position = 0;
    return true;
}

void CFLCommandPool::Repaint(const CFLAbstractCommand& command) const
{
    CFLJobController* controller = CFLJobController::GetInstance();
    if (!controller)
        return;
    std::vector<RedrawArea> areas;
    command.GetInvalidRects(&areas);
    controller->RedrawAreas(nullptr, std::move(areas));
}
