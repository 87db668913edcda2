#pragma once

#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerType.h"

#include "TestTracker.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <vector>

// A tracker without handles that counts the live ones, so that a test sees
// every tracker the page deletes (and the sanitizers see any deleted twice).
// It takes any item (also none), and a photo frame cloned with its caption
// brings a clone of the caption linked to the clone, which the clone owns
// until TakeLinkedClone hands it on.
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
            copy->brought.reset(caption);
            caption->linked = copy.get();
            copy->linked = caption;
            copy->ownsLink = true;
        }
        return copy;
    }
    std::unique_ptr<CFLAbstractTracker> ReleaseLinkedClone() override { return std::move(brought); }
    void UpdateHandles() override { ++handleUpdates; }
    int SwapItem(std::unique_ptr<CFLAbstractItem>& item) override
    {
        item_.swap(item);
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

    std::unique_ptr<CFLAbstractTracker> brought;
    static inline int live = 0;
    int handleUpdates = 0;
    int released = 0;
    int restored = 0;

protected:
    PageTracker(const PageTracker& other) : TestTracker(other) { ++live; }
};

// A layout frame whose members move with it. Cloned with its members, it
// brings clones of them with their captions, which the caller owns as well
// and DeleteChildren frees.
class FakeLayoutFrame : public PageTracker, public LayoutFrameMembers {
public:
    explicit FakeLayoutFrame(FlRect r) : PageTracker(r, kTrackerLayoutFrame)
    {
        SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
    }

    // As the real frame: a copy with its members owns their clones and the
    // captions they brought until it hands them over.
    std::unique_ptr<CFLAbstractTracker> Clone(int withMembers) const override
    {
        std::unique_ptr<FakeLayoutFrame> copy(new FakeLayoutFrame(*this));
        if (withMembers) {
            for (CFLAbstractTracker* member : members_) {
                std::unique_ptr<CFLAbstractTracker> clone = member->Clone(1);
                std::unique_ptr<CFLAbstractTracker> caption = TakeLinkedClone(*clone);
                copy->AddMember(clone.get());
                copy->owned_.push_back(std::move(clone));
                if (caption)
                    copy->owned_.push_back(std::move(caption));
            }
        }
        return copy;
    }
    int GetPhotoFrames(const std::vector<CFLAbstractTracker*>** out) const override
    {
        *out = &members_;
        return 1;
    }
    void HandOverMembers(std::vector<std::unique_ptr<CFLAbstractTracker>>* out) override
    {
        for (std::unique_ptr<CFLAbstractTracker>& owned : owned_)
            out->push_back(std::move(owned));
        owned_.clear();
    }
    int DeleteChildren() override
    {
        if (owned_.empty())
            return 0;
        owned_.clear();
        return 1;
    }
    int Offset(int dx, int dy) override
    {
        PageTracker::Offset(dx, dy);
        for (CFLAbstractTracker* member : members_)
            member->Offset(dx, dy);
        return 1;
    }
    void AddMember(CFLAbstractTracker* member)
    {
        members_.push_back(member);
        NoteListed(this, member);
        member->AssociateLayoutFrame(this);
    }
    int AddPhotoFrame(CFLAbstractTracker* member) override
    {
        AddMember(member);
        return 1;
    }
    int RemovePhotoFrame(CFLAbstractTracker* member, bool notify) override
    {
        if (std::find(members_.begin(), members_.end(), member) == members_.end())
            return kCmdNotAssociated;
        std::erase(members_, member);
        NoteUnlisted(this, member);
        if (notify)
            member->ClearLayoutFrame();
        return 1;
    }
    bool ApplyFlip(int) override { return false; }
    const std::vector<PhotoWindowRect>& GetPhotoWindowRects() const override { return windows_; }
    bool MapPhotoWindows(const FlRect&, const FlRect&, float) override { return true; }
    ~FakeLayoutFrame() override
    {
        for (CFLAbstractTracker* member : members_)
            NoteUnlisted(this, member);
        owned_.clear();
    }

private:
    FakeLayoutFrame(const FakeLayoutFrame& other) : PageTracker(other), LayoutFrameMembers(other) {}
    void ForgetMember(const CFLAbstractTracker* member) override { std::erase(members_, member); }

    std::vector<CFLAbstractTracker*> members_;
    std::vector<std::unique_ptr<CFLAbstractTracker>> owned_;
    std::vector<PhotoWindowRect> windows_;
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
    auto item = std::make_unique<CFLItemGroup>();
    item->AdoptChildren(Own(members));
    group->SetItem(std::move(item));
    return group;
}

// A group tracker of members already on a page, as grouping makes it.
inline PageTracker* GroupOf(const std::vector<CFLAbstractTracker*>& members)
{
    auto* group = new PageTracker({0, 0, 1000, 1000}, kTrackerGroup);
    auto item = std::make_unique<CFLItemGroup>();
    item->SetChildren(members);
    group->SetItem(std::move(item));
    return group;
}

// Counts one more use of the image of each tracker's item, or one less.
inline void ChangeImageUses(const ItemArray& trackers, bool add)
{
    for (CFLAbstractTracker* tracker : trackers) {
        CFLAbstractItem* item = nullptr;
        if (!tracker->GetItem(&item) || !item)
            continue;
        if (add)
            item->AddImageUse();
        else
            item->ReleaseImageUse();
    }
}

// Adds the trackers on top of the current page's array, as the add-item
// command does: a new array is pushed; undo pops it, redo restores it. The
// command owns the trackers until the history lets it go while done (it then
// hands them to the page) or discards it (it then frees them). Its creator
// counts the image uses; undo releases them (also when the command did not
// run, as a set's undo asks of it) and redo counts them again.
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
        newArray_ = array.get();
        page_->PushItemArray(std::move(array));
        return kCmdOk;
    }
    int Undo() override
    {
        ChangeImageUses(targets_, false);
        return page_ && page_->PopItemArray(newArray_) ? kCmdOk : kCmdCannotUndo;
    }
    int Redo() override
    {
        ChangeImageUses(targets_, true);
        return page_->RestoreItemArray(newArray_) ? kCmdOk : kCmdCannotRedo;
    }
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
        : detached_(std::move(item))
        , frame_(frame)
    {
    }

    int Execute() override { return Redo(); }
    int Undo() override
    {
        frame_->SwapItem(detached_);
        return kCmdOk;
    }
    int Redo() override
    {
        frame_->SwapItem(detached_);
        return kCmdOk;
    }

private:
    std::unique_ptr<CFLAbstractItem> detached_;
    CFLAbstractTracker* frame_;
};

// Takes the targets out of the current page's array: a new array is pushed;
// undo pops it, redo restores it. It owns nothing.
class FakeDeleteItemCommand : public CFLAbstractCommand {
public:
    FakeDeleteItemCommand(const ItemArray& targets, bool fail) : CFLAbstractCommand(&targets), fail_(fail) {}

    int Execute() override
    {
        page_ = CFLJobController::GetInstance()->GetCurrentPage();
        ItemArray* current = nullptr;
        if (fail_ || targets_.empty() || !page_ || !page_->GetCurrentItemArray(&current))
            return kCmdNotApplicable;
        auto array = std::make_unique<ItemArray>(*current);
        std::erase_if(*array, [this](CFLAbstractTracker* tracker) {
            return std::find(targets_.begin(), targets_.end(), tracker) != targets_.end();
        });
        newArray_ = array.get();
        page_->PushItemArray(std::move(array));
        return kCmdOk;
    }
    int Undo() override { return page_ && page_->PopItemArray(newArray_) ? kCmdOk : kCmdCannotUndo; }
    int Redo() override { return page_->RestoreItemArray(newArray_) ? kCmdOk : kCmdCannotRedo; }
    int OnDiscard() override
    {
        if (newArray_)
            page_->DiscardItemArray(newArray_);
        newArray_ = nullptr;
        return kCmdOk;
    }
    int GetReleasedItems(std::vector<ItemArray*>* out) override
    {
        if (!newArray_)
            return kCmdMissing;
        out->push_back(newArray_);
        return kCmdOk;
    }

private:
    bool fail_;
    CFLPage* page_ = nullptr;
    ItemArray* newArray_ = nullptr;
};

// Ties the targets to a layout frame (or unties them); undo takes that back.
class FakeAssociateLayoutFrameCommand : public CFLAbstractCommand {
public:
    FakeAssociateLayoutFrameCommand(const ItemArray& targets, CFLAbstractTracker* frame, bool associate, bool fail)
        : CFLAbstractCommand(&targets), frame_(frame), associate_(associate), fail_(fail)
    {
    }
    int Execute() override
    {
        if (fail_)
            return kCmdAssociationRefused;
        ran_ = true;
        return Redo();
    }
    int Undo() override
    {
        if (ran_)
            Apply(!associate_);
        return kCmdOk;
    }
    int Redo() override
    {
        Apply(associate_);
        return kCmdOk;
    }

private:
    void Apply(bool associate)
    {
        for (CFLAbstractTracker* target : targets_) {
            if (associate)
                target->AssociateLayoutFrame(frame_);
            else
                target->ClearLayoutFrame();
        }
    }

    CFLAbstractTracker* frame_;
    bool associate_;
    bool fail_;
    bool ran_ = false;
};

// Stands for the caption commands: answers as told and counts its discards.
class FakeCaptionCommand : public CFLAbstractCommand {
public:
    FakeCaptionCommand(const ItemArray& selection, int result, int* discards)
        : CFLAbstractCommand(&selection), result_(result), discards_(discards)
    {
    }
    int Execute() override { return result_; }
    int Undo() override { return kCmdOk; }
    int Redo() override { return kCmdOk; }
    int OnDiscard() override
    {
        ++*discards_;
        return kCmdOk;
    }

private:
    int result_;
    int* discards_;
};

// Children undone and redone as one step. Execute runs them in order and
// stops at the first that fails; children that already ran may be added and
// the set recorded without running it.
class FakeCommandSet : public CFLAbstractCommand {
public:
    int Execute() override
    {
        for (const std::unique_ptr<CFLAbstractCommand>& child : children) {
            const int result = child->Execute();
            if (result != kCmdOk)
                return result;
        }
        return kCmdOk;
    }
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
    std::unique_ptr<CFLAbstractTracker> NewTextFrameTracker(const FlRect& rect) override
    {
        return std::make_unique<PageTracker>(rect, kTrackerTextFrame);
    }
    std::unique_ptr<CFLAbstractTracker> NewGroupTracker(const FlRect& rect) override
    {
        return std::make_unique<PageTracker>(rect, kTrackerGroup);
    }
    std::unique_ptr<CFLAbstractTracker> NewGuideTracker(int position, int orientation,
                                                       const TrackerContext*) override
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
        if (refuseAddItem)
            return nullptr;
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
    std::unique_ptr<CFLAbstractCommand> NewDeleteItemCommand(const ItemArray& targets) override
    {
        deletions.push_back(targets);
        if (refuseDeleteItem)
            return nullptr;
        return std::make_unique<FakeDeleteItemCommand>(targets, failDeleteItem);
    }
    std::unique_ptr<CFLAbstractCommand> NewAssociateLayoutFrameCommand(const ItemArray& targets,
                                                                       CFLAbstractTracker* frame,
                                                                       bool associate) override
    {
        associations.push_back({targets, frame, associate});
        if (refuseAssociate)
            return nullptr;
        return std::make_unique<FakeAssociateLayoutFrameCommand>(targets, frame, associate, failAssociate);
    }
    std::unique_ptr<CFLAbstractCommand> NewAssociateWithFilenameCommand(const ItemArray& selection) override
    {
        return NewCaptionCommand(selection, true);
    }
    std::unique_ptr<CFLAbstractCommand> NewCancelAssociateWithFilenameCommand(const ItemArray& selection) override
    {
        return NewCaptionCommand(selection, false);
    }
    std::unique_ptr<CFLAbstractCommand> NewCommandSet() override
    {
        if (refuseCommandSet)
            return nullptr;
        return std::make_unique<FakeCommandSet>();
    }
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
    bool GetVisiblePageArea(CFLJobController&, FlRect* out) override
    {
        *out = visible;
        return true;
    }
    void ShowGuides(CFLJobController&, int orientation, bool show) override { shownGuides.push_back({orientation, show}); }

    std::unique_ptr<CFLAbstractCommand> NewCaptionCommand(const ItemArray& selection, bool add)
    {
        captionRequests.push_back({add, selection});
        if (refuseCaptionCommand)
            return nullptr;
        return std::make_unique<FakeCaptionCommand>(selection, captionResult, &captionDiscards);
    }

    FlRect visible {0, 0, 21000, 29700};
    bool failAddItem = false;
    // The factory answers no command.
    bool refuseAddItem = false;
    bool refuseDeleteItem = false;
    bool refuseAssociate = false;
    bool refuseCaptionCommand = false;
    bool refuseCommandSet = false;
    // The command is made but its Execute fails.
    bool failDeleteItem = false;
    bool failAssociate = false;
    int captionResult = kCmdOk;
    int captionDiscards = 0;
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
    // What the command factories were asked for, in order.
    std::vector<ItemArray> deletions;
    struct Association {
        ItemArray targets;
        CFLAbstractTracker* frame;
        bool associate;
    };
    std::vector<Association> associations;
    struct CaptionRequest {
        bool add;
        ItemArray selection;
    };
    std::vector<CaptionRequest> captionRequests;

private:
    class RefusingGuide : public PageTracker {
    public:
        RefusingGuide() : PageTracker({0, 0, 21000, 0}, kTrackerHorizontalGuide) {}
        int SwapItem(std::unique_ptr<CFLAbstractItem>&) override { return 0; }
    };
};
