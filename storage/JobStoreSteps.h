#pragma once

#include <functional>

#include <memory>
#include <string>

class CFLAttrJob;
class CFLPage;
class JobFolderStaging;
class JobImageDatabase;
class JobOwnerWindow;

// The steps of the job store that depend on the system it runs on: the file
// system, free space, page pictures and the save progress. The job manager
// declares them and CFLWinJobMgr takes them on; the job store's families
// (opening, saving, pages, backgrounds, creation, Save As) are handed them,
// with the two links every step shares: the image database of the open job
// and the window the save works for.
class JobStoreSteps {
public:
    virtual ~JobStoreSteps() = default;

    virtual bool CheckSaveSpace(const char* sourceFolder, const char* target) = 0;
    virtual bool CheckPageSaveSpace(const CFLAttrJob* job, int pageIndex, const char* target) = 0;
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
    virtual void StepSaveProgress(CFLAttrJob* job, int step) = 0;
    virtual void StepSaveProgressFor(CFLAttrJob* job, int step) = 0;
    virtual void StepProgress(const char* text, int position) = 0;
    virtual bool GetPageImageProgressText(std::string* out) = 0;
    virtual void CloseProgress() = 0;
    // Runs `work` while the open progress window keeps the interface
    // running: on a worker where the window can run its own loop, here
    // otherwise. Answers what the work answered.
    virtual int RunWithProgress(const std::function<int()>& work) { return work(); }
    virtual bool ForceJpfExtension(std::string* path) = 0;

    // How a page picture a save asked for came out.
    enum class PagePicture { kWritten, kNotDrawn, kNotWritten };
    // RenderPageImage, telling a page that could not be drawn (the page
    // keeps the picture it had) from a picture the file system refused.
    virtual PagePicture RenderPagePicture(const char* target, int pageIndex);

    // The staging of a save into `target`; tests replace it to make the last
    // step fail.
    virtual std::unique_ptr<JobFolderStaging> MakeStaging(const std::string& target);

    // The image database registered when the job store was made; null
    // without one.
    JobImageDatabase* ImageDatabase() const { return imageDb_; }
    // The window the copies of a save report to; null for none.
    JobOwnerWindow* OwnerWindowHandle() const { return ownerWindowHandle_; }
    void SetOwnerWindowHandle(JobOwnerWindow* owner) { ownerWindowHandle_ = owner; }

protected:
    JobImageDatabase* imageDb_ = nullptr;
    JobOwnerWindow* ownerWindowHandle_ = nullptr;
};
