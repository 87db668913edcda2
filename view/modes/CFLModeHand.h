#pragma once

#include "view/modes/SinglePurposeMode.h"

// The mode in which dragging moves the page with the mouse. The movement is
// measured on the screen, not on the page: the page moves under the
// pointer while the view scrolls, so page points would chase themselves.
class CFLModeHand : public SinglePurposeMode {
public:
    explicit CFLModeHand(CFLJobController* controller);

    // Grabs the page where the view stands; kCmdMissing without view
    // adapter.
    int OnLButtonDown(unsigned keyFlags, int x, int y) override;
    int OnLButtonUp(unsigned keyFlags, int x, int y) override;
    // Scrolls by the pointer's movement on the screen since the button went
    // down; kCmdMissing without view adapter.
    int OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current) override;
    // The open hand.
    int OnMouseMove(unsigned keyFlags, int x, int y) override;

private:
    // View units.
    FlPoint scrollAtGrab_;
    // Screen pixels.
    FlPoint pointerAtGrab_;
};
