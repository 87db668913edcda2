#include "model/CFLClipboard.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerSearch.h"

#include <algorithm>

namespace {

using OwnedTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

// How far each paste in a row lands from the previous one, in x and y.
constexpr int kPasteStep = 500;

CFLClipboard* instance = nullptr;

OwnedTrackers& Store()
{
    static OwnedTrackers store;
    return store;
}

// A layout frame's members (the clones its own clone brought); none for any
// other tracker. The list belongs to the frame.
const std::vector<CFLAbstractTracker*>& MembersOf(CFLAbstractTracker& tracker)
{
    static const std::vector<CFLAbstractTracker*> none;
    const std::vector<CFLAbstractTracker*>* members = nullptr;
    LayoutFrameMembers* frame = LayoutFrameMembers::Of(&tracker);
    if (!frame || frame->GetPhotoFrames(&members) != 1 || !members)
        return none;
    return *members;
}

// A clone made with its linked trackers owns nothing of what it brought, so
// the holder frees that first: a layout frame's members with their captions
// (and a new group's members), then a photo frame's caption.
void FreeClone(std::unique_ptr<CFLAbstractTracker> clone)
{
    if (!clone)
        return;
    clone->DeleteChildren();
    delete clone->OwnedLinkedTracker();
}

void FreeClones(OwnedTrackers& clones)
{
    for (std::unique_ptr<CFLAbstractTracker>& clone : clones)
        FreeClone(std::move(clone));
    clones.clear();
}

// Clones that are freed with what they brought when it goes, unless they were
// handed on.
struct CloneList {
    CloneList() = default;
    CloneList(const CloneList&) = delete;
    CloneList& operator=(const CloneList&) = delete;
    ~CloneList() { FreeClones(clones); }

    OwnedTrackers clones;
};

}  // namespace

CFLClipboard* CFLClipboard::GetInstance()
{
    if (!instance)
        instance = new CFLClipboard;
    return instance;
}

void CFLClipboard::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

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
    CloneList fresh;
    fresh.clones.reserve(selection.size());
    for (CFLAbstractTracker* tracker : selection) {
        CFLAbstractTracker* source = CopySource(tracker, selection);
        // A page has one layout frame, whose clone brings every tracker
        // associated with it.
        if (!source || (layoutFrame && source->IsAssociated()))
            continue;
        if (std::unique_ptr<CFLAbstractTracker> clone = source->Clone(1))
            fresh.clones.push_back(std::move(clone));
    }
    fresh.clones.swap(Store());
    hasLayoutFrame_ = layoutFrame;
    pasteOffset_ = true;
    return true;
}

int CFLClipboard::GetPasteTrackers(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    if (!out)
        return 0;
    out->clear();
    const OwnedTrackers& store = Store();
    if (store.empty()) {
        CFLAbstractViewProxy* view = CFLJobController::InstanceViewProxy();
        if (view && view->PasteTextItems(out) == 1)
            return 1;
        out->clear();
        return 0;
    }
    // Room for every clone and all it brings first: from a clone until it
    // and its parts stand in `out` nothing may fail.
    std::size_t room = 0;
    for (const std::unique_ptr<CFLAbstractTracker>& stored : store)
        room += 2 + 2 * MembersOf(*stored).size();
    out->reserve(room);
    const int offset = pasteOffset_ ? pasteCount_ * kPasteStep : 0;
    for (const std::unique_ptr<CFLAbstractTracker>& stored : store) {
        std::unique_ptr<CFLAbstractTracker> clone = stored->Clone(1);
        if (!clone)
            continue;
        CFLAbstractTracker* caption = clone->OwnedLinkedTracker();
        const std::vector<CFLAbstractTracker*>& members = MembersOf(*clone);
        // The caption moves with its frame; a layout frame stays where the
        // page's frame picture belongs.
        if (offset != 0 && clone->GetItemKind() != kItemLayoutFrame)
            clone->Offset(offset, offset);
        out->push_back(std::move(clone));
        if (caption)
            out->emplace_back(caption);
        for (CFLAbstractTracker* member : members) {
            CFLAbstractTracker* memberCaption = member->OwnedLinkedTracker();
            out->emplace_back(member);
            if (memberCaption)
                out->emplace_back(memberCaption);
        }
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
    FreeClones(Store());
    return true;
}

bool CFLClipboard::CanPaste() const
{
    if (!Store().empty())
        return true;
    CFLAbstractViewProxy* view = CFLJobController::InstanceViewProxy();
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
