#include "storage/JobOpener.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "storage/EarlierKeptAlbums.h"
#include "storage/JobFolderMends.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobFolderReplacement.h"
#include "storage/JobFolderStaging.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobMgrInternals.h"
#include "storage/JobStoreCodes.h"
#include "storage/JobStoreSteps.h"
#include "storage/KeptAlbumNames.h"
#include "storage/MountCrossingSteps.h"
#include "storage/PhotoFolderEntry.h"
#include "storage/StorageStringIds.h"
#include "storage/UnreadablePages.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

using jobmgr::HandToController;

JobOpener::JobOpener(JobStoreSteps& steps)
    : steps_(steps)
{
}

int JobOpener::OpenJob(CFLJobController* controller, const char* given, bool asTemplate,
                       JobFolderMends::Occasion occasion)
{
    if (!given || !*given)
        return kJobMgrNoJobFile;
    // The job's folder is kept whole: saves, space checks and the work
    // folder's name must not depend on the current folder.
    const std::string absolute = MakeAbsolutePathStd(given);
    const char* path = absolute.c_str();
    std::string jobFolder = path;
    const bool hasFolder = RemoveFileSpec(jobFolder) && !jobFolder.empty();
    RecoverJobFolder(absolute);
    if (!JobFileExists(path))
        return kJobMgrNoJobFile;
    if (!hasFolder)
        return kJobMgrNoFolderPart;
    if (!controller)
        return kJobMgrNoController;
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    if (!imageDb)
        return kJobMgrNoImageDatabase;
    // A job that cannot be read whole leaves the open one as it was.
    if (controller->HasJob()) {
        if (const int readable = TryReadJob(*controller, path, asTemplate); readable != kJobMgrOk)
            return readable;
    }
    if (const int closed = CloseJob(*controller, true, true); closed != kJobMgrOk)
        return closed;

    std::string workFolder;
    if (!MakeWorkingCopyPath(jobFolder, &workFolder))
        return kJobMgrNoWorkingCopyPath;
    steps_.CreateFolderPath((workFolder + "/").c_str());
    steps_.RegisterTempFolder(workFolder.c_str());

    std::unique_ptr<CFLAttrJob> job;
    if (const int made = MakeJobRecord(path, &job); made != kJobMgrOk)
        return made;
    if (!job->SetWorkFolder(workFolder.c_str()))
        return kJobMgrWorkFolderRefused;
    if (!PrepareImageDatabase(job.get(), workFolder))
        return kJobMgrImageFoldersFailed;
    // Only what this open's load mends is reported.
    imageDb->TakeLoadRepairs();
    // A photo list that cannot be read costs the list, not the job: the
    // pages open with what the database could read, and its files are kept
    // for whoever can repair them. A file in the photo folder's place is
    // such a list too, not a job without photos.
    if (!PhotoFolderEntry::CanHoldAList(imageDb->GetImageContentsFolder()) || !imageDb->Load())
        imageDb->MarkUnreadable();
    // Named by its folder until the job file is read.
    const std::string folderName = job->GetJobName() ? job->GetJobName() : "";
    if (!ReadJobRecord(*controller, path, asTemplate, job.get()))
        return kJobMgrJobFileUnreadable;
    // A kept album's job file still names the job it was kept from: the
    // album opens under the name the job window lists it by, which says
    // that it is not that job.
    if (!asTemplate && KeptAlbumNames::IsKeptAlbum(jobFolder))
        job->SetJobName(folderName.c_str());
    if (!steps_.CheckWorkSpace(job.get()))
        return kJobMgrNoWorkSpace;
    // The controller refuses a record only when it cannot make its job.
    CFLAttrJob* opened = job.get();
    if (!HandToController(controller, job))
        return kJobMgrNoMemory;
    if (opened->GetPageCount() == 0)
        return kJobMgrOk;
    if (const int result = ReadPages(*controller, opened); result != kJobMgrOk) {
        // A job none of whose pages can be read is refused whole: there is
        // nothing to work on, and a damaged job file is the likelier cause.
        controller->CloseJob();
        imageDb->ClearAll();
        return result;
    }
    const int finished = FinishOpen(*controller, *opened);
    if (finished == kJobMgrOk) {
        // Every page is as its files say: the next save keeps them. A
        // template read as a job has its files elsewhere and is written whole.
        if (!asTemplate)
            MarkPagesSaved(*opened);
        ReportMends(jobFolder, occasion);
        UnreadablePages::Report(*opened);
    }
    return finished;
}

void JobOpener::RecoverJobFolder(const std::string& jobFile)
{
    std::string jobFolder = MakeAbsolutePathStd(jobFile);
    // A job folder named itself (the command line takes one) is the job's.
    std::error_code ec;
    namespace fs = std::filesystem;
    const bool isFolder = fs::symlink_status(jobFolder, ec).type() == fs::file_type::directory;
    if ((!isFolder && !RemoveFileSpec(jobFolder)) || jobFolder.empty())
        return;
    JobFolderStaging::Recover(jobFolder);
    JobFolderReplacement::Recover(jobFolder);
    EarlierKeptAlbums::GiveListedNames(jobFolder);
}

void JobOpener::ReportMends(const std::string& jobFolder, JobFolderMends::Occasion occasion)
{
    JobFolderMends::Report(jobFolder, occasion);
    JobFolderMends::ReportNoteNotOwn(jobFolder);
    // A folder the steps' report named as holding a copy it kept is not
    // named again as a leftover.
    const std::vector<std::string> named = MountCrossingSteps::ReportUnfinished(jobFolder);
    std::vector<std::string> leftovers;
    for (const std::string& leftover : JobFolderStaging::RemoveLeftovers(jobFolder)) {
        if (std::find(named.begin(), named.end(), leftover) == named.end())
            leftovers.push_back(leftover);
    }
    const std::vector<std::string> carried = MountCrossingSteps::RemoveCarriedCopies(jobFolder);
    leftovers.insert(leftovers.end(), carried.begin(), carried.end());
    if (!leftovers.empty())
        UserMessages::ShowWarningNaming(kStringLeftoverFolders,
                                        "A folder of an unfinished save cannot be removed. It lies here:\n%1",
                                        leftovers);
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    if (imageDb && imageDb->IsUnreadable())
        UserMessages::ShowWarningText(LoadStringOr(
            static_cast<unsigned>(kStringPhotoListUnreadable),
            "The photo list of this job cannot be read. Photos cannot be added or deleted; its files are kept as they are."));
    const JobImageDatabase::LoadRepairs repairs = imageDb ? imageDb->TakeLoadRepairs() : JobImageDatabase::LoadRepairs{};
    if (repairs.Any())
        UserMessages::ShowWarningText(
            LoadStringOr(static_cast<unsigned>(kStringPhotoListRepaired), "The photo list of this job was repaired: %1 new ids, %2 unknown groups, %3 records without a photo file left out.")
                .arg(repairs.newIds)
                .arg(repairs.unknownGroupIds)
                .arg(repairs.droppedRecords));
}

int JobOpener::TryReadJob(CFLJobController& controller, const char* path, bool asTemplate)
{
    // The pages are made for good only once the job is the controller's
    // (guides take their length from the open job's page), so this reading
    // only tells whether the job and every page can be read.
    std::unique_ptr<CFLAttrJob> trial;
    if (const int made = MakeJobRecord(path, &trial); made != kJobMgrOk)
        return made;
    if (!ReadJobRecord(controller, path, asTemplate, trial.get()))
        return kJobMgrJobFileUnreadable;
    return ReadPages(controller, trial.get());
}

bool JobOpener::MakeWorkingCopyPath(const std::string& jobFolder, std::string* out)
{
    std::string work;
    std::string jobs;
    std::string copy;
    if (!steps_.GetWorkFolder(&work) || !JoinPathStd(&jobs, work, "Job")
        || !JoinPathStd(&copy, jobs, GetFileNamePartStd(jobFolder)) || !MakeUniqueFileName(copy))
        return false;
    *out = copy;
    return true;
}

bool JobOpener::PrepareImageDatabase(CFLAttrJob* job, const std::string& workFolder)
{
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    const char* jobFolder = job ? job->GetJobFolder() : nullptr;
    return imageDb && jobFolder && imageDb->SetImageContentsFolder(jobFolder)
           && imageDb->SetWorkImageContentsFolder(workFolder) && imageDb->ResetAll();
}

int JobOpener::MakeJobRecord(const char* path, std::unique_ptr<CFLAttrJob>* out)
{
    try {
        *out = std::make_unique<CFLAttrJob>();
    } catch (const std::bad_alloc&) {
        return kJobMgrNoMemory;
    }
    return (*out)->AssignJobFilePath(path) ? kJobMgrOk : kJobMgrJobPathRefused;
}

bool JobOpener::ReadJobRecord(CFLJobController& controller, const char* path, bool asTemplate, CFLAttrJob* job)
{
    return asTemplate ? controller.ReadJobTemplateFile(path, job) : controller.ReadJobFile(path, job);
}

int JobOpener::ReadPages(CFLJobController& controller, CFLAttrJob* job)
{
    // A page that cannot be read costs that page only: it stays in its
    // place, empty, and its files are kept as they are.
    int read = 0;
    for (int i = 0; i < job->GetPageCount(); ++i) {
        const CFLAttrPage* attributes = job->GetPageAttr(i);
        if (!attributes)
            return kJobMgrPageFileUnreadable;
        const CFLAttrPage fromJobFile = *attributes;
        if (controller.ReadJobPageFileOfJob(job, i))
            ++read;
        else
            UnreadablePages::ReplaceWithEmptyPage(*job, i, fromJobFile, UnreadablePages::ReasonFor(*job, fromJobFile));
    }
    return read > 0 || job->GetPageCount() == 0 ? kJobMgrOk : kJobMgrPageFileUnreadable;
}

int JobOpener::FinishOpen(CFLJobController& controller, CFLAttrJob& job)
{
    if (job.GetPageCount() == 0)
        return kJobMgrNoPages;
    int result = kJobMgrOk;
    for (int i = 0; i < job.GetPageCount(); ++i) {
        CFLPage* page = job.GetPage(i);
        if (!page)
            result = kJobMgrPageMissing;
        else
            CreateWorkPageFolder(job, *page->GetAttrPage());
    }
    // A current page the job file gets wrong is taken as the first one.
    int current = job.GetCurrentPageIndex();
    if (current < 0 || current >= job.GetPageCount())
        current = 0;
    job.SetCurrentPageIndex(static_cast<short>(current));
    controller.SetCurrentPage(job.GetPage(current));
    controller.ResetModified();
    return result;
}

void JobOpener::MarkPagesSaved(CFLAttrJob& job)
{
    for (CFLPage* page : job.GetPages()) {
        if (page)
            page->GetAttrPage()->MarkSaved();
    }
}

void JobOpener::CreateWorkPageFolder(const CFLAttrJob& job, const CFLAttrPage& page)
{
    std::string stored;
    std::string thumbnail;
    const char* work = job.GetWorkFolder();
    if (!work || !page.GetJobThumbFilePath(&stored) || !StoredPathToNative(work, stored, &thumbnail))
        return;
    steps_.CreateFolderPath(thumbnail.c_str());
}

int JobOpener::CloseJob(CFLJobController& controller, bool closeJob, bool resetImageDB)
{
    if (!controller.HasJob())
        return kJobMgrOk;
    if (closeJob && !controller.CloseJob())
        return kJobMgrCloseFailed;
    if (resetImageDB && steps_.ImageDatabase())
        steps_.ImageDatabase()->ClearAll();
    return kJobMgrOk;
}
