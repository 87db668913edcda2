// The current page's selection, items and item arrays, and the items made on it.
#include "model/CFLJobController.h"

#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLPageStateNotify.h"
#include "model/PageItemEdits.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/geometry/ItemLimits.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

#include <utility>

// Clears the select and primary flags of each selected tracker, then sends a single repaint for
// the areas they all report, followed by a single selection notice. It returns 1 on every path, so
// the answer does not tell whether anything was selected. Without a page, or with an empty
// selection, neither the repaint nor the notice goes out. SetMode relies on this before it drops a
// mode.
short CFLJobController::DeselectAll()
{
    CFLPage* page = GetCurrentPage();
    ItemArray selected;
    if (!page || page->GetSelectedItems(&selected) != kCmdOk || selected.empty())
        return 1;
    std::vector<RedrawArea> areas;
    for (CFLAbstractTracker* tracker : selected) {
        tracker->Select(false);
        tracker->SetPrimary(false);
        // A fresh list per tracker keeps out of the repaint whatever a failing GetInvalidRects may
        // have written.
        std::vector<RedrawArea> own;
        if (tracker->GetInvalidRects(&own))
            areas.insert(areas.end(), own.begin(), own.end());
    }
    // Without a view adapter this does nothing; the notice below goes out all the same.
    RedrawAreas(nullptr, std::move(areas));
    Notify(kPageStateSelection);
    return 1;
}

// Adds or cancels captions for the selection through one recorded command, and lets the majority
// decide which. Without a page or a selection it returns 1 and builds no command.
int CFLJobController::ToggleFileNameAssociation()
{
    CFLPage* page = GetCurrentPage();
    if (!page)
        return 1;
    CFLPageEditServices* services = CFLPageEditServices::Get();
    // The selection list and the command both allocate, so they are made inside the boundary.
    return AtCommandBoundary([&]() -> int {
        ItemArray selected;
        if (page->GetSelectedItems(&selected) != kCmdOk || selected.empty())
            return 1;
        if (!services)
            return kCmdMissing;
        // Positive when more of the selected photo frames show a caption
        // than not.
        int balance = 0;
        // Two frames with a caption and one without give 1 + 1 - 1 = 1, so captions are cancelled.
        // One of each gives 0, and a tie goes to associating. Trackers of other types do not move
        // the balance but stay in the list that the command receives.
        for (const CFLAbstractTracker* tracker : selected) {
            if (tracker->GetTypeCode() == kTrackerPhotoFrame)
                balance += tracker->GetLinkedTracker() ? 1 : -1;
        }
        std::unique_ptr<CFLAbstractCommand> command;
        if (balance > 0) {
            command = services->NewCancelAssociateWithFilenameCommand(selected);
        } else {
            int texts = 0;
            // Counts the texts of the whole page, not of the selection. A failed count is handed
            // back before any command exists.
            const int check = page->CountItems(kItemText, &texts);
            if (check != kCmdOk)
                return check;
            const int free = ItemLimits::TextRoom(texts);
            if (free < 0 || free < -balance)
                return kCmdTextLimit;
            command = services->NewAssociateWithFilenameCommand(selected);
        }
        // A null command becomes kCmdOutOfMemory; otherwise ownership passes to ExecuteAndRecord
        // and its result is the answer.
        return command ? PageItemEdits::ExecuteAndRecord(*this, std::move(command), true) : kCmdOutOfMemory;
    });
}

short CFLJobController::GetSelectedItems(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetSelectedItems(out) : 0;
}

// Collects every tracker under the point, in array order, so overlapping items all appear. On
// kCmdMissing the caller's list keeps its old contents, because it is cleared only after the
// checks.
int CFLJobController::GetItemsAt(int x, int y, ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    // The page pushes an empty array when it has none, so even this const query can mark the page
    // as changed.
    ItemArray* current = nullptr;
    if (!page || !out || !page->GetCurrentItemArray(&current) || !current)
        return kCmdMissing;
    out->clear();
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && tracker->HitTest(x, y, false) != 0)
            out->push_back(tracker);
    }
    return kCmdOk;
}

int CFLJobController::GetSelectionKind() const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetSelectionKind() : -1;
}

// Without a page the count is not written, so check the result before reading it.
int CFLJobController::CountItems(int kind, int* count) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->CountItems(kind, count) : kCmdMissing;
}

bool CFLJobController::GetPhotoFrames(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetPhotoFrames(out);
}

bool CFLJobController::GetFrameNumberAreas(std::vector<RedrawArea>* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetFrameNumberAreas(out);
}

int CFLJobController::GetLayoutFrame(CFLAbstractTracker** out) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetLayoutFrame(out) : kCmdMissing;
}

CFLAbstractTracker* CFLJobController::GetEmptyPhotoFrameAt(int x, int y, int* count) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetEmptyPhotoFrameAt(x, y, count) : nullptr;
}

int CFLJobController::NumberItems()
{
    CFLPage* page = GetCurrentPage();
    return page ? page->NumberItems() : kCmdMissing;
}

bool CFLJobController::CanScaleSelection(int x, int y, double sx, double sy, int flags) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->CanScaleSelection(x, y, sx, sy, flags);
}

// Takes ownership in every case: without a current page the array is destroyed on return. The page
// does not register the array's trackers on this path.
bool CFLJobController::PushItemArray(std::unique_ptr<ItemArray> array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->PushItemArray(std::move(array));
}

int CFLJobController::GetCurrentItemArrayIndex() const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetCurrentItemArrayIndex() : 0;
}

// The pointer only identifies an array that the current page already holds. If another page has
// become current since the array was pushed, the page does not find it and the answer is false.
// The same goes for RestoreItemArray and DiscardItemArray.
bool CFLJobController::PopItemArray(ItemArray* array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->PopItemArray(array);
}

bool CFLJobController::RestoreItemArray(ItemArray* array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->RestoreItemArray(array);
}

bool CFLJobController::DiscardItemArray(ItemArray* array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->DiscardItemArray(array);
}

// PageItemEdits is built for this one call from the page and the controller, as in the edits
// below, so no state carries over from one edit to the next.
int CFLJobController::AddLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                     const std::vector<PhotoWindowRect>& windows)
{
    CFLPage* page = GetCurrentPage();
    return page ? PageItemEdits(*page, *this).AddLayoutFrame(std::move(bitmap), framePath, windows) : kCmdMissing;
}

int CFLJobController::ReplaceLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                         const std::vector<PhotoWindowRect>& windows)
{
    CFLPage* page = GetCurrentPage();
    return page ? PageItemEdits(*page, *this).ReplaceLayoutFrame(std::move(bitmap), framePath, windows) : kCmdMissing;
}

bool CFLJobController::ReplaceSelectedImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, const char* path)
{
    CFLPage* page = GetCurrentPage();
    return page && PageItemEdits(*page, *this).ReplaceSelectedImage(std::move(bitmap), kind, path);
}

int CFLJobController::ReplacePageTemplate(CFLPage* templatePage, const char* templateFolder)
{
    CFLPage* page = GetCurrentPage();
    return page ? PageItemEdits(*page, *this).ReplacePageTemplate(templatePage, templateFolder) : kCmdMissing;
}

int CFLJobController::AddEmptyPhotoFrame()
{
    CFLPage* page = GetCurrentPage();
    return page ? PageItemEdits(*page, *this).AddEmptyPhotoFrame() : kCmdMissing;
}

int CFLJobController::AddGuide(int orientation, int position)
{
    CFLPage* page = GetCurrentPage();
    return page ? PageItemEdits(*page, *this).AddGuide(orientation, position) : kCmdMissing;
}

int CFLJobController::InsertImages(const std::vector<ImageInsertRecord>& records, int placement)
{
    CFLPage* page = GetCurrentPage();
    return page ? PageItemEdits(*page, *this).InsertImages(records, placement) : kCmdMissing;
}
