#pragma once

#include "storage/JobFolderMends.h"

#include <memory>
#include <string>

class CFLAttrJob;
class CFLAttrPage;
class CFLJobController;
class JobStoreSteps;

// Opening and closing a job. A job is read whole into a record of its own
// and only then handed to the controller, into a new working copy below the
// work folder; a job that cannot be read whole leaves the open one as it
// was.
class JobOpener {
public:
    explicit JobOpener(JobStoreSteps& steps);

    // The controller is asked for only once the job file is known to be
    // there: a call without one answers kJobMgrNoController then. What the
    // recovery mended is named in words for `occasion`: the job opened, or
    // a new job just made in that place opened.
    int OpenJob(CFLJobController* controller, const char* path, bool asTemplate,
                JobFolderMends::Occasion occasion = JobFolderMends::Occasion::kOpen);
    int CloseJob(CFLJobController& controller, bool closeJob, bool resetImageDB);

    // Puts right what an interrupted save or replacement left beside the
    // job of `jobFile` (the job may lie in the folder a save moved aside),
    // and gives albums an earlier version kept beside it the names the job
    // window lists. Every way of opening a job runs it before it asks
    // whether the job is there; what it mended is named once the job is
    // open.
    static void RecoverJobFolder(const std::string& jobFile);

    // A new, unique working copy below the work folder's "Job", named after
    // the job folder.
    bool MakeWorkingCopyPath(const std::string& jobFolder, std::string* out);
    // The image database's folders become the job's and its working copy's,
    // and its lists are made anew.
    bool PrepareImageDatabase(CFLAttrJob* job, const std::string& workFolder);

private:
    // Reads the job file and every page into a record of its own; 0 when
    // the job file and at least one page can be read.
    int TryReadJob(CFLJobController& controller, const char* path, bool asTemplate);
    // A new record named by the job file; 0, or why it cannot be made.
    static int MakeJobRecord(const char* path, std::unique_ptr<CFLAttrJob>* out);
    static bool ReadJobRecord(CFLJobController& controller, const char* path, bool asTemplate, CFLAttrJob* job);
    // Reads every page; a page that cannot be read becomes an empty page
    // marked unreadable. 0 when at least one page was read, or there is
    // none to read.
    static int ReadPages(CFLJobController& controller, CFLAttrJob* job);
    // `job` is the controller's open job.
    int FinishOpen(CFLJobController& controller, CFLAttrJob& job);
    // Tells the user, once the job is open, of what was mended on the way:
    // a job put back or folders kept beside it by the recovery, folders of
    // unfinished saves that could not be removed (with where they lie, each
    // named once) and a photo list whose records had to be repaired.
    void ReportMends(const std::string& jobFolder, JobFolderMends::Occasion occasion);
    static void MarkPagesSaved(CFLAttrJob& job);
    void CreateWorkPageFolder(const CFLAttrJob& job, const CFLAttrPage& page);

    JobStoreSteps& steps_;
};
