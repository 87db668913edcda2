/*
 * Starts the photo selection of a job after a question that a preference can switch off. Run first
 * makes sure there is a photo selection; a refusal only repaints the owner.
 */
#include "app/JobPhotoStep.h"

#include "common/Preferences.h"
#include "dialogs/CFLDlgEmptyImageGroup.h"
#include "library/selection/PhotoSelection.h"

#include <QWidget>

namespace {

JobPhotoStep::QuestionRunner& Runner()
{
    // Made on first use, so a runner can be set whatever the order of static initialisation.
    static JobPhotoStep::QuestionRunner runner;
    return runner;
}

bool AskForPhotos(QWidget* owner)
{
    if (!GetDisplayEmptyGroupMessage())
        return true;
    CFLDlgEmptyImageGroup dialog(owner);
    // A runner that is set answers in place of the modal loop.
    return Runner() ? Runner()(dialog) : dialog.exec() == QDialog::Accepted;
}

}  // namespace

void JobPhotoStep::Run(QWidget* owner)
{
    if (!HasPhotoSelection())
        return;
    if (AskForPhotos(owner))
        RunPhotoSelection(owner);
    else if (owner)
        // The photo palette's explorer takes over; the window shows it.
        owner->update();
}

void JobPhotoStep::SetQuestionRunner(QuestionRunner runner) { Runner() = std::move(runner); }
