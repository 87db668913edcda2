#pragma once

#include "model/ItemArray.h"

#include <memory>
#include <vector>

class CFLAbstractTracker;
class CFLAbstractViewProxy;

// The editor's own clipboard: clones of the copied trackers, kept for the
// session across jobs and pages and never placed on a page. Every paste gets
// fresh clones of them, moved further along with each paste in a row so that
// the copies do not land on one another. Only text comes from the system
// clipboard, through the view adapter its caller gives, and only while this
// one is empty.
//
// Owned by the job session, which hands it to the job controller; emptied
// before that controller ends, as the copies work in its context.
// User-interface thread only.
class CFLClipboard {
public:
    CFLClipboard();
    // Empties the store.
    virtual ~CFLClipboard();

    CFLClipboard(const CFLClipboard&) = delete;
    CFLClipboard& operator=(const CFLClipboard&) = delete;

    // The store takes clones of the selection in its order (the copies keep
    // each tracker's z index). A caption is copied through its photo frame,
    // or not at all when the frame is selected too; with a layout frame
    // selected, its members come with its clone only. False for an empty
    // selection, which leaves the store as it was. Switches the paste offset
    // on without touching the count.
    bool SetItems(ItemArray selection);
    // Fresh clones of the store into `out` (emptied first), handed to the
    // caller, in the z order of the copied trackers: a layout frame with its
    // members and their captions as they were; any other tracker, with its
    // caption, moved by pasteCount x 500 while the offset is on (which then
    // raises the count). A clone that cannot be made is left out. With an
    // empty store, the text frames `view` (null for none) makes of the
    // system clipboard's text: 1 when it made any, else 0. Otherwise 1.
    int GetPasteTrackers(std::vector<std::unique_ptr<CFLAbstractTracker>>* out, CFLAbstractViewProxy* view);
    // Frees every stored clone with what it brought (a layout frame's
    // members and their captions, a photo frame's caption). True.
    bool Clear();
    // The store holds a tracker, or the system clipboard holds text that
    // `view` (null for none) can paste.
    bool CanPaste(CFLAbstractViewProxy* view) const;
    // Nothing while locked. Off also brings the count back to 1.
    void SetPasteOffset(bool on);
    // A paste locks the clipboard while it records its command, so that the
    // recording does not switch its own offset off.
    void SetLocked(bool locked) { locked_ = locked; }
    // Whether the copied items include a layout frame.
    bool HasLayoutFrame() const { return hasLayoutFrame_; }
    bool IsPasteOffsetOn() const { return pasteOffset_; }
    int GetPasteCount() const { return pasteCount_; }

    // The tracker a copy of the selected `tracker` is made of: a caption's
    // photo frame, unless that frame is selected as well (the frame brings
    // it; then null); else the tracker itself.
    static CFLAbstractTracker* CopySource(CFLAbstractTracker* tracker, const ItemArray& selection);

private:
    std::vector<std::unique_ptr<CFLAbstractTracker>> store_;
    bool pasteOffset_ = false;
    bool locked_ = false;
    int pasteCount_ = 1;
    bool hasLayoutFrame_ = false;
};
