#pragma once

class CFLAttrJob;
class CFLAttrPage;
class CFLJobController;
class CFLPage;
class JobStoreSteps;

// What the job store does to the pages of a job: new pages, each in a
// folder of its own in the working copy, copies of pages, page templates
// applied, and thumbnails kept in the working copy.
class JobPageOperations {
public:
    explicit JobPageOperations(JobStoreSteps& steps);

    // `count` pages like `attributes` appended to the job, each given its
    // page folder; `first` (may be NULL) receives the first of them.
    bool AddPagesToJob(CFLAttrJob* job, const CFLAttrPage* attributes, int count, CFLPage** first);
    // Pages appended to the controller's open job, the last of them made
    // current.
    bool AddPage(CFLJobController& controller, const CFLAttrPage* attributes, int count);
    // A copy of page `pageIndex` of the open job, appended or moved to
    // `insertAt` (-1: stays last).
    bool CopyPage(CFLJobController& controller, int pageIndex, int insertAt);
    bool ApplyPageTemplate(CFLJobController& controller, const char* templateFile, CFLPage* page);
    bool StorePageThumbnail(CFLAttrJob* job, int pageIndex, const char* sourceFile);

private:
    JobStoreSteps& steps_;
};
