#include "model/CFLClipboard.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerSearch.h"

#include <algorithm>

namespace {

using OwnedTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

// How far each paste in a row lands from the previous one, in x and y.
constexpr int kPasteStep = 500;

// What a layout frame's clone brought: its members, each with its caption;
// none for any other tracker.
OwnedTrackers BroughtMembers(CFLAbstractTracker& clone)
{
    OwnedTrackers members;
    if (LayoutFrameMembers* frame = LayoutFrameMembers::Of(&clone))
        frame->HandOverMembers(&members);
    return members;
}

}  // namespace

CFLClipboard::CFLClipboard() = default;

CFLClipboard::~CFLClipboard()
{
    Clear();
}

CFLAbstractTracker* CFLClipboard::CopySource(CFLAbstractTracker* tracker, const ItemArray& selection)
{
    CFLAbstractTracker* owner = tracker->GetLinkedTracker() ? tracker->GetLinkOwner() : nullptr;
    if (!owner || owner == tracker)
        return tracker;
    return std::find(selection.begin(), selection.end(), owner) == selection.end() ? owner : nullptr;
}

bool CFLClipboard::SetItems(ItemArray selection)
{
    std::erase(selection, nullptr);
    if (selection.empty())
        return false;
    const bool layoutFrame = std::any_of(selection.begin(), selection.end(), [](const CFLAbstractTracker* tracker) {
        return tracker->GetItemKind() == kItemLayoutFrame;
    });
    // The new content is complete before it replaces the old one, which is
    // then freed with the list.
    OwnedTrackers fresh;
    fresh.reserve(selection.size());
    for (CFLAbstractTracker* tracker : selection) {
        CFLAbstractTracker* source = CopySource(tracker, selection);
        // A page has one layout frame, whose clone brings every tracker
        // associated with it.
        if (!source || (layoutFrame && source->IsAssociated()))
            continue;
        if (std::unique_ptr<CFLAbstractTracker> clone = source->Clone(1))
            fresh.push_back(std::move(clone));
    }
    fresh.swap(store_);
    hasLayoutFrame_ = layoutFrame;
    pasteOffset_ = true;
    return true;
}

int CFLClipboard::GetPasteTrackers(std::vector<std::unique_ptr<CFLAbstractTracker>>* out,
                                   CFLAbstractViewProxy* view)
{
    if (!out)
        return 0;
    out->clear();
    const OwnedTrackers& store = store_;
    if (store.empty()) {
        if (view && view->PasteTextItems(out) == 1)
            return 1;
        out->clear();
        return 0;
    }
    // Room for every clone and all it brings first: from a clone until it
    // and its parts stand in `out` nothing may fail.
    std::size_t room = 0;
    for (const std::unique_ptr<CFLAbstractTracker>& stored : store) {
        const std::vector<CFLAbstractTracker*>* members = nullptr;
        LayoutFrameMembers* frame = LayoutFrameMembers::Of(stored.get());
        room += 2 + (frame && frame->GetPhotoFrames(&members) == 1 && members ? 2 * members->size() : 0);
    }
    out->reserve(room);
    const int offset = pasteOffset_ ? pasteCount_ * kPasteStep : 0;
    for (const std::unique_ptr<CFLAbstractTracker>& stored : store) {
        std::unique_ptr<CFLAbstractTracker> clone = stored->Clone(1);
        if (!clone)
            continue;
        std::unique_ptr<CFLAbstractTracker> caption = CFLAbstractTracker::TakeLinkedClone(*clone);
        OwnedTrackers members = BroughtMembers(*clone);
        // The caption moves with its frame; a layout frame stays where the
        // page's frame picture belongs.
        if (offset != 0 && clone->GetItemKind() != kItemLayoutFrame)
            clone->Offset(offset, offset);
        out->push_back(std::move(clone));
        if (caption)
            out->push_back(std::move(caption));
        for (std::unique_ptr<CFLAbstractTracker>& member : members)
            out->push_back(std::move(member));
    }
    if (pasteOffset_)
        ++pasteCount_;
    std::stable_sort(out->begin(), out->end(),
                     [](const std::unique_ptr<CFLAbstractTracker>& a, const std::unique_ptr<CFLAbstractTracker>& b) {
                         return CompareTrackersByOrder(a.get(), b.get());
                     });
    return 1;
}

bool CFLClipboard::Clear()
{
    store_.clear();
    return true;
}

bool CFLClipboard::CanPaste(CFLAbstractViewProxy* view) const
{
    if (!store_.empty())
        return true;
    return view && view->IsTextOnClipboard();
}

void CFLClipboard::SetPasteOffset(bool on)
{
    if (locked_)
        return;
    pasteOffset_ = on;
    if (!on)
        pasteCount_ = 1;
}
