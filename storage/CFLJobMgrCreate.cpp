// New jobs (empty, with new pages, from a set template) and the copy Save As makes.
#include "storage/CFLJobMgr.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobMgrInternals.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

using jobmgr::HandToController;

// Gives the caller's record a working copy of its job folder as work folder and hands it to the
// controller. Several steps can still fail after the previous job was closed, so false does not
// mean that the earlier job is still open.
bool CFLJobMgr::CreateEmptyJob(CFLAttrJob* job)
{
    CFLJobController* controller = Controller();
    if (!job || !controller || !imageDb_)
        return false;
    job->SetOpenMode(3);
    if (controller->HasJob() && !controller->CloseJob())
        return false;
    // The previous job is closed by now, so its record must not be reached through currentJob_,
    // and its photos leave the image database before PrepareImageDatabase fills it for the new
    // job.
    currentJob_ = nullptr;
    imageDb_->ClearAll();
    std::string workFolder;
    // The slash marks the last name as a folder to make: CreateFolderPath is also given file
    // paths, as CreateJobRecord does with the job file.
    if (!job->GetJobFolder() || !MakeWorkingCopyPath(job->GetJobFolder(), &workFolder)
        || !CreateFolderPath((workFolder + "/").c_str()) || !job->SetWorkFolder(workFolder.c_str()))
        return false;
    RegisterTempFolder(workFolder.c_str());
    if (!PrepareImageDatabase(job, workFolder))
        return false;
    // The record stays the caller's unless the controller takes it.
    std::unique_ptr<CFLAttrJob> handed(job);
    if (HandToController(controller, handed))
        return true;
    // handed was built from a pointer the caller still owns. Without the release its destructor
    // would delete the record under the caller.
    static_cast<void>(handed.release());
    return false;
}

bool CFLJobMgr::CreateJob(std::unique_ptr<CFLAttrJob> job)
{
    return NoteCreateResult([&] { return CreateJobRecord(std::move(job)); });
}

bool CFLJobMgr::CreateJobFromTemplate(std::unique_ptr<CFLAttrJob> job)
{
    return NoteCreateResult([&] { return CreateJobRecordFromTemplate(std::move(job)); });
}

// Runs a creation and leaves its outcome in lastCreateResult_. The general failure code is set
// before the run because a step such as a space check may replace it; set afterwards, it would
// wipe out the more exact reason.
bool CFLJobMgr::NoteCreateResult(const std::function<bool()>& create)
{
    // A step that knows why it failed puts its own reason in place.
    lastCreateResult_ = kJobMgrCreateFailed;
    const bool created = create();
    if (created)
        lastCreateResult_ = kJobMgrOk;
    return created;
}

// Builds the job directly in its job folder, saves it and opens it again from disk. Until
// HandToController takes the record, every return deletes it through owned; after that, job is
// only a borrowed pointer to what the controller holds.
bool CFLJobMgr::CreateJobRecord(std::unique_ptr<CFLAttrJob> owned)
{
    CFLJobController* controller = Controller();
    if (!controller || !owned)
        return false;
    CFLAttrJob* job = owned.get();
    if (controller->HasJob() && controller->CloseJob() && imageDb_)
        imageDb_->ClearAll();
    currentJob_ = nullptr;
    job->SetCreatingJob(true);
    const char* folder = job->GetJobFolder();
    const char* jobFile = job->GetJobFilePath();
    if (!folder || !jobFile || !job->SetWorkFolder(folder) || !PrepareImageDatabase(job, folder))
        return false;
    std::error_code ec;
    // Asked before CreateFolderPath makes the folder, since afterwards a new folder could not be
    // told from an old one.
    const bool folderExisted = std::filesystem::exists(folder, ec);
    CreateFolderPath(jobFile);

    CFLAttrPage attributes;
    if (const BgInfo* background = job->GetBackground())
        attributes.SetBackground(background);
    if (const char* comment = job->GetComment())
        attributes.SetComment(comment);
    if (const char* customer = job->GetCustomerName())
        attributes.SetCustomerName(customer);
    // AddPagesToJob refuses a count below one, so a job that asks for no new pages ends here.
    if (!AddPagesToJob(job, &attributes, job->GetNewPageCount(), nullptr))
        return false;
    // The work folder is left out of the estimate because SetWorkFolder made it the job folder
    // above; there is no separate place from which photos have to be brought in.
    if (!CheckJobSaveSpace(job, folder, 0, true)) {
        lastCreateResult_ = kJobMgrNoSaveSpace;
        // Only a folder made here is taken away again.
        if (!folderExisted)
            DeleteFolder(folder);
        return false;
    }
    if (!HandToController(controller, owned))
        return false;
    // SaveJob gets no record and works on the open job, so the hand-over has to come first.
    if (SaveJob(kJobSaveJob, nullptr) != kJobMgrOk)
        return false;
    job->SetCreatingJob(false);
    if (!CheckWorkSpace(job)) {
        lastCreateResult_ = kJobMgrNoWorkSpace;
        controller->CloseJob();
        currentJob_ = nullptr;
        return false;
    }
    // A copy, so that the path does not depend on the record while OpenJob sets the job up anew.
    const std::string path = job->GetJobFilePath();
    return OpenJob(path.c_str(), false) == kJobMgrOk;
}

// Reads the template and its pages into a second record, points that record at the new job file,
// saves it there and opens the result. The job passed in only supplies paths and the open mode,
// and is deleted on return.
bool CFLJobMgr::CreateJobRecordFromTemplate(std::unique_ptr<CFLAttrJob> job)
{
    CFLJobController* controller = Controller();
    if (!job || !controller)
        return false;
    std::string templateFile;
    std::string templateFolder;
    const char* jobFile = job->GetJobFilePath();
    if (!jobFile || !job->GetTemplateAttr()->GetTemplateFilePath(&templateFile)
        || !job->GetTemplateAttr()->GetPath(&templateFolder))
        return false;
    const std::string newJobFile = jobFile;

    auto made = std::make_unique<CFLAttrJob>(templateFile.c_str(), job->GetOpenMode());
    made->GetTemplateAttr()->SetPath(CFLString(templateFolder.c_str()));
    if (!controller->ReadJobFile(templateFile.c_str(), made.get()))
        return false;
    // The pages are read while the record still has the template's path; AssignJobFilePath below
    // moves it to the new job. One unreadable page ends the creation before the open job is
    // closed.
    for (int i = 0; i < made->GetPageCount(); ++i) {
        if (!controller->ReadJobPageFileOfJob(made.get(), i))
            return false;
    }
    if (!made->AssignJobFilePath(newJobFile.c_str()) || !made->GetJobFolder()
        || !made->SetWorkFolder(made->GetJobFolder()))
        return false;
    // The pages are drawn for their thumbnails as the open job: the job open
    // until now is closed first.
    if (CloseJob(true, true) != kJobMgrOk || !PrepareImageDatabase(made.get(), made->GetJobFolder()))
        return false;
    CreateFolderPath(newJobFile.c_str());
    made->SetCreatingJob(true);
    CFLAttrJob* saving = made.get();
    if (!HandToController(controller, made))
        return false;
    const int saved = SaveJobRecord(saving, kJobSaveJob);
    currentJob_ = nullptr;
    controller->CloseJob();
    // The job is closed whatever the save answered. kJobMgrTrashNotEmptied goes on like a success;
    // any other code but kJobMgrOk ends here.
    if (saved != kJobMgrOk && saved != kJobMgrTrashNotEmptied)
        return false;
    if (OpenJob(newJobFile.c_str(), false) != kJobMgrOk)
        return false;
    // Set on the record that OpenJob has just put in the controller; the one saved above was
    // closed before.
    controller->GetAttrJob()->SetOpenMode(4);
    ownerWindowHandle_ = nullptr;
    return true;
}

// Moves the open job's record to the new file and copies its photos to the new folder. The old
// state is gathered first, so that RevertSaveAs can undo a failure here, or the caller can undo
// the move later with origin.
bool CFLJobMgr::CopyJobForSaveAs(CFLAttrJob* openJob, CFLAttrJob* newJob, SaveAsOrigin* origin)
{
    if (!openJob || !newJob || !openJob->GetJobFolder() || !imageDb_)
        return false;
    const char* newFile = newJob->GetJobFilePath();
    const char* oldFile = openJob->GetJobFilePath();
    if (!newFile || !oldFile)
        return false;
    SaveAsOrigin from;
    from.jobFile = oldFile;
    from.jobFolder = openJob->GetJobFolder();
    from.customerName = openJob->GetCustomerName() ? openJob->GetCustomerName() : "";
    from.comment = openJob->GetComment() ? openJob->GetComment() : "";

    // Has to come before AssignJobFilePath: relative image paths refer to the old job folder, and
    // afterwards the record knows only the new one.
    MakeAllBackgroundsAbsolute(openJob);
    if (!openJob->AssignJobFilePath(newFile)) {
        // from.newFolder is still empty here, so the revert restores the record and deletes
        // nothing.
        RevertSaveAs(openJob, from);
        return false;
    }
    if (const char* customer = newJob->GetCustomerName())
        openJob->SetCustomerName(customer);
    if (const char* comment = newJob->GetComment())
        openJob->SetComment(comment);
    from.newFolder = openJob->GetJobFolder();
    std::error_code ec;
    // Tested before the photos are copied, while the answer still tells whether the folder was
    // there. For an existing folder it is false, and a revert leaves that folder in place.
    from.newFolderMade = !std::filesystem::exists(from.newFolder, ec);
    if (!imageDb_->CopyImageFilesTo(from.newFolder, ownerWindowHandle_)
        || !imageDb_->SetImageContentsFolder(from.newFolder)) {
        RevertSaveAs(openJob, from);
        return false;
    }
    if (origin)
        *origin = from;
    return true;
}

// Works from the strings in origin alone, as the record's own were overwritten. The image database
// is turned back to the old folder before the new one is deleted, so that it no longer refers to a
// folder being removed.
void CFLJobMgr::RevertSaveAs(CFLAttrJob* openJob, const SaveAsOrigin& origin)
{
    if (!openJob)
        return;
    openJob->AssignJobFilePath(origin.jobFile.c_str());
    openJob->SetCustomerName(origin.customerName.c_str());
    openJob->SetComment(origin.comment.c_str());
    if (imageDb_)
        imageDb_->SetImageContentsFolder(origin.jobFolder);
    // Only a folder the copy made is removed: an existing one may hold more.
    if (origin.newFolderMade && !origin.newFolder.empty())
        DeleteFolder(origin.newFolder.c_str());
}
