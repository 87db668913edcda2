#pragma once

#include <QString>

#include <functional>

class CFLDlgAddPages;
class CFLDlgChangeBackground;
class CFLDlgPageList;
class CFLJobController;
class CMainFrame;
class JobSession;

// The Edit menu's page commands on whole pages of the open job: copy,
// delete, next and previous page, and renewing a page-list picture after a
// page changed. Each ends text editing first and leaves the page list
// showing the job. The commands are bound on the frame's router while this
// lives.
class PageCommands {
public:
    // Binds 32823, 32807, 32806, 178, 32839 and 32840 with their rules.
    explicit PageCommands(CMainFrame& frame);
    ~PageCommands();
    PageCommands(const PageCommands&) = delete;
    PageCommands& operator=(const PageCommands&) = delete;

    // Run the page dialogs (exec() unless replaced); their result.
    using AddPagesDialogRunner = std::function<int(CFLDlgAddPages& dialog)>;
    using ChangeBackgroundDialogRunner = std::function<int(CFLDlgChangeBackground& dialog)>;
    static void SetAddPagesDialogRunner(AddPagesDialogRunner runner);
    static void SetChangeBackgroundDialogRunner(ChangeBackgroundDialogRunner runner);

    // The page's thumbnail in the working copy, then its page-list picture;
    // the list item is rebuilt when `reload`.
    // Nothing but the thumbnail without `list`.
    static void RenewPageListImage(JobSession& session, CFLDlgPageList* list, int pageIndex, bool reload);

    // Adds the pages the dialog asks for, with its background, and switches
    // to the new last page.
    static void AddPage(CMainFrame& frame);
    // The dialog's background on the current page (one undoable step) or on
    // every page in turn (not undoable; the first refusal shows 20071 and
    // stops, pages done before keep theirs).
    static void DesignBackground(CMainFrame& frame);
    // +1 next page, -1 previous page.
    static void GoToPage(CMainFrame& frame, int step);
    // Appends a copy of the current page, or of the list's selected page
    // when the frame's from-page-list flag is set, and switches to it.
    static void CopyPage(CMainFrame& frame);
    // Asks first; true when a page was deleted.
    static bool DeletePage(CMainFrame& frame);

    // The rules, on the controller's job; false without job.
    static bool CanAddPage(const CFLJobController& controller);
    static bool CanDeletePage(const CFLJobController& controller);
    static bool CanGoToPage(const CFLJobController& controller, int step);

private:
    CMainFrame& frame_;
};
