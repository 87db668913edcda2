/*
 * Builds a job record from the dialog's answers and hands it to the job manager, which creates the
 * job in the controller. The paths differ in where paper and pages come from: the page set-up, a
 * template folder, or a template of the previous version whose pages are converted after creation.
 * Without a job manager each path answers kJobMgrCreateFailed before building anything.
 */
#include "dialogs/NewJobMaker.h"

#include "common/BusyScope.h"
#include "common/StringTable.h"
#include "widgets/CFLDlgSaveProgress.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/PageSetupAnswer.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/JobOwnerWindow.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/PreviousTemplateConversion.h"

#include <memory>

namespace {

constexpr int kOpenNew = 0;
// Covers both template kinds; which one it is shows only in the manager call that follows.
constexpr int kOpenFromTemplate = 1;

std::unique_ptr<CFLAttrJob> NewRecord(const NewJobMaker::Identity& job, int openMode)
{
    auto record = std::make_unique<CFLAttrJob>(job.folder.c_str(), job.name.c_str(), openMode);
    record->SetCustomerName(job.customerName.c_str());
    record->SetComment(job.comment.c_str());
    return record;
}

}  // namespace

NewJobMaker::NewJobMaker(CFLJobController& controller, CFLWinJobMgr* jobMgr, JobOwnerWindow* owner,
                         QWidget* window)
    : controller_(controller), jobMgr_(jobMgr), owner_(owner), window_(window)
{
}

int NewJobMaker::MakeFreeLayout(const Identity& job, const PageSetupAnswer& setup)
{
    if (!jobMgr_)
        return kJobMgrCreateFailed;
    auto record = NewRecord(job, kOpenNew);
    // A refused paper or background ends here, before the manager is involved; the unique_ptr
    // frees the record.
    if (!record->SetPaperInfo(&setup.paper) || !record->SetBackground(&setup.background))
        return kJobMgrCreateFailed;
    record->SetPageCount(setup.pageCount);
    jobMgr_->SetOwnerWindow(owner_);
    jobMgr_->CreateJob(&controller_, std::move(record));
    return jobMgr_->GetLastCreateResult();
}

int NewJobMaker::MakeFromSetTemplate(const Identity& job, const std::string& templateFolder)
{
    if (!jobMgr_)
        return kJobMgrCreateFailed;
    auto record = NewRecord(job, kOpenFromTemplate);
    CFLAttrJobTemplate templateAttr;
    templateAttr.SetPath(CFLString(templateFolder.c_str()));
    record->SetTemplateAttr(templateAttr);
    // Read from the record while it is still owned here: the move further down gives the record
    // away.
    const char* jobFolder = record->GetJobFolder();
    if (!jobFolder)
        return kJobMgrCreateFailed;
    // The space check tells the user itself.
    if (!jobMgr_->CheckSaveSpace(templateFolder.c_str(), jobFolder))
        return kJobMgrNoSaveSpace;
    jobMgr_->SetOwnerWindow(owner_);
    jobMgr_->CreateJobFromTemplate(&controller_, std::move(record));
    return jobMgr_->GetLastCreateResult();
}

int NewJobMaker::MakeFromPreviousTemplate(const Identity& job, const CPrintProduct& product)
{
    if (!jobMgr_)
        return kJobMgrCreateFailed;
    auto record = NewRecord(job, kOpenFromTemplate);
    const JobPaperInfo paper = MakePreviousPaperInfo(product);
    BgInfo none;
    if (!record->SetPaperInfo(&paper) || !record->SetBackground(&none))
        return kJobMgrCreateFailed;
    record->SetPageCount(product.GetPageCount());
    jobMgr_->SetOwnerWindow(owner_);
    // Conversion writes into the controller's job, so it may start only once that job exists.
    if (!jobMgr_->CreateJob(&controller_, std::move(record)))
        return jobMgr_->GetLastCreateResult();
    ConvertPages(product);
    return kJobMgrOk;
}

void NewJobMaker::ConvertPages(const CPrintProduct& product)
{
    CFLDlgSaveProgress progress(window_);
    progress.setWindowTitle(LoadString(kStringConvertingCaption));
    progress.SetText(LoadString(kStringConvertingMessage).toStdString());
    progress.CreateModeless(true);
    // The owner window is disabled for the whole run and enabled again after the page
    // notification; both steps allow for a null owner.
    if (owner_)
        owner_->EnableWindow(false);
    {
        // The pages change on a worker while this thread runs the window's
        // loop: nothing else may reach the job meanwhile.
        const BusyScope busy;
        // The worker borrows product and this by reference, so both must outlive the run.
        progress.RunOnWorker([this, &product](platform::ProgressSink& sink) {
            return ConvertPreviousTemplatePages(&controller_, product, &sink);
        });
    }
    // The conversion told no window; the job shows its first page once.
    controller_.Notify(kPageStatePageChanged);
    if (owner_) {
        owner_->EnableWindow(true);
        owner_->SetFocus();
    }
}

// The caller's job name is ignored: kCdJobName is used whatever the identity holds.
int NewJobMaker::MakeEmpty(const Identity& job)
{
    if (!jobMgr_)
        return kJobMgrCreateFailed;
    auto record = std::make_unique<CFLAttrJob>();
    if (!record->SetFolderAndName(job.folder.c_str(), kCdJobName))
        return kJobMgrCreateFailed;
    record->SetCustomerName(job.customerName.c_str());
    record->SetComment(job.comment.c_str());
    // The controller takes the record over once it holds it.
    if (!jobMgr_->CreateEmptyJob(&controller_, record.get())) {
        // A failure can come after the controller has already stored the pointer. Comparing the
        // pointers tells who owns the record: if the controller has it, release() keeps it from
        // being deleted twice; otherwise the unique_ptr deletes it here.
        if (controller_.GetAttrJob() == record.get())
            record.release();
        return kJobMgrCreateFailed;
    }
    record.release();
    return kJobMgrOk;
}
