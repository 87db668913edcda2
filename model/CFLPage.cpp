#include "model/CFLPage.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerImageUse.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// The most photo frames (with and without photo) a page holds.
constexpr int kMaxPhotoFrames = 25;
// The side of the square that shows a photo frame's number.
constexpr int kFrameNumberSide = 500;

// The tracker after its members, recursively.
void AppendWithMembers(CFLAbstractTracker* tracker, std::vector<CFLAbstractTracker*>* out)
{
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

std::unordered_set<CFLAbstractTracker*> Reachable(const ItemArray* array)
{
    const std::vector<CFLAbstractTracker*> all = WithMembers(array);
    return {all.begin(), all.end()};
}

// Photo frames from the end of the list to its start, a group's members the
// same way at the group's place.
void AppendPhotoFramesTopMostFirst(const std::vector<CFLAbstractTracker*>& trackers, ItemArray* out)
{
    for (auto it = trackers.rbegin(); it != trackers.rend(); ++it) {
        CFLAbstractTracker* tracker = *it;
        if (!tracker)
            continue;
        if (tracker->GetTypeCode() == kTrackerPhotoFrame)
            out->push_back(tracker);
        else
            AppendPhotoFramesTopMostFirst(CFLItemGroup::MembersOf(tracker), out);
    }
}

int CounterOfKind(const ItemCounts& counts, int kind)
{
    switch (kind) {
    case kItemLine: return counts.lines;
    case kItemRectangle:
    case kItemRoundRect:
    case kItemOval:
    case kItemShapeCounted: return counts.shapes;
    case kItemText: return counts.texts;
    case kItemPhoto: return counts.photos;
    case kItemClipart: return counts.clipart;
    case kItemLayoutFrame: return counts.layoutFrames;
    case kItemGroup: return counts.groups;
    case kItemEmptyPhotoFrame: return counts.emptyPhotoFrames;
    case kItemHorizontalGuide: return counts.horizontalGuides;
    case kItemVerticalGuide: return counts.verticalGuides;
    default: return 0;
    }
}

bool HoldsNoItem(const CFLAbstractTracker* tracker)
{
    CFLAbstractItem* item = nullptr;
    return tracker->GetItem(&item) && !item;
}

using OwnedTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

OwnedTrackers Owned(std::unique_ptr<CFLAbstractTracker> tracker)
{
    OwnedTrackers owned;
    owned.push_back(std::move(tracker));
    return owned;
}

// Calls `action` for every tracker of the array; kCmdMissing without one.
template <typename Action>
int ForEachTracker(const ItemArray* array, Action action)
{
    if (!array)
        return kCmdMissing;
    for (CFLAbstractTracker* tracker : *array) {
        if (tracker)
            action(tracker);
    }
    return kCmdOk;
}

bool Erase(std::vector<ItemArray*>& list, ItemArray* array)
{
    const auto found = std::find(list.rbegin(), list.rend(), array);
    if (!array || found == list.rend())
        return false;
    list.erase(std::next(found).base());
    return true;
}

}  // namespace

CFLPage::CFLPage() = default;

CFLPage::CFLPage(const CFLAttrPage& attributes)
    : attrPage_(attributes)
{
}

CFLPage::~CFLPage()
{
    for (ItemArray* array : itemArrays_)
        delete array;
    for (ItemArray* array : undoneArrays_)
        delete array;
}

ItemArray* CFLPage::CurrentArray() const
{
    return itemArrays_.empty() ? nullptr : itemArrays_.back();
}

short CFLPage::GetCurrentItemArray(ItemArray** out)
{
    if (!out)
        return 0;
    if (itemArrays_.empty()) {
        auto array = std::make_unique<ItemArray>();
        PushItemArray(array.get());
        array.release();
    }
    *out = itemArrays_.back();
    return 1;
}

bool CFLPage::PushItemArray(ItemArray* array)
{
    if (!array)
        return false;
    itemArrays_.push_back(array);
    currentArrayIndex_ = static_cast<int>(itemArrays_.size()) - 1;
    return true;
}

bool CFLPage::AddItemArray(ItemArray* array)
{
    if (!array)
        return false;
    // Room on the stack first: once the registry holds the trackers, the
    // push must not fail.
    itemArrays_.reserve(itemArrays_.size() + 1);
    RegisterTrackers(array);
    return PushItemArray(array);
}

bool CFLPage::PopItemArray(ItemArray* array)
{
    if (!Erase(itemArrays_, array))
        return false;
    undoneArrays_.push_back(array);
    return true;
}

bool CFLPage::RestoreItemArray(ItemArray* array)
{
    return Erase(undoneArrays_, array) && PushItemArray(array);
}

bool CFLPage::DiscardItemArray(ItemArray* array)
{
    if (!Erase(undoneArrays_, array) && !Erase(itemArrays_, array))
        return false;
    delete array;
    return true;
}

int CFLPage::CompactItemArrays()
{
    ItemArray* current = CurrentArray();
    const std::unordered_set<CFLAbstractTracker*> kept = Reachable(current);
    for (std::vector<ItemArray*>* list : {&undoneArrays_, &itemArrays_}) {
        for (ItemArray* array : *list) {
            if (array != current)
                delete array;
        }
        list->clear();
    }
    std::erase_if(trackers_, [&kept](const std::unique_ptr<CFLAbstractTracker>& tracker) {
        return kept.count(tracker.get()) == 0;
    });
    if (current) {
        itemArrays_.push_back(current);
        currentArrayIndex_ = 0;
    }
    return kCmdOk;
}

bool CFLPage::IsRegistered(const CFLAbstractTracker* tracker) const
{
    return std::any_of(trackers_.begin(), trackers_.end(),
                       [tracker](const std::unique_ptr<CFLAbstractTracker>& owned) { return owned.get() == tracker; });
}

bool CFLPage::RegisterTrackers(ItemArray* array)
{
    if (!array)
        return false;
    std::vector<CFLAbstractTracker*> arriving;
    for (CFLAbstractTracker* tracker : WithMembers(array)) {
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

bool CFLPage::UnregisterTrackers(ItemArray* array, std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    if (!array || !out)
        return false;
    const std::unordered_set<CFLAbstractTracker*> leaving = Reachable(array);
    const auto isLeaving = [&leaving](const std::unique_ptr<CFLAbstractTracker>& tracker) {
        return tracker && leaving.count(tracker.get()) > 0;
    };
    out->reserve(out->size() + std::count_if(trackers_.begin(), trackers_.end(), isLeaving));
    for (std::unique_ptr<CFLAbstractTracker>& tracker : trackers_) {
        if (isLeaving(tracker))
            out->push_back(std::move(tracker));
    }
    std::erase(trackers_, nullptr);
    return true;
}

int CFLPage::CloneItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    if (!out)
        return kCmdMissing;
    out->clear();
    const ItemArray* current = CurrentArray();
    if (!current)
        return kCmdMissing;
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
        if (ForEachTracker(itemArrays_.back(), [](CFLAbstractTracker* tracker) { tracker->RestoreBitmaps(); })
            != kCmdOk)
            return kCmdMissing;
    }
    imagesLoaded_ = true;
    return kCmdOk;
}

int CFLPage::UnloadImages()
{
    for (ItemArray* array : itemArrays_)
        ForEachTracker(array, [](CFLAbstractTracker* tracker) { tracker->ReleaseBitmaps(); });
    attrPage_.ReleaseBackgroundBitmap();
    imagesLoaded_ = false;
    return kCmdOk;
}

bool CFLPage::GetPageSize(FlSize* out) const
{
    return attrJob_ && attrJob_->GetPageSize(out);
}

int CFLPage::ReloadBackgroundImage()
{
    const BgInfo* background = attrPage_.GetBackground();
    if (!background || background->bgType != kBgImage)
        return kCmdOk;
    attrPage_.ReleaseBackgroundBitmap();
    const char* jobFolder = attrJob_ ? attrJob_->GetJobFolder() : nullptr;
    return attrPage_.LoadBackgroundBitmap(jobFolder) ? kCmdOk : kCmdBackgroundImageFailed;
}

int CFLPage::RebuildShadows()
{
    return ForEachTracker(CurrentArray(), [](CFLAbstractTracker* tracker) { tracker->RebuildShadow(); });
}

int CFLPage::RecalcHandles()
{
    return ForEachTracker(CurrentArray(), [](CFLAbstractTracker* tracker) { tracker->UpdateHandles(); });
}

short CFLPage::GetSelectedItems(ItemArray* out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return kCmdMissing;
    out->clear();
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && tracker->IsSelected())
            out->push_back(tracker);
    }
    return kCmdOk;
}

int CFLPage::GetSelectionKind()
{
    ItemArray selected;
    if (GetSelectedItems(&selected) != kCmdOk || selected.empty())
        return -1;
    return selected.size() == 1 ? selected.front()->GetItemKind() : 15;
}

int CFLPage::CountCurrentItems(ItemCounts* counts) const
{
    const ItemArray* current = CurrentArray();
    if (!current)
        return kCmdMissing;
    *counts = ItemCounts();
    return CountItemsWithLimits(current, counts);
}

int CFLPage::CountItems(int kind, int* count)
{
    ItemCounts counts;
    const int result = CountCurrentItems(&counts);
    if (result == kCmdMissing)
        return result;
    if (count)
        *count = CounterOfKind(counts, kind);
    return result;
}

bool CFLPage::CountPhotoFrames(int* count)
{
    ItemCounts counts;
    if (CountCurrentItems(&counts) == kCmdMissing)
        return false;
    *count = counts.photos + counts.emptyPhotoFrames;
    return true;
}

int CFLPage::NumberItems()
{
    const ItemArray* current = CurrentArray();
    if (!current)
        return kCmdMissing;
    for (std::size_t i = 0; i < current->size(); ++i) {
        if ((*current)[i])
            (*current)[i]->SetCloneIndex(static_cast<int>(i));
    }
    return kCmdOk;
}

bool CFLPage::GetPhotoFrames(ItemArray* out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return false;
    AppendPhotoFramesTopMostFirst(*current, out);
    return true;
}

bool CFLPage::GetGuides(ItemArray* out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return false;
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && IsGuideTracker(tracker->GetTypeCode()))
            out->push_back(tracker);
    }
    return true;
}

int CFLPage::GetLayoutFrame(CFLAbstractTracker** out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return kCmdMissing;
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && tracker->GetTypeCode() == kTrackerLayoutFrame) {
            *out = tracker;
            return kCmdOk;
        }
    }
    return kCmdNoLayoutFrame;
}

CFLAbstractTracker* CFLPage::GetEmptyPhotoFrameAt(int x, int y, int* count)
{
    if (count)
        *count = 0;
    ItemArray frames;
    if (!GetPhotoFrames(&frames))
        return nullptr;
    CFLAbstractTracker* first = nullptr;
    for (CFLAbstractTracker* frame : frames) {
        if (!HoldsNoItem(frame) || frame->HitTest(x, y, false) == kHitNone)
            continue;
        if (!first)
            first = frame;
        if (!count)
            break;
        ++*count;
    }
    return first;
}

bool CFLPage::GetFrameNumberAreas(std::vector<RedrawArea>* out)
{
    if (!out)
        return false;
    out->clear();
    ItemArray frames;
    if (!GetPhotoFrames(&frames))
        return false;
    for (CFLAbstractTracker* frame : frames) {
        FlRect rect;
        float angle = 0;
        if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
            continue;
        const FlPoint centre = GetRectCenter(rect);
        std::vector<FlPoint> corner {{rect.left, rect.top}};
        RotatePoints(corner, angle, centre.x, centre.y);
        const FlRect area = MakeRectAroundCenter(corner.front(), {kFrameNumberSide, kFrameNumberSide});
        out->push_back({area.left, area.top, area.right, area.bottom, RedrawArea::kFrameNumber});
    }
    return true;
}

bool CFLPage::CanScaleSelection(int x, int y, double sx, double sy, int)
{
    ItemArray selected;
    if (GetSelectedItems(&selected) != kCmdOk)
        return false;
    for (CFLAbstractTracker* tracker : selected) {
        const int type = tracker->GetTypeCode();
        if (type == kTrackerPhotoFrame && tracker->IsAssociated())
            continue;
        const bool layoutFrame = type == kTrackerLayoutFrame;
        std::unique_ptr<CFLAbstractTracker> clone = tracker->Clone(layoutFrame ? 1 : 0);
        if (!clone)
            return false;
        // A layout frame's clone brings clones of its photo frames, and frees
        // them with itself.
        // An item that takes no new size (a group) keeps its own; whether it
        // may move there decides.
        clone->Scale(sx, sy, true, false, true, false);
        FlRect scaled;
        if (!clone->GetRect(&scaled) || !clone->CanOffset(x - scaled.left, y - scaled.top))
            return false;
    }
    return true;
}

int CFLPage::ExecuteAndRecord(CFLJobController& controller, std::unique_ptr<CFLAbstractCommand> command,
                              bool discardWhenFailed)
{
    bool ran = false;
    return AtCommandBoundary(
        [&]() -> int {
            const int result = command->Execute();
            if (result != kCmdOk) {
                if (discardWhenFailed)
                    command->OnDiscard();
                return result;
            }
            ran = true;
            const int recorded = controller.AddCommand(command);
            if (recorded != kCmdOk) {
                ran = false;
                TakeBack(command, true);
            }
            return recorded;
        },
        [&] { TakeBack(command, ran); });
}

std::unique_ptr<CFLAbstractTracker>
CFLPage::CreateLayoutFrameTracker(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                  const std::vector<PhotoWindowRect>& windows,
                                  std::vector<std::unique_ptr<CFLAbstractTracker>>* photoFrames)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    FlSize size;
    if (!services || !GetPageSize(&size) || size.cx == 0 || size.cy == 0)
        return nullptr;
    std::unique_ptr<CFLAbstractTracker> frame = services->NewLayoutFrameTracker({0, 0, size.cx, size.cy});
    auto item = std::make_unique<CFLItemLayoutframe>(std::move(bitmap), framePath);
    if (!frame || frame->SetItem(item.get()) != kCmdOk)
        return nullptr;
    item.release();

    OwnedTrackers made;
    ItemArray members;
    if (photoFrames) {
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            std::unique_ptr<CFLAbstractTracker> photoFrame =
                services->NewPhotoFrameTracker({window->left, window->top, window->right, window->bottom});
            if (!photoFrame)
                return nullptr;
            photoFrame->SetAngle(window->angle);
            photoFrame->UpdateHandles();
            members.push_back(photoFrame.get());
            made.push_back(std::move(photoFrame));
        }
    }
    if (!services->SetPhotoWindowRects(frame.get(), windows)
        || (!members.empty() && services->AddPhotoFrames(frame.get(), members) != kCmdOk))
        return nullptr;
    if (photoFrames) {
        photoFrames->reserve(photoFrames->size() + made.size());
        for (std::unique_ptr<CFLAbstractTracker>& photoFrame : made)
            photoFrames->push_back(std::move(photoFrame));
    }
    return frame;
}

int CFLPage::AddLayoutFrame(CFLJobController& controller, std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                            const std::vector<PhotoWindowRect>& windows)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services || !bitmap)
        return kCmdMissing;
    CFLAbstractTracker* existing = nullptr;
    if (GetLayoutFrame(&existing) == kCmdOk)
        return kCmdLayoutFrameLimit;
    return AtCommandBoundary([&]() -> int {
        OwnedTrackers targets;
        std::unique_ptr<CFLAbstractTracker> frame =
            CreateLayoutFrameTracker(std::move(bitmap), framePath, windows, &targets);
        if (!frame)
            return kCmdCannotBuild;
        targets.push_back(std::move(frame));
        std::unique_ptr<CFLAbstractCommand> command = services->NewAddItemCommand(std::move(targets), true);
        if (!command)
            return kCmdOutOfMemory;
        return ExecuteAndRecord(controller, std::move(command));
    });
}

int CFLPage::ReplaceLayoutFrame(CFLJobController& controller, std::shared_ptr<gfx::Bitmap> bitmap,
                                const char* framePath,
                                const std::vector<PhotoWindowRect>& windows)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services || !bitmap)
        return kCmdMissing;
    CFLAbstractTracker* oldFrame = nullptr;
    if (GetLayoutFrame(&oldFrame) != kCmdOk)
        return kCmdLayoutFrameLimit;
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractTracker> newFrame =
            CreateLayoutFrameTracker(std::move(bitmap), framePath, windows, nullptr);
        if (!newFrame)
            return kCmdCannotBuild;
        ItemCounts counts;
        const int check = CountCurrentItems(&counts);
        if (check != kCmdOk)
            return check;

        ItemArray frames;
        GetPhotoFrames(&frames);
        const auto kept = std::count_if(frames.begin(), frames.end(), [oldFrame](CFLAbstractTracker* frame) {
            const int kind = frame->GetItemKind();
            return (kind == kItemPhoto || kind == kItemEmptyPhotoFrame) && frame->IsAssociated()
                   && frame->GetLayoutFrame() == oldFrame;
        });
        const auto wanted = static_cast<long>(windows.size());
        if (kept < wanted && counts.photos + counts.emptyPhotoFrames + wanted - kept > kMaxPhotoFrames)
            return kCmdPhotoLimit;

        std::unique_ptr<CFLAbstractCommand> command =
            services->NewReplaceLayoutFrameCommand(oldFrame, std::move(newFrame));
        if (!command)
            return kCmdCannotBuild;
        return ExecuteAndRecord(controller, std::move(command));
    });
}

int CFLPage::AddEmptyPhotoFrame(CFLJobController& controller)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services)
        return kCmdMissing;
    controller.DeselectAll();
    FlSize pageSize;
    FlRect visible;
    if (!GetPageSize(&pageSize) || !services->GetVisiblePageArea(controller, &visible))
        return kCmdCannotBuild;
    const FlSize size {static_cast<int>(0.2 * pageSize.cx), static_cast<int>(0.2 * pageSize.cy)};
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractTracker> frame =
            services->NewPhotoFrameTracker(MakeRectAroundCenter(GetRectCenter(visible), size));
        if (!frame)
            return kCmdMissing;
        frame->Select(true);
        std::unique_ptr<CFLAbstractCommand> command = services->NewAddItemCommand(Owned(std::move(frame)), true);
        if (!command)
            return kCmdMissing;
        return ExecuteAndRecord(controller, std::move(command));
    });
}

int CFLPage::AddGuide(CFLJobController& controller, int orientation, int position)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services)
        return kCmdMissing;
    const int result = AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractTracker> guide = services->NewGuideTracker(position, orientation);
        if (!guide)
            return kCmdMissing;
        auto item = std::make_unique<CFLItemGuide>();
        item->SetKind(orientation == kGuideHorizontal ? kItemHorizontalGuide : kItemVerticalGuide);
        if (guide->SetItem(item.get()) != kCmdOk)
            return kCmdTrackerRefusedItem;
        item.release();
        std::unique_ptr<CFLAbstractCommand> command = services->NewAddItemCommand(Owned(std::move(guide)), true);
        if (!command)
            return kCmdMissing;
        return ExecuteAndRecord(controller, std::move(command));
    });
    if (result == kCmdOk)
        services->ShowGuides(controller, orientation, true);
    return result;
}

std::unique_ptr<CFLAbstractCommand> CFLPage::NewFrameForImage(const ImageInsertRecord& record, int* result,
                                                              CFLAbstractTracker** made)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    std::unique_ptr<CFLAbstractTracker> frame;
    std::unique_ptr<CFLAbstractItem> item;
    if (record.kind == kItemPhoto) {
        frame = services->NewPhotoFrameTracker(record.rect);
        item = std::make_unique<CFLItemPhoto>(record.bitmap, record.path.c_str());
    } else if (record.kind == kItemClipart) {
        frame = services->NewClipartFrameTracker(record.rect);
        item = std::make_unique<CFLItemClipart>(record.bitmap, record.path.c_str());
    } else {
        *result = kCmdNotApplicable;
        return nullptr;
    }
    *result = kCmdMissing;
    if (!frame || frame->SetItem(item.get()) != kCmdOk)
        return nullptr;
    item.release();
    frame->Select(true);
    *made = frame.get();
    return services->NewAddItemCommand(Owned(std::move(frame)), true);
}

int CFLPage::InsertImages(CFLJobController& controller, const std::vector<ImageInsertRecord>& records, int placement)
{
    if (records.empty())
        return kCmdOk;
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services)
        return kCmdMissing;
    controller.DeselectAll();
    // The set and the step under way live out here, so that running out of
    // memory can take back what they did.
    std::unique_ptr<CFLAbstractCommand> set;
    std::unique_ptr<CFLAbstractCommand> step;
    bool stepRan = false;
    bool placed = false;
    return AtCommandBoundary(
        [&]() -> int {
            set = services->NewCommandSet();
            if (!set)
                return kCmdMissing;
            const FlPoint firstDrop = GetRectCenter(records.front().rect);
            const bool intoFrames =
                placement == 0 || (placement == 1 && GetEmptyPhotoFrameAt(firstDrop.x, firstDrop.y, nullptr));
            int result = kCmdNotApplicable;
            for (const ImageInsertRecord& record : records) {
                step.reset();
                stepRan = false;
                // The add command counts no use when it first runs, unlike
                // the replace command: a new frame's use is counted here.
                CFLAbstractTracker* newFrame = nullptr;
                if ((placement == 0 || placement == 1) && intoFrames) {
                    CFLAbstractTracker* frame = nullptr;
                    if (placement == 0) {
                        ItemArray frames;
                        GetPhotoFrames(&frames);
                        const auto empty = std::find_if(frames.begin(), frames.end(), HoldsNoItem);
                        frame = empty == frames.end() ? nullptr : *empty;
                    } else {
                        const FlPoint drop = GetRectCenter(record.rect);
                        frame = GetEmptyPhotoFrameAt(drop.x, drop.y, nullptr);
                    }
                    if (!frame && placement == 1)
                        break;
                    if (!frame) {
                        result = kCmdNoEmptyPhotoFrame;
                        continue;
                    }
                    frame->Select(true);
                    step = services->NewReplacePhotoCommand(
                        std::make_unique<CFLItemPhoto>(record.bitmap, record.path.c_str()), frame);
                    if (!step) {
                        result = kCmdMissing;
                        continue;
                    }
                } else if (placement == 0 || placement == 1 || placement == 2) {
                    step = NewFrameForImage(record, &result, &newFrame);
                    if (!step)
                        continue;
                } else {
                    continue;
                }
                result = step->Execute();
                if (result != kCmdOk)
                    continue;
                stepRan = true;
                ChangeImageUse(newFrame, true);
                if (services->AddToCommandSet(set.get(), step)) {
                    placed = true;
                    continue;
                }
                // The set could not take the step: the image is not placed.
                stepRan = false;
                TakeBack(step, true);
                result = kCmdOutOfMemory;
            }
            step.reset();
            if (!placed)
                return result;
            if (controller.AddCommand(set) == kCmdOk)
                return kCmdOk;
            placed = false;
            TakeBack(set, true);
            return kCmdNotRecorded;
        },
        [&] {
            TakeBack(step, stepRan);
            TakeBack(set, placed);
        });
}

bool CFLPage::ReplaceSelectedImage(CFLJobController& controller, std::shared_ptr<gfx::Bitmap> bitmap, int kind,
                                   const char* path)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    ItemArray selected;
    if (!services || !bitmap || !path || GetSelectedItems(&selected) != kCmdOk || selected.size() != 1)
        return false;
    CFLAbstractTracker* frame = selected.front();
    return AtCommandBoundary([&]() -> bool {
        std::unique_ptr<CFLAbstractCommand> command;
        if (kind == kItemPhoto && frame->GetTypeCode() == kTrackerPhotoFrame)
            command = services->NewReplacePhotoCommand(std::make_unique<CFLItemPhoto>(std::move(bitmap), path), frame);
        else if (kind == kItemClipart && frame->GetTypeCode() == kTrackerClipartFrame)
            command =
                services->NewReplaceClipartCommand(std::make_unique<CFLItemClipart>(std::move(bitmap), path), frame);
        return command && ExecuteAndRecord(controller, std::move(command)) == kCmdOk;
    });
}

int CFLPage::ChangePageBackground(CFLJobController& controller, const BgInfo* background)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!background || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractCommand> command = services->NewPageBackgroundCommand(&attrPage_, *background);
        if (!command)
            return kCmdOutOfMemory;
        return ExecuteAndRecord(controller, std::move(command), true);
    });
}

int CFLPage::ReplacePageTemplate(CFLJobController& controller, CFLPage* templatePage, const char* templateFolder)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!templatePage || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractCommand> command =
            services->NewReplacePageTemplateCommand(this, templatePage, templateFolder);
        if (!command)
            return kCmdOutOfMemory;
        return ExecuteAndRecord(controller, std::move(command));
    });
}
