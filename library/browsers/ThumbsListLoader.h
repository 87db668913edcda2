#pragma once

#include "library/database/CFLFolderTreeDBController.h"
#include "library/thumbnails/PageFileGate.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailCellCache.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFLThumbsListCtrl;
class ThumbnailScheduler;
class ThumbnailTask;

// The thumbnail list's side of the loader: snapshots of the items go to the
// process's workers as jobs, their cells come back by a queued call to the
// list and are installed here, on the user-interface thread. Every pause and
// fill raises the generation, so no cell of items that changed is ever
// installed, and no worker reads the list. The list stays the scheduler's
// client (it takes the queued call); the loader keeps account of its cells
// in the cell cache. Nothing here waits for a worker.
class ThumbsListLoader : private ThumbnailCellOwner {
public:
    using CellBuilder = std::function<QImage(const ThumbnailSource&)>;

    explicit ThumbsListLoader(CFLThumbsListCtrl& list) : list_(list) {}

    ThumbsListLoader(const ThumbsListLoader&) = delete;
    ThumbsListLoader& operator=(const ThumbsListLoader&) = delete;

    void ResetState();
    bool Create();
    // Takes back the jobs for good; the list's destructor's.
    void Stop();
    // Takes back the queued jobs and drops the cells still on their way, so
    // the items may change; running builds are not waited for.
    void Pause();
    // Pauses, and moves the page pictures' gate on: whoever stops the list
    // may empty its page-picture folder next.
    void StopLoading();
    // Creates the loader when needed, ends a pause and queues the items.
    void Start();
    // Queues what is not built, the visible items first; nothing while paused
    // or once every item is built.
    void QueueVisibleItems();
    // ThumbsLoaderFlags.
    std::uint8_t GetFlags() const { return flags_; }
    // The account of the items, for `count` new ones.
    void ResetItems(int count);
    // `count` items appended after the last.
    void AppendItems(int count);
    // One item removed while paused: the account of those after it moves up.
    void RemoveItem(int index);
    // Installs a cell that came from a worker, or the placeholder for one
    // that failed.
    void Install(int index, const QImage& cell, bool dimmed);
    // The cells finished so far, handed to the list's OnThumbnailLoaded.
    void TakeFinished();

    // Before the first start: tests give their own workers, cache or builder.
    void SetScheduler(ThumbnailScheduler* scheduler) { scheduler_ = scheduler; }
    void SetCellCache(ThumbnailCellCache* cache) { cellCache_ = cache; }
    void SetCellBuilder(CellBuilder builder) { cellBuilder_ = std::move(builder); }

    // A folder list (type 2): the shown folder's controller for what lands
    // or is written later (it may go before the list does), and per item the
    // folder thumbnail still to be made.
    void BeginFolder(std::weak_ptr<CFLFolderTreeDBController> landing);
    void AddFolderJob(std::optional<FolderThumbnailJob> job) { folderJobs_.push_back(std::move(job)); }
    // Type 5: the stored thumbnail of each page, from which a task makes a
    // missing page picture before building its cell; empty for a page whose
    // picture its host makes.
    void SetPageThumbnails(std::vector<std::string> thumbnails) { pageThumbnails_ = std::move(thumbnails); }
    // Type 7 in the previous-version mode: each item's first page file, from
    // which a task copies the stored thumbnail out before building its cell.
    void SetOldTemplatePages(std::vector<std::string> pages) { oldTemplatePages_ = std::move(pages); }

private:
    std::unique_ptr<ThumbnailTask> MakeTask(int index, bool* dimmed) const;
    ThumbnailScheduler& Scheduler() const;
    ThumbnailCellCache& CellCache() const;
    bool IsCellVisible(int index) const override;
    void EvictCell(int index) override;

    CFLThumbsListCtrl& list_;
    ThumbnailScheduler* scheduler_ = nullptr;
    ThumbnailCellCache* cellCache_ = nullptr;
    CellBuilder cellBuilder_ = &ThumbnailCellBuilder::Build;
    std::uint8_t flags_ = 0;
    // Raised by every pause and fill: a cell of an older generation is dropped.
    std::uint64_t generation_ = 0;
    int firstVisible_ = -1;
    int lastVisible_ = -1;
    // Per item: 0 not queued, else queued (2 when drawn dimmed).
    std::vector<std::uint8_t> queued_;
    int queuedCount_ = 0;
    std::vector<std::string> pageThumbnails_;
    std::vector<std::string> oldTemplatePages_;
    // Shared with the page-picture tasks still running on the workers.
    std::shared_ptr<PageFileGate> pageFiles_ = std::make_shared<PageFileGate>();
    std::weak_ptr<CFLFolderTreeDBController> folderLanding_;
    std::vector<std::optional<FolderThumbnailJob>> folderJobs_;
    bool unsupportedShown_ = false;
};
