#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CFLAttrJob;
class CFLAttrPage;
class CFLJobController;
class CFLPage;
class JobFolderStaging;
class JobImageDatabase;
class JobOwnerWindow;
struct BgInfo;

// Results of the job operations; 0 is success.
enum JobMgrResult : int {
    kJobMgrOk = 0,
    kJobMgrCommitFailed = 3,
    kJobMgrNoMemory = 8,
    kJobMgrTrashNotEmptied = 11,
    kJobMgrNoWorkSpace = 12,
    kJobMgrNoImageDatabase = 16,
    kJobMgrNoController = 17,
    kJobMgrNoJob = 18,
    kJobMgrNoFolderPart = 19,
    kJobMgrPageMissing = 22,
    kJobMgrPageAttrMissing = 23,
    kJobMgrNoPageTemplate = 24,
    kJobMgrNoWorkingCopyPath = 25,
    kJobMgrImageDatabaseFailed = 26,
    kJobMgrImageFoldersFailed = 28,
    kJobMgrNoPages = 31,
    kJobMgrNoJobFile = 32,
    kJobMgrJobFileUnreadable = 33,
    kJobMgrPageFileUnreadable = 34,
    kJobMgrCloseFailed = 35,
    kJobMgrJobFileNotWritten = 38,
    kJobMgrPageFileNotWritten = 39,
    kJobMgrJobPathRefused = 41,
    kJobMgrTemplatePagesFailed = 42,
    kJobMgrTemplateBackgroundFailed = 43,
    kJobMgrWorkFolderRefused = 44,
    // The staging folder could not take the target's place.
    kJobMgrSwapFailed = 45,
    // The free-space check refused and has told the user.
    kJobMgrNoSaveSpace = 46,
    // A new job could not be made, for a reason not told to the user.
    kJobMgrCreateFailed = 47,
};

// Where the open job was before CopyJobForSaveAs pointed it at a new folder:
// what RevertSaveAs needs when the save that follows fails.
struct SaveAsOrigin {
    std::string jobFile;
    std::string jobFolder;
    std::string customerName;
    std::string comment;
    std::string newFolder;
    // The copy made the new folder, so nothing else is in it.
    bool newFolderMade = false;
};

// Save kinds of SaveJob and SavePage.
inline constexpr int kJobSaveJob = 0;
inline constexpr int kJobSaveSetTemplate = 2;
inline constexpr int kJobSavePageTemplate = 3;

// The job store: the layout of a job on disk and every multi-step file
// operation on the open job. The controller reads and writes the XML files;
// the job store decides which folders exist, what is copied where and in
// which order, and turns every failure into one result code.
//
// A save writes into a staging folder beside its target and puts it in the
// target's place only when everything was written, so a failed save leaves
// the previous files as they were.
//
// The file-system, space, rendering and progress steps are left to the
// derived class.
class CFLJobMgr {
public:
    CFLJobMgr();
    virtual ~CFLJobMgr();

    CFLJobMgr(const CFLJobMgr&) = delete;
    CFLJobMgr& operator=(const CFLJobMgr&) = delete;

    int OpenJob(const char* path, bool asTemplate);
    int CloseJob(bool closeJob, bool resetImageDB);
    int SaveJob(int kind, JobOwnerWindow* owner);
    int SavePage(int pageIndex, int kind);
    // The controller takes the record over when it opens it; a failure
    // before that leaves the record the caller's (the controller's open
    // record tells which).
    bool CreateEmptyJob(CFLAttrJob* job);
    // The record is the job manager's whatever the outcome: the controller
    // holds it once it is opened, and a failure before that deletes it.
    bool CreateJob(std::unique_ptr<CFLAttrJob> job);
    bool CreateJobFromTemplate(std::unique_ptr<CFLAttrJob> job);
    // Why the last CreateJob or CreateJobFromTemplate failed, 0 after success:
    // the caller tells the user unless a check already did (46 and 12).
    int GetLastCreateResult() const { return lastCreateResult_; }
    // On success `origin` (may be NULL) receives where the job was.
    bool CopyJobForSaveAs(CFLAttrJob* openJob, CFLAttrJob* newJob, SaveAsOrigin* origin = nullptr);
    // Puts the open job back where it was before CopyJobForSaveAs: job file,
    // customer name, comment and photo folder; removes the new folder when
    // the copy made it.
    void RevertSaveAs(CFLAttrJob* openJob, const SaveAsOrigin& origin);
    bool CopyPage(int pageIndex, int insertAt);
    bool AddPage(const CFLAttrPage* attributes, int count);
    bool ApplyPageTemplate(const char* templateFile, CFLPage* page);
    bool SetPageBackground(CFLPage* page, const BgInfo* background);
    bool SetCurrentPageBackground(const BgInfo* background);
    bool StorePageThumbnail(CFLAttrJob* job, int pageIndex, const char* sourceFile);
    bool IsModified() const;
    bool HasJob() const;
    // The open job's working folder; with a name, that stored relative name
    // inside it (refused when it leaves the folder).
    bool MakeWorkFolderPath(std::string* out, const char* name) const;

    virtual bool CheckSaveSpace(const char* sourceFolder, const char* target) = 0;
    virtual bool CheckPageSaveSpace(int pageIndex, const char* target) = 0;
    virtual bool CheckJobSaveSpace(CFLAttrJob* job, const char* target, int mode, bool skipWorkFolder) = 0;
    virtual bool CheckWorkSpace(CFLAttrJob* job) = 0;
    virtual bool MakeNewPageFilePath(CFLAttrJob* job, std::string* out) = 0;
    virtual bool CreateFolderPath(const char* path) = 0;
    virtual bool CreateFolderPathText(const char* text) = 0;
    virtual bool CreateFolderPathText(int stringId) = 0;
    virtual bool DeleteFolder(const char* folder) = 0;
    virtual bool CopyFiles(const char* source, const char* target, JobOwnerWindow* owner) = 0;
    virtual bool CopyFolderIfNewer(const char* source, const char* target) = 0;
    virtual bool GetWorkFolder(std::string* out) = 0;
    virtual bool ToWideString(const char* text, std::u16string* out) = 0;
    virtual bool RenderPageImage(const char* target, int pageIndex) = 0;
    virtual bool RenderPageThumbnail(CFLPage* page, int pageIndex, bool inWorkFolder) = 0;
    virtual bool RegisterTempFolder(const char* folder) = 0;
    virtual bool OpenProgress() = 0;
    virtual bool SetProgressRange(int range) = 0;
    virtual void StepSaveProgress(int step) = 0;
    virtual void StepSaveProgressFor(CFLAttrJob* job, int step) = 0;
    virtual void StepProgress(const char* text, int position) = 0;
    virtual bool GetPageImageProgressText(std::string* out) = 0;
    virtual void CloseProgress() = 0;
    virtual bool ForceJpfExtension(std::string* path) = 0;

protected:
    // The staging of a save into `target`; tests replace it to make the last
    // step fail.
    virtual std::unique_ptr<JobFolderStaging> MakeStaging(const std::string& target);
    // The open job's controller, null once the app has deleted it; only for
    // the call at hand.
    static CFLJobController* Controller();

    CFLAttrJob* currentJob_ = nullptr;
    JobImageDatabase* imageDb_ = nullptr;
    JobOwnerWindow* ownerWindowHandle_ = nullptr;

private:
    // Runs a creation, recording its result for GetLastCreateResult.
    bool NoteCreateResult(const std::function<bool()>& create);
    bool CreateJobRecord(std::unique_ptr<CFLAttrJob> job);
    bool CreateJobRecordFromTemplate(std::unique_ptr<CFLAttrJob> job);

    bool MakeWorkingCopyPath(const std::string& jobFolder, std::string* out);
    bool PrepareImageDatabase(CFLAttrJob* job, const std::string& workFolder);
    // Reads the job file and every page into a record of its own; 0 when
    // all of them can be read.
    int TryReadJob(const char* path, bool asTemplate);
    // A new record named by the job file; 0, or why it cannot be made.
    static int MakeJobRecord(const char* path, std::unique_ptr<CFLAttrJob>* out);
    bool ReadJobRecord(const char* path, bool asTemplate, CFLAttrJob* job);
    int ReadPages(CFLAttrJob* job);
    int FinishOpen();
    void CreateWorkPageFolder(const CFLAttrJob& job, const CFLAttrPage& page);

    int SaveJobRecord(CFLAttrJob* job, int kind);
    int WriteJobRecord(CFLAttrJob* job, int kind);
    int SaveImageDatabase();
    int SavePageOfJob(CFLAttrJob* job, int index, int kind, bool templateBackgrounds);
    bool GetThumbnailOutputPath(CFLAttrJob* job, int index, int kind, std::string* out);
    void RenderThumbnail(const std::string& path, int index);
    bool PrepareSetTemplatePages(CFLAttrJob* job);
    void DeleteRemovedPages(CFLAttrJob* job);
    void DeleteBackgroundImage(CFLAttrJob* job, const BgInfo* background);

    // Runs `write` with the save's target (by kind: the job folder, the set
    // template folder or page `pageIndex`'s template folder) replaced by a
    // staging folder, and puts the staging folder in the target's place when
    // it answers 0 or 11. Any other answer leaves the target and the job's
    // paths as they were.
    template <typename Write>
    int SaveStaged(CFLAttrJob* job, int kind, int pageIndex, int refusedCode, Write write);
    bool GetSaveTarget(CFLAttrJob* job, int kind, int pageIndex, std::string* out) const;
    bool PointSaveAt(CFLAttrJob* job, int kind, int pageIndex, const std::string& folder);

    // A background image outside the job (or, with `templateBackgrounds`,
    // one of the set template the job is made from) copied into the job's
    // "MasterContents"; false when it had to be copied and could not be.
    bool ImportBackgroundImage(CFLAttrJob* job, CFLAttrPage* page, bool templateBackgrounds);
    bool CopyBackgroundToTemplate(CFLAttrJob* job, int index, int kind);
    bool MakeBackgroundAbsolute(const CFLAttrJob& job, CFLAttrPage* page) const;
    bool MakeAllBackgroundsAbsolute(CFLAttrJob* job) const;
    bool AddPagesToJob(CFLAttrJob* job, const CFLAttrPage* attributes, int count, CFLPage** first);

    int lastCreateResult_ = kJobMgrOk;
};
