#pragma once

#include "storage/JobImageDatabase.h"

#include <optional>
#include <string>

class CFLAttrJob;
class CFLJobController;
class JobBackgrounds;
class JobFolderUpdate;
class JobOwnerWindow;
class JobStoreSteps;
struct JobUpdatePlan;
struct BgInfo;

// Saving the open job, its set template or one page's template. A save
// writes into a folder beside its target and puts what it wrote in place
// only when everything was written, so a failed save leaves the previous
// files as they were. A job saved into the folder it was saved in writes
// only its job file, the pages that changed and, when it changed, its photo
// list with the photo files to commit (JobFolderUpdate); any other save
// writes the whole folder (JobFolderStaging), and so does one whose change
// the update cannot carry (a photo name its record cannot hold, a link or a
// mount point on the way).
class JobSaver {
public:
    JobSaver(JobStoreSteps& steps, JobBackgrounds& backgrounds);

    // `job` is the controller's open job; `owner` (null for none) becomes
    // the window the save's copies report to.
    int SaveJob(CFLJobController& controller, CFLAttrJob& job, int kind, JobOwnerWindow* owner);
    // `job` is the controller's, open or being made.
    int SaveJobRecord(CFLJobController& controller, CFLAttrJob& job, int kind);
    // Page `pageIndex` of `job`, the controller's open job.
    int SavePage(CFLJobController& controller, CFLAttrJob& job, int pageIndex, int kind);

private:
    // None when the update could not begin, or cannot carry a step of the
    // save, and the whole folder is to be written instead.
    std::optional<int> SaveUpdated(CFLJobController& controller, CFLAttrJob& job, int kind, const JobUpdatePlan& plan);
    // The files a save of the photo list wrote beside its folder are put in
    // place by the update's commit, and the files it deleted dropped.
    static void PutPhotoListWrites(const JobImageDatabase::SavedBeside& saved, const std::string& committed,
                                   JobFolderUpdate& update);
    int WritePlanned(CFLJobController& controller, CFLAttrJob& job, int kind, const JobUpdatePlan& plan);
    int WriteJobRecord(CFLJobController& controller, CFLAttrJob& job, int kind);
    int SaveImageDatabase();
    // Whether page `index` of the job being saved is as its last save or
    // open left it, with its page file and picture in the folder being
    // written: such a page keeps the files it has.
    static bool KeepsPageFiles(CFLAttrJob& job, int index);
    int SavePageOfJob(CFLJobController& controller, CFLAttrJob& job, int index, int kind, bool templateBackgrounds);
    static bool GetThumbnailOutputPath(CFLAttrJob& job, int index, int kind, std::string* out);
    // False when the file system refused the picture; a page that cannot be
    // drawn keeps the one it had.
    bool RenderThumbnail(const std::string& path, int index);
    bool PrepareSetTemplatePages(CFLAttrJob& job);
    void DeleteRemovedPages(CFLAttrJob& job);
    static void DeleteBackgroundImage(CFLAttrJob& job, const BgInfo* background);

    // Runs `write` with the save's target (by kind: the job folder, the set
    // template folder or page `pageIndex`'s template folder) replaced by a
    // staging folder, and puts the staging folder in the target's place when
    // it answers 0 or 11. Any other answer leaves the target and the job's
    // paths as they were.
    template <typename Write>
    int SaveStaged(CFLAttrJob& job, int kind, int pageIndex, int refusedCode, Write write);
    static bool GetSaveTarget(CFLAttrJob& job, int kind, int pageIndex, std::string* out);
    bool PointSaveAt(CFLAttrJob& job, int kind, int pageIndex, const std::string& folder);

    JobStoreSteps& steps_;
    JobBackgrounds& backgrounds_;
    // Whether the save under way wrote the photo list: once it lands, the
    // database lets go of what that save committed and removed.
    bool listWritten_ = false;
};
