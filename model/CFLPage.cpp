#include "model/CFLPage.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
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
#include "model/trackers/TrackerSearch.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>
#include <new>
#include <unordered_set>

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

void DeleteTrackers(const ItemArray& trackers)
{
    for (CFLAbstractTracker* tracker : trackers)
        delete tracker;
}

// A clone with the caption clone it owns and, for a group, its members.
void DeleteCloneWithCaption(CFLAbstractTracker* clone)
{
    CFLAbstractTracker* caption = clone->GetLinkedTracker();
    if (caption && clone->GetLinkOwner() == clone)
        delete caption;
    CFLItemGroup::DeleteWithMembers(clone);
}

FlPoint CentreOf(const FlRect& rect)
{
    FlPoint centre;
    GetRectCenter(&rect, &centre);
    return centre;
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
    for (CFLAbstractTracker* tracker : trackers_)
        delete tracker;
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
        auto* array = new (std::nothrow) ItemArray;
        if (!array || !PushItemArray(array)) {
            delete array;
            return 0;
        }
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
    return PushItemArray(array) && RegisterTrackers(array);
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
    ItemArray* current = nullptr;
    if (!itemArrays_.empty()) {
        current = itemArrays_.back();
        itemArrays_.pop_back();
    }
    // Group members too: a group the page never registered (pasted, then
    // deleted) would otherwise leave its members to nobody.
    std::vector<CFLAbstractTracker*> gathered;
    std::unordered_set<CFLAbstractTracker*> seen;
    for (std::vector<ItemArray*>* list : {&undoneArrays_, &itemArrays_}) {
        for (ItemArray* array : *list) {
            for (CFLAbstractTracker* tracker : WithMembers(array)) {
                if (seen.insert(tracker).second)
                    gathered.push_back(tracker);
            }
            delete array;
        }
        list->clear();
    }
    const std::unordered_set<CFLAbstractTracker*> kept = Reachable(current);
    for (CFLAbstractTracker* tracker : gathered) {
        if (kept.count(tracker))
            continue;
        std::erase(trackers_, tracker);
        delete tracker;
    }
    std::erase_if(trackers_, [&kept](CFLAbstractTracker* tracker) {
        if (kept.count(tracker))
            return false;
        delete tracker;
        return true;
    });
    if (current) {
        itemArrays_.push_back(current);
        currentArrayIndex_ = 0;
        RegisterTrackers(current);
    }
    return kCmdOk;
}

bool CFLPage::RegisterTrackers(ItemArray* array)
{
    if (!array)
        return false;
    for (CFLAbstractTracker* tracker : WithMembers(array)) {
        if (!FindTracker(tracker, &trackers_, 0, false))
            trackers_.push_back(tracker);
    }
    return true;
}

bool CFLPage::UnregisterTrackers(ItemArray* array)
{
    if (!array)
        return false;
    const std::unordered_set<CFLAbstractTracker*> leaving = Reachable(array);
    std::erase_if(trackers_, [&leaving](CFLAbstractTracker* tracker) { return leaving.count(tracker) > 0; });
    return true;
}

int CFLPage::CloneItems(ItemArray* out)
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
    ItemArray associated;
    CFLAbstractTracker* layoutFrame = nullptr;
    for (CFLAbstractTracker* tracker : *current) {
        if (!tracker)
            continue;
        std::unique_ptr<CFLAbstractTracker> clone =
            tracker->Clone(tracker->GetTypeCode() == kTrackerPhotoFrame ? 1 : 0);
        if (!clone) {
            for (CFLAbstractTracker* made : *out)
                DeleteCloneWithCaption(made);
            out->clear();
            return kCmdOutOfMemory;
        }
        if (!layoutFrame && clone->GetItemKind() == kItemLayoutFrame)
            layoutFrame = clone.get();
        else if (clone->IsAssociated())
            associated.push_back(clone.get());
        out->push_back(clone.release());
    }
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (layoutFrame && !associated.empty() && services)
        services->AddPhotoFrames(layoutFrame, associated);

    // A photo frame cloned with its caption brings a caption clone of its own;
    // it takes the place of the separate clone of the caption's tracker.
    for (std::size_t i = 0; i < out->size(); ++i) {
        CFLAbstractTracker* clone = (*out)[i];
        CFLAbstractTracker* caption = clone->GetLinkedTracker();
        if (!caption || clone->GetLinkOwner() != clone)
            continue;
        const auto twin = std::find_if(out->begin(), out->end(), [&](CFLAbstractTracker* other) {
            return other != clone && other != caption && other->GetCloneIndex() == caption->GetCloneIndex();
        });
        if (twin != out->end()) {
            delete *twin;
            *twin = caption;
        } else if (!FindTracker(caption, out, 0, false)) {
            out->push_back(caption);
        }
    }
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
        const FlPoint centre = CentreOf(rect);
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
    CFLPageEditServices* services = CFLPageEditServices::Get();
    for (CFLAbstractTracker* tracker : selected) {
        const int type = tracker->GetTypeCode();
        if (type == kTrackerPhotoFrame && tracker->IsAssociated())
            continue;
        const bool layoutFrame = type == kTrackerLayoutFrame;
        std::unique_ptr<CFLAbstractTracker> clone = tracker->Clone(layoutFrame ? 1 : 0);
        if (!clone)
            return false;
        // An item that takes no new size (a group) keeps its own; whether it
        // may move there decides.
        clone->Scale(sx, sy, true, false, true, false);
        FlRect scaled;
        const bool passes = clone->GetRect(&scaled) && clone->CanOffset(x - scaled.left, y - scaled.top);
        ItemArray members;
        if (layoutFrame && services && services->GetPhotoFrames(clone.get(), &members)) {
            for (CFLAbstractTracker* member : members)
                DeleteCloneWithCaption(member);
        }
        CFLItemGroup::DeleteWithMembers(clone.release());
        if (!passes)
            return false;
    }
    return true;
}

int CFLPage::ExecuteAndRecord(CFLAbstractCommand* command, bool* ran, bool discardWhenFailed)
{
    const int result = command->Execute();
    *ran = result == kCmdOk;
    if (result != kCmdOk) {
        if (discardWhenFailed)
            command->OnDiscard();
        delete command;
        return result;
    }
    CFLJobController* controller = CFLJobController::GetInstance();
    const int recorded = controller ? controller->AddCommand(command) : kCmdNotRecorded;
    if (recorded == kCmdOk)
        return kCmdOk;
    command->Undo();
    command->OnDiscard();
    delete command;
    return recorded;
}

CFLAbstractTracker* CFLPage::CreateLayoutFrameTracker(std::shared_ptr<gfx::Bitmap> bitmap,
                                                      const char* framePath,
                                                      const std::vector<PhotoWindowRect>& windows,
                                                      bool withPhotoFrames)
{
    CFLJobController* controller = CFLJobController::GetInstance();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    FlSize size;
    if (!controller || !services || !controller->GetPageSize(&size) || size.cx == 0 || size.cy == 0)
        return nullptr;
    std::unique_ptr<CFLAbstractTracker> frame(services->NewLayoutFrameTracker({0, 0, size.cx, size.cy}));
    auto item = std::make_unique<CFLItemLayoutframe>(std::move(bitmap), framePath);
    if (!frame || frame->SetItem(item.get()) != kCmdOk)
        return nullptr;
    item.release();

    ItemArray photoFrames;
    bool built = true;
    if (withPhotoFrames) {
        for (auto window = windows.rbegin(); window != windows.rend() && built; ++window) {
            CFLAbstractTracker* photoFrame =
                services->NewPhotoFrameTracker({window->left, window->top, window->right, window->bottom});
            built = photoFrame != nullptr;
            if (built) {
                photoFrame->SetAngle(window->angle);
                photoFrame->UpdateHandles();
                photoFrames.push_back(photoFrame);
            }
        }
    }
    built = built && services->SetPhotoWindowRects(frame.get(), windows)
            && (photoFrames.empty() || services->AddPhotoFrames(frame.get(), photoFrames) == kCmdOk);
    if (!built) {
        DeleteTrackers(photoFrames);
        return nullptr;
    }
    return frame.release();
}

int CFLPage::AddLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                            const std::vector<PhotoWindowRect>& windows)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!CFLJobController::GetInstance() || !services || !bitmap)
        return kCmdMissing;
    CFLAbstractTracker* existing = nullptr;
    if (GetLayoutFrame(&existing) == kCmdOk)
        return kCmdLayoutFrameLimit;
    CFLAbstractTracker* frame = CreateLayoutFrameTracker(std::move(bitmap), framePath, windows, true);
    if (!frame)
        return kCmdCannotBuild;
    ItemArray targets;
    services->GetPhotoFrames(frame, &targets);
    targets.push_back(frame);
    CFLAbstractCommand* command = services->NewAddItemCommand(targets, true);
    if (!command) {
        DeleteTrackers(targets);
        return kCmdOutOfMemory;
    }
    bool ran = false;
    const int result = ExecuteAndRecord(command, &ran);
    if (!ran)
        DeleteTrackers(targets);
    return result;
}

int CFLPage::ReplaceLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                const std::vector<PhotoWindowRect>& windows)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!CFLJobController::GetInstance() || !services || !bitmap)
        return kCmdMissing;
    CFLAbstractTracker* oldFrame = nullptr;
    if (GetLayoutFrame(&oldFrame) != kCmdOk)
        return kCmdLayoutFrameLimit;
    std::unique_ptr<CFLAbstractTracker> newFrame(
        CreateLayoutFrameTracker(std::move(bitmap), framePath, windows, false));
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

    CFLAbstractCommand* command = services->NewReplaceLayoutFrameCommand(oldFrame, newFrame.get());
    if (!command)
        return kCmdCannotBuild;
    bool ran = false;
    const int result = ExecuteAndRecord(command, &ran);
    if (ran)
        newFrame.release();
    return result;
}

int CFLPage::AddEmptyPhotoFrame()
{
    CFLJobController* controller = CFLJobController::GetInstance();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!controller || !services)
        return kCmdMissing;
    controller->DeselectAll();
    FlSize pageSize;
    FlRect visible;
    if (!controller->GetPageSize(&pageSize) || !services->GetVisiblePageArea(&visible))
        return kCmdCannotBuild;
    const FlSize size {static_cast<int>(0.2 * pageSize.cx), static_cast<int>(0.2 * pageSize.cy)};
    CFLAbstractTracker* frame = services->NewPhotoFrameTracker(MakeRectAroundCenter(CentreOf(visible), size));
    if (!frame)
        return kCmdMissing;
    frame->Select(true);
    CFLAbstractCommand* command = services->NewAddItemCommand({frame}, true);
    if (!command) {
        delete frame;
        return kCmdMissing;
    }
    bool ran = false;
    const int result = ExecuteAndRecord(command, &ran);
    if (!ran)
        delete frame;
    return result;
}

int CFLPage::AddGuide(int orientation, int position)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!CFLJobController::GetInstance() || !services)
        return kCmdMissing;
    std::unique_ptr<CFLAbstractTracker> guide(services->NewGuideTracker(position, orientation));
    auto item = std::make_unique<CFLItemGuide>();
    if (!guide)
        return kCmdMissing;
    item->SetKind(orientation == 2 ? kItemHorizontalGuide : kItemVerticalGuide);
    if (guide->SetItem(item.get()) != kCmdOk)
        return kCmdTrackerRefusedItem;
    item.release();
    CFLAbstractCommand* command = services->NewAddItemCommand({guide.get()}, true);
    if (!command)
        return kCmdMissing;
    bool ran = false;
    const int result = ExecuteAndRecord(command, &ran);
    if (ran)
        guide.release();
    if (result == kCmdOk)
        services->ShowGuides(orientation, true);
    return result;
}

CFLAbstractCommand* CFLPage::NewFrameForImage(const ImageInsertRecord& record, int* result)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    std::unique_ptr<CFLAbstractTracker> frame;
    std::unique_ptr<CFLAbstractItem> item;
    if (record.kind == kItemPhoto) {
        frame.reset(services->NewPhotoFrameTracker(record.rect));
        item = std::make_unique<CFLItemPhoto>(record.bitmap, record.path.c_str());
    } else if (record.kind == kItemClipart) {
        frame.reset(services->NewClipartFrameTracker(record.rect));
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
    CFLAbstractCommand* command = services->NewAddItemCommand({frame.get()}, true);
    if (command)
        frame.release();
    return command;
}

int CFLPage::InsertImages(const std::vector<ImageInsertRecord>& records, int placement)
{
    if (records.empty())
        return kCmdOk;
    CFLJobController* controller = CFLJobController::GetInstance();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!controller || !services)
        return kCmdMissing;
    controller->DeselectAll();
    CFLAbstractCommand* set = services->NewCommandSet();
    if (!set)
        return kCmdMissing;

    const FlPoint firstDrop = CentreOf(records.front().rect);
    const bool intoFrames =
        placement == 0 || (placement == 1 && GetEmptyPhotoFrameAt(firstDrop.x, firstDrop.y, nullptr));
    int result = kCmdNotApplicable;
    bool placed = false;
    for (const ImageInsertRecord& record : records) {
        CFLAbstractCommand* step = nullptr;
        CFLAbstractTracker* newFrame = nullptr;
        if (placement == 0 || placement == 1) {
            if (intoFrames) {
                CFLAbstractTracker* frame = nullptr;
                if (placement == 0) {
                    ItemArray frames;
                    GetPhotoFrames(&frames);
                    const auto empty = std::find_if(frames.begin(), frames.end(), HoldsNoItem);
                    frame = empty == frames.end() ? nullptr : *empty;
                } else {
                    const FlPoint drop = CentreOf(record.rect);
                    frame = GetEmptyPhotoFrameAt(drop.x, drop.y, nullptr);
                }
                if (!frame && placement == 1)
                    break;
                if (!frame) {
                    result = kCmdNoEmptyPhotoFrame;
                    continue;
                }
                frame->Select(true);
                auto* photo = new CFLItemPhoto(record.bitmap, record.path.c_str());
                step = services->NewReplacePhotoCommand(photo, frame);
                if (!step) {
                    delete photo;
                    result = kCmdMissing;
                    continue;
                }
            }
        } else if (placement != 2) {
            continue;
        }
        if (!step) {
            step = NewFrameForImage(record, &result);
            if (!step)
                continue;
            ItemArray targets;
            step->GetTargets(&targets);
            newFrame = targets.empty() ? nullptr : targets.front();
        }
        result = step->Execute();
        if (result == kCmdOk && services->AddToCommandSet(set, step)) {
            placed = true;
            continue;
        }
        if (result == kCmdOk) {
            // The set could not take the step: the image is not placed.
            step->Undo();
            step->OnDiscard();
            result = kCmdOutOfMemory;
        } else {
            delete newFrame;
        }
        delete step;
    }
    if (!placed) {
        delete set;
        return result;
    }
    if (controller->AddCommand(set) == kCmdOk)
        return kCmdOk;
    set->Undo();
    set->OnDiscard();
    delete set;
    return kCmdNotRecorded;
}

bool CFLPage::ReplaceSelectedImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, const char* path)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    ItemArray selected;
    if (!services || !bitmap || !path || GetSelectedItems(&selected) != kCmdOk || selected.size() != 1)
        return false;
    CFLAbstractTracker* frame = selected.front();
    CFLAbstractCommand* command = nullptr;
    if (kind == kItemPhoto && frame->GetTypeCode() == kTrackerPhotoFrame) {
        auto* photo = new CFLItemPhoto(std::move(bitmap), path);
        command = services->NewReplacePhotoCommand(photo, frame);
        if (!command)
            delete photo;
    } else if (kind == kItemClipart && frame->GetTypeCode() == kTrackerClipartFrame) {
        auto* clipart = new CFLItemClipart(std::move(bitmap), path);
        command = services->NewReplaceClipartCommand(clipart, frame);
        if (!command)
            delete clipart;
    }
    bool ran = false;
    return command && ExecuteAndRecord(command, &ran) == kCmdOk;
}

int CFLPage::ChangePageBackground(const BgInfo* background)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!background || !services)
        return kCmdMissing;
    CFLAbstractCommand* command = services->NewPageBackgroundCommand(&attrPage_, *background);
    if (!command)
        return kCmdOutOfMemory;
    bool ran = false;
    return ExecuteAndRecord(command, &ran, true);
}

int CFLPage::ReplacePageTemplate(CFLPage* templatePage, const char* templateFolder)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!templatePage || !services)
        return kCmdMissing;
    CFLAbstractCommand* command = services->NewReplacePageTemplateCommand(this, templatePage, templateFolder);
    if (!command)
        return kCmdOutOfMemory;
    bool ran = false;
    return ExecuteAndRecord(command, &ran);
}
