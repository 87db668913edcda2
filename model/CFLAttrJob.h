#pragma once

#include "model/CFLAttrJobTemplate.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFLAttrPage;
class CFLPage;
class TrackerContext;

// Everything the editor knows of one job apart from its undo history: its
// pages (owned, in order), names and comment, where it lives and where its
// working copy is, paper and background, its template side, and the pages
// deleted and added since the last save.
//
// A job named Summer under the folder Albums lives in the folder
// Albums/Summer.JOB with the job file Albums/Summer.JOB/Summer.JOF. These
// are native paths; the name is always taken from the job folder's name.
class CFLAttrJob {
public:
    CFLAttrJob();
    // Named with SetFolderAndName; the names stay empty when that fails.
    CFLAttrJob(const char* parentFolder, const char* name, int openMode);
    // Named with SetFromJobFilePath; the names stay empty when that fails.
    CFLAttrJob(const char* jobFilePath, int openMode);
    // Frees every page of the page list and of the deleted-pages list.
    virtual ~CFLAttrJob();

    CFLAttrJob(const CFLAttrJob&) = delete;
    CFLAttrJob& operator=(const CFLAttrJob&) = delete;

    // Texts: false for NULL; the getters answer NULL when unset.
    bool SetComment(const char* text);
    bool SetCustomerName(const char* text);
    bool SetJobName(const char* name);
    bool SetJobFolder(const char* folder);
    bool SetWorkFolder(const char* folder);
    bool SetWorkFolderString(const std::string& folder);
    const char* GetComment() const;
    const char* GetCustomerName() const;
    const char* GetJobName() const;
    const char* GetJobFolder() const;
    // The working copy in which the open job is edited (set by the job store).
    const char* GetWorkFolder() const;

    short GetCurrentPageIndex() const { return currentPageIndex_; }
    // No range check.
    bool SetCurrentPageIndex(short index)
    {
        currentPageIndex_ = index;
        return true;
    }

    // The number of pages a new job is made with (not the pages it holds).
    void SetPageCount(int count) { pageCount_ = count; }
    int GetNewPageCount() const { return pageCount_; }
    // Set while the job store creates the job.
    void SetCreatingJob(bool value) { creatingJob_ = value; }
    bool IsCreatingJob() const { return creatingJob_; }

    // NULL without a paper record.
    const JobPaperInfo* GetPaperInfo() const { return paper_.get(); }
    // The page size in page units; -1 when there is no paper record.
    int GetPaperWidth() const;
    int GetPaperHeight() const;
    // The page size of the job's paper in page units; false while the paper
    // has no size.
    bool GetPageSize(FlSize* out) const;
    // Replaced by a copy; false for NULL.
    bool SetPaperInfo(const JobPaperInfo* value);
    // The default background of new pages; NULL when there is none.
    const BgInfo* GetBackground() const { return background_.get(); }
    bool SetBackground(const BgInfo* value);

    CFLAttrJobTemplate* GetTemplateAttr() { return &templateAttr_; }
    void SetTemplateAttr(const CFLAttrJobTemplate& value) { templateAttr_ = value; }
    void CopyTemplateAttrTo(CFLAttrJobTemplate& out) const { out = templateAttr_; }

    // How the job came about; given at construction, changed and read by
    // the job store.
    int GetOpenMode() const { return openMode_; }
    void SetOpenMode(int mode) { openMode_ = mode; }

    // The pages the job holds.
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    // NULL when `index` is not a valid index.
    CFLPage* GetPage(int index) const;
    CFLAttrPage* GetPageAttr(int index) const;
    // The index of the page in the page list; -1 when the job does not hold it.
    int IndexOfPage(const CFLPage* page) const;
    // The pages in order; the job keeps them.
    std::vector<CFLPage*> GetPages() const;
    // Takes the page over, inserting it at `index` (appending for a negative
    // index or one past the end), and answers it; NULL, inserting nothing,
    // for NULL. The page gets the job's tracker context.
    CFLPage* InsertPage(std::unique_ptr<CFLPage> page, int index);
    // A new page with a copy of the attributes, inserted like InsertPage.
    CFLPage* AddPage(const CFLAttrPage& attributes, int index);
    // Hands the page at `index` to the caller, out of the page list; NULL
    // when `index` is not a valid index.
    std::unique_ptr<CFLPage> TakePage(int index);
    // Moves the page at `from` so that it stands at `to` in the list without
    // it; false, changing nothing, when either index is out of range.
    bool MovePage(int from, int to);
    // The photo frames of every page, as the pages count them.
    int GetTotalFrameCount() const;

    // The context of the controller that opened the job (not owned), which
    // every page of the job gives its trackers; null for a job no
    // controller has opened. Null leaves the context as it is.
    void SetTrackerContext(const TrackerContext* context);
    const TrackerContext* GetTrackerContext() const { return trackerContext_; }

    // Pages removed since the last save, kept until the job is freed; their
    // files go at the next save.
    std::vector<CFLPage*> GetDeletedPages() const;
    // The job keeps the removed page (NULL is ignored).
    void AddDeletedPage(std::unique_ptr<CFLPage> page);
    // Pages added since the last save; they are also in the page list.
    std::vector<CFLPage*>& GetAddedPages() { return addedPages_; }

    // The job folder becomes parent/name.JOB; then as SetFromJobFilePath
    // with the job file in it. False for NULL or an empty name.
    bool SetFolderAndName(const char* parentFolder, const char* name);
    // The job folder is the folder that holds the file, the name that
    // folder's name without its extension; the job file keeps its own name.
    // False, changing nothing, when there is no such folder or name.
    bool SetFromJobFilePath(const char* path);
    bool AssignJobFilePath(const char* path) { return SetFromJobFilePath(path); }
    // The job folder joined with the job file's name: the name of the file
    // last assigned, else the job name and ".JOF" (a job named afterwards by
    // its job file, or a job folder renamed by hand, is still saved into the
    // file it came from). NULL without a name or folder. Valid until the
    // next call.
    const char* GetJobFilePath();
    // The folder that holds the job folder; false when there is none.
    bool GetParentFolder(std::string* out) const;

private:
    std::vector<std::unique_ptr<CFLPage>> pages_;
    std::optional<std::string> comment_;
    std::optional<std::string> customerName_;
    std::optional<std::string> jobName_;
    short currentPageIndex_ = 0;
    std::unique_ptr<BgInfo> background_;
    std::optional<std::string> jobFolder_;
    std::string jobFilePath_;
    // The job file's own name, as last assigned; empty until then.
    std::string jobFileName_;
    std::optional<std::string> workFolder_;
    std::unique_ptr<JobPaperInfo> paper_;
    int pageCount_ = 0;
    bool creatingJob_ = false;
    CFLAttrJobTemplate templateAttr_;
    std::vector<std::unique_ptr<CFLPage>> deletedPages_;
    // Also in pages_ (not owned here).
    std::vector<CFLPage*> addedPages_;
    int openMode_ = 0;
    const TrackerContext* trackerContext_ = nullptr;
};
