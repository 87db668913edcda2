/*
 * Keeps the one open job of the process and passes requests on to it. The queries, edits and undo
 * calls test job_ first and, with no job open, answer false, 0, null or a command code, so callers
 * need no check of their own. Requests about page contents go through GetCurrentPage, which is
 * null without a job as well as without a current page. Page-state changes leave through Notify,
 * which a NotificationHold silences. Teardown runs in a fixed order: mode, job, notifier, view
 * adapter link, and last the instance pointer that Create set.
 */
#include "model/CFLJobController.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLAttrJob.h"
#include "model/CFLClipboard.h"
#include "model/CFLJob.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/NotificationHold.h"
#include "model/PageItemEdits.h"
#include "model/modes/CFLAbstractMode.h"

#include <utility>

namespace {

// Below this much memory the system can still give, memory is low.
constexpr std::uint64_t kLowSystemAvailable = 300ull * 1024 * 1024;

}  // namespace

std::unique_ptr<CFLJobController> CFLJobController::Create(CFLClipboard* clipboard)
{
    if (instance_)
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it. instance_ is set only once
    // construction has succeeded: if it throws, the pointer stays null and a later Create can try
    // again.
    std::unique_ptr<CFLJobController> controller(new CFLJobController(clipboard));
    instance_ = controller.get();
    return controller;
}

// Members are built in declaration order, so the notifier receives `this` before clipboard_ and
// trackerContext_ are set. Its constructor must not reach for either through that pointer.
CFLJobController::CFLJobController(CFLClipboard* clipboard)
    : notifier_(std::make_unique<CFLPageStateNotify>(this)), clipboard_(clipboard)
{
}

CFLJobController::~CFLJobController()
{
    // Runs while the notifier and the view adapter are still in place, since the mode and the
    // pages may call back into both as they go.
    EndEditing();
    notifier_.reset();
    if (viewProxy_)
        viewProxy_->SetPageSource(nullptr);
    // Last: the mode, commands and pages torn down above still reach this
    // controller, and find no job or mode.
    if (instance_ == this)
        instance_ = nullptr;
}

void CFLJobController::EndEditing()
{
    // The mode goes while the job and its pages still exist, because it works on them. reset()
    // nulls the pointer before it deletes, so a call that comes back during the deletion already
    // finds no mode, and in the same way no job below.
    mode_.reset();
    modeId_ = kModeNone;
    job_.reset();
}

bool CFLJobController::OpenJob(std::unique_ptr<CFLAttrJob>&& attributes)
{
    // Tested before anything is released, so a null argument leaves the open job as it is.
    if (!attributes)
        return false;
    // The old job is gone before the new one is built, so two jobs never share this controller.
    // The price is that a failed construction leaves no job open rather than the old one.
    job_.reset();
    // The job's memory comes before the attributes move into it, so that a
    // std::bad_alloc leaves them where they were.
    job_ = std::make_unique<CFLJob>(std::move(attributes), this);
    return true;
}

bool CFLJobController::CloseJob()
{
    // The mode stays, unlike in EndEditing. The job is closed whatever the answer is: false comes
    // from the zoom reset and does not mean that the job is still open.
    job_.reset();
    if (viewProxy_)
        return viewProxy_->ResetZoom();
    return true;
}

CFLAttrJob* CFLJobController::GetAttrJob() const
{
    return job_ ? job_->GetAttrJob() : nullptr;
}

bool CFLJobController::IsModified() const
{
    return job_ && job_->IsModified();
}

bool CFLJobController::SetModified(bool value)
{
    return job_ && job_->SetModified(value);
}

bool CFLJobController::ResetModified()
{
    return job_ && job_->ResetModified();
}

bool CFLJobController::DiscardHistory()
{
    return job_ && job_->DiscardHistory();
}

bool CFLJobController::CheckMemory(bool discardWhenLow)
{
    return CheckMemory(discardWhenLow, platform::MemoryStatus::Read());
}

bool CFLJobController::CheckMemory(bool discardWhenLow, const platform::MemoryFigures& figures)
{
    if (!IsMemoryLow(figures))
        return true;
    // The answer stays false even after the history was dropped, because the figures are not read
    // again. A caller that wants to know whether it helped has to check once more.
    if (discardWhenLow && job_)
        job_->DiscardHistory();
    return false;
}

bool CFLJobController::IsMemoryLow(const platform::MemoryFigures& figures)
{
    // Exactly 300 MiB still counts as sufficient. A system figure that passes does not settle the
    // matter: the process figures are tested next.
    if (figures.systemAvailable && *figures.systemAvailable < kLowSystemAvailable)
        return true;
    // Both figures are needed for the share. Dividing before multiplying keeps the product within
    // the limit, so it cannot overflow: a limit of 1000 gives 200 * 4 = 800, so 800 occupied is
    // sufficient and 801 is low.
    if (figures.processResident && figures.processLimit)
        return *figures.processResident > *figures.processLimit / 5 * 4;
    return false;
}

int CFLJobController::Undo()
{
    return job_ ? job_->Undo() : kCmdCannotUndo;
}

int CFLJobController::Redo()
{
    return job_ ? job_->Redo() : kCmdCannotRedo;
}

void CFLJobController::BindCommand(CFLAbstractCommand& command)
{
    if (job_)
        job_->BindCommand(command);
}

int CFLJobController::AddCommand(std::unique_ptr<CFLAbstractCommand>& command)
{
    // Leaves before the clipboard is touched, so a command that cannot be recorded does not reset
    // the paste offset.
    if (!job_)
        return kCmdNotRecorded;
    // Any other edit lets the next paste land on the copied items again; a
    // paste locks the clipboard while it records itself.
    if (clipboard_)
        clipboard_->SetPasteOffset(false);
    return job_->Execute(command);
}

int CFLJobController::GetUndoCount() const
{
    return job_ ? job_->GetUndoCount() : 0;
}

int CFLJobController::GetRedoCount() const
{
    return job_ ? job_->GetRedoCount() : 0;
}

bool CFLJobController::Notify(int pageStateCode)
{
    // Nothing here remembers a notification that arrives during a hold; false tells the caller
    // that it was not sent. The null test covers calls that arrive while the destructor is
    // deleting the notifier.
    if (!notifier_ || NotificationHold::IsHeld())
        return false;
    notifier_->RefreshAndNotify(pageStateCode);
    return true;
}

bool CFLJobController::AttachObserver(CFLPageStateObserver* observer)
{
    return notifier_ && notifier_->AttachAndBind(observer);
}

bool CFLJobController::DetachObserver(CFLPageStateObserver* observer)
{
    return notifier_ && notifier_->Detach(observer);
}

int CFLJobController::GetPageCount() const
{
    return job_ ? job_->GetPageCount() : 0;
}

CFLPage* CFLJobController::GetPage(int index) const
{
    return job_ ? job_->GetPage(index) : nullptr;
}

CFLPage* CFLJobController::GetCurrentPage() const
{
    return job_ ? job_->GetCurrentPage() : nullptr;
}

short CFLJobController::GetCurrentPageIndex() const
{
    // Without a job the answer is 0 and not a negative index, so a caller that must tell the two
    // cases apart asks HasJob.
    return job_ ? job_->GetCurrentPageIndex() : 0;
}

bool CFLJobController::SelectPage(short index)
{
    return job_ && job_->SelectPage(index);
}

bool CFLJobController::SetCurrentPage(CFLPage* page)
{
    return job_ && job_->SetCurrentPage(page);
}

int CFLJobController::MovePage(int from, int to)
{
    return job_ ? job_->MovePage(from, to) : kCmdMissing;
}

int CFLJobController::DeletePage(short index)
{
    return job_ ? job_->DeletePage(index) : kCmdMissing;
}

int CFLJobController::CopyPageItems(CFLPage* source, CFLPage* target)
{
    return job_ ? job_->CopyPageItems(source, target) : kCmdMissing;
}

bool CFLJobController::GetPageSize(FlSize* out) const
{
    return job_ && job_->GetPageSize(out);
}

int CFLJobController::ChangePageBackground(const BgInfo* background)
{
    CFLPage* page = GetCurrentPage();
    return page ? PageItemEdits(*page, *this).ChangePageBackground(background) : kCmdNoCurrentPage;
}

bool CFLJobController::DrawCurrentPage(CFLAbstractViewProxy* proxy, gfx::Dc* dc)
{
    CFLPage* page = GetCurrentPage();
    // Paints through the adapter passed in, not through viewProxy_, so the page can be drawn by
    // another adapter than the view's.
    return page && proxy && proxy->DrawPage(page, dc);
}

bool CFLJobController::GetGuides(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetGuides(out);
}

short CFLJobController::GetCurrentItemArray(ItemArray** out) const
{
    CFLPage* page = GetCurrentPage();
    // Without a current page `*out` is not written, so the 0 has to be tested before the pointer
    // is used.
    return page ? page->GetCurrentItemArray(out) : 0;
}

bool CFLJobController::IsAcceptableRect(const FlRect* rect) const
{
    return job_ && job_->IsAcceptableRect(rect);
}

bool CFLJobController::IsAcceptableLine(const FlPoint* p1, const FlPoint* p2) const
{
    return job_ && job_->IsAcceptableLine(p1, p2);
}
