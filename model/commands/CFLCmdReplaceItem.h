#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <memory>

class CFLAbstractItem;
class CFLItemImage;

// Puts a new picture item into an image frame, keeping the one it held for
// undo. The command owns exactly the one of the two items that the frame
// does not hold: the new item until the frame takes it (and for good when
// Execute fails or never runs), the old item while the command is done, the
// new item again while it is undone. The use of the pictures in the photo
// browsers moves with the item the frame shows.
class CFLCmdReplaceItem : public CFLAbstractCommand {
public:
    // The command takes the item; `frame` is not owned.
    CFLCmdReplaceItem(std::unique_ptr<CFLItemImage> newItem, CFLAbstractTracker* frame);
    ~CFLCmdReplaceItem() override;

    // kCmdMissing without frame; kCmdNotApplicable when the frame cannot
    // say its item, or a frame other than a photo frame holds none;
    // kCmdWrongItemKind when the new item is of another kind than the old.
    // Every input is checked before the first change, and a later failure
    // puts the old item back as it was.
    int Execute() override;
    int Undo() override;
    int Redo() override;

    // The frame shows the new item: 1; on any other answer the frame shows
    // the old item again, with its tracker link and the uses as they were.
    virtual int AttachNewItem();

protected:
    // The checks of a kind of replacement, made before anything changes; 1
    // when the replacement can go ahead.
    virtual int CheckItems();

    CFLItemImage* NewItem() const { return newItem_; }
    CFLAbstractItem* OldItem() const { return oldItem_; }
    CFLAbstractTracker* Frame() const { return frame_; }

private:
    // The frame holds `shown`, linked both ways, and `hidden` names no
    // tracker; the picture use moves to `shown`. When a step throws, the
    // shadow and the use are as they were and the caller puts `hidden` back.
    void Show(CFLAbstractItem* shown, CFLAbstractItem* hidden);
    // The frame and the command exchange their items unless the frame holds
    // `item` already; 1 when the frame then holds it.
    int Hold(CFLAbstractItem* item);
    // A swap that did not go through: the frame holds `held` again, linked
    // both ways, `taken` names no tracker, and the handles follow.
    void PutBack(CFLAbstractItem* held, CFLAbstractItem* taken);

    CFLItemImage* newItem_;
    CFLAbstractItem* oldItem_ = nullptr;
    // The one of the two items the frame does not hold.
    std::unique_ptr<CFLAbstractItem> detachedItem_;
    CFLAbstractTracker* frame_;
};
