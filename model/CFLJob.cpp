/*
 * Ties a document's pages to one undo history that serves only the page being edited. Commands
 * arrive here already run; recording them, together with a separate flag, decides whether the job
 * counts as modified. A page switch runs from SelectPage through SetCurrentPage to ActivatePage,
 * and the history must be emptied while the old page is still current, because it hands its item
 * arrays to whichever page is current. SetCurrentPage leaves the stored page index alone, so
 * moving and deleting go through SelectPage.
 */
#include "model/CFLJob.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerImageUse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

constexpr std::int64_t kSmallestSide = 254;

// The fraction is cut off: a 2100 x 2970 page gives 4455, and a larger side of 255 gives 382.
std::int64_t SizeLimit(const FlSize& pageSize)
{
    return static_cast<std::int64_t>(1.5 * std::max(pageSize.cx, pageSize.cy));
}

}  // namespace

CFLJob::CFLJob(std::unique_ptr<CFLAttrJob> attributes, CFLJobController* controller)
    : attrJob_(std::move(attributes))
    , controller_(controller)
    , history_(this, CFLCommandPool::kDefaultDepth)
{
    if (controller_)
        attrJob_->SetTrackerContext(controller_->GetTrackerContext());
}

CFLJob::~CFLJob()
{
    // The commands first: discarding them may still reach the pages.
    history_.Clear(true);
}

void CFLJob::BindCommand(CFLAbstractCommand& command) const
{
    command.BindToPool(&history_);
}

int CFLJob::Undo()
{
    MarkCurrentPageChanged();
    return history_.Undo();
}

int CFLJob::Redo()
{
    MarkCurrentPageChanged();
    return history_.Redo();
}

int CFLJob::Execute(std::unique_ptr<CFLAbstractCommand>& command)
{
    // Every command has run on the current page before it is recorded here,
    // also one the history then refuses and takes back.
    MarkCurrentPageChanged();
    // A successful Add empties `command`, so the pointer is taken first; the history then keeps
    // the object alive for the notification.
    const CFLAbstractCommand* recorded = command.get();
    const int result = history_.Add(command);
    if (result == kCmdOk)
        NotifyObservers(CFLCommandPool::NotificationCode(kPageStateCommandDone, recorded));
    return result;
}

int CFLJob::GetUndoCount() const
{
    return history_.GetUndoCount();
}

int CFLJob::GetRedoCount() const
{
    return history_.GetRedoCount();
}

// Undone commands do not count: with the flag clear, undoing everything makes the job unmodified
// again.
bool CFLJob::IsModified() const
{
    return history_.GetUndoCount() > 0 || modified_;
}

bool CFLJob::SetModified(bool value)
{
    // Whoever changed the job without a command may have changed the page
    // being edited.
    if (value)
        MarkCurrentPageChanged();
    // Clearing the flag leaves the page's own changed mark as it is.
    modified_ = value;
    return true;
}

void CFLJob::MarkCurrentPageChanged()
{
    if (currentPage_)
        currentPage_->GetAttrPage()->MarkChanged();
}

bool CFLJob::ResetModified()
{
    modified_ = false;
    DropHistory();
    return true;
}

bool CFLJob::DiscardHistory()
{
    // Has to come before the drop, after which the undo count is 0.
    if (history_.GetUndoCount() > 0)
        modified_ = true;
    DropHistory();
    return true;
}

void CFLJob::DropHistory()
{
    // The undone commands must go first, through OnDiscard; otherwise Clear(false) would hand
    // their arrays to the page as well. Compacting comes last, once the page has registered what
    // the done commands released.
    history_.DiscardRedoTail();
    history_.Clear(false);
    if (currentPage_)
        currentPage_->CompactItemArrays();
}

// Leaves `currentPage_` untouched, so that the caller can still return to the old page when
// loading fails.
bool CFLJob::ActivatePage(CFLPage* page)
{
    if (!page)
        return false;
    // The history is gone whether or not the new page loads: keep the job
    // modified when it showed a change.
    DiscardHistory();
    if (currentPage_)
        currentPage_->UnloadImages();
    // Pages put straight into the page list have not met their job yet.
    page->SetAttrJob(attrJob_.get());
    page->SetTrackerContext(attrJob_->GetTrackerContext());
    return page->LoadImages() == kCmdOk;
}

bool CFLJob::SetCurrentPage(CFLPage* page)
{
    if (!page)
        return false;
    if (page == currentPage_)
        return true;
    if (!ActivatePage(page)) {
        // The previous page stays current: give it its images back, so the
        // view does not draw it without them.
        page->UnloadImages();
        if (currentPage_)
            currentPage_->LoadImages();
        return false;
    }
    currentPage_ = page;
    // Set directly, as SetModified would also mark the new page as changed although it was only
    // opened.
    modified_ = true;
    NotifyObservers(kPageStatePageChanged);
    return true;
}

void CFLJob::NotifyObservers(int code) const
{
    if (controller_)
        controller_->Notify(code);
}

bool CFLJob::SelectPage(short index)
{
    if (!attrJob_ || index < 0 || index >= attrJob_->GetPageCount())
        return false;
    CFLPage* page = attrJob_->GetPage(index);
    if (!page)
        return false;
    const short previous = attrJob_->GetCurrentPageIndex();
    // Stored before the switch, so that observers notified by SetCurrentPage already find the new
    // index.
    attrJob_->SetCurrentPageIndex(index);
    if (SetCurrentPage(page))
        return true;
    RestoreCurrentPageIndex(previous);
    return false;
}

// Looks the page up by pointer because a move may have shifted it. With pages A, B, C and B
// current, moving A to the end gives B, C, A; if A then fails to load, B is found at 0, while an
// old index of 1 would name C. `previous` serves only when the current page is not in the list.
void CFLJob::RestoreCurrentPageIndex(short previous)
{
    const int found = attrJob_->IndexOfPage(currentPage_);
    attrJob_->SetCurrentPageIndex(found >= 0 ? static_cast<short>(found) : previous);
}

int CFLJob::GetPageCount() const
{
    return attrJob_ ? attrJob_->GetPageCount() : 0;
}

CFLPage* CFLJob::GetPage(int index) const
{
    return attrJob_ ? attrJob_->GetPage(index) : nullptr;
}

short CFLJob::GetCurrentPageIndex() const
{
    return attrJob_ ? attrJob_->GetCurrentPageIndex() : 0;
}

int CFLJob::MovePage(int from, int to)
{
    if (!attrJob_)
        return kCmdMissing;
    const int count = attrJob_->GetPageCount();
    if (from < 0 || from >= count || to < 0 || to > count)
        return kCmdPageIndexOutOfRange;
    CFLPage* moved = attrJob_->GetPage(from);
    if (!moved)
        return kCmdMissing;
    moved->GetAttrPage()->MarkChanged();
    // Taking the page out shifts everything behind it down by one, so `to` becomes the final
    // index: moving page 1 to position 3 puts it at index 2.
    if (to > from && to != 0)
        --to;
    if (!attrJob_->MovePage(from, to))
        return kCmdPageIndexOutOfRange;
    SelectPage(static_cast<short>(to));
    modified_ = true;
    return kCmdOk;
}

int CFLJob::DeletePage(short index)
{
    if (!attrJob_)
        return kCmdMissing;
    const int count = attrJob_->GetPageCount();
    if (index < 0 || index >= count || count == 1)
        return kCmdMissing;
    if (!attrJob_->GetPage(index))
        return kCmdMissing;
    const bool isLast = index == count - 1;
    // The neighbour is made current before the page leaves the list, so `currentPage_` never
    // points to the removed page; if that fails, nothing is deleted.
    if (!SelectPage(static_cast<short>(isLast ? index - 1 : index + 1)))
        return kCmdNeighbourPageFailed;

    std::unique_ptr<CFLPage> page = attrJob_->TakePage(index);
    // The following page slides into the gap: deleting 1 of 4 selects page 2, which then sits at
    // 1. Deleting the last, 3, selects page 2, which keeps its index.
    attrJob_->SetCurrentPageIndex(static_cast<short>(isLast ? index - 1 : index));
    // The deletion itself changes the job, also when the neighbour was
    // current already and no page switch marked it.
    modified_ = true;

    // Must run while `page` still owns the page, since the branch for saved pages below moves it
    // away.
    ItemArray* items = nullptr;
    if (page->GetCurrentItemArray(&items))
        ChangeImageUses(*items, false);

    std::vector<CFLPage*>& added = attrJob_->GetAddedPages();
    const auto addedAt = std::find(added.begin(), added.end(), page.get());
    if (addedAt != added.end()) {
        // Never saved, so no file to remove and nothing else refers to it:
        // it is freed here.
        added.erase(addedAt);
    } else {
        attrJob_->AddDeletedPage(std::move(page));
    }
    return kCmdOk;
}

int CFLJob::CopyPageItems(CFLPage* source, CFLPage* target)
{
    if (!source || !target)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        std::vector<std::unique_ptr<CFLAbstractTracker>> clones;
        const int result = source->CloneItems(&clones);
        if (result != kCmdOk)
            return result;
        // The array holds bare pointers while `clones` keeps ownership, so a failure up to
        // AddItemArray still frees the clones.
        auto items = std::make_unique<ItemArray>();
        items->reserve(clones.size());
        for (const std::unique_ptr<CFLAbstractTracker>& clone : clones)
            items->push_back(clone.get());
        const ItemArray* placed = items.get();
        if (!target->AddItemArray(std::move(items)))
            return kCmdMissing;
        // The target holds the array, and its registry the clones.
        for (std::unique_ptr<CFLAbstractTracker>& clone : clones)
            clone.release();
        // Counted last, so a copy that fails earlier leaves the image uses unchanged.
        ChangeImageUses(*placed, true);
        return kCmdOk;
    });
}

bool CFLJob::GetPageSize(FlSize* out) const
{
    return attrJob_ && attrJob_->GetPageSize(out);
}

bool CFLJob::IsAcceptableRect(const FlRect* rect) const
{
    FlSize pageSize;
    return rect && GetPageSize(&pageSize) && IsAcceptableRectOnPage(*rect, pageSize);
}

bool CFLJob::IsAcceptableLine(const FlPoint* p1, const FlPoint* p2) const
{
    FlSize pageSize;
    return p1 && p2 && GetPageSize(&pageSize) && IsAcceptableLineOnPage(*p1, *p2, pageSize);
}

// Corners may come in either order, and widening before the subtraction keeps extreme coordinates
// from overflowing. On a 2100 x 2970 page, 254 x 4455 passes, but 253 x 4455 does not.
bool CFLJob::IsAcceptableRectOnPage(const FlRect& rect, const FlSize& pageSize)
{
    const std::int64_t limit = SizeLimit(pageSize);
    const std::int64_t width = std::llabs(std::int64_t(rect.right) - rect.left);
    const std::int64_t height = std::llabs(std::int64_t(rect.bottom) - rect.top);
    return width >= kSmallestSide && width <= limit && height >= kSmallestSide && height <= limit;
}

bool CFLJob::IsAcceptableLineOnPage(const FlPoint& p1, const FlPoint& p2, const FlSize& pageSize)
{
    const std::int64_t limit = SizeLimit(pageSize);
    const std::int64_t dx = std::int64_t(p2.x) - p1.x;
    const std::int64_t dy = std::int64_t(p2.y) - p1.y;
    // The upper limit holds for each axis, not for the length: with a limit of 4455, a diagonal of
    // 4455 by 4455 passes at about 6300.
    if (std::llabs(dx) > limit || std::llabs(dy) > limit)
        return false;
    // The lower limit does use the length: 180 by 180 is about 254.6 and passes, 179 by 179 is
    // about 253.1 and fails.
    return std::hypot(double(dx), double(dy)) >= double(kSmallestSide);
}
