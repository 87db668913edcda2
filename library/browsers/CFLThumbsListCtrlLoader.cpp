// The thumbnail list's side of the loader: snapshots of the items go to the
// process's workers as jobs, their cells come back by a queued call and are
// installed here, on the user-interface thread. Every pause and fill raises
// the generation, so no cell of items that changed is ever installed, and no
// worker reads the list.
#include "library/browsers/CFLThumbsListCtrl.h"

#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/thumbnails/FolderThumbnailTask.h"
#include "library/thumbnails/PageImageTask.h"
#include "library/thumbnails/ThumbnailCellTask.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"

#include <QPixmap>

namespace {

// Running, and neither ending, paused nor done.
constexpr std::uint8_t kQueueMask = ThumbsLoaderFlags::kRunning | ThumbsLoaderFlags::kQuit
    | ThumbsLoaderFlags::kEnded | ThumbsLoaderFlags::kPause | ThumbsLoaderFlags::kAllBuilt;

}  // namespace

ThumbnailScheduler& CFLThumbsListCtrl::Scheduler() const
{
    // A scheduler set on the list takes precedence over the shared one.
    return scheduler_ ? *scheduler_ : ThumbnailScheduler::Instance();
}

ThumbnailCellCache& CFLThumbsListCtrl::CellCache() const
{
    return cellCache_ ? *cellCache_ : ThumbnailCellCache::Instance();
}

void CFLThumbsListCtrl::ResetLoaderState()
{
    // Also clears the quit and ended flags, which StartLoader leaves set. After StopLoader this
    // reset is needed before anything can be queued again.
    loaderFlags_ = 0;
    firstVisible_ = -1;
    lastVisible_ = -1;
}

bool CFLThumbsListCtrl::CreateLoader()
{
    Scheduler().Register(this);
    // Idle as well as running, since nothing has been queued yet.
    loaderFlags_ |= ThumbsLoaderFlags::kRunning | ThumbsLoaderFlags::kIdle;
    return true;
}

void CFLThumbsListCtrl::StopLoader()
{
    // Comes first so that the jobs are withdrawn while the list is still registered.
    PauseLoader();
    if (loaderFlags_ & ThumbsLoaderFlags::kRunning) {
        Scheduler().Unregister(this);
        loaderFlags_ |= ThumbsLoaderFlags::kQuit | ThumbsLoaderFlags::kEnded;
    }
    // Done even if the loader never ran: the cache knows its owners by pointer, and this list may
    // be about to go.
    CellCache().RemoveOwner(this);
}

void CFLThumbsListCtrl::PauseLoader()
{
    // Also an idle loader: whatever is still on its way belongs to items
    // about to change.
    ++generation_;
    if (loaderFlags_ & ThumbsLoaderFlags::kRunning) {
        loaderFlags_ |= ThumbsLoaderFlags::kPause | ThumbsLoaderFlags::kIdle;
        Scheduler().Withdraw(this);
    }
    // Items withdrawn before they were built count as not queued, so the next start queues them
    // again.
    std::fill(queued_.begin(), queued_.end(), 0);
    queuedCount_ = 0;
    // Leaving a folder mid-way: the file names every thumbnail made or being made.
    if (const auto controller = folderLanding_.lock())
        controller->FlushImageInfoList();
}

void CFLThumbsListCtrl::StopLoading()
{
    PauseLoader();
    // Whoever stops the list may empty its page-picture folder next.
    pageFiles_->Advance();
}

void CFLThumbsListCtrl::StartLoader()
{
    if (!(loaderFlags_ & ThumbsLoaderFlags::kRunning) && !CreateLoader())
        return;
    // Either flag would make QueueVisibleItems return at once.
    loaderFlags_ &= ~(ThumbsLoaderFlags::kPause | ThumbsLoaderFlags::kAllBuilt);
    QueueVisibleItems();
}

void CFLThumbsListCtrl::ResetLoaderItems(int count)
{
    CellCache().RemoveOwner(this);
    // One mark per item: 0 not queued, 1 queued, 2 queued with a dimmed cell.
    queued_.assign(static_cast<std::size_t>(count), 0);
    queuedCount_ = 0;
    firstVisible_ = -1;
    lastVisible_ = -1;
}

std::unique_ptr<ThumbnailTask> CFLThumbsListCtrl::MakeThumbnailTask(int index, bool* dimmed) const
{
    const ThumbnailSource source = MakeThumbnailSource(index);
    *dimmed = source.dimmed;
    // A folder record whose thumbnail is still to be made comes first, then a page with a stored
    // thumbnail; everything else just gets its cell built. The job is copied, so the task does not
    // depend on folderJobs_.
    if (listType_ == 2 && static_cast<std::size_t>(index) < folderJobs_.size() && folderJobs_[index])
        return std::make_unique<FolderThumbnailTask>(*folderJobs_[index], source, folderLanding_);
    if (listType_ == 5 && static_cast<std::size_t>(index) < pageThumbnails_.size()
        && !pageThumbnails_[static_cast<std::size_t>(index)].empty())
        return std::make_unique<PageImageTask>(pageThumbnails_[static_cast<std::size_t>(index)], source,
                                               cellBuilder_, pageFiles_, pageFiles_->Current());
    return std::make_unique<ThumbnailCellTask>(source, cellBuilder_);
}

void CFLThumbsListCtrl::QueueVisibleItems()
{
    // Passes only when the running flag is set and the other four are clear. The idle flag is not
    // in the mask and does not matter.
    if ((loaderFlags_ & kQueueMask) != ThumbsLoaderFlags::kRunning)
        return;
    const int count = std::min(model_.rowCount(), static_cast<int>(queued_.size()));
    int first = -1;
    int last = -1;
    // A hidden list queues nothing.
    if (GetVisibleRange(count, &first, &last) <= 0)
        return;
    firstVisible_ = first;
    lastVisible_ = last;
    for (int index = first; index <= last; ++index)
        CellCache().Touch(this, index);
    ThumbnailScheduler::Jobs jobs;
    // Goes through the whole list, not just the visible part; the range passed to Queue says which
    // items are on screen.
    for (int index = 0; index < count; ++index) {
        if (queued_[index] || (model_.GetState(index) & ThumbsListModel::kStateBuilt))
            continue;
        bool dimmed = false;
        jobs.emplace_back(index, MakeThumbnailTask(index, &dimmed));
        // Keeps the dimming of the snapshot, because the finished cell comes back without it.
        queued_[index] = dimmed ? 2 : 1;
    }
    if (!jobs.empty()) {
        queuedCount_ += static_cast<int>(jobs.size());
        loaderFlags_ &= ~ThumbsLoaderFlags::kIdle;
    }
    // Called even without new jobs, so that after a scroll the scheduler learns the new visible
    // range for jobs it already holds.
    Scheduler().Queue(this, generation_, std::move(jobs), first, last);
}

void CFLThumbsListCtrl::TakeThumbnails()
{
    for (const FinishedThumbnail& finished : Scheduler().TakeFinished(this)) {
        const int index = finished.index;
        // A cell queued in generation 4 is dropped once a pause has raised the number to 5. The
        // mark also stops a second cell for the same item.
        if (finished.generation != generation_ || index < 0 || index >= static_cast<int>(queued_.size())
            || !queued_[index])
            continue;
        const bool dimmed = queued_[index] == 2;
        // Cleared before the built test below, so a cell dropped there still lowers the count and
        // the loader can become idle.
        queued_[index] = 0;
        --queuedCount_;
        // Already rebuilt on this thread (a change of use) while it was on its way.
        if (model_.GetState(index) & ThumbsListModel::kStateBuilt)
            continue;
        const bool onScreen = index >= firstVisible_ && index <= lastVisible_;
        OnThumbnailLoaded(index, onScreen ? "FAST" : "IDLE", finished.cell, dimmed);
    }
    if (queuedCount_ == 0) {
        loaderFlags_ |= ThumbsLoaderFlags::kIdle;
        const auto& states = model_.GetStates();
        // The test for empty matters: all_of is true for no items and would mark an empty list as
        // built.
        if (!states.empty() && std::all_of(states.begin(), states.end(), [](std::uint8_t state) {
                return (state & ThumbsListModel::kStateBuilt) != 0;
            }))
            loaderFlags_ |= ThumbsLoaderFlags::kAllBuilt;
    }
    const auto controller = folderLanding_.lock();
    // The flag keeps the message from being sent again with each batch of cells.
    if (listType_ == 2 && controller && controller->HadUnsupportedImage() && !unsupportedShown_) {
        unsupportedShown_ = true;
        emit statusTextChanged(LoadString(kStringUnsupportedImages));
    }
}

void CFLThumbsListCtrl::OnThumbnailLoaded(int index, const char* pass, const QImage& cell, bool dimmed)
{
    Q_UNUSED(pass);
    ThumbnailSource placeholder;
    placeholder.cellSize = thumbSize_;
    // A null cell means the build gave no picture. The placeholder takes its place and the item
    // still counts as built, so it is not queued over and over.
    const QImage& shown = cell.isNull() ? ThumbnailCellBuilder::BuildFromPicture(placeholder, QImage()) : cell;
    if (!ReplaceItemImage(index, shown, BuildThumbnailMask()))
        return;
    std::uint8_t state = model_.GetState(index) | ThumbsListModel::kStateBuilt;
    model_.SetState(index, dimmed ? state | ThumbsListModel::kStateDimmed : state & ~ThumbsListModel::kStateDimmed);
    // The job is done. If the cell is evicted later, the item is rebuilt by a plain cell task.
    if (static_cast<std::size_t>(index) < folderJobs_.size())
        folderJobs_[index].reset();
    CellCache().Add(this, index, shown.sizeInBytes());
}

bool CFLThumbsListCtrl::IsCellVisible(int index) const
{
    // Uses the range of the last queuing, not the present scroll position. Before the first one
    // both ends are -1, so item 0 is not visible.
    return index >= firstVisible_ && index <= lastVisible_;
}

void CFLThumbsListCtrl::EvictCell(int index)
{
    model_.RemovePicture(index);
    // Makes the item eligible for queuing again; the dimmed bit stays.
    model_.SetState(index, model_.GetState(index) & ~ThumbsListModel::kStateBuilt);
    // Otherwise QueueVisibleItems would return early and the evicted cell would not come back on
    // scrolling.
    loaderFlags_ &= ~ThumbsLoaderFlags::kAllBuilt;
}
