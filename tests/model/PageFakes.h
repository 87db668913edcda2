#pragma once

#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

#include "TestTracker.h"

#include <map>
#include <memory>
#include <new>
#include <vector>

// A tracker without handles that counts the live ones, so that a test sees
// every tracker the page deletes (and the sanitizers see any deleted twice).
// It takes any item (also none), and a photo frame cloned with its caption
// brings a clone of the caption linked to the clone.
class PageTracker : public TestTracker {
public:
    PageTracker(FlRect r, int type = kTrackerRect)
        : TestTracker(r.left, r.top, r.right, r.bottom, type, 0)
    {
        ++live;
    }
    ~PageTracker() override { --live; }

    std::unique_ptr<CFLAbstractTracker> Clone(int withLinked) const override
    {
        std::unique_ptr<PageTracker> copy(new PageTracker(*this));
        copy->linked = nullptr;
        copy->ownsLink = false;
        if (withLinked && linked && ownsLink) {
            auto* caption = static_cast<PageTracker*>(linked->Clone(0).release());
            caption->linked = copy.get();
            copy->linked = caption;
            copy->ownsLink = true;
        }
        return copy;
    }
    void UpdateHandles() override { ++handleUpdates; }
    int SetItem(CFLAbstractItem* newItem) override
    {
        item_ = newItem;
        if (item_)
            item_->SetTracker(this);
        return 1;
    }
    bool ReleaseBitmaps() override
    {
        ++released;
        return true;
    }
    bool RestoreBitmaps() override
    {
        ++restored;
        return true;
    }

    // Links a caption under this photo frame.
    void LinkCaption(PageTracker* caption)
    {
        linked = caption;
        ownsLink = true;
        caption->linked = this;
        caption->ownsLink = false;
    }

    static inline int live = 0;
    int handleUpdates = 0;
    int released = 0;
    int restored = 0;

private:
    PageTracker(const PageTracker& other) : TestTracker(other) { ++live; }
};

using OwnedTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

// Takes the new trackers over.
inline OwnedTrackers Own(const std::vector<CFLAbstractTracker*>& trackers)
{
    OwnedTrackers owned;
    for (CFLAbstractTracker* tracker : trackers)
        owned.emplace_back(tracker);
    return owned;
}

// A group tracker that owns its new members until a page takes them.
inline PageTracker* MakeGroup(const std::vector<CFLAbstractTracker*>& members)
{
    auto* group = new PageTracker({0, 0, 1000, 1000}, kTrackerGroup);
    auto* item = new CFLItemGroup;
    item->AdoptChildren(Own(members));
    group->SetItem(item);
    return group;
}

// A group tracker of members already on a page, as grouping makes it.
inline PageTracker* GroupOf(const std::vector<CFLAbstractTracker*>& members)
{
    auto* group = new PageTracker({0, 0, 1000, 1000}, kTrackerGroup);
    auto* item = new CFLItemGroup;
    item->SetChildren(members);
    group->SetItem(item);
    return group;
}

// Adds the trackers on top of the current page's array, as the add-item
// command does: a new array is pushed; undo pops it, redo restores it. The
// command owns the trackers until the history lets it go while done (it then
// hands them to the page) or discards it (it then frees them).
class FakeAddItemCommand : public CFLAbstractCommand {
public:
    explicit FakeAddItemCommand(OwnedTrackers trackers) : FakeAddItemCommand(Raw(trackers), std::move(trackers)) {}
    explicit FakeAddItemCommand(const ItemArray& newTrackers) : FakeAddItemCommand(Own(newTrackers)) {}

    int Execute() override
    {
        if (executeThrows)
            throw std::bad_alloc();
        page_ = CFLJobController::GetInstance()->GetCurrentPage();
        ItemArray* current = nullptr;
        if (failExecute || !page_ || !page_->GetCurrentItemArray(&current))
            return kCmdNotApplicable;
        auto array = std::make_unique<ItemArray>(*current);
        array->insert(array->end(), targets_.begin(), targets_.end());
        page_->PushItemArray(array.get());
        newArray_ = array.release();
        return kCmdOk;
    }
    int Undo() override { return page_->PopItemArray(newArray_) ? kCmdOk : kCmdCannotUndo; }
    int Redo() override { return page_->RestoreItemArray(newArray_) ? kCmdOk : kCmdCannotRedo; }
    int OnDiscard() override
    {
        made_.clear();
        targets_.clear();
        if (newArray_)
            page_->DiscardItemArray(newArray_);
        return kCmdOk;
    }
    int GetReleasedItems(std::vector<ItemArray*>* out) override
    {
        if (!newArray_)
            return kCmdMissing;
        out->push_back(newArray_);
        for (std::unique_ptr<CFLAbstractTracker>& tracker : made_)
            tracker.release();
        made_.clear();
        return kCmdOk;
    }

    bool failExecute = false;
    bool executeThrows = false;

private:
    FakeAddItemCommand(const ItemArray& targets, OwnedTrackers&& trackers)
        : CFLAbstractCommand(&targets)
        , made_(std::move(trackers))
    {
    }
    static ItemArray Raw(const OwnedTrackers& trackers)
    {
        ItemArray raw;
        for (const std::unique_ptr<CFLAbstractTracker>& tracker : trackers)
            raw.push_back(tracker.get());
        return raw;
    }

    OwnedTrackers made_;
    // The page it ran on: it may be torn down when the job is.
    CFLPage* page_ = nullptr;
    ItemArray* newArray_ = nullptr;
};

// Puts a new item into a frame; the command keeps whichever item is not in
// the frame.
class FakeReplaceItemCommand : public CFLAbstractCommand {
public:
    FakeReplaceItemCommand(std::unique_ptr<CFLAbstractItem> item, CFLAbstractTracker* frame)
        : newItem_(item.release())
        , frame_(frame)
    {
    }
    ~FakeReplaceItemCommand() override { delete (done_ ? oldItem_ : newItem_); }

    int Execute() override
    {
        frame_->GetItem(&oldItem_);
        return Redo();
    }
    int Undo() override
    {
        frame_->SetItem(oldItem_);
        done_ = false;
        return kCmdOk;
    }
    int Redo() override
    {
        frame_->SetItem(newItem_);
        done_ = true;
        return kCmdOk;
    }

private:
    CFLAbstractItem* newItem_;
    CFLAbstractItem* oldItem_ = nullptr;
    CFLAbstractTracker* frame_;
    bool done_ = false;
};

// Children that already ran, undone and redone as one step.
class FakeCommandSet : public CFLAbstractCommand {
public:
    int Execute() override { return kCmdOk; }
    int Undo() override
    {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            (*it)->Undo();
        return kCmdOk;
    }
    int Redo() override
    {
        for (const std::unique_ptr<CFLAbstractCommand>& child : children)
            child->Redo();
        return kCmdOk;
    }
    int OnDiscard() override
    {
        for (const std::unique_ptr<CFLAbstractCommand>& child : children)
            child->OnDiscard();
        return kCmdOk;
    }
    int GetReleasedItems(std::vector<ItemArray*>* out) override
    {
        for (const std::unique_ptr<CFLAbstractCommand>& child : children)
            child->GetReleasedItems(out);
        return kCmdOk;
    }
    std::vector<std::unique_ptr<CFLAbstractCommand>> children;
};

// Sets the page background, or fails; counts its discards.
class FakeBackgroundCommand : public CFLAbstractCommand {
public:
    FakeBackgroundCommand(CFLAttrPage* page, const BgInfo& background, bool fail, int* discards)
        : page_(page), background_(background), fail_(fail), discards_(discards)
    {
    }
    int Execute() override
    {
        return !fail_ && page_->SetBackground(&background_) ? kCmdOk : kCmdBackgroundImageFailed;
    }
    int Undo() override { return kCmdOk; }
    int Redo() override { return kCmdOk; }
    int OnDiscard() override
    {
        ++*discards_;
        return kCmdOk;
    }
private:
    CFLAttrPage* page_;
    BgInfo background_;
    bool fail_;
    int* discards_;
};

// The view layer as the page's helpers see it, registered while it lives.
class FakePageServices : public CFLPageEditServices {
public:
    FakePageServices() { Register(this); }
    ~FakePageServices() override { Register(nullptr); }

    std::unique_ptr<CFLAbstractTracker> NewLayoutFrameTracker(const FlRect& rect) override
    {
        return std::make_unique<PageTracker>(rect, kTrackerLayoutFrame);
    }
    std::unique_ptr<CFLAbstractTracker> NewPhotoFrameTracker(const FlRect& rect) override
    {
        if (photoFramesBeforeThrow >= 0 && photoFramesBeforeThrow-- == 0)
            throw std::bad_alloc();
        return std::make_unique<PageTracker>(rect, kTrackerPhotoFrame);
    }
    std::unique_ptr<CFLAbstractTracker> NewClipartFrameTracker(const FlRect& rect) override
    {
        return std::make_unique<PageTracker>(rect, kTrackerClipartFrame);
    }
    std::unique_ptr<CFLAbstractTracker> NewGuideTracker(int position, int orientation) override
    {
        guidesMade.push_back({position, orientation});
        if (guideRefusesItem)
            return std::make_unique<RefusingGuide>();
        return std::make_unique<PageTracker>(FlRect {0, position, 21000, position},
                                             orientation == 1 ? kTrackerVerticalGuide : kTrackerHorizontalGuide);
    }
    bool SetPhotoWindowRects(CFLAbstractTracker*, const std::vector<PhotoWindowRect>& value) override
    {
        windows = value;
        return true;
    }
    int AddPhotoFrames(CFLAbstractTracker* layoutFrame, const ItemArray& frames) override
    {
        for (CFLAbstractTracker* frame : frames) {
            frame->AssociateLayoutFrame(layoutFrame);
            members[layoutFrame].push_back(frame);
        }
        return kCmdOk;
    }
    bool GetPhotoFrames(CFLAbstractTracker* layoutFrame, ItemArray* out) override
    {
        *out = members[layoutFrame];
        return true;
    }
    std::unique_ptr<CFLAbstractCommand> NewAddItemCommand(OwnedTrackers trackers, bool) override
    {
        if (addCommandsBeforeThrow >= 0 && addCommandsBeforeThrow-- == 0)
            throw std::bad_alloc();
        auto command = std::make_unique<FakeAddItemCommand>(std::move(trackers));
        command->failExecute = failAddItem;
        command->executeThrows = addRunsBeforeThrow >= 0 && addRunsBeforeThrow-- == 0;
        return command;
    }
    std::unique_ptr<CFLAbstractCommand> NewReplaceLayoutFrameCommand(CFLAbstractTracker*,
                                                                     std::unique_ptr<CFLAbstractTracker>) override
    {
        ++replaceLayoutFrameCommands;
        return nullptr;
    }
    std::unique_ptr<CFLAbstractCommand> NewDeleteItemCommand(const ItemArray&) override { return nullptr; }
    std::unique_ptr<CFLAbstractCommand> NewAssociateLayoutFrameCommand(const ItemArray&, CFLAbstractTracker*,
                                                                       bool) override
    {
        return nullptr;
    }
    std::unique_ptr<CFLAbstractCommand> NewAssociateWithFilenameCommand(const ItemArray&) override
    {
        return nullptr;
    }
    std::unique_ptr<CFLAbstractCommand> NewCancelAssociateWithFilenameCommand(const ItemArray&) override
    {
        return nullptr;
    }
    std::unique_ptr<CFLAbstractCommand> NewCommandSet() override { return std::make_unique<FakeCommandSet>(); }
    bool AddToCommandSet(CFLAbstractCommand* set, std::unique_ptr<CFLAbstractCommand>& child) override
    {
        if (setRefusesChildren)
            return false;
        static_cast<FakeCommandSet*>(set)->children.push_back(std::move(child));
        return true;
    }
    std::unique_ptr<CFLAbstractCommand> NewReplacePhotoCommand(std::unique_ptr<CFLItemPhoto> photo,
                                                               CFLAbstractTracker* frame) override
    {
        return std::make_unique<FakeReplaceItemCommand>(std::move(photo), frame);
    }
    std::unique_ptr<CFLAbstractCommand> NewReplaceClipartCommand(std::unique_ptr<CFLItemClipart> clipart,
                                                                 CFLAbstractTracker* frame) override
    {
        return std::make_unique<FakeReplaceItemCommand>(std::move(clipart), frame);
    }
    std::unique_ptr<CFLAbstractCommand> NewPageBackgroundCommand(CFLAttrPage* attributes,
                                                                 const BgInfo& background) override
    {
        return std::make_unique<FakeBackgroundCommand>(attributes, background, failBackground, &backgroundDiscards);
    }
    std::unique_ptr<CFLAbstractCommand> NewReplacePageTemplateCommand(CFLPage*, CFLPage*, const char*) override
    {
        return nullptr;
    }
    bool GetVisiblePageArea(FlRect* out) override
    {
        *out = visible;
        return true;
    }
    void ShowGuides(int orientation, bool show) override { shownGuides.push_back({orientation, show}); }

    FlRect visible {0, 0, 21000, 29700};
    bool failAddItem = false;
    bool guideRefusesItem = false;
    bool failBackground = false;
    bool setRefusesChildren = false;
    // How many more photo frames or add commands are made, or add commands
    // run (each is run once it is made), before the next runs out of memory;
    // -1 never.
    int photoFramesBeforeThrow = -1;
    int addCommandsBeforeThrow = -1;
    int addRunsBeforeThrow = -1;
    int replaceLayoutFrameCommands = 0;
    int backgroundDiscards = 0;
    std::vector<PhotoWindowRect> windows;
    std::map<CFLAbstractTracker*, ItemArray> members;
    std::vector<std::pair<int, int>> guidesMade;
    std::vector<std::pair<int, bool>> shownGuides;

private:
    class RefusingGuide : public PageTracker {
    public:
        RefusingGuide() : PageTracker({0, 0, 21000, 0}, kTrackerHorizontalGuide) {}
        int SetItem(CFLAbstractItem*) override { return 0; }
    };
};
