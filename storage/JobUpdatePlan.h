#pragma once

#include <functional>
#include <string>
#include <vector>

class CFLAttrJob;
class CFLPage;
class JobImageDatabase;

// What a save of a job into its own folder writes and removes when it writes
// only what changed (JobFolderUpdate): the pages whose files it writes anew,
// the pages kept as they lie, and the folders and backgrounds of deleted
// pages it drops.
struct JobUpdatePlan {
    // The careful check of whether page `index` keeps the files it has.
    using PageCheck = std::function<bool(CFLAttrJob& job, int index)>;

    // False when the save must write the whole folder: no folder of its own
    // yet, a job made from a template, a photo list with changes to write
    // whose committed folder is not the job's own "ImageContents", a page
    // that brings a file in from outside or lies elsewhere than a page
    // folder of its own, or no page to keep while the photo list is kept
    // (Save As writes every page).
    static bool Make(CFLAttrJob& job, JobImageDatabase* imageDb, const PageCheck& keepsPageFiles,
                     JobUpdatePlan* plan);

    // The job folder, without a trailing '/', and the job file's name in it.
    std::string target;
    std::string jobFile;
    // Whether the photo list (changed, or with photos to commit) is written.
    bool photoList = false;
    // By page, whether its files are written.
    std::vector<bool> written;
    // Below the job folder, '/' between names.
    std::vector<std::string> folders;
    std::vector<std::string> kept;
    std::vector<std::string> dropped;
    std::vector<CFLPage*> droppedPages;

private:
    static void PlanDroppedPages(CFLAttrJob& job, const std::vector<std::string>& kept, JobUpdatePlan* plan);
};
