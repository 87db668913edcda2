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
    : job_(job)
    , depth_(depth)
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
    commands_.push_back(command);
    ForEachTargetText(*command, [command](CFLItemText& text) { text.SetLink(command); });
    Repaint(*command);
    ++position_;
    if (static_cast<int>(commands_.size()) > depth_)
        EvictOldest();
    return kCmdOk;
}

void CFLCommandPool::EvictOldest()
{
    CFLAbstractCommand* oldest = commands_.front();
    commands_.erase(commands_.begin());
    --position_;
    ForgetTextLinks(oldest);
    std::vector<ItemArray*> released;
    CFLPage* page = job_ ? job_->GetCurrentPage() : nullptr;
    if (page && oldest->GetReleasedItems(&released) == kCmdOk) {
        for (ItemArray* array : released)
            page->RegisterTrackers(array);
    }
    if (job_)
        job_->SetModified(true);
    delete oldest;
}

int CFLCommandPool::Undo()
{
    if (position_ <= 0 || position_ > static_cast<int>(commands_.size()) || !commands_[position_ - 1])
        return kCmdCannotUndo;
    CFLAbstractCommand* command = commands_[position_ - 1];
    const int result = command->Undo();
    if (result != kCmdOk)
        return result;
    --position_;
    Repaint(*command);
    NotifyObservers(NotificationCode(kPageStateUndo, command));
    return kCmdOk;
}

int CFLCommandPool::Redo()
{
    if (position_ < 0 || position_ >= static_cast<int>(commands_.size()) || !commands_[position_])
        return kCmdCannotRedo;
    CFLAbstractCommand* command = commands_[position_];
    const int result = command->Redo();
    if (result != kCmdOk)
        return result;
    Repaint(*command);
    ++position_;
    NotifyObservers(NotificationCode(kPageStateRedo, command));
    return kCmdOk;
}

bool CFLCommandPool::DiscardRedoTail()
{
    if (position_ > static_cast<int>(commands_.size()))
        return false;
    ForgetTextLinks(commands_, static_cast<std::size_t>(position_));
    while (static_cast<int>(commands_.size()) > position_) {
        CFLAbstractCommand* command = commands_.back();
        commands_.pop_back();
        command->OnDiscard();
        delete command;
    }
    return true;
}

bool CFLCommandPool::Clear(bool withDiscard)
{
    ForgetTextLinks(commands_, 0);
    while (!commands_.empty()) {
        CFLAbstractCommand* command = commands_.back();
        commands_.pop_back();
        if (withDiscard)
            command->OnDiscard();
        delete command;
    }
    position_ = 0;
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
