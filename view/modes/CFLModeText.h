#pragma once

#include "view/modes/DragRectOutline.h"
#include "view/modes/SinglePurposeMode.h"

// The mode in which a click on a text opens it in the view's in-place
// editor, and a drag elsewhere on the page opens the editor for a new text
// over the dragged frame; a click without drag opens it for a text whose
// frame grows with it. The new text frame is made when the editor closes.
class CFLModeText : public SinglePurposeMode {
public:
    explicit CFLModeText(CFLJobController* controller);
    // Commits or deletes the text still open in the editor.
    ~CFLModeText() override;

    // Closes the editor first; then opens the front-most text under the
    // pointer, or starts a drag on the page (kCmdNotDragging outside it).
    int OnLButtonDown(unsigned keyFlags, int x, int y) override;
    // Opens the editor over the dragged frame: BeginTextEdit's answer,
    // kCmdMissing without view adapter.
    int OnLButtonUp(unsigned keyFlags, int x, int y) override;
    // Shows the frame's outline; kCmdNotDragging for a frame the page
    // refuses.
    int OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current) override;
    // The text bar over the page.
    int OnMouseMove(unsigned keyFlags, int x, int y) override;

protected:
    void EraseDragOutline() override;

private:
    DragRectOutline outline_;
};
