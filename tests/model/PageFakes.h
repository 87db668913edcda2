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

// A group tracker of the given members; the group item does not own them.
inline PageTracker* MakeGroup(const std::vector<CFLAbstractTracker*>& members)
{
    auto* group = new PageTracker({0, 0, 1000, 1000}, kTrackerGroup);
    auto* item = new CFLItemGroup;
    item->SetChildren(members);
    group->SetItem(item);
    return group;
}

// Adds the trackers on top of the current page's array, as the add-item
// command does: a new array is pushed; undo pops it, redo restores it. The
// trackers are the command's until it is recorded; a discarded command
// deletes them.
class FakeAddItemCommand : public CFLAbstractCommand {
public:
    explicit FakeAddItemCommand(const ItemArray& trackers) : CFLAbstractCommand(&trackers) {}

    int Execute() override
    {
        page_ = CFLJobController::GetInstance()->GetCurrentPage();
        ItemArray* current = nullptr;
        if (failExecute || !page_ || !page_->GetCurrentItemArray(&current))
            return kCmdNotApplicable;
        newArray_ = new ItemArray(*current);
        newArray_->insert(newArray_->end(), targets_.begin(), targets_.end());
        page_->PushItemArray(newArray_);
        return kCmdOk;
    }
    int Undo() override { return page_->PopItemArray(newArray_) ? kCmdOk : kCmdCannotUndo; }
    int Redo() override { return page_->RestoreItemArray(newArray_) ? kCmdOk : kCmdCannotRedo; }
    int OnDiscard() override
    {
        // A group item does not own its members: they go with the group.
        for (CFLAbstractTracker* tracker : targets_)
            CFLItemGroup::DeleteWithMembers(tracker);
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
        return kCmdOk;
    }

    bool failExecute = false;

private:
    // The page it ran on: it may be torn down when the job is.
    CFLPage* page_ = nullptr;
    ItemArray* newArray_ = nullptr;
};

// Puts a new item into a frame; the command keeps whichever item is not in
// the frame.
class FakeReplaceItemCommand : public CFLAbstractCommand {
public:
    FakeReplaceItemCommand(CFLAbstractItem* item, CFLAbstractTracker* frame) : newItem_(item), frame_(frame) {}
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
    ~FakeCommandSet() override
    {
        for (CFLAbstractCommand* child : children)
            delete child;
    }
    int Execute() override { return kCmdOk; }
    int Undo() override
    {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            (*it)->Undo();
        return kCmdOk;
    }
    int Redo() override
    {
        for (CFLAbstractCommand* child : children)
            child->Redo();
        return kCmdOk;
    }
    int OnDiscard() override
    {
        for (CFLAbstractCommand* child : children)
            child->OnDiscard();
        return kCmdOk;
    }
    std::vector<CFLAbstractCommand*> children;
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

    CFLAbstractTracker* NewLayoutFrameTracker(const FlRect& rect) override
    {
        return new PageTracker(rect, kTrackerLayoutFrame);
    }
    CFLAbstractTracker* NewPhotoFrameTracker(const FlRect& rect) override
    {
        return new PageTracker(rect, kTrackerPhotoFrame);
    }
    CFLAbstractTracker* NewClipartFrameTracker(const FlRect& rect) override
    {
        return new PageTracker(rect, kTrackerClipartFrame);
    }
    CFLAbstractTracker* NewGuideTracker(int position, int orientation) override
    {
        guidesMade.push_back({position, orientation});
        if (guideRefusesItem)
            return new RefusingGuide();
        return new PageTracker({0, position, 21000, position},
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
    CFLAbstractCommand* NewAddItemCommand(const ItemArray& trackers, bool) override
    {
        auto* command = new FakeAddItemCommand(trackers);
        command->failExecute = failAddItem;
        return command;
    }
    CFLAbstractCommand* NewReplaceLayoutFrameCommand(CFLAbstractTracker*, CFLAbstractTracker*) override
    {
        ++replaceLayoutFrameCommands;
        return nullptr;
    }
    CFLAbstractCommand* NewCommandSet() override { return new FakeCommandSet; }
    bool AddToCommandSet(CFLAbstractCommand* set, CFLAbstractCommand* child) override
    {
        if (setRefusesChildren)
            return false;
        static_cast<FakeCommandSet*>(set)->children.push_back(child);
        return true;
    }
    CFLAbstractCommand* NewReplacePhotoCommand(CFLItemPhoto* photo, CFLAbstractTracker* frame) override
    {
        return new FakeReplaceItemCommand(photo, frame);
    }
    CFLAbstractCommand* NewReplaceClipartCommand(CFLItemClipart* clipart, CFLAbstractTracker* frame) override
    {
        return new FakeReplaceItemCommand(clipart, frame);
    }
    CFLAbstractCommand* NewPageBackgroundCommand(CFLAttrPage* attributes, const BgInfo& background) override
    {
        return new FakeBackgroundCommand(attributes, background, failBackground, &backgroundDiscards);
    }
    CFLAbstractCommand* NewReplacePageTemplateCommand(CFLPage*, CFLPage*, const char*) override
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
