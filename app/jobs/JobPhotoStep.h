#pragma once

#include <functional>

class CFLDlgEmptyImageGroup;
class CMainFrame;

// The photo step after a job was made, or opened without any photo: the
// empty-group question (unless the user switched it off), then the photo
// selection window. Nothing is asked while no photo selection window is
// registered: the question would lead nowhere.
class JobPhotoStep {
public:
    // Runs the question; true for Yes.
    using QuestionRunner = std::function<bool(CFLDlgEmptyImageGroup& dialog)>;

    // The questions go over `frame`, whose work palette's photo page shows
    // the outcome; NULL asks without owner.
    static void Run(CMainFrame* frame);
    // Tests answer in place of the user; an empty runner shows the dialog.
    static void SetQuestionRunner(QuestionRunner runner);
};
