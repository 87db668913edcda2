#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <cstdint>
#include <vector>

// Moves trackers by an offset; undone by the opposite offset. A tracker that
// another target carries along is left out, so that nothing moves twice: the
// members of a layout frame that moves too, and a caption whose photo frame
// moves it (its owner is selected, or belongs to a layout frame that moves).
class CFLCmdMove : public CFLAbstractCommand {
public:
    CFLCmdMove(const std::vector<CFLAbstractTracker*>* trackers, int dx, int dy);

    // kCmdNotApplicable for no move, and for one that could not be taken
    // back (an offset of INT_MIN has no opposite). The areas before and after.
    int Execute() override;
    int Undo() override;
    // Moves again and appends the areas once more.
    int Redo() override;

private:
    std::int32_t dx_;
    std::int32_t dy_;
};
