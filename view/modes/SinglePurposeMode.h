#pragma once

#include "model/modes/CFLAbstractMode.h"

// The base of the figure, line, text and hand modes: they use only the left
// button and the mouse's movement, and answer 1 to the right button and the
// keys; the edit operations keep the base answers, so menus and dialogs that
// need a selection do nothing in them.
class SinglePurposeMode : public CFLAbstractMode {
public:
    using CFLAbstractMode::CFLAbstractMode;

    // Remembers the key flags.
    int OnRButtonDown(unsigned keyFlags, int x, int y) override;
    int OnRButtonUp(unsigned keyFlags, int x, int y) override;
    int OnKeyDown(unsigned virtualKey, unsigned flags) override;
    int OnKeyUp(unsigned virtualKey, unsigned flags) override;
    // Ending a drag without a button up (the view lost the focus) erases its
    // outline and makes nothing.
    bool SetDragState(bool drag) override;

protected:
    // Erases what the drag under way shows; the hand mode shows nothing.
    virtual void EraseDragOutline() {}
    // Chooses the cursor `onPage` over the current page, elsewhere the
    // cursor as it is, to be shown when the window next asks; kCmdMissing
    // without controller.
    int ChoosePageCursor(int x, int y, int onPage);
    // Starts a drag at the point when it lies on the page: 1, else
    // kCmdNotDragging (kCmdMissing without controller) and no drag.
    int StartDragOnPage(int x, int y);
};
