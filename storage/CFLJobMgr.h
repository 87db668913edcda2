#pragma once

#include "storage/JobStoreCodes.h"
#include "storage/JobStoreSteps.h"
#include "storage/SaveAsOrigin.h"

#include <memory>
#include <string>

class CFLAttrJob;
class CFLAttrPage;
class CFLJobController;
class CFLPage;
class JobBackgrounds;
class JobCreator;
class JobOpener;
class JobPageOperations;
class JobSaveAs;
class JobSaver;
struct BgInfo;

// The job store: the layout of a job on disk and every multi-step file
// operation on a job. The controller reads and writes the XML files; the
// job store decides which folders exist, what is copied where and in which
// order, and turns every failure into one result code.
//
// Each call is given the controller (or the job) it works on by its caller;
// where the caller has none, the call answers as it always has
// (kJobMgrNoController, kJobMgrNoJob, false). The work itself is done by
// the families the job store owns: opening and closing, saving, pages,
// background files, creation and Save As. The file-system, space, rendering
// and progress steps are left to the derived class.
class CFLJobMgr : public JobStoreSteps {
public:
    CFLJobMgr();
    ~CFLJobMgr() override;

    CFLJobMgr(const CFLJobMgr&) = delete;
    CFLJobMgr& operator=(const CFLJobMgr&) = delete;

    int OpenJob(CFLJobController* controller, const char* path, bool asTemplate);
    int CloseJob(CFLJobController* controller, bool closeJob, bool resetImageDB);
    // The controller's open job.
    int SaveJob(CFLJobController* controller, int kind, JobOwnerWindow* owner);
    int SavePage(CFLJobController* controller, int pageIndex, int kind);
    // The controller takes the record over when it opens it; a failure
    // before that leaves the record the caller's (the controller's open
    // record tells which).
    bool CreateEmptyJob(CFLJobController* controller, CFLAttrJob* job);
    // The record is the job manager's whatever the outcome: the controller
    // holds it once it is opened, and a failure before that deletes it.
    bool CreateJob(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job);
    bool CreateJobFromTemplate(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job);
    // Why the last CreateJob or CreateJobFromTemplate failed, 0 after success:
    // the caller tells the user unless a check already did (46 and 12).
    int GetLastCreateResult() const;
    // On success `origin` (may be NULL) receives where the job was.
    bool CopyJobForSaveAs(CFLAttrJob* openJob, CFLAttrJob* newJob, SaveAsOrigin* origin = nullptr);
    // Puts the open job back where it was before CopyJobForSaveAs: job file,
    // customer name, comment and photo folder; removes the new folder when
    // the copy made it.
    void RevertSaveAs(CFLAttrJob* openJob, const SaveAsOrigin& origin);
    bool CopyPage(CFLJobController* controller, int pageIndex, int insertAt);
    bool AddPage(CFLJobController* controller, const CFLAttrPage* attributes, int count);
    bool ApplyPageTemplate(CFLJobController* controller, const char* templateFile, CFLPage* page);
    // `job` is the page's: a relative image path is resolved in its folder.
    bool SetPageBackground(const CFLAttrJob* job, CFLPage* page, const BgInfo* background);
    bool SetCurrentPageBackground(CFLJobController* controller, const BgInfo* background);
    bool StorePageThumbnail(CFLAttrJob* job, int pageIndex, const char* sourceFile);
    bool IsModified(const CFLJobController* controller) const;
    bool HasJob(const CFLJobController* controller) const;
    // The job's working folder; with a name, that stored relative name
    // inside it (refused when it leaves the folder).
    bool MakeWorkFolderPath(const CFLAttrJob* job, std::string* out, const char* name) const;

private:
    // What a call on the controller's open job answers without one:
    // kJobMgrNoController or kJobMgrNoJob; kJobMgrOk when it has one.
    static int MissingJob(const CFLJobController* controller);

    std::unique_ptr<JobBackgrounds> backgrounds_;
    std::unique_ptr<JobOpener> opener_;
    std::unique_ptr<JobSaver> saver_;
    std::unique_ptr<JobPageOperations> pages_;
    std::unique_ptr<JobCreator> creator_;
    std::unique_ptr<JobSaveAs> saveAs_;
};
