/*
 * Runs a list of owned commands as one step. Children come in through AddCommand, which only
 * stores them, or RunAndAdd, which executes them first. Execute counts its successes in ran_, and
 * DoneCount turns that count, or its absence, into the range that Undo walks backwards and Redo
 * forwards. Queries and notifications go to the children whether or not they ran.
 */
#include "model/commands/CFLCmdSet.h"

#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"

#include <algorithm>

CFLCmdSet::CFLCmdSet() = default;

CFLCmdSet::~CFLCmdSet()
{
    DeleteCommands();
}

std::size_t CFLCmdSet::DoneCount() const
{
    // With three children, an Execute that stopped at the third gives 2; a set that was never
    // executed has no count and gives 3.
    return std::min(ran_.value_or(children_.size()), children_.size());
}

int CFLCmdSet::Execute()
{
    // Set before the first child runs, so that a throw there makes the revert step undo nothing
    // instead of the whole list.
    ran_ = 0;
    return RevertOnThrow(
        [this] {
            for (const std::unique_ptr<CFLAbstractCommand>& child : children_) {
                const int result = child->Execute();
                if (result != kCmdOk)
                    return result;
                // Counted only after success, so a child that fails or throws stays outside the
                // range Undo walks.
                ++*ran_;
            }
            return int(kCmdOk);
        },
        [this] {
            // Undo reads ran_ through DoneCount, so the count may be cleared only afterwards.
            Undo();
            ran_ = 0;
        });
}

int CFLCmdSet::Undo()
{
    // The index is unsigned, so it runs from the count down to 1 and is lowered by one on access;
    // a count of 0 skips the loop.
    for (std::size_t i = DoneCount(); i > 0; --i)
        children_[i - 1]->Undo();
    return kCmdOk;
}

int CFLCmdSet::Redo()
{
    const std::size_t done = DoneCount();
    for (std::size_t i = 0; i < done; ++i)
        children_[i]->Redo();
    return kCmdOk;
}

int CFLCmdSet::OnDiscard()
{
    for (const std::unique_ptr<CFLAbstractCommand>& child : children_)
        child->OnDiscard();
    return kCmdOk;
}

int CFLCmdSet::GetReleasedItems(std::vector<ItemArray*>* out)
{
    for (const std::unique_ptr<CFLAbstractCommand>& child : children_)
        child->GetReleasedItems(out);
    return kCmdOk;
}

bool CFLCmdSet::ChangesItemArray() const
{
    return std::any_of(children_.begin(), children_.end(),
                       [](const std::unique_ptr<CFLAbstractCommand>& child) { return child->ChangesItemArray(); });
}

bool CFLCmdSet::ChangesSelection() const
{
    return std::any_of(children_.begin(), children_.end(),
                       [](const std::unique_ptr<CFLAbstractCommand>& child) { return child->ChangesSelection(); });
}

int CFLCmdSet::GetInvalidRects(std::vector<RedrawArea>* out) const
{
    if (!out)
        return kCmdOk;
    CFLAbstractCommand::GetInvalidRects(out);
    for (const std::unique_ptr<CFLAbstractCommand>& child : children_) {
        // Each child fills a list of its own, so whatever it does to that list cannot disturb the
        // areas already gathered.
        std::vector<RedrawArea> areas;
        child->GetInvalidRects(&areas);
        out->insert(out->end(), areas.begin(), areas.end());
    }
    return kCmdOk;
}

bool CFLCmdSet::GetTargets(std::vector<CFLAbstractTracker*>* out) const
{
    if (!out)
        return true;
    for (const std::unique_ptr<CFLAbstractCommand>& child : children_) {
        std::vector<CFLAbstractTracker*> targets;
        child->GetTargets(&targets);
        out->insert(out->end(), targets.begin(), targets.end());
    }
    return true;
}

void CFLCmdSet::BindToPool(const CFLCommandPool* pool)
{
    CFLAbstractCommand::BindToPool(pool);
    for (const std::unique_ptr<CFLAbstractCommand>& child : children_)
        child->BindToPool(pool);
}

bool CFLCmdSet::AddCommand(std::unique_ptr<CFLAbstractCommand>& child)
{
    if (!child)
        return false;
    // Done while `child` still holds the command; the move below leaves it empty.
    if (GetPool())
        child->BindToPool(GetPool());
    children_.push_back(std::move(child));
    return true;
}

bool CFLCmdSet::DeleteCommands()
{
    // Popped one by one because the vector's own clear promises no order of destruction.
    while (!children_.empty())
        children_.pop_back();
    // Without this, an old count would hide children added after the list was emptied.
    ran_.reset();
    return true;
}

int CFLCmdSet::RunAndAdd(std::unique_ptr<CFLAbstractCommand> child)
{
    // Room first, so that a child that ran is always kept.
    children_.reserve(children_.size() + 1);
    // Bound before it runs, so the child already has the history during its Execute.
    if (GetPool())
        child->BindToPool(GetPool());
    const int result = child->Execute();
    if (result == kCmdOk)
        AddCommand(child);
    return result;
}

void CFLCmdSet::TakeBackChildren()
{
    // Takes in every child, not just DoneCount of them, so each one must have run.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        (*it)->Undo();
    DeleteCommands();
}
