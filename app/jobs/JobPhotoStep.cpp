/*
 * Takes the user from a job without photos to one of two places: the selection window, or the
 * photo palette's explorer when the question is declined. A question that is switched off counts
 * as Yes, so the window then opens at once.
 */
#include "app/jobs/JobPhotoStep.h"

#include "app/frame/CMainFrame.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/PhotoPalettePage.h"
#include "common/Preferences.h"
#include "dialogs/CFLDlgEmptyImageGroup.h"
#include "library/selection/PhotoSelection.h"

#include <QWidget>

namespace {

JobPhotoStep::QuestionRunner& Runner()
{
    // Built at the first call, so a runner can be set at any time; it stays until another replaces
    // it.
    static JobPhotoStep::QuestionRunner runner;
    return runner;
}

bool AskForPhotos(QWidget* owner)
{
    if (!GetDisplayEmptyGroupMessage())
        return true;
    CFLDlgEmptyImageGroup dialog(owner);
    return Runner() ? Runner()(dialog) : dialog.exec() == QDialog::Accepted;
}

}  // namespace

void JobPhotoStep::Run(CMainFrame* frame)
{
    if (!HasPhotoSelection())
        return;
    QWidget* owner = frame;
    CFLDlgWorkPalette* palette = frame ? frame->WorkPalette() : nullptr;
    PhotoPalettePage* photos = palette ? palette->GetPhotoPage() : nullptr;
    // Only the answer 1 switches the palette. After any other answer of the window the palette
    // stays as it was, without the explorer.
    if (AskForPhotos(owner)) {
        // Chosen photos are the job's: the group view shows them.
        if (RunPhotoSelection(owner) == 1 && photos)
            photos->ShowGroupView();
        return;
    }
    // The photo palette's explorer takes over; the window shows it.
    if (photos)
        photos->ShowTreeView();
    if (owner)
        owner->update();
}

void JobPhotoStep::SetQuestionRunner(QuestionRunner runner) { Runner() = std::move(runner); }
