/*
 * Keeps a page's items as a stack of item arrays whose last entry is the current state, beside a
 * second list of arrays that were undone. Arrays hold plain tracker pointers; the registry
 * trackers_ owns the trackers registered with it, so one tracker can appear in several arrays. An
 * edit registers its new trackers and pushes an array, undo and redo move that array between the
 * two lists, and compacting drops all but the current one. Loading images accepts at most one live
 * array, so a page with more has to be compacted first.
 */
#include "model/CFLPage.h"

#include "model/CFLAttrJob.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/PageInternals.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

using page_internals::OwnedTrackers;

namespace {

// The tracker after its members, recursively.
void AppendWithMembers(CFLAbstractTracker* tracker, std::vector<CFLAbstractTracker*>* out)
{
    // For a group G holding A and a group H that holds C, the order is A, C, H, G. Nothing removes
    // duplicates here; the callers do that where it matters.
    for (CFLAbstractTracker* member : CFLItemGroup::MembersOf(tracker)) {
        if (member)
            AppendWithMembers(member, out);
    }
    out->push_back(tracker);
}

// Every tracker the array reaches, group members before their group.
std::vector<CFLAbstractTracker*> WithMembers(const ItemArray* array)
{
    std::vector<CFLAbstractTracker*> all;
    if (array) {
        for (CFLAbstractTracker* tracker : *array) {
            if (tracker)
                AppendWithMembers(tracker, &all);
        }
    }
    return all;
}

// A set for quick lookups, in which a tracker reached twice counts once. A null array gives an
// empty set.
std::unordered_set<CFLAbstractTracker*> Reachable(const ItemArray* array)
{
    const std::vector<CFLAbstractTracker*> all = WithMembers(array);
    return {all.begin(), all.end()};
}

// Calls `action` for every tracker of the array; kCmdMissing without one.
template <typename Action>
int ForEachTracker(const ItemArray* array, Action action)
{
    // Visits the array's own entries only and does not descend into groups, unlike WithMembers.
    if (!array)
        return kCmdMissing;
    for (CFLAbstractTracker* tracker : *array) {
        if (tracker)
            action(tracker);
    }
    return kCmdOk;
}

using OwnedArrays = std::vector<std::unique_ptr<ItemArray>>;

// The array out of the list, searched from its end; NULL when the list does
// not hold it.
std::unique_ptr<ItemArray> Take(OwnedArrays& list, const ItemArray* array)
{
    // Searching from the end finds recent arrays first.
    const auto found = std::find_if(list.rbegin(), list.rend(),
                                    [array](const std::unique_ptr<ItemArray>& held) { return held.get() == array; });
    // The null test keeps a null argument from matching an empty slot.
    if (!array || found == list.rend())
        return nullptr;
    std::unique_ptr<ItemArray> taken = std::move(*found);
    // A reverse iterator's base lies one past its element, hence the step. With three arrays and a
    // match at index 1, found.base() is index 2 and next(found).base() is index 1.
    list.erase(std::next(found).base());
    return taken;
}

bool Holds(const OwnedArrays& list, const ItemArray* array)
{
    return array && std::any_of(list.begin(), list.end(),
                                [array](const std::unique_ptr<ItemArray>& held) { return held.get() == array; });
}

}  // namespace

CFLPage::CFLPage() = default;

CFLPage::CFLPage(const CFLAttrPage& attributes)
    : attrPage_(attributes)
{
}

CFLPage::~CFLPage() = default;

// Only looks, and gives null for a page without arrays; GetCurrentItemArray creates an array
// instead.
ItemArray* CFLPage::CurrentArray() const
{
    return itemArrays_.empty() ? nullptr : itemArrays_.back().get();
}

short CFLPage::GetCurrentItemArray(ItemArray** out)
{
    if (!out)
        return 0;
    // The first request on a page without arrays pushes an empty one, which also marks the page as
    // changed.
    if (itemArrays_.empty())
        PushItemArray(std::make_unique<ItemArray>());
    *out = itemArrays_.back().get();
    return 1;
}

// Gives the context to the registry and to both lists, since an array may hold trackers that were
// never registered and an undone array may come back. A null or unchanged context is ignored.
void CFLPage::SetTrackerContext(const TrackerContext* context)
{
    if (!context || context == context_)
        return;
    context_ = context;
    for (const std::unique_ptr<CFLAbstractTracker>& tracker : trackers_)
        tracker->SetContext(context);
    for (const std::vector<std::unique_ptr<ItemArray>>* list : {&itemArrays_, &undoneArrays_}) {
        for (const std::unique_ptr<ItemArray>& array : *list)
            GiveContext(array.get());
    }
}

void CFLPage::GiveContext(const ItemArray* array) const
{
    // Without a context there is nothing to give yet; SetTrackerContext reaches these arrays
    // later.
    if (!context_)
        return;
    for (CFLAbstractTracker* tracker : WithMembers(array))
        tracker->SetContext(context_);
}

// Makes the array the current one but does not register its trackers; use AddItemArray for new
// ones. Pushing a third array gives index 3 - 1 = 2.
bool CFLPage::PushItemArray(std::unique_ptr<ItemArray> array)
{
    if (!array)
        return false;
    GiveContext(array.get());
    itemArrays_.push_back(std::move(array));
    currentArrayIndex_ = static_cast<int>(itemArrays_.size()) - 1;
    attrPage_.MarkChanged();
    return true;
}

bool CFLPage::AddItemArray(std::unique_ptr<ItemArray> array)
{
    if (!array)
        return false;
    // Room on the stack first: once the registry holds the trackers, the
    // push must not fail.
    itemArrays_.reserve(itemArrays_.size() + 1);
    RegisterTrackers(array.get());
    return PushItemArray(std::move(array));
}

// Moves the array to the undone list, wherever it stands in the stack, and leaves its trackers in
// the registry so that RestoreItemArray can bring it back. An array that is not held changes
// nothing.
bool CFLPage::PopItemArray(ItemArray* array)
{
    if (!Holds(itemArrays_, array))
        return false;
    // Room first, so that the array is never out of both lists.
    undoneArrays_.reserve(undoneArrays_.size() + 1);
    undoneArrays_.push_back(Take(itemArrays_, array));
    attrPage_.MarkChanged();
    return true;
}

// The array returns at the end of the stack and so becomes current. The push also gives it the
// context and marks the page as changed.
bool CFLPage::RestoreItemArray(ItemArray* array)
{
    if (!Holds(undoneArrays_, array))
        return false;
    itemArrays_.reserve(itemArrays_.size() + 1);
    return PushItemArray(Take(undoneArrays_, array));
}

// Looks among the undone arrays first, then the live ones, and destroys the array on return. Its
// trackers stay registered. To take them out, call UnregisterTrackers beforehand, since that has
// to read the array.
bool CFLPage::DiscardItemArray(ItemArray* array)
{
    std::unique_ptr<ItemArray> discarded = Take(undoneArrays_, array);
    if (!discarded)
        discarded = Take(itemArrays_, array);
    if (discarded)
        attrPage_.MarkChanged();
    return discarded != nullptr;
}

// With arrays {1, 2} and {2, 3}, the second survives and tracker 1 is destroyed. Pointers kept to
// any other array dangle afterwards.
int CFLPage::CompactItemArrays()
{
    // Collected before the current array is moved out of the stack, and with group members
    // included, or those would be destroyed below.
    const std::unordered_set<CFLAbstractTracker*> kept = Reachable(CurrentArray());
    std::unique_ptr<ItemArray> current = itemArrays_.empty() ? nullptr : std::move(itemArrays_.back());
    undoneArrays_.clear();
    itemArrays_.clear();
    std::erase_if(trackers_, [&kept](const std::unique_ptr<CFLAbstractTracker>& tracker) {
        return kept.count(tracker.get()) == 0;
    });
    if (current) {
        itemArrays_.push_back(std::move(current));
        currentArrayIndex_ = 0;
    }
    return kCmdOk;
}

bool CFLPage::IsRegistered(const CFLAbstractTracker* tracker) const
{
    return std::any_of(trackers_.begin(), trackers_.end(),
                       [tracker](const std::unique_ptr<CFLAbstractTracker>& owned) { return owned.get() == tracker; });
}

// Puts the array's unregistered trackers under the registry's ownership. Take a registered A, a
// new B and a new group G owning C: B, C and G arrive, G hands over C, and B and G are adopted
// directly. The caller must give up its own ownership of B and G, or they would be deleted twice.
bool CFLPage::RegisterTrackers(ItemArray* array)
{
    if (!array)
        return false;
    GiveContext(array);
    std::vector<CFLAbstractTracker*> arriving;
    for (CFLAbstractTracker* tracker : WithMembers(array)) {
        // Skips trackers already owned and those reached twice, as a second unique_ptr to the same
        // tracker would delete it again.
        if (!IsRegistered(tracker) && std::find(arriving.begin(), arriving.end(), tracker) == arriving.end())
            arriving.push_back(tracker);
    }
    // A new group hands over the members it owns; the rest are handed over
    // by the array's owner.
    std::vector<CFLItemGroup*> groups;
    for (CFLAbstractTracker* tracker : arriving) {
        if (CFLItemGroup* group = CFLItemGroup::Of(tracker))
            groups.push_back(group);
    }
    std::vector<CFLAbstractTracker*> fromOwner;
    for (CFLAbstractTracker* tracker : arriving) {
        if (std::none_of(groups.begin(), groups.end(), [tracker](const CFLItemGroup* group) { return group->Owns(tracker); }))
            fromOwner.push_back(tracker);
    }
    // Room first: from here nothing may fail.
    trackers_.reserve(trackers_.size() + arriving.size());
    for (CFLItemGroup* group : groups)
        group->HandOverChildren(&trackers_);
    for (CFLAbstractTracker* tracker : fromOwner)
        trackers_.emplace_back(tracker);
    return true;
}

// Moves every registered tracker the array reaches into out, after what out already holds, even if
// other arrays refer to it too. The array keeps its pointers, so out must live as long as they are
// used.
bool CFLPage::UnregisterTrackers(ItemArray* array, std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    if (!array || !out)
        return false;
    const std::unordered_set<CFLAbstractTracker*> leaving = Reachable(array);
    const auto isLeaving = [&leaving](const std::unique_ptr<CFLAbstractTracker>& tracker) {
        return tracker && leaving.count(tracker.get()) > 0;
    };
    // Reserving first means the moves below cannot stop halfway with ownership split.
    out->reserve(out->size() + std::count_if(trackers_.begin(), trackers_.end(), isLeaving));
    for (std::unique_ptr<CFLAbstractTracker>& tracker : trackers_) {
        if (isLeaving(tracker))
            out->push_back(std::move(tracker));
    }
    // Removes the slots emptied by the moves; other code dereferences registry entries without a
    // null test.
    std::erase(trackers_, nullptr);
    return true;
}

// Clones the current array into out. On failure out is left empty, and the clones made so far are
// destroyed with the local lists.
int CFLPage::CloneItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    if (!out)
        return kCmdMissing;
    out->clear();
    const ItemArray* current = CurrentArray();
    if (!current)
        return kCmdMissing;
    // Numbers the originals so that the caption step at the end can match clones by index.
    int index = 0;
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker)
            tracker->SetCloneIndex(index++);
    }
    OwnedTrackers clones;
    OwnedTrackers captions;
    ItemArray associated;
    CFLAbstractTracker* layoutFrame = nullptr;
    for (CFLAbstractTracker* tracker : *current) {
        if (!tracker)
            continue;
        // Photo frames are cloned with 1, which lets their caption come along; TakeLinkedClone
        // then takes over that caption's ownership.
        std::unique_ptr<CFLAbstractTracker> clone =
            tracker->Clone(tracker->GetTypeCode() == kTrackerPhotoFrame ? 1 : 0);
        if (!clone)
            return kCmdOutOfMemory;
        std::unique_ptr<CFLAbstractTracker> caption = CFLAbstractTracker::TakeLinkedClone(*clone);
        if (caption)
            captions.push_back(std::move(caption));
        if (!layoutFrame && clone->GetItemKind() == kItemLayoutFrame)
            layoutFrame = clone.get();
        else if (clone->IsAssociated())
            associated.push_back(clone.get());
        clones.push_back(std::move(clone));
    }
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (layoutFrame && !associated.empty() && services)
        services->AddPhotoFrames(layoutFrame, associated);

    // A photo frame cloned with its caption brings a caption clone of its own;
    // it takes the place of the separate clone of the caption's tracker.
    for (std::unique_ptr<CFLAbstractTracker>& caption : captions) {
        // With frame 0 and its caption 1 in the array, caption 1 is cloned twice: once with the
        // frame and once by itself. The frame's copy replaces the other, leaving two clones, not
        // three. Without a match the caption is appended.
        const CFLAbstractTracker* owner = caption->GetLinkOwner();
        const auto twin = std::find_if(clones.begin(), clones.end(), [&](const auto& other) {
            return other.get() != owner && other->GetCloneIndex() == caption->GetCloneIndex();
        });
        if (twin != clones.end())
            *twin = std::move(caption);
        else
            clones.push_back(std::move(caption));
    }
    *out = std::move(clones);
    return kCmdOk;
}

// Restores the bitmaps of the background and of the single live array. A page with no array still
// counts as loaded, while a failure leaves imagesLoaded_ as it was.
int CFLPage::LoadImages()
{
    const BgInfo* background = attrPage_.GetBackground();
    if (background && background->bgType == kBgImage && !background->imgPath.empty()) {
        const int result = ReloadBackgroundImage();
        if (result != kCmdOk)
            return result;
    }
    if (!itemArrays_.empty()) {
        if (itemArrays_.size() > 1)
            return kCmdCannotBuild;
        if (ForEachTracker(itemArrays_.back().get(), [](CFLAbstractTracker* tracker) { tracker->RestoreBitmaps(); })
            != kCmdOk)
            return kCmdMissing;
    }
    imagesLoaded_ = true;
    return kCmdOk;
}

int CFLPage::LoadImagesForOutput()
{
    if (const int result = ReloadBackgroundImage(); result != kCmdOk)
        return result;
    if (!itemArrays_.empty()) {
        if (itemArrays_.size() > 1)
            return kCmdCannotBuild;
        if (ForEachTracker(itemArrays_.back().get(),
                           [](CFLAbstractTracker* tracker) { tracker->RestoreBitmapsForOutput(); })
            != kCmdOk)
            return kCmdMissing;
    }
    imagesLoaded_ = true;
    // Shadows are rebuilt only after the bitmaps have been restored.
    return RebuildShadows();
}

int CFLPage::UnloadImages()
{
    // A tracker shared by several arrays is released once per array, so ReleaseBitmaps has to bear
    // repeated calls.
    for (const std::unique_ptr<ItemArray>& array : itemArrays_)
        ForEachTracker(array.get(), [](CFLAbstractTracker* tracker) { tracker->ReleaseBitmaps(); });
    attrPage_.ReleaseBackgroundBitmap();
    imagesLoaded_ = false;
    return kCmdOk;
}

bool CFLPage::GetPageSize(FlSize* out) const
{
    return attrJob_ && attrJob_->GetPageSize(out);
}

// A background that is not an image needs no loading and counts as success.
int CFLPage::ReloadBackgroundImage()
{
    const BgInfo* background = attrPage_.GetBackground();
    if (!background || background->bgType != kBgImage)
        return kCmdOk;
    // The old bitmap goes first, so it is not there to fall back on if loading fails.
    attrPage_.ReleaseBackgroundBitmap();
    const char* jobFolder = attrJob_ ? attrJob_->GetJobFolder() : nullptr;
    return attrPage_.LoadBackgroundBitmap(jobFolder) ? kCmdOk : kCmdBackgroundImageFailed;
}

int CFLPage::RebuildShadows()
{
    return ForEachTracker(CurrentArray(), [](CFLAbstractTracker* tracker) { tracker->RebuildShadow(); });
}

// Works on the current array only, and gives kCmdMissing when there is none.
int CFLPage::RecalcHandles()
{
    return ForEachTracker(CurrentArray(), [](CFLAbstractTracker* tracker) { tracker->UpdateHandles(); });
}
