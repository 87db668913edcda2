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

#include <algorithm>
#include <memory>
#include <utility>

namespace {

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

// The text items of the command's text-frame targets.
std::vector<CFLItemText*> TextsOf(const CFLAbstractCommand& command)
{
    std::vector<CFLItemText*> texts;
    ForEachTargetText(command, [&texts](CFLItemText& text) { texts.push_back(&text); });
    return texts;
}

// The commands from `first` on lose their text links before any of them is
// discarded: a discard may delete trackers that another of them targets.
void ForgetTextLinks(const std::vector<std::unique_ptr<CFLAbstractCommand>>& commands, std::size_t first)
{
    for (std::size_t i = first; i < commands.size(); ++i)
        ForgetTextLinks(commands[i].get());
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

CFLJobController* CFLCommandPool::GetController() const
{
    return job_ ? job_->GetController() : nullptr;
}

void CFLCommandPool::NotifyObservers(int code) const
{
    if (job_)
        job_->NotifyObservers(code);
}

int CFLCommandPool::Add(std::unique_ptr<CFLAbstractCommand>& command)
{
    if (!GetController())
        return kCmdMissing;
    if (!command)
        return kCmdNotRecorded;
    // What can fail comes before the history takes the command, so that a
    // failure leaves it the caller's and nothing half-recorded; the oldest
    // command therefore makes room before the new one comes.
    const std::vector<CFLItemText*> texts = TextsOf(*command);
    commands_.reserve(commands_.size() + 1);
    DiscardRedoTail();
    if (!commands_.empty() && static_cast<int>(commands_.size()) >= depth_)
        EvictOldest();
    CFLAbstractCommand* recorded = command.get();
    recorded->BindToPool(this);
    commands_.push_back(std::move(command));
    ++position_;
    for (CFLItemText* text : texts)
        text->SetLink(recorded);
    Repaint(*recorded);
    return kCmdOk;
}

void CFLCommandPool::EvictOldest()
{
    ForgetTextLinks(commands_.front().get());
    HandOverReleasedItems(*commands_.front());
    const std::unique_ptr<CFLAbstractCommand> oldest = std::move(commands_.front());
    commands_.erase(commands_.begin());
    --position_;
    if (job_)
        job_->SetModified(true);
}

void CFLCommandPool::HandOverReleasedItems(CFLAbstractCommand& command)
{
    CFLPage* page = job_ ? job_->GetCurrentPage() : nullptr;
    std::vector<ItemArray*> released;
    if (!page || command.GetReleasedItems(&released) != kCmdOk)
        return;
    for (ItemArray* array : released)
        page->RegisterTrackers(array);
}

int CFLCommandPool::Undo()
{
    if (position_ <= 0 || position_ > static_cast<int>(commands_.size()) || !commands_[position_ - 1])
        return kCmdCannotUndo;
    CFLAbstractCommand* command = commands_[position_ - 1].get();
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
    CFLAbstractCommand* command = commands_[position_].get();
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
        const std::unique_ptr<CFLAbstractCommand> command = std::move(commands_.back());
        commands_.pop_back();
        command->OnDiscard();
    }
    return true;
}

bool CFLCommandPool::Clear(bool withDiscard)
{
    ForgetTextLinks(commands_, 0);
    // Oldest first: a newer command's arrays also hold what older ones made,
    // which they must have let go of before the page registers it.
    if (!withDiscard) {
        for (const std::unique_ptr<CFLAbstractCommand>& command : commands_)
            HandOverReleasedItems(*command);
    }
    while (!commands_.empty()) {
        const std::unique_ptr<CFLAbstractCommand> command = std::move(commands_.back());
        commands_.pop_back();
        position_ = std::min(position_, static_cast<int>(commands_.size()));
        if (withDiscard)
            command->OnDiscard();
    }
    return true;
}

void CFLCommandPool::Repaint(const CFLAbstractCommand& command) const
{
    CFLJobController* controller = GetController();
    if (!controller)
        return;
    std::vector<RedrawArea> areas;
    command.GetInvalidRects(&areas);
    controller->RedrawAreas(nullptr, std::move(areas));
}
