#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// Several commands undone and redone as one step. The children are owned and
// run in order; Undo and Redo touch only the children that are done: every
// child of a set recorded without Execute (whose children ran before they
// were added), else those that ran before the first that failed.
class CFLCmdSet : public CFLAbstractCommand {
public:
    CFLCmdSet();
    // Frees the children, newest first: a later child may name what an
    // earlier one brought.
    ~CFLCmdSet() override;

    // Each child's Execute in order; the first answer other than 1 is
    // returned at once and the children that ran stay applied. A child that
    // runs out of memory has those undone before the exception goes on.
    int Execute() override;
    // The done children, newest first; always 1.
    int Undo() override;
    // The done children in order; always 1.
    int Redo() override;
    int OnDiscard() override;
    int GetReleasedItems(std::vector<ItemArray*>* out) override;
    bool ChangesItemArray() const override;
    bool ChangesSelection() const override;
    // The set's own areas, then each child's.
    int GetInvalidRects(std::vector<RedrawArea>* out) const override;
    // Appends every child's targets; `out` is not emptied first.
    bool GetTargets(std::vector<CFLAbstractTracker*>* out) const override;
    // The set and every child; children added later are bound as they come.
    void BindToPool(const CFLCommandPool* pool) override;

    // Takes the child from `child`, binding it to the set's history when the
    // set has one; false for null (the child then stays there).
    virtual bool AddCommand(std::unique_ptr<CFLAbstractCommand>& child);
    virtual bool DeleteCommands();
    // Runs the child and adds it when it answers 1; its answer. A child that
    // fails is freed, not undone: a failed Execute has changed nothing.
    int RunAndAdd(std::unique_ptr<CFLAbstractCommand> child);

protected:
    // Undoes and frees the children, newest first: what a failed arrange
    // leaves behind.
    void TakeBackChildren();

private:
    std::size_t DoneCount() const;

    std::vector<std::unique_ptr<CFLAbstractCommand>> children_;
    // How many children Execute ran to success; none recorded while the set
    // has not run.
    std::optional<std::size_t> ran_;
};
