#pragma once

#include "common/RegisteredService.h"

class CFLFolderTreeDB;
class QWidget;

// What the photo selection window needs of the program around it: the open
// job's image database and the main window, the temporary job the new-job
// dialog opens it on for CD and movie work, and where it reports that it
// has closed. The application implements it and registers it at start-up;
// without it the window cannot run.
class PhotoSelectionHost : public RegisteredService<PhotoSelectionHost> {
public:
    virtual ~PhotoSelectionHost() = default;

    // Null without an open job's database.
    virtual CFLFolderTreeDB* GetImageDB() = 0;
    // Null while the program has no main window.
    virtual QWidget* GetMainWindow() = 0;
    // Whether the open job is the empty one made for CD or movie work.
    virtual bool IsTemporaryJob() = 0;
    // Closes that job and resets the image databases; the main window then
    // shows no job.
    virtual void CloseTemporaryJob() = 0;
    // The window is going: `modified` tells whether photos or groups changed
    // while it was open. Called before the window's caller gets its answer.
    virtual void PhotoSelectionClosed(bool modified) = 0;
};
