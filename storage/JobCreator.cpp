/*
 * Turns a job record into the controller's open job by three routes. An empty job gets a working
 * folder and is handed over unsaved; the other two are handed over, saved, and then opened again
 * from the file just written. On each route the image database is prepared before the handover,
 * and from the handover on the record belongs to the controller. CreateJob and
 * CreateJobFromTemplate also leave their outcome in lastCreateResult_.
 */
#include "storage/JobCreator.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobMgrInternals.h"
#include "storage/JobOpener.h"
#include "storage/JobPageOperations.h"
#include "storage/JobSaver.h"
#include "storage/JobStoreSteps.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

using jobmgr::HandToController;

namespace {

// The open mode of a job whose pages a set template replaces in its own
// folder (the template command), as against a new job (1).
constexpr int kOpenModeReplacePages = 2;

}  // namespace

JobCreator::JobCreator(JobStoreSteps& steps, JobOpener& opener, JobSaver& saver, JobPageOperations& pages)
    : steps_(steps)
    , opener_(opener)
    , saver_(saver)
    , pages_(pages)
{
}

bool JobCreator::CreateEmptyJob(CFLJobController& controller, CFLAttrJob* job)
{
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    if (!job || !imageDb)
        return false;
    job->SetOpenMode(3);
    if (controller.HasJob() && !controller.CloseJob())
        return false;
    // The image database is shared through steps_, so it is cleared only after the job open until
    // now has been closed.
    imageDb->ClearAll();
    std::string workFolder;
    // Other calls pass CreateFolderPath the path of a file whose folder is wanted. The added slash
    // makes workFolder itself the last folder of the path.
    if (!job->GetJobFolder() || !opener_.MakeWorkingCopyPath(job->GetJobFolder(), &workFolder)
        || !steps_.CreateFolderPath((workFolder + "/").c_str()) || !job->SetWorkFolder(workFolder.c_str()))
        return false;
    steps_.RegisterTempFolder(workFolder.c_str());
    if (!opener_.PrepareImageDatabase(job, workFolder))
        return false;
    // The record stays the caller's unless the controller takes it.
    std::unique_ptr<CFLAttrJob> handed(job);
    if (HandToController(&controller, handed))
        return true;
    // A refused handover leaves the record in `handed`, whose destructor would delete it while the
    // caller still holds the pointer.
    static_cast<void>(handed.release());
    return false;
}

bool JobCreator::CreateJob(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job)
{
    // Without a controller the move is not reached, and the record is deleted with the parameter.
    return NoteCreateResult([&] { return controller && CreateJobRecord(*controller, std::move(job)); });
}

bool JobCreator::CreateJobFromTemplate(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job)
{
    return NoteCreateResult([&] { return controller && CreateJobRecordFromTemplate(*controller, std::move(job)); });
}

bool JobCreator::NoteCreateResult(const std::function<bool()>& create)
{
    // A step that knows why it failed puts its own reason in place.
    lastCreateResult_ = kJobMgrCreateFailed;
    const bool created = create();
    if (created)
        lastCreateResult_ = kJobMgrOk;
    return created;
}

bool JobCreator::CreateJobRecord(CFLJobController& controller, std::unique_ptr<CFLAttrJob> owned)
{
    if (!owned)
        return false;
    // The plain pointer is kept because `owned` gives the record up at the handover, while the
    // save and the checks after it still need it.
    CFLAttrJob* job = owned.get();
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    if (controller.HasJob() && controller.CloseJob() && imageDb)
        imageDb->ClearAll();
    job->SetCreatingJob(true);
    const char* folder = job->GetJobFolder();
    const char* jobFile = job->GetJobFilePath();
    if (!folder || !jobFile || !job->SetWorkFolder(folder) || !opener_.PrepareImageDatabase(job, folder))
        return false;
    std::error_code ec;
    // This has to be asked before CreateFolderPath makes the folder; afterwards a new folder could
    // not be told from one that was there, and the clean-up below depends on it.
    const bool folderExisted = std::filesystem::exists(folder, ec);
    steps_.CreateFolderPath(jobFile);

    // One set of attributes, filled from the job's background, comment and customer name, serves
    // as the pattern for the new pages.
    CFLAttrPage attributes;
    if (const BgInfo* background = job->GetBackground())
        attributes.SetBackground(background);
    if (const char* comment = job->GetComment())
        attributes.SetComment(comment);
    if (const char* customer = job->GetCustomerName())
        attributes.SetCustomerName(customer);
    if (!pages_.AddPagesToJob(job, &attributes, job->GetNewPageCount(), nullptr))
        return false;
    // Space is checked before the handover, so a refusal only has to drop the record and a folder
    // made here; the controller holds nothing yet.
    if (!steps_.CheckJobSaveSpace(job, folder, 0, true)) {
        lastCreateResult_ = kJobMgrNoSaveSpace;
        // Only a folder made here is taken away again.
        if (!folderExisted)
            steps_.DeleteFolder(folder);
        return false;
    }
    if (!HandToController(&controller, owned))
        return false;
    if (saver_.SaveJob(controller, *job, kJobSaveJob, nullptr) != kJobMgrOk)
        return false;
    job->SetCreatingJob(false);
    if (!steps_.CheckWorkSpace(job)) {
        lastCreateResult_ = kJobMgrNoWorkSpace;
        // The controller owns the record by now, so it is let go by closing the job and not by
        // deleting it.
        controller.CloseJob();
        return false;
    }
    // The path is copied because opening the job may do away with the record that the pointer
    // belongs to.
    const std::string path = job->GetJobFilePath();
    return opener_.OpenJob(&controller, path.c_str(), false, JobFolderMends::Occasion::kNewJob) == kJobMgrOk;
}

// The caller's record only supplies the new path, the template side and the open mode. A second
// record, `made`, is filled from the template and becomes the job.
bool JobCreator::CreateJobRecordFromTemplate(CFLJobController& controller, std::unique_ptr<CFLAttrJob> job)
{
    if (!job)
        return false;
    std::string templateFile;
    std::string templateFolder;
    const char* jobFile = job->GetJobFilePath();
    if (!jobFile || !job->GetTemplateAttr()->GetTemplateFilePath(&templateFile)
        || !job->GetTemplateAttr()->GetPath(&templateFolder))
        return false;
    const std::string newJobFile = jobFile;

    // The record first stands at the template's file, and the job and its pages are read from
    // there. The new path is assigned only after every page is in, so an unreadable template fails
    // while the open job is still untouched.
    auto made = std::make_unique<CFLAttrJob>(templateFile.c_str(), job->GetOpenMode());
    made->GetTemplateAttr()->SetPath(CFLString(templateFolder.c_str()));
    if (!controller.ReadJobFile(templateFile.c_str(), made.get()))
        return false;
    for (int i = 0; i < made->GetPageCount(); ++i) {
        if (!controller.ReadJobPageFileOfJob(made.get(), i))
            return false;
    }
    if (!made->AssignJobFilePath(newJobFile.c_str()) || !made->GetJobFolder()
        || !made->SetWorkFolder(made->GetJobFolder()))
        return false;
    // The pages are drawn for their thumbnails as the open job: the job open
    // until now is closed first.
    if (opener_.CloseJob(controller, true, true) != kJobMgrOk
        || !opener_.PrepareImageDatabase(made.get(), made->GetJobFolder()))
        return false;
    steps_.CreateFolderPath(newJobFile.c_str());
    made->SetCreatingJob(true);
    CFLAttrJob* saving = made.get();
    if (!HandToController(&controller, made))
        return false;
    const int saved = saver_.SaveJobRecord(controller, *saving, kJobSaveJob);
    // The job is closed whether or not the save succeeded. A save that only left its trash behind
    // still counts, since the job file is opened afresh below.
    controller.CloseJob();
    if (saved != kJobMgrOk && saved != kJobMgrTrashNotEmptied)
        return false;
    // The template command puts new pages into the open job's own folder;
    // Nieuwe taak makes a new job in the place of whatever stood there.
    const JobFolderMends::Occasion occasion
        = job->GetOpenMode() == kOpenModeReplacePages ? JobFolderMends::Occasion::kOpen : JobFolderMends::Occasion::kNewJob;
    if (opener_.OpenJob(&controller, newJobFile.c_str(), false, occasion) != kJobMgrOk)
        return false;
    // The mode goes to the record that OpenJob has just put in the controller; `saving` belonged
    // to the job closed above.
    controller.GetAttrJob()->SetOpenMode(4);
    steps_.SetOwnerWindowHandle(nullptr);
    return true;
}
