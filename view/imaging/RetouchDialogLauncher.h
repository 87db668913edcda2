#pragma once

#include "common/RegisteredService.h"

#include <vector>

class CFLAbstractTracker;
class CFLCmdRetouch;

// The five retouch dialogs as the retouch commands run them through the view
// adapter. The dialogs lie above the engine: the user interface implements
// this and registers it at start-up.
class RetouchDialogLauncher : public RegisteredService<RetouchDialogLauncher> {
public:
    enum class Dialog { kTranslateColor, kSoftEdge, kSepiaMonochrome, kCrop, kBrightnessContrast };

    // Runs the dialog modally, without parent, over the targets, which it
    // retouches itself while it is open; true when the user applied the
    // change (cancelled, it leaves them as they were).
    virtual bool RunDialog(Dialog dialog, const std::vector<CFLAbstractTracker*>& targets) = 0;

    // The registered launcher's answer; false without launcher, targets or
    // the command that records the change.
    static bool Launch(Dialog dialog, const std::vector<CFLAbstractTracker*>& targets, const CFLCmdRetouch* command);

protected:
    ~RetouchDialogLauncher() = default;
};
