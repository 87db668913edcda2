#pragma once

#include "model/CmdResult.h"
#include "model/ItemArray.h"
#include "platform/FlGeometry.h"

#include <optional>

class CFLAbstractMode;
class CFLAbstractTracker;
class CFLJobController;
class EditPrimary;

// The edit mode's moving of the selection: dragging it with the mouse, with
// guide and grid snapping, and nudging it with the arrow keys. It keeps the
// offset its last feedback drew and erases exactly that as the previous
// outline, so a release erases it before any command, whatever the release
// then does. Each move is one command recorded through the mode.
class EditMoveDrag {
public:
    // `accepted` is the mode's last accepted drag point L, which a refused
    // release falls back to.
    EditMoveDrag(CFLAbstractMode& mode, CFLJobController* controller, const EditPrimary& primary,
                 const CFLPoint& accepted)
        : mode_(mode), controller_(controller), primary_(primary), accepted_(accepted)
    {
    }

    EditMoveDrag(const EditMoveDrag&) = delete;
    EditMoveDrag& operator=(const EditMoveDrag&) = delete;

    // One move step to `current`, which snapping may correct; a refused
    // step answers kCmdNotDragging (the outline stays at L), one that cannot
    // read the selection kCmdNothingSelected.
    int Step(const CFLPoint& start, CFLPoint* current);
    void End(const CFLPoint& start, const CFLPoint& end);
    // Moves the selection by `offset` (one command), unless an item would
    // leave the page; a guide that would is deleted instead.
    void Nudge(const FlPoint& offset);
    // Erases the outlines on screen, if the selection can still be read,
    // and forgets them either way.
    void EraseShown();
    // An outline of a drag that ended without a button up went with the
    // repaint that followed; it is not erased again.
    void Forget() { shownOffset_.reset(); }

private:
    // Corrects `offset` by the guide and grid snapping of `tracker`; false
    // when neither snapped.
    bool SnapOffset(CFLAbstractTracker* tracker, FlPoint* offset) const;
    // Deletes `tracker` (one command) when it is a guide that cannot move by
    // `offset`: dragged or nudged off the page. False when it did.
    bool DeleteGuideOffPage(CFLAbstractTracker* tracker, const FlPoint& offset);
    // Inverts `tracker`'s outline at each given offset the tracker may move
    // by; a null offset draws nothing.
    void DrawFeedback(CFLAbstractTracker& tracker, const FlPoint* now, const FlPoint* previous);
    // Erases the move outlines on screen, if any.
    void EraseFeedback(const ItemArray& moved);
    // The selection a move works on, without the members of a selected
    // layout frame (they follow it); false when it cannot be read.
    bool ReadSelection(ItemArray* out) const;
    // The tracker whose snapping and limits rule a move: the primary one
    // while it is still selected, else the first selected.
    CFLAbstractTracker* RulingTracker(const ItemArray& selected) const;

    CFLAbstractMode& mode_;
    CFLJobController* controller_;
    const EditPrimary& primary_;
    const CFLPoint& accepted_;
    std::optional<FlPoint> shownOffset_;
};
