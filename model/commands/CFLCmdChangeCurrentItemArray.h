#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <memory>
#include <vector>

// The undo technique of the commands that change which trackers the current
// page holds, or their drawing order: a complete new item array is built and
// pushed on the page's stack; undo moves it to the undone list and redo moves
// it back. The trackers are shared between the arrays, so undo and redo never
// copy items.
//
// What a subclass changes besides the array (image uses, caption links,
// layout-frame membership) it changes in TakeEffect, once the array is
// pushed, and takes back in RevertEffect, so that a failed Execute leaves the
// page, its links and its image uses as they were. Execute is all or nothing,
// std::bad_alloc included.
class CFLCmdChangeCurrentItemArray : public CFLAbstractCommand {
public:
    // Counts the targets by the page limits: within them, the command
    // changes the array and the selection, and repaints the frame numbers
    // when a photo frame (in a group too) is among them.
    explicit CFLCmdChangeCurrentItemArray(const std::vector<CFLAbstractTracker*>* trackers);
    explicit CFLCmdChangeCurrentItemArray(const std::vector<CFLAbstractTracker*>& trackers)
        : CFLCmdChangeCurrentItemArray(&trackers)
    {
    }
    ~CFLCmdChangeCurrentItemArray() override;

    // kCmdNotApplicable without job controller or when the array cannot be
    // pushed; BuildNewItemArray's answer when it fails. The page keeps its
    // array on any failure. Targets that have no context yet (trackers just
    // made) get the controller's first.
    int Execute() override;
    // kCmdCannotUndo / kCmdCannotRedo when the array is not where it should
    // be; nothing changes then.
    int Undo() override;
    int Redo() override;
    // The array leaves the page's lists (its trackers stay). kCmdMissing
    // without controller.
    int OnDiscard() override;
    // Appends the pushed array; kCmdMissing when there is none.
    int GetReleasedItems(std::vector<ItemArray*>* out) override;

protected:
    // The new array for the current page; any answer other than 1 is
    // Execute's, and `out` is then left alone.
    virtual int BuildNewItemArray(std::unique_ptr<ItemArray>* out) = 0;
    // What the command changes besides the array, after the push (`first`)
    // and after every redo; all or nothing.
    virtual void TakeEffect(bool first);
    // Takes TakeEffect back, after undo and when Execute fails after it.
    virtual void RevertEffect();

    // The current array of the controller's current page; null without one.
    ItemArray* CurrentArray() const;
    // Whether Execute or Redo was the last to run, not Undo; a done command
    // the history lets go of stays done.
    bool IsDone() const { return done_; }
    // For a command that moves photo frames whatever its targets: every
    // frame-number label is repainted.
    void RepaintFrameNumbers() { repaintFrameNumbers_ = true; }
    // The trackers the command owns pass to whoever takes the arrays that
    // name them (GetReleasedItems: the page's registry); the command forgets
    // them.
    static void LetGo(std::vector<std::unique_ptr<CFLAbstractTracker>>* trackers);

private:
    // Owned by the page's lists once pushed; named here for the controller.
    ItemArray* newArray_ = nullptr;
    bool repaintFrameNumbers_ = false;
    bool done_ = false;
};
