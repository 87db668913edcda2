#pragma once

#include "model/commands/RedrawArea.h"
#include "model/ItemArray.h"

#include <vector>

class CFLAbstractTracker;
class CFLAbstractViewProxy;
class CFLCommandPool;
class CFLJobController;
struct ResizeInfo;

// The base of every undoable change to a page. A builder runs Execute once and
// hands a command that answered 1 to the job's undo history, which later calls
// Undo and Redo, repaints the command's invalid areas and tells the observers
// what kind of change happened. Undo is only called on a done command and Redo
// only on an undone one, so a command never checks its own state.
//
// A command owns the trackers it made until the page takes them (the rule is
// in CFLPage.h). OnDiscard, which the history calls on an undone command it
// drops (and on every command when it clears itself with discarding), frees
// what only the command keeps alive. A command the history lets go of while
// done (evicted from a full history, or the history cleared without
// discarding) is deleted without OnDiscard: its arrays go to the page through
// GetReleasedItems instead.
//
// A command reaches the job controller (and its view adapter) through the
// history it is bound to: whoever runs it binds it first, and the history
// binds what it records. Unbound, it works as without controller.
class CFLAbstractCommand {
public:
    // Keeps the non-null trackers of `trackers` in their order; NULL gives no
    // targets. The trackers are not owned.
    explicit CFLAbstractCommand(const std::vector<CFLAbstractTracker*>* trackers = nullptr);
    virtual ~CFLAbstractCommand();

    CFLAbstractCommand(const CFLAbstractCommand&) = delete;
    CFLAbstractCommand& operator=(const CFLAbstractCommand&) = delete;

    // Writes the command's new values to every target; the parameter commands
    // override it.
    virtual bool ApplyNewValues();
    virtual int Undo() = 0;
    virtual int Redo() = 0;
    virtual int Execute() = 0;

    // Appends the areas, in order, to those repainted after Execute, Undo and
    // Redo. Always 1.
    virtual int AddInvalidRects(std::vector<RedrawArea> areas);
    // Replaces the contents of `out` by a copy of the invalid areas; the list
    // is not consumed. Always 1.
    virtual int GetInvalidRects(std::vector<RedrawArea>* out) const;
    // The areas of every target in order, as each tracker reports them; a
    // tracker that cannot say contributes nothing.
    virtual std::vector<RedrawArea> CollectTargetRects() const;
    virtual int OnDiscard();
    // Appends the item arrays the command pushed and lets go of the trackers
    // it made in them; the caller registers those arrays with the page
    // (CFLPage::RegisterTrackers), which owns the trackers from then on. The
    // base has none (kCmdMissing).
    virtual int GetReleasedItems(std::vector<ItemArray*>* out);
    virtual bool ChangesItemArray() const;
    virtual bool ChangesSelection() const;
    // Replaces the contents of `out` by a copy of the targets. Always true.
    virtual bool GetTargets(std::vector<CFLAbstractTracker*>* out) const;
    // The resizing commands fill the record; the base resizes nothing.
    virtual bool GetResizeParams(ResizeInfo* out) const;

    // Binds the command (a set, with its children) to the history it runs
    // for (not owned). Never fails.
    virtual void BindToPool(const CFLCommandPool* pool) { pool_ = pool; }
    const CFLCommandPool* GetPool() const { return pool_; }

protected:
    // The controller of the history the command is bound to, and its view
    // adapter; null when unbound or missing.
    CFLJobController* Controller() const;
    CFLAbstractViewProxy* ViewProxy() const;

    std::vector<CFLAbstractTracker*> targets_;
    std::vector<RedrawArea> invalidAreas_;
    bool changesItemArray_ = false;
    bool changesSelection_ = false;

private:
    const CFLCommandPool* pool_ = nullptr;
};
