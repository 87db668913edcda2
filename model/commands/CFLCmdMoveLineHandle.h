#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "platform/FlGeometry.h"

#include <cstdint>

// Drags one end handle of a line: the handle's point moves by the offset,
// the other handle stays, and the line's end points are set so that, turned
// by the line's angle about their new middle, they lie on the two handle
// points. Undone by the recorded end points. The command has no targets.
class CFLCmdMoveLineHandle : public CFLAbstractCommand {
public:
    // `handleKind` is kHandleLineStart or kHandleLineEnd; `line` is not owned.
    CFLCmdMoveLineHandle(CFLAbstractTracker* line, int handleKind, int dx, int dy);

    // kCmdNotApplicable when `line` is not a line, for another handle kind,
    // when its ends or handles cannot be read or the new ends lie beyond page
    // units. No offset changes nothing and answers 1.
    int Execute() override;
    int Undo() override;
    int Redo() override;

private:
    // The end points that put the handles where the drag leaves them.
    bool ComputeNewEnds();
    // Both ends set; without offset nothing was changed and nothing is set.
    bool SetEnds(const FlPoint& start, const FlPoint& end);
    void AddLineAreas();

    std::int32_t dx_;
    std::int32_t dy_;
    int handleKind_;
    CFLAbstractTracker* line_;
    FlPoint newStart_;
    FlPoint oldStart_;
    FlPoint newEnd_;
    FlPoint oldEnd_;
};
