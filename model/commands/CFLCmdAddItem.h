#pragma once

#include "model/commands/CFLCmdChangeCurrentItemArray.h"

#include <memory>
#include <vector>

// Adds new trackers on top of the current array, below the guides, which stay
// above every other item. The command owns the trackers it is given, and
// whatever a subclass makes, until the page takes them (GetReleasedItems)
// and frees them on OnDiscard, done or undone. The items' image uses are
// counted by whoever made them: undo releases them and redo counts them
// again.
class CFLCmdAddItem : public CFLCmdChangeCurrentItemArray {
public:
    using OwnedTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

    // `trackers` are new and on no page; null entries are dropped. With
    // `checkLimits` the page limits are checked on the new array.
    CFLCmdAddItem(OwnedTrackers trackers, bool checkLimits);
    ~CFLCmdAddItem() override;

    // Frees the trackers it still owns and forgets them.
    int OnDiscard() override;
    // The array, and the trackers with it.
    int GetReleasedItems(std::vector<ItemArray*>* out) override;

protected:
    // kCmdNotApplicable without targets or current array; with the limit
    // check, the code of a limit the new array passes.
    int BuildNewItemArray(std::unique_ptr<ItemArray>* out) override;
    void TakeEffect(bool first) override;
    void RevertEffect() override;

    // Takes over a tracker the command made, as one more target.
    void AddMade(std::unique_ptr<CFLAbstractTracker> tracker);
    // Frees every tracker the command owns and empties the targets.
    void FreeMade();

private:
    OwnedTrackers made_;
    bool checkLimits_;
};
