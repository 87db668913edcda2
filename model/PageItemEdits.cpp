/*
 * Turns an edit request on one page into an undoable command: the services build the trackers and
 * the command, and ExecuteAndRecord binds it, runs it and hands it to the history. New trackers
 * are set up before they move into the command, so an early return frees what was built so far.
 * InsertImages goes its own way: it runs one step per image and records them together as a set.
 */
#include "model/PageItemEdits.h"

#include "model/CFLPage.h"

#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/PageInternals.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/geometry/ItemLimits.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerImageUse.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>
#include <utility>

using page_internals::HoldsNoItem;
using page_internals::OwnedTrackers;

namespace {

// A braced list could not build this vector: its elements can only be copied, and a unique_ptr
// cannot be.
OwnedTrackers Owned(std::unique_ptr<CFLAbstractTracker> tracker)
{
    OwnedTrackers owned;
    owned.push_back(std::move(tracker));
    return owned;
}

}  // namespace

// Both references are kept, so the page and the controller must outlive this object.
PageItemEdits::PageItemEdits(CFLPage& page, CFLJobController& controller) : page_(page), controller_(controller) {}

// Binding comes before Execute, because a command finds its controller only through the pool it is
// bound to. After any answer but kCmdOk the command and the trackers it owned are gone, so a
// caller must not use plain pointers into it.
int PageItemEdits::ExecuteAndRecord(CFLJobController& controller, std::unique_ptr<CFLAbstractCommand> command,
                                    bool discardWhenFailed)
{
    // Tells the out-of-memory handler whether there is an effect to undo: it turns true only once
    // Execute has answered kCmdOk.
    bool ran = false;
    return AtCommandBoundary(
        [&]() -> int {
            controller.BindCommand(*command);
            const int result = command->Execute();
            if (result != kCmdOk) {
                if (discardWhenFailed)
                    command->OnDiscard();
                return result;
            }
            ran = true;
            const int recorded = controller.AddCommand(command);
            if (recorded != kCmdOk) {
                // Cleared before TakeBack, so that running out of memory in there does not make
                // the handler undo the command a second time.
                ran = false;
                TakeBack(command, true);
            }
            return recorded;
        },
        [&] { TakeBack(command, ran); });
}

// Everything is built into locals, and `photoFrames` is touched only after the last services call,
// so a NULL answer leaves the caller's list as it was and frees the partial frames.
std::unique_ptr<CFLAbstractTracker>
PageItemEdits::CreateLayoutFrameTracker(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                        const std::vector<PhotoWindowRect>& windows,
                                        std::vector<std::unique_ptr<CFLAbstractTracker>>* photoFrames)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    FlSize size;
    if (!services || !page_.GetPageSize(&size) || size.cx == 0 || size.cy == 0)
        return nullptr;
    std::unique_ptr<CFLAbstractTracker> frame = services->NewLayoutFrameTracker({0, 0, size.cx, size.cy});
    if (!frame)
        return nullptr;
    frame->SetContext(page_.GetTrackerContext());
    if (frame->SetItem(std::make_unique<CFLItemLayoutframe>(std::move(bitmap), framePath)) != kCmdOk)
        return nullptr;

    OwnedTrackers made;
    ItemArray members;
    if (photoFrames) {
        // Walks the windows from last to first: windows A, B, C give photo frames for C, B, A.
        // AddLayoutFrame appends the layout frame after them, so its command's targets are C, B,
        // A, frame.
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            std::unique_ptr<CFLAbstractTracker> photoFrame =
                services->NewPhotoFrameTracker({window->left, window->top, window->right, window->bottom});
            if (!photoFrame)
                return nullptr;
            photoFrame->SetContext(page_.GetTrackerContext());
            photoFrame->SetAngle(window->angle);
            photoFrame->UpdateHandles();
            members.push_back(photoFrame.get());
            made.push_back(std::move(photoFrame));
        }
    }
    // The window rectangles are set in either mode; the association is skipped when `members` is
    // empty, as it is for ReplaceLayoutFrame, which passes no list.
    if (!services->SetPhotoWindowRects(frame.get(), windows)
        || (!members.empty() && services->AddPhotoFrames(frame.get(), members) != kCmdOk))
        return nullptr;
    if (photoFrames) {
        // With the room reserved up front, the moves below cannot allocate, so the list receives
        // either all the new frames or none.
        photoFrames->reserve(photoFrames->size() + made.size());
        for (std::unique_ptr<CFLAbstractTracker>& photoFrame : made)
            photoFrames->push_back(std::move(photoFrame));
    }
    return frame;
}

int PageItemEdits::AddLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                  const std::vector<PhotoWindowRect>& windows)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services || !bitmap)
        return kCmdMissing;
    CFLAbstractTracker* existing = nullptr;
    if (page_.GetLayoutFrame(&existing) == kCmdOk)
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
        return ExecuteAndRecord(controller_, std::move(command));
    });
}

int PageItemEdits::ReplaceLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                      const std::vector<PhotoWindowRect>& windows)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services || !bitmap)
        return kCmdMissing;
    CFLAbstractTracker* oldFrame = nullptr;
    if (page_.GetLayoutFrame(&oldFrame) != kCmdOk)
        return kCmdLayoutFrameLimit;
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractTracker> newFrame =
            CreateLayoutFrameTracker(std::move(bitmap), framePath, windows, nullptr);
        if (!newFrame)
            return kCmdCannotBuild;
        ItemCounts counts;
        const int check = page_.CountCurrentItems(&counts);
        if (check != kCmdOk)
            return check;

        ItemArray frames;
        page_.GetPhotoFrames(&frames);
        // Counts the photo frames, filled or empty, that belong to the old layout frame; they are
        // already in the page's count and need no new room.
        const auto kept = std::count_if(frames.begin(), frames.end(), [oldFrame](CFLAbstractTracker* frame) {
            const int kind = frame->GetItemKind();
            return (kind == kItemPhoto || kind == kItemEmptyPhotoFrame) && frame->IsAssociated()
                   && frame->GetLayoutFrame() == oldFrame;
        });
        const auto wanted = static_cast<long>(windows.size());
        // Only the shortfall needs room: with 2 frames kept and 5 windows, 3 more are needed, so
        // room for 2 answers kCmdPhotoLimit. With at least as many frames as windows the limit is
        // not asked, even on a full page.
        if (kept < wanted && ItemLimits::PhotoFrameRoom(counts.photos + counts.emptyPhotoFrames) < wanted - kept)
            return kCmdPhotoLimit;

        std::unique_ptr<CFLAbstractCommand> command =
            services->NewReplaceLayoutFrameCommand(oldFrame, std::move(newFrame));
        if (!command)
            return kCmdCannotBuild;
        return ExecuteAndRecord(controller_, std::move(command));
    });
}

int PageItemEdits::AddEmptyPhotoFrame()
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services)
        return kCmdMissing;
    // The old selection goes first, because the new frame is selected below and is to be the only
    // selected item.
    controller_.DeselectAll();
    FlSize pageSize;
    FlRect visible;
    if (!page_.GetPageSize(&pageSize) || !services->GetVisiblePageArea(controller_, &visible))
        return kCmdCannotBuild;
    // The casts drop the fraction: a page 1004 wide gives 0.2 * 1004 = 200.8 and so a frame 200
    // wide.
    const FlSize size {static_cast<int>(0.2 * pageSize.cx), static_cast<int>(0.2 * pageSize.cy)};
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractTracker> frame =
            services->NewPhotoFrameTracker(MakeRectAroundCenter(GetRectCenter(visible), size));
        if (!frame)
            return kCmdMissing;
        frame->SetContext(controller_.GetTrackerContext());
        frame->Select(true);
        std::unique_ptr<CFLAbstractCommand> command = services->NewAddItemCommand(Owned(std::move(frame)), true);
        if (!command)
            return kCmdMissing;
        return ExecuteAndRecord(controller_, std::move(command));
    });
}

int PageItemEdits::AddGuide(int orientation, int position)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services)
        return kCmdMissing;
    const int result = AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractTracker> guide =
            services->NewGuideTracker(position, orientation, controller_.GetTrackerContext());
        if (!guide)
            return kCmdMissing;
        auto item = std::make_unique<CFLItemGuide>();
        // Any orientation but kGuideHorizontal makes a vertical guide. The kind is set before the
        // command runs, because CFLCmdAddItem tells guides from other items by it.
        item->SetKind(orientation == kGuideHorizontal ? kItemHorizontalGuide : kItemVerticalGuide);
        if (guide->SetItem(std::move(item)) != kCmdOk)
            return kCmdTrackerRefusedItem;
        std::unique_ptr<CFLAbstractCommand> command = services->NewAddItemCommand(Owned(std::move(guide)), true);
        if (!command)
            return kCmdMissing;
        return ExecuteAndRecord(controller_, std::move(command));
    });
    // Runs after the boundary has returned and only on success, so a failed edit leaves the
    // guides' visibility alone.
    if (result == kCmdOk)
        services->ShowGuides(controller_, orientation, true);
    return result;
}

// Only the returned pointer tells success: `result` still says kCmdMissing when a command comes
// back, and InsertImages then overwrites it with Execute's code. `made` borrows the frame, which
// the command owns, so it is of use only while a command is returned and alive.
std::unique_ptr<CFLAbstractCommand> PageItemEdits::NewFrameForImage(const ImageInsertRecord& record, int* result,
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
    if (!frame)
        return nullptr;
    frame->SetContext(page_.GetTrackerContext());
    if (frame->SetItem(std::move(item)) != kCmdOk)
        return nullptr;
    frame->Select(true);
    *made = frame.get();
    return services->NewAddItemCommand(Owned(std::move(frame)), true);
}

// Each image becomes a step that runs at once, so the next image sees the frames already filled. A
// failed step is dropped and the loop goes on: with placement 0, two empty frames and three
// images, the third sets kCmdNoEmptyPhotoFrame, yet the answer is kCmdOk because two were placed.
int PageItemEdits::InsertImages(const std::vector<ImageInsertRecord>& records, int placement)
{
    if (records.empty())
        return kCmdOk;
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services)
        return kCmdMissing;
    controller_.DeselectAll();
    // The set and the step under way live out here, so that running out of
    // memory can take back what they did.
    std::unique_ptr<CFLAbstractCommand> set;
    std::unique_ptr<CFLAbstractCommand> step;
    // True once `step` has changed the page, so that the handler knows to undo it; it goes back to
    // false as each round starts.
    bool stepRan = false;
    bool placed = false;
    return AtCommandBoundary(
        [&]() -> int {
            set = services->NewCommandSet();
            if (!set)
                return kCmdMissing;
            const FlPoint firstDrop = GetRectCenter(records.front().rect);
            // Decided once, from the first image's drop point, before a step can fill that frame.
            // With placement 1 the whole batch therefore goes either into existing frames or into
            // new ones, not a mix.
            const bool intoFrames =
                placement == 0 || (placement == 1 && page_.GetEmptyPhotoFrameAt(firstDrop.x, firstDrop.y, nullptr));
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
                        // Read anew for each image: the frame filled in the last round now holds
                        // an item, so the search moves on to the next empty one.
                        page_.GetPhotoFrames(&frames);
                        const auto empty = std::find_if(frames.begin(), frames.end(), HoldsNoItem);
                        frame = empty == frames.end() ? nullptr : *empty;
                    } else {
                        const FlPoint drop = GetRectCenter(record.rect);
                        frame = page_.GetEmptyPhotoFrameAt(drop.x, drop.y, nullptr);
                    }
                    // The first drop point without an empty frame ends the batch: with drops on a
                    // frame, a blank spot and a frame, only the first image is placed.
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
                controller_.BindCommand(*step);
                result = step->Execute();
                if (result != kCmdOk)
                    continue;
                stepRan = true;
                // Counted before the set takes the step, so that a later undo, which takes a use
                // off again, finds it there.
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
            if (controller_.AddCommand(set) == kCmdOk)
                return kCmdOk;
            placed = false;
            TakeBack(set, true);
            return kCmdNotRecorded;
        },
        [&] {
            // Newest first: a step not yet in the set ran after all those in it, so it is undone
            // before them.
            TakeBack(step, stepRan);
            TakeBack(set, placed);
        });
}

bool PageItemEdits::ReplaceSelectedImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, const char* path)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    ItemArray selected;
    if (!services || !bitmap || !path || page_.GetSelectedItems(&selected) != kCmdOk || selected.size() != 1)
        return false;
    CFLAbstractTracker* frame = selected.front();
    return AtCommandBoundary([&]() -> bool {
        std::unique_ptr<CFLAbstractCommand> command;
        // The kind must match the frame's type; a photo for a clip-art frame, or the reverse,
        // leaves `command` null and answers false.
        if (kind == kItemPhoto && frame->GetTypeCode() == kTrackerPhotoFrame)
            command = services->NewReplacePhotoCommand(std::make_unique<CFLItemPhoto>(std::move(bitmap), path), frame);
        else if (kind == kItemClipart && frame->GetTypeCode() == kTrackerClipartFrame)
            command =
                services->NewReplaceClipartCommand(std::make_unique<CFLItemClipart>(std::move(bitmap), path), frame);
        return command && ExecuteAndRecord(controller_, std::move(command)) == kCmdOk;
    });
}

int PageItemEdits::ChangePageBackground(const BgInfo* background)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!background || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractCommand> command = 
            services->NewPageBackgroundCommand(page_.GetAttrPage(), *background);
        if (!command)
            return kCmdOutOfMemory;
        // The only edit here that asks for OnDiscard when Execute fails; the others just delete a
        // failed command.
        return ExecuteAndRecord(controller_, std::move(command), true);
    });
}

int PageItemEdits::ReplacePageTemplate(CFLPage* templatePage, const char* templateFolder)
{
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!templatePage || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        std::unique_ptr<CFLAbstractCommand> command =
            services->NewReplacePageTemplateCommand(&page_, templatePage, templateFolder);
        if (!command)
            return kCmdOutOfMemory;
        return ExecuteAndRecord(controller_, std::move(command));
    });
}
