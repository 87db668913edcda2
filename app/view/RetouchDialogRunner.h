#pragma once

#include "view/imaging/RetouchDialogLauncher.h"

#include <functional>
#include <map>
#include <memory>

class CFLDlgRetouchBase;
class CFLJobController;
class QWidget;

// Runs the retouch dialogs for the retouch commands: each modal over the
// main window, given its targets, answering whether the user applied
// anything. Registered as the engine's launcher while it lives.
class RetouchDialogRunner : public RetouchDialogLauncher {
public:
    using DialogFactory = std::function<std::unique_ptr<CFLDlgRetouchBase>(QWidget* parent)>;
    // Runs a dialog that has its targets; exec() unless a test drives it.
    using DialogRunner = std::function<void(CFLDlgRetouchBase& dialog)>;

    // The crop dialog finds the photos through the controller's view
    // adapter; without a controller it loads none.
    RetouchDialogRunner(QWidget* parent, const CFLJobController* controller);
    ~RetouchDialogRunner();
    RetouchDialogRunner(const RetouchDialogRunner&) = delete;
    RetouchDialogRunner& operator=(const RetouchDialogRunner&) = delete;

    // The dialog a kind opens; a kind without factory opens nothing and
    // answers false.
    void SetDialogFactory(Dialog dialog, DialogFactory factory);
    void SetDialogRunner(DialogRunner runner);

    bool RunDialog(Dialog dialog, const std::vector<CFLAbstractTracker*>& targets) override;

private:
    QWidget* parent_;
    const CFLJobController* controller_;
    std::map<Dialog, DialogFactory> factories_;
    DialogRunner run_;
};
