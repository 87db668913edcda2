#include "model/CFLCommandPool.h"

#include "model/CFLJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/items/CFLItemText.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

namespace {

void NotifyObservers(int code)
{
    if (CFLJobController* controller = CFLJobController::GetInstance())
        controller->Notify(code);
}

// Calls `visit` with the text item of every text-frame target of the command.
template <typename Visit>
void ForEachTargetText(const CFLAbstractCommand& command, Visit visit)
{
    std::vector<CFLAbstractTracker*> targets;
    command.GetTargets(&targets);
    for (CFLAbstractTracker* tracker : targets) {
        CFLAbstractItem* item = nullptr;
        if (!tracker || tracker->GetTypeCode() != kTrackerTextFrame || !tracker->GetItem(&item))
            continue;
        if (auto* text = dynamic_cast<CFLItemText*>(item))
            visit(*text);
    }
}

// The text drawing asks the command that last changed a text frame how to
// resize it; a command the history deletes must not be asked.
void ForgetTextLinks(const CFLAbstractCommand* command)
{
    ForEachTargetText(*command, [command](CFLItemText& text) {
        if (text.GetLink() == command)
            text.SetLink(nullptr);
    });
}

// The commands from `first` on lose their text links before any of them is
// discarded: a discard may delete trackers that another of them targets.
void ForgetTextLinks(const std::vector<CFLAbstractCommand*>& commands, std::size_t first)
{
    for (std::size_t i = first; i < commands.size(); ++i)
        ForgetTextLinks(commands[i]);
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
    ForEachTargetText(*command, [command](CFLItemText& text) { text.SetLink(command); });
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
    ForgetTextLinks(oldest);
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
    ForgetTextLinks(commands, static_cast<std::size_t>(position));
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
    ForgetTextLinks(commands, 0);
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
