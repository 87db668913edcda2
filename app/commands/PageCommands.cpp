/*
 * Carries out the page commands as static functions that work on the frame they are given, so they
 * also run without a PageCommands object; the object itself only binds and unbinds them. A command
 * typically fetches controller, job manager and view, commits typed text, changes the job, and
 * then brings the page list and the view in line with it. Copy and delete share the frame's
 * from-page-list flag, which chooses their page and must be cleared on every way out.
 */
#include "app/commands/PageCommands.h"

#include "app/AppStringIds.h"
#include "app/commands/PageCommandIds.h"
#include "app/pagelist/CFLDlgPageList.h"
#include "app/session/JobSession.h"
#include "app/view/CFolimoView.h"
#include "app/frame/CMainFrame.h"
#include "app/view/JobInView.h"
#include "app/view/TypedText.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "dialogs/CFLDlgAddPages.h"
#include "dialogs/CFLDlgChangeBackground.h"
#include "library/LibraryStringIds.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/PageLimits.h"
#include "model/records/BgInfo.h"
#include "platform/system/Screen.h"
#include "storage/CFLWinJobMgr.h"
#include "view/proxy/CFLViewProxy.h"

#include <QDialog>

#include <algorithm>
#include <tuple>

namespace {

// The destructor unbinds from this list, so an id bound in the constructor must stand here too.
constexpr int kPageCommands[] = {kCommandAddPage,    kCommandDesignBackground, kCommandCopyPage,
                                 kCommandDeletePage, kCommandNextPage,         kCommandPreviousPage};

// One runner for the whole program, made at first use. It starts empty, and an empty runner means
// the dialog's own exec().
PageCommands::AddPagesDialogRunner& AddPagesRunner()
{
    static PageCommands::AddPagesDialogRunner runner;
    return runner;
}

PageCommands::ChangeBackgroundDialogRunner& ChangeBackgroundRunner()
{
    static PageCommands::ChangeBackgroundDialogRunner runner;
    return runner;
}

// What every page command needs: the open job's controller, the job manager
// and the editing view.
std::tuple<CFLJobController*, CFLWinJobMgr*, CFolimoView*> PartsOf(const CMainFrame& frame)
{
    // Each of the three may be null, and the callers that unpack them test all three before going
    // on.
    JobSession& session = frame.Session();
    return {ControllerWithJob(session.Controller()), session.GetJobMgr(), frame.GetEditView()};
}

// Null when the frame has no page list or its widget is of another class, so callers test the
// result.
CFLDlgPageList* PageListOf(const CMainFrame& frame) { return qobject_cast<CFLDlgPageList*>(frame.GetPageList()); }

// The page a copy or delete works on: the list's selection when the command
// came from the list, else the current page.
int TargetPage(const CMainFrame& frame, const CFLJobController& controller)
{
    // A set flag alone is not enough: with no list, or with no row selected (a negative index),
    // the current page is taken.
    const CFLDlgPageList* list = PageListOf(frame);
    if (frame.IsFromPageList() && list && list->GetSelectedPage() >= 0)
        return list->GetSelectedPage();
    return controller.GetCurrentPageIndex();
}

}  // namespace

PageCommands::PageCommands(CMainFrame& frame) : frame_(frame)
{
    CommandRouter& commands = frame.Commands();
    // The lambdas hold plain pointers to the frame and the session's controller, which must
    // therefore stay alive until the destructor has unbound them.
    CMainFrame* owner = &frame;
    const CFLJobController* controller = &frame.Session().Controller();
    // Shared with the copy command, since a copy also makes the job one page longer.
    const auto canAdd = [controller] { return CanAddPage(*controller); };
    commands.Bind(kCommandAddPage, [owner] { AddPage(*owner); }, canAdd);
    // A page that could not be read keeps what its file says.
    commands.Bind(kCommandDesignBackground, [owner] { DesignBackground(*owner); },
                  [controller] { return controller->HasJob() && !controller->IsCurrentPageUnreadable(); });
    commands.Bind(kCommandCopyPage, [owner] { CopyPage(*owner); }, canAdd);
    commands.Bind(
        kCommandDeletePage,
        [owner] {
            // Cleared first so that the command bound here deletes the current page, even if a row
            // is selected in the list.
            owner->SetFromPageList(false);
            owner->OnDeletePage();
        },
        [controller] { return CanDeletePage(*controller); });
    commands.Bind(kCommandNextPage, [owner] { GoToPage(*owner, 1); },
                  [controller] { return CanGoToPage(*controller, 1); });
    commands.Bind(kCommandPreviousPage, [owner] { GoToPage(*owner, -1); },
                  [controller] { return CanGoToPage(*controller, -1); });
}

PageCommands::~PageCommands()
{
    for (int id : kPageCommands)
        frame_.Commands().Unbind(id);
}

// The runner replaces exec() for every later dialog; passing an empty function brings exec() back.
void PageCommands::SetAddPagesDialogRunner(AddPagesDialogRunner runner) { AddPagesRunner() = std::move(runner); }

void PageCommands::SetChangeBackgroundDialogRunner(ChangeBackgroundDialogRunner runner)
{
    ChangeBackgroundRunner() = std::move(runner);
}

bool PageCommands::CanAddPage(const CFLJobController& controller)
{
    // The limit depends on the job's paper, so a missing job, missing attributes or missing paper
    // each give false.
    const CFLAttrJob* job = controller.HasJob() ? controller.GetAttrJob() : nullptr;
    const JobPaperInfo* paper = job ? job->GetPaperInfo() : nullptr;
    return paper && PageLimits::CanAddPage(*paper, controller.GetPageCount());
}

bool PageCommands::CanDeletePage(const CFLJobController& controller)
{
    // The last remaining page can't be deleted, so a job keeps at least one.
    return controller.HasJob() && controller.GetPageCount() > 1;
}

bool PageCommands::CanGoToPage(const CFLJobController& controller, int step)
{
    if (!controller.HasJob())
        return false;
    // Indexes count from 0. In a job of 3 pages at index 2, step 1 gives 3, which is not below 3,
    // so there is no next page; at index 0, step -1 gives -1 and is refused too.
    const int target = controller.GetCurrentPageIndex() + step;
    return target >= 0 && target < controller.GetPageCount();
}

void PageCommands::RenewPageListImage(JobSession& session, CFLDlgPageList* list, int pageIndex, bool reload)
{
    // Without a job manager the stored thumbnail is skipped, but the list picture is still drawn.
    if (CFLWinJobMgr* jobMgr = session.GetJobMgr())
        jobMgr->UpdatePageThumbnail(session.Controller().GetAttrJob(), pageIndex, true);
    if (list)
        list->RenderPageImage(pageIndex, reload);
}

void PageCommands::GoToPage(CMainFrame& frame, int step)
{
    platform::WaitCursor wait;
    const auto [controller, jobMgr, view] = PartsOf(frame);
    if (!controller || !jobMgr || !view)
        return;
    // Committed before the picture is renewed, so that the page being left shows the text just
    // typed.
    TypedText::Commit(controller);
    // Kept because SelectPage changes the current index, while the page that was left still has to
    // be reloaded in the list afterwards.
    const int current = controller->GetCurrentPageIndex();
    RenewPageListImage(frame.Session(), PageListOf(frame), current, false);
    // On refusal the view and the list selection stay on the old page.
    if (!controller->SelectPage(static_cast<short>(current + step)))
        return;
    CFLDlgPageList* list = PageListOf(frame);
    if (list)
        list->ReloadItem(current);
    view->ShowSwitchedPage();
    if (list)
        list->SelectItem(current + step);
}

void PageCommands::CopyPage(CMainFrame& frame)
{
    platform::WaitCursor wait;
    const auto [controller, jobMgr, view] = PartsOf(frame);
    if (!controller || !jobMgr || !view) {
        frame.SetFromPageList(false);
        return;
    }
    TypedText::Commit(controller);
    // Must be read before the flag is cleared below, otherwise a copy asked for in the list would
    // take the current page instead.
    const int page = TargetPage(frame, *controller);
    const bool copied = jobMgr->CopyPage(controller, page, -1);
    // Cleared whether or not the copy succeeded, so the next command doesn't inherit the list's
    // selection.
    frame.SetFromPageList(false);
    if (!copied)
        return;
    CFLDlgPageList* list = PageListOf(frame);
    // The current page is still the one from before the copy; its picture is renewed before the
    // switch to the new last page.
    RenewPageListImage(frame.Session(), PageListOf(frame), controller->GetCurrentPageIndex(), false);
    if (list)
        list->ReloadPages();
    // The job's own count: the list's is stale when its rebuild was refused.
    const int last = controller->GetPageCount() - 1;
    if (!controller->SelectPage(static_cast<short>(last)))
        return;
    view->ShowSwitchedPage();
    if (list)
        list->SelectItem(last);
}

bool PageCommands::DeletePage(CMainFrame& frame)
{
    CFLJobController* controller = ControllerWithJob(frame.Session().Controller());
    CFolimoView* view = frame.GetEditView();
    if (!controller || !view) {
        frame.SetFromPageList(false);
        return false;
    }
    TypedText::Commit(controller);
    // The flag also picks the question, so that it names the page TargetPage will choose; a
    // refusal clears it and returns the focus.
    if (!UserQuestions::AskYesNo(frame.IsFromPageList() ? kStringDeleteSelected : kStringDeleteCurrent)) {
        frame.SetFromPageList(false);
        frame.FocusEditView();
        return false;
    }
    platform::WaitCursor wait;
    // Read before the list is reloaded, while its selection still points at the page to delete.
    const int page = TargetPage(frame, *controller);
    const bool deleted = controller->DeletePage(static_cast<short>(page)) == 1;
    CFLDlgPageList* list = PageListOf(frame);
    if (deleted) {
        if (list)
            list->ReloadPages();
        view->RepaintWholePage();
        // The page that moved into the gap is selected, or the new last one. Of 5 pages, deleting
        // index 1 selects min(1, 3) = 1, and deleting index 4 selects min(4, 3) = 3.
        if (list)
            list->SelectItem(std::min(page, controller->GetPageCount() - 1));
    }
    // From here on the steps run after a failed delete as well, so flag, palette marks, buttons
    // and focus end up the same either way.
    frame.SetFromPageList(false);
    view->RefreshPhotoPaletteMarks();
    if (list)
        list->RefreshButtons();
    frame.FocusEditView();
    return deleted;
}

void PageCommands::AddPage(CMainFrame& frame)
{
    const auto [controller, jobMgr, view] = PartsOf(frame);
    if (!controller || !jobMgr || !view)
        return;
    const int current = controller->GetCurrentPageIndex();
    TypedText::Commit(controller);
    const CFLAttrJob* job = controller->GetAttrJob();
    CFLDlgAddPages dialog(&frame, job ? job->GetPaperInfo() : nullptr, controller->GetPageCount());
    const int answer = AddPagesRunner() ? AddPagesRunner()(dialog) : dialog.exec();
    // Accepting the dialog with a count of zero is treated like cancelling.
    if (answer != QDialog::Accepted || dialog.GetPageCount() <= 0) {
        frame.FocusEditView();
        return;
    }
    platform::WaitCursor wait;
    CFLDlgPageList* list = PageListOf(frame);
    // The page being left gets its picture renewed while it is still the current one.
    if (list)
        RenewPageListImage(frame.Session(), PageListOf(frame), current, false);
    BgInfo background;
    dialog.GetBackgroundInfo(&background);
    CFLAttrPage attributes;
    // One set of attributes serves all the pages added in this call, so they share the chosen
    // background.
    attributes.SetBackground(&background);
    jobMgr->AddPage(controller, &attributes, dialog.GetPageCount());
    if (list)
        list->ReloadPages();
    view->RepaintWholePage();
    if (list) {
        list->SelectCurrentPage();
        list->RefreshButtons();
    }
}

void PageCommands::DesignBackground(CMainFrame& frame)
{
    const auto [controller, jobMgr, view] = PartsOf(frame);
    if (!controller || !jobMgr || !view)
        return;
    CFLDlgChangeBackground dialog(&frame, controller);
    const int answer = ChangeBackgroundRunner() ? ChangeBackgroundRunner()(dialog) : dialog.exec();
    if (answer != QDialog::Accepted)
        return;
    platform::WaitCursor wait;
    BgInfo background;
    // An accepted dialog may still yield no background; nothing has been changed by then.
    if (!dialog.GetBackgroundInfo(&background))
        return;
    CFLDlgPageList* list = PageListOf(frame);
    if (dialog.IsAllPages()) {
        CFLAttrJob* job = controller->GetAttrJob();
        const int count = controller->GetPageCount();
        for (int i = 0; i < count; ++i) {
            if (!jobMgr->SetPageBackground(job, controller->GetPage(i), &background)) {
                UserMessages::ShowPlain(kStringLowMemory);
                // Leaves the loop but not the function, so the pages already done are still
                // selected and redrawn below.
                break;
            }
            // Without a list the path is empty; a thumbnail is stored only when the view reports
            // that it drew the picture.
            const QString path = list ? list->GetPageImagePath(i) : QString();
            if (view->RenderPageListImage(i, path))
                jobMgr->StorePageThumbnail(job, i, path.toStdString().c_str());
            if (list)
                list->ReloadItem(i);
            // Set after each page that took the background, so a refusal on the first page doesn't
            // mark the job as modified.
            controller->SetModified(true);
        }
        if (list)
            list->SelectCurrentPage();
    } else {
        // Any result but 1 is a failure, and returns before pictures or view are redrawn.
        if (controller->ChangePageBackground(&background) != 1) {
            UserMessages::ShowPlain(kStringLowMemory);
            return;
        }
        RenewPageListImage(frame.Session(), PageListOf(frame), controller->GetCurrentPageIndex(), true);
    }
    if (CFLViewProxy* proxy = view->GetViewProxy())
        proxy->RedrawAll();
}
