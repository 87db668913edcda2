#pragma once

#include "model/ItemArray.h"
#include "storage/CFLJobMgr.h"

#include <cstdint>
#include <string>

class CFLAbstractTracker;

namespace platform {
class ProgressSink;
}

// The job store's file-system, space, rendering and progress steps on this
// system: folders through the shell helpers, page pictures through the
// editing view of the owner window, and the save-progress window.
class CFLWinJobMgr : public CFLJobMgr {
public:
    CFLWinJobMgr();
    ~CFLWinJobMgr() override;

    bool CheckSaveSpace(const char* sourceFolder, const char* target) override;
    bool CheckPageSaveSpace(const CFLAttrJob* job, int pageIndex, const char* target) override;
    bool CheckJobSaveSpace(CFLAttrJob* job, const char* target, int mode, bool skipWorkFolder) override;
    bool CheckWorkSpace(CFLAttrJob* job) override;
    bool MakeNewPageFilePath(CFLAttrJob* job, std::string* out) override;
    bool CreateFolderPath(const char* path) override;
    bool CreateFolderPathText(const char* text) override;
    bool CreateFolderPathText(int stringId) override;
    bool DeleteFolder(const char* folder) override;
    bool CopyFiles(const char* source, const char* target, JobOwnerWindow* owner) override;
    bool CopyFolderIfNewer(const char* source, const char* target) override;
    bool GetWorkFolder(std::string* out) override;
    bool ToWideString(const char* text, std::u16string* out) override;
    bool RenderPageImage(const char* target, int pageIndex) override;
    // Not drawn: no editing view, or the view could not draw the page (an
    // item or picture that fails); not written: the folder, the file or the
    // disk refused the picture.
    PagePicture RenderPagePicture(const char* target, int pageIndex) override;
    bool RenderPageThumbnail(CFLPage* page, int pageIndex, bool inWorkFolder) override;
    bool RegisterTempFolder(const char* folder) override;
    bool OpenProgress() override;
    bool SetProgressRange(int range) override;
    void StepSaveProgress(CFLAttrJob* job, int step) override;
    void StepSaveProgressFor(CFLAttrJob* job, int step) override;
    void StepProgress(const char* text, int position) override;
    bool GetPageImageProgressText(std::string* out) override;
    void CloseProgress() override;
    int RunWithProgress(const std::function<int()>& work) override;
    bool ForceJpfExtension(std::string* path) override;

    // The bytes a save of `job` in `mode` writes anew (the check keeps a
    // margin beyond it): the page files and page pictures it rewrites (their
    // present size, estimated from the page where they are not written
    // yet), the item and background files it copies in,
    // the job file and the photo database's files, and the photos imported
    // since the last save unless `skipWorkFolder`; files a save in place
    // links unchanged are not counted. A save as counts the whole job folder,
    // a set template its pages. False for a null job, one without pages or a
    // page whose items cannot be reached.
    bool EstimateJobSaveSize(CFLAttrJob* job, int mode, bool skipWorkFolder, std::uint64_t* bytes);

    // The main window; the view sets it before every save and job command.
    void SetOwnerWindow(JobOwnerWindow* window);
    // Renders the thumbnail of the job's page `pageIndex` again, into the
    // working copy when `inWorkFolder`, so the page list shows the page as
    // edited.
    bool UpdatePageThumbnail(const CFLAttrJob* job, int pageIndex, bool inWorkFolder);

protected:
    // Bytes free for this user on the volume that holds `path`; tests
    // replace it.
    virtual bool QueryFreeSpace(const std::string& path, std::uint64_t* bytes);

private:
    // Whether the volume of the target's nearest existing folder has `bytes`
    // free; a target with no existing folder above it has no room. A
    // relative target is taken from the current folder.
    bool HasFreeSpace(std::uint64_t bytes, const std::string& target);
    // Estimates of what a save of `job` writes: the page's clipart,
    // layout-frame and background files as `mode` counts them, and its own
    // files.
    bool GetPageSaveSize(const CFLAttrJob* job, CFLPage* page, std::uint64_t* bytes, int mode);
    // What a save keeps free beyond its estimate: 64 KiB or 1 % of it,
    // whichever is larger.
    static std::uint64_t SaveMargin(std::uint64_t estimate);
    void SumItemFileSizes(const CFLAttrJob* job, const ItemArray& items, std::uint64_t* bytes, int mode);
    static std::uint64_t GetItemFileSize(const CFLAttrJob* job, const CFLAbstractTracker* tracker, int mode);
    static std::uint64_t GetBackgroundFileSize(const CFLAttrJob* job, const CFLAttrPage* attributes, int mode);
    // Whether the path lies below the job's folder.
    static bool IsInJobFolder(const CFLAttrJob* job, const std::string& path);
    // Keeps the path when nothing of that name exists, else takes the first
    // free name "001" to "999" in place of its file name; false when all are
    // taken.
    static bool MakeUniqueNumberedPath(std::string* path);
    // Renders into a new file at `target`, never into an existing one: the
    // old file may be a hard link shared with a saved job. The view's code:
    // 1 written, kCmdMissing without a view, kCmdImageOutputFailed when the
    // folder or the file could not be made.
    int RenderInto(const std::string& target, int pageIndex);
    void ReleaseProgress();

    // What the progress reports go to: the window, or while save work runs
    // on a worker, the sink that hands them to the window.
    void UseProgressSink(platform::ProgressSink* sink);

    platform::ProgressSink* progress_ = nullptr;
    JobOwnerWindow* ownerWindow_ = nullptr;
};
