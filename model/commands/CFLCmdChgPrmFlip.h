#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/snapshots/CFLInfoSet.h"

#include <vector>

// Mirrors the targets: the change mask says which halves of the flip word
// (kChgFlipHorizontal the low byte, kChgFlipVertical the high byte) take the
// new word, the other half keeps each target's own. A layout frame carries
// its photo windows and members along; members among the targets are then
// left out, so that they are not mirrored twice. The frame's geometry is
// undone and redone by snapshots.
class CFLCmdChgPrmFlip : public CFLAbstractCommand {
public:
    CFLCmdChgPrmFlip(const std::vector<CFLAbstractTracker*>* trackers, int flipWord, int changeMask);

    // kCmdNotApplicable for an empty mask or a target that cannot say its
    // flip word; a target that refuses the new word undoes the command and
    // gives kCmdNotApplicable.
    int Execute() override;
    int Undo() override;
    int Redo() override;

private:
    struct OldValue {
        CFLAbstractTracker* tracker;
        int flip;
    };

    // The word `current` becomes.
    int NewWord(int current) const;
    // Sets the word; a layout frame first takes back the geometry of
    // `infos`. False when the tracker refuses the word.
    bool PutWord(const OldValue& record, int word, CFLInfoSet& infos);

    std::vector<OldValue> oldValues_;
    CFLInfoSet beforeInfos_;
    CFLInfoSet afterInfos_;
    int newFlip_;
    int changeMask_;
    bool infosTaken_ = false;
};
