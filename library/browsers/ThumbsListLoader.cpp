/*
 * Turns the list's unbuilt items into jobs for the scheduler and installs the cells that come
 * back. Start leads to QueueVisibleItems, which makes a task for each item and queues it under the
 * current generation; TakeFinished drops what is stale and hands the rest to the list. queued_
 * holds one mark per item by position, and queuedCount_ the number of marks set. Positions
 * identify items everywhere here, so call Pause before items are replaced or removed, then adjust
 * the account, then Start.
 */
#include "library/browsers/ThumbsListLoader.h"

#include "common/StringTable.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/LibraryStringIds.h"
#include "library/thumbnails/FolderThumbnailTask.h"
#include "library/thumbnails/OldTemplateThumbnailTask.h"
#include "library/thumbnails/PageImageTask.h"
#include "library/thumbnails/ThumbnailCellTask.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"

#include <algorithm>

namespace {

// Running, and neither ending, paused nor done.
constexpr std::uint8_t kQueueMask = ThumbsLoaderFlags::kRunning | ThumbsLoaderFlags::kQuit
    | ThumbsLoaderFlags::kEnded | ThumbsLoaderFlags::kPause | ThumbsLoaderFlags::kAllBuilt;

}  // namespace

ThumbnailScheduler& ThumbsListLoader::Scheduler() const
{
    return scheduler_ ? *scheduler_ : ThumbnailScheduler::Instance();
}

ThumbnailCellCache& ThumbsListLoader::CellCache() const
{
    return cellCache_ ? *cellCache_ : ThumbnailCellCache::Instance();
}

void ThumbsListLoader::ResetState()
{
    flags_ = 0;
    // With both ends at -1 no row counts as visible: row 0 passes the lower test but not the upper
    // one.
    firstVisible_ = -1;
    lastVisible_ = -1;
}

bool ThumbsListLoader::Create()
{
    Scheduler().Register(&list_);
    flags_ |= ThumbsLoaderFlags::kRunning | ThumbsLoaderFlags::kIdle;
    return true;
}

void ThumbsListLoader::Stop()
{
    Pause();
    if (flags_ & ThumbsLoaderFlags::kRunning) {
        Scheduler().Unregister(&list_);
        // kRunning stays set beside these two, so a later Start neither registers again nor queues
        // anything until ResetState clears the flags.
        flags_ |= ThumbsLoaderFlags::kQuit | ThumbsLoaderFlags::kEnded;
    }
    // Done even if the loader never ran, because the cache knows its cells by this object's
    // address, which must not outlive the object there.
    CellCache().RemoveOwner(this);
}

void ThumbsListLoader::Pause()
{
    // Also an idle loader: whatever is still on its way belongs to items
    // about to change.
    ++generation_;
    if (flags_ & ThumbsLoaderFlags::kRunning) {
        flags_ |= ThumbsLoaderFlags::kPause | ThumbsLoaderFlags::kIdle;
        Scheduler().Withdraw(&list_);
    }
    // Withdrawn jobs and dropped cells will not clear their own marks. Left set, they would keep
    // their items from being queued at the next start.
    std::fill(queued_.begin(), queued_.end(), 0);
    queuedCount_ = 0;
    // Leaving a folder mid-way: the file names every thumbnail made or being made.
    if (const auto controller = folderLanding_.lock())
        controller->FlushImageInfoList();
}

void ThumbsListLoader::StopLoading()
{
    Pause();
    // Whoever stops the list may empty its page-picture folder next.
    pageFiles_->Advance();
}

void ThumbsListLoader::Start()
{
    if (!(flags_ & ThumbsLoaderFlags::kRunning) && !Create())
        return;
    flags_ &= ~(ThumbsLoaderFlags::kPause | ThumbsLoaderFlags::kAllBuilt);
    QueueVisibleItems();
}

// Leaves the generation as it is, since only Pause raises it. Without a Pause before, a late cell
// of an old item could be taken for the new item at the same position.
void ThumbsListLoader::ResetItems(int count)
{
    CellCache().RemoveOwner(this);
    queued_.assign(static_cast<std::size_t>(count), 0);
    queuedCount_ = 0;
    firstVisible_ = -1;
    lastVisible_ = -1;
}

void ThumbsListLoader::AppendItems(int count)
{
    if (count <= 0)
        return;
    // Appending moves no position, so jobs already queued stay valid and keep their marks.
    queued_.resize(queued_.size() + static_cast<std::size_t>(count), 0);
    flags_ &= ~ThumbsLoaderFlags::kAllBuilt;
}

void ThumbsListLoader::RemoveItem(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= queued_.size())
        return;
    // Needs a Pause before it: a cell on its way for row 5 would otherwise land on the item that
    // moved up from row 6. The pause has also cleared the mark erased here, which is why
    // queuedCount_ stays as it is.
    queued_.erase(queued_.begin() + index);
    // The cache knows cells by position: count again those still built.
    CellCache().RemoveOwner(this);
    const ThumbsListModel& model = list_.Model();
    // Four bytes a pixel, so a cell of size 100 counts as 40,000 bytes. The first factor is
    // widened so that the product is not computed in int.
    const std::int64_t cellBytes = std::int64_t(list_.GetThumbSize()) * list_.GetThumbSize() * 4;
    // Reads the states at their new positions, so the model must have removed its row already.
    for (int i = 0; i < model.rowCount(); ++i) {
        if (model.GetState(i) & ThumbsListModel::kStateBuilt)
            CellCache().Add(this, i, cellBytes);
    }
    firstVisible_ = -1;
    lastVisible_ = -1;
}

std::unique_ptr<ThumbnailTask> ThumbsListLoader::MakeTask(int index, bool* dimmed) const
{
    const ThumbnailSource source = list_.MakeThumbnailSource(index);
    *dimmed = source.dimmed;
    // Type 2 makes the folder thumbnail first if the item still has a job for it. Without one the
    // item falls through to the plain cell task at the end.
    if (list_.GetListType() == 2 && static_cast<std::size_t>(index) < folderJobs_.size() && folderJobs_[index])
        return std::make_unique<FolderThumbnailTask>(*folderJobs_[index], source, folderLanding_);
    // An item without a stored thumbnail gets the plain cell task. The gate's value is taken now,
    // at queueing, so that a task from before StopLoading can be told from later ones.
    if (list_.GetListType() == 5 && static_cast<std::size_t>(index) < pageThumbnails_.size()
        && !pageThumbnails_[static_cast<std::size_t>(index)].empty())
        return std::make_unique<PageImageTask>(pageThumbnails_[static_cast<std::size_t>(index)], source,
                                               cellBuilder_, pageFiles_, pageFiles_->Current());
    if (list_.GetListType() == 7 && static_cast<std::size_t>(index) < oldTemplatePages_.size()
        && !oldTemplatePages_[static_cast<std::size_t>(index)].empty() && !source.path.empty())
        return std::make_unique<OldTemplateThumbnailTask>(oldTemplatePages_[static_cast<std::size_t>(index)], source,
                                                          cellBuilder_, pageFiles_, pageFiles_->Current());
    return std::make_unique<ThumbnailCellTask>(source, cellBuilder_);
}

void ThumbsListLoader::QueueVisibleItems()
{
    // The masked flags must equal kRunning exactly, so a pause, an end or a finished list each
    // stop the queueing. kIdle is not in the mask and makes no difference.
    if ((flags_ & kQueueMask) != ThumbsLoaderFlags::kRunning)
        return;
    ThumbsListModel& model = list_.Model();
    const int count = std::min(model.rowCount(), static_cast<int>(queued_.size()));
    int first = -1;
    int last = -1;
    if (list_.GetVisibleRange(count, &first, &last) <= 0)
        return;
    firstVisible_ = first;
    lastVisible_ = last;
    for (int index = first; index <= last; ++index)
        CellCache().Touch(this, index);
    ThumbnailScheduler::Jobs jobs;
    // Each unbuilt row is queued, not just those on screen: with 200 unbuilt rows and 20 to 39
    // visible, 200 jobs are made and the range 20 to 39 is passed along for their order.
    for (int index = 0; index < count; ++index) {
        if (queued_[index] || (model.GetState(index) & ThumbsListModel::kStateBuilt))
            continue;
        bool dimmed = false;
        jobs.emplace_back(index, MakeTask(index, &dimmed));
        // The mark keeps the dimming the task was drawn with, since the item's use may change
        // before the cell returns.
        queued_[index] = dimmed ? 2 : 1;
    }
    if (!jobs.empty()) {
        queuedCount_ += static_cast<int>(jobs.size());
        flags_ &= ~ThumbsLoaderFlags::kIdle;
    }
    // Called even without new jobs, so that after scrolling the scheduler learns the new visible
    // range for jobs it already holds.
    Scheduler().Queue(&list_, generation_, std::move(jobs), first, last);
}

void ThumbsListLoader::TakeFinished()
{
    ThumbsListModel& model = list_.Model();
    for (const FinishedThumbnail& finished : Scheduler().TakeFinished(&list_)) {
        const int index = finished.index;
        // An older generation means the items changed after the job was queued. The index is
        // tested before it is used to look up the mark.
        if (finished.generation != generation_ || index < 0 || index >= static_cast<int>(queued_.size())
            || !queued_[index])
            continue;
        // Read before the mark is cleared. Mark and count are settled even if the cell is then
        // dropped, or the loader would not become idle again.
        const bool dimmed = queued_[index] == 2;
        queued_[index] = 0;
        --queuedCount_;
        // Already rebuilt on this thread (a change of use) while it was on its way.
        if (model.GetState(index) & ThumbsListModel::kStateBuilt)
            continue;
        const bool onScreen = index >= firstVisible_ && index <= lastVisible_;
        list_.OnThumbnailLoaded(index, onScreen ? "FAST" : "IDLE", finished.cell, dimmed);
    }
    // Nothing being queued does not mean that all is built, as cells may have been evicted, so the
    // states decide. An empty list is not marked as all built.
    if (queuedCount_ == 0) {
        flags_ |= ThumbsLoaderFlags::kIdle;
        const auto& states = model.GetStates();
        if (!states.empty() && std::all_of(states.begin(), states.end(), [](std::uint8_t state) {
                return (state & ThumbsListModel::kStateBuilt) != 0;
            }))
            flags_ |= ThumbsLoaderFlags::kAllBuilt;
    }
    const auto controller = folderLanding_.lock();
    // The notice is given once for each folder; BeginFolder arms it again.
    if (list_.GetListType() == 2 && controller && controller->HadUnsupportedImage() && !unsupportedShown_) {
        unsupportedShown_ = true;
        emit list_.statusTextChanged(LoadString(kStringUnsupportedImages));
    }
}

void ThumbsListLoader::Install(int index, const QImage& cell, bool dimmed)
{
    ThumbnailSource placeholder;
    placeholder.cellSize = list_.GetThumbSize();
    // A null cell is a failed build and becomes the placeholder. It is marked as built below like
    // any other, so a file that fails is not queued again on each pass.
    const QImage& shown = cell.isNull() ? ThumbnailCellBuilder::BuildFromPicture(placeholder, QImage()) : cell;
    if (!list_.ReplaceItemImage(index, shown, list_.BuildThumbnailMask()))
        return;
    ThumbsListModel& model = list_.Model();
    std::uint8_t state = model.GetState(index) | ThumbsListModel::kStateBuilt;
    model.SetState(index, dimmed ? state | ThumbsListModel::kStateDimmed : state & ~ThumbsListModel::kStateDimmed);
    // The folder job is spent, so a rebuild after an eviction takes the plain cell task. The slot
    // stays, because jobs are found by position.
    if (static_cast<std::size_t>(index) < folderJobs_.size())
        folderJobs_[index].reset();
    CellCache().Add(this, index, shown.sizeInBytes());
}

bool ThumbsListLoader::IsCellVisible(int index) const
{
    return index >= firstVisible_ && index <= lastVisible_;
}

// Without the built bit the next pass of QueueVisibleItems queues the row again. kAllBuilt has to
// go too, or that pass would stop at its first test.
void ThumbsListLoader::EvictCell(int index)
{
    ThumbsListModel& model = list_.Model();
    model.RemovePicture(index);
    model.SetState(index, model.GetState(index) & ~ThumbsListModel::kStateBuilt);
    flags_ &= ~ThumbsLoaderFlags::kAllBuilt;
}

void ThumbsListLoader::BeginFolder(std::weak_ptr<CFLFolderTreeDBController> landing)
{
    folderLanding_ = std::move(landing);
    // AddFolderJob must then be called once per item in row order, with an empty value for an item
    // that needs no job, because MakeTask finds a job by its row.
    folderJobs_.clear();
    unsupportedShown_ = false;
}
