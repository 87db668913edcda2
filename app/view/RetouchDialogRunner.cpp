/*
 * Maps each kind of retouch dialog to a factory and runs the dialog that the factory makes. The
 * constructor fills the map and registers the object as the launcher; a request then goes through
 * RunDialog, which creates the window, sets its targets, runs it and reads its result. Factories
 * and the run step are std::function members, so both can be replaced without touching RunDialog.
 */
#include "app/view/RetouchDialogRunner.h"

#include "dialogs/retouch/CFLDlgBrightnessContorast.h"
#include "dialogs/retouch/CFLDlgCrop.h"
#include "dialogs/retouch/CFLDlgSepiaMonochrome.h"
#include "dialogs/retouch/CFLDlgSoftEdge.h"
#include "dialogs/retouch/CFLDlgTranslateColor.h"
#include "model/CFLJobController.h"

namespace {

template <class DialogClass>
RetouchDialogRunner::DialogFactory FactoryOf()
{
    return [](QWidget* parent) { return std::make_unique<DialogClass>(parent); };
}

}  // namespace

RetouchDialogRunner::RetouchDialogRunner(QWidget* parent, const CFLJobController* controller)
    : parent_(parent)
    , controller_(controller)
    , factories_{{Dialog::kBrightnessContrast, FactoryOf<CFLDlgBrightnessContorast>()},
                 {Dialog::kCrop,
                  [this](QWidget* owner) {
                      // The adapter of the moment: the view makes a new one
                      // when it lays the job out anew.
                      return std::make_unique<CFLDlgCrop>(controller_ ? controller_->GetViewProxy() : nullptr, owner);
                  }},
                 {Dialog::kSepiaMonochrome, FactoryOf<CFLDlgSepiaMonochrome>()},
                 {Dialog::kSoftEdge, FactoryOf<CFLDlgSoftEdge>()},
                 {Dialog::kTranslateColor, FactoryOf<CFLDlgTranslateColor>()}}
    , run_([](CFLDlgRetouchBase& dialog) { dialog.exec(); })
{
    RetouchDialogLauncher::Register(this);
}

RetouchDialogRunner::~RetouchDialogRunner()
{
    // Another runner may have registered since; its registration must survive this one's end.
    if (RetouchDialogLauncher::Get() == this)
        RetouchDialogLauncher::Register(nullptr);
}

void RetouchDialogRunner::SetDialogFactory(Dialog dialog, DialogFactory factory)
{
    factories_[dialog] = std::move(factory);
}

void RetouchDialogRunner::SetDialogRunner(DialogRunner runner) { run_ = std::move(runner); }

bool RetouchDialogRunner::RunDialog(Dialog dialog, const std::vector<CFLAbstractTracker*>& targets)
{
    const auto found = factories_.find(dialog);
    // A factory set to an empty std::function counts as missing, which also keeps the call below
    // from throwing.
    if (found == factories_.end() || !found->second || targets.empty())
        return false;
    const std::unique_ptr<CFLDlgRetouchBase> window = found->second(parent_);
    if (!window)
        return false;
    // The targets go in before the dialog runs, because run_ returns only when the dialog is
    // finished with exec().
    window->SetTargetImages(targets);
    run_(*window);
    return window->applied == 1;
}
