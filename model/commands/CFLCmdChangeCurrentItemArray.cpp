/*
 * Carries out a page edit as a swap of whole item arrays. Execute has the subclass build an array,
 * pushes it through the controller and then lets TakeEffect change the rest; Undo pops the array
 * and Redo restores it. newArray_ stays set after Undo so that Redo can name the same array. It is
 * null before a push and after OnDiscard, and Undo, Redo and GetReleasedItems then refuse.
 */
#include "model/commands/CFLCmdChangeCurrentItemArray.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/geometry/ItemCounts.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"

#include <utility>

namespace {

// Goes down into groups within groups and stops at the first photo or empty photo frame.
bool HoldsPhotoFrame(const std::vector<CFLAbstractTracker*>& trackers)
{
    for (const CFLAbstractTracker* tracker : trackers) {
        const int kind = tracker ? tracker->GetItemKind() : -1;
        if (kind == kItemPhoto || kind == kItemEmptyPhotoFrame)
            return true;
        if (kind == kItemGroup && HoldsPhotoFrame(CFLItemGroup::MembersOf(tracker)))
            return true;
    }
    return false;
}

}  // namespace

CFLCmdChangeCurrentItemArray::CFLCmdChangeCurrentItemArray(const std::vector<CFLAbstractTracker*>* trackers)
    : CFLAbstractCommand(trackers)
{
    ItemCounts counts;
    // Beyond the limits the flags below are left as they are; the constructor reports nothing to
    // the caller.
    if (CountItemsWithLimits(&targets_, &counts) != kCmdOk)
        return;
    changesItemArray_ = true;
    changesSelection_ = true;
    repaintFrameNumbers_ = HoldsPhotoFrame(targets_);
}

CFLCmdChangeCurrentItemArray::~CFLCmdChangeCurrentItemArray() = default;

ItemArray* CFLCmdChangeCurrentItemArray::CurrentArray() const
{
    CFLJobController* controller = Controller();
    ItemArray* current = nullptr;
    if (!controller || !controller->GetCurrentItemArray(&current))
        return nullptr;
    return current;
}

int CFLCmdChangeCurrentItemArray::Execute()
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kCmdNotApplicable;
    // This comes before the build, so BuildNewItemArray finds a context on the targets. A target
    // that has one keeps it.
    for (CFLAbstractTracker* target : targets_) {
        if (!target->GetContext())
            target->SetContext(controller->GetTrackerContext());
    }
    std::unique_ptr<ItemArray> built;
    const int result = BuildNewItemArray(&built);
    if (result != kCmdOk)
        return result;
    if (!built)
        return kCmdNotApplicable;
    // Room for the areas before the page changes: from the push on, nothing
    // may fail without being taken back.
    std::vector<RedrawArea> areas = CollectTargetRects();
    invalidAreas_.reserve(invalidAreas_.size() + areas.size());
    // The push takes ownership and leaves `built` empty, so the address is noted first.
    ItemArray* pushed = built.get();
    if (!controller->PushItemArray(std::move(built)))
        return kCmdNotApplicable;
    newArray_ = pushed;
    try {
        // The number areas are asked for once the new array is in place. They lengthen the list,
        // so room is reserved a second time.
        if (repaintFrameNumbers_) {
            std::vector<RedrawArea> numbers;
            controller->GetFrameNumberAreas(&numbers);
            areas.insert(areas.end(), numbers.begin(), numbers.end());
            invalidAreas_.reserve(invalidAreas_.size() + areas.size());
        }
        TakeEffect(true);
    } catch (...) {
        // Only the array is taken back here. RevertEffect is not called, so a TakeEffect that
        // throws must first undo what it did itself.
        controller->DiscardItemArray(newArray_);
        newArray_ = nullptr;
        throw;
    }
    invalidAreas_.insert(invalidAreas_.end(), areas.begin(), areas.end());
    done_ = true;
    return kCmdOk;
}

int CFLCmdChangeCurrentItemArray::Undo()
{
    CFLJobController* controller = Controller();
    // The pop comes first: when it is refused, the links and done_ are still untouched.
    if (!controller || !newArray_ || !controller->PopItemArray(newArray_))
        return kCmdCannotUndo;
    done_ = false;
    RevertEffect();
    return kCmdOk;
}

int CFLCmdChangeCurrentItemArray::Redo()
{
    CFLJobController* controller = Controller();
    if (!controller || !newArray_ || !controller->RestoreItemArray(newArray_))
        return kCmdCannotRedo;
    done_ = true;
    TakeEffect(false);
    return kCmdOk;
}

int CFLCmdChangeCurrentItemArray::OnDiscard()
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kCmdMissing;
    // This also holds for an array that was undone. GetReleasedItems has to be called before this,
    // since the array is forgotten here.
    if (newArray_)
        controller->DiscardItemArray(newArray_);
    newArray_ = nullptr;
    return kCmdOk;
}

int CFLCmdChangeCurrentItemArray::GetReleasedItems(std::vector<ItemArray*>* out)
{
    if (!newArray_ || !out)
        return kCmdMissing;
    out->push_back(newArray_);
    return kCmdOk;
}

void CFLCmdChangeCurrentItemArray::LetGo(std::vector<std::unique_ptr<CFLAbstractTracker>>* trackers)
{
    // Clearing the vector alone would free the trackers, which the arrays still name.
    for (std::unique_ptr<CFLAbstractTracker>& tracker : *trackers)
        static_cast<void>(tracker.release());
    trackers->clear();
}

void CFLCmdChangeCurrentItemArray::TakeEffect(bool) {}

void CFLCmdChangeCurrentItemArray::RevertEffect() {}
