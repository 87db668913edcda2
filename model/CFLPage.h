#pragma once

#include "model/CFLAttrPage.h"
#include "model/commands/RedrawArea.h"
#include "model/ItemArray.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <vector>

class CFLAttrJob;
class CFLAbstractTracker;
class TrackerContext;
struct ItemCounts;

// One page of a job: its attributes and its items, held as trackers in a
// stack of item arrays. The top of the stack is the current array: what the
// page draws, saves and edits. Every command that changes which items the
// page holds pushes a new array; undo moves it to the undone list and redo
// moves it back. Arrays share trackers.
//
// The page owns the arrays of both lists; commands name the arrays they
// pushed without owning them. Who owns a tracker is said once, at the
// registry below.
//
// The queries and helpers work on the current array and answer kCmdMissing,
// false or NULL when there is none to work on. The edits that make or replace
// items, each one recorded command, are PageItemEdits'.
class CFLPage {
public:
    CFLPage();
    // A page with a copy of the attributes (read from a job or template file).
    explicit CFLPage(const CFLAttrPage& attributes);
    // Frees every tracker of the registry and the arrays of both lists (the
    // vectors only: arrays hold no trackers).
    virtual ~CFLPage();

    CFLPage(const CFLPage&) = delete;
    CFLPage& operator=(const CFLPage&) = delete;

    CFLAttrPage* GetAttrPage() { return &attrPage_; }
    const CFLAttrPage* GetAttrPage() const { return &attrPage_; }
    // The attributes of the job that holds the page (not owned), whose folder
    // relative background paths are taken in; NULL for a page of no job.
    void SetAttrJob(const CFLAttrJob* job) { attrJob_ = job; }
    const CFLAttrJob* GetAttrJob() const { return attrJob_; }
    // The size of the job's paper in page units; false for a page of no job.
    bool GetPageSize(FlSize* out) const;
    // The context (not owned) the page gives every tracker it makes or
    // takes: its job's, or that of the controller that reads the page. Given
    // here, it goes to the trackers the page holds already. Null for a page
    // no job or controller has given one; null leaves the context as it is.
    void SetTrackerContext(const TrackerContext* context);
    const TrackerContext* GetTrackerContext() const { return context_; }

    // Arrays and the registry.

    // The top array; an empty one is created and pushed when the stack is
    // empty. 0 only for NULL.
    short GetCurrentItemArray(ItemArray** out);
    // The index the last push gave the current array; -1 for a new page.
    int GetCurrentItemArrayIndex() const { return currentArrayIndex_; }
    // Takes the array over as the new current array; false for NULL. When
    // it throws the array is freed (the vector, not its trackers). Its
    // trackers (and their members) get the page's context, as they do in
    // AddItemArray and RegisterTrackers.
    bool PushItemArray(std::unique_ptr<ItemArray> array);
    // PushItemArray and RegisterTrackers for it, both or (when it throws)
    // neither.
    bool AddItemArray(std::unique_ptr<ItemArray> array);
    // Moves the array from the stack (searched from the top) to the undone
    // list; false when it is not on the stack. All or nothing.
    bool PopItemArray(ItemArray* array);
    // Moves the array from the undone list back onto the stack. All or
    // nothing.
    bool RestoreItemArray(ItemArray* array);
    // Takes the array out of the undone list, or else the stack, and frees
    // the vector, not its trackers.
    bool DiscardItemArray(ItemArray* array);
    // Keeps only the current array and frees every tracker of the registry
    // it does not reach (searching into groups). Called once the history is
    // empty, when the page then owns exactly the trackers of that array.
    // Always 1.
    int CompactItemArrays();
    // The registry takes over every tracker of the array it does not hold
    // yet, which its owner hands over, group members (recursively) before
    // their group: all of them, or (when it throws) none.
    bool RegisterTrackers(ItemArray* array);
    // The registry hands the array's trackers and group members it holds
    // over to `out`.
    bool UnregisterTrackers(ItemArray* array, std::vector<std::unique_ptr<CFLAbstractTracker>>* out);
    // Clones of the current array's trackers into `out` (emptied first), in
    // order: layout-frame members associated with the cloned layout frame,
    // each photo frame with its caption as one clone pair. kCmdMissing
    // without a current array; kCmdOutOfMemory when a tracker cannot be
    // cloned (`out` stays empty).
    virtual int CloneItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out);

    // Images.

    // Loads the background image again (kCmdBackgroundImageFailed when it
    // cannot be loaded; the items are then not loaded either), then the
    // images of the current array: kCmdCannotBuild when the stack holds more
    // than one array (only a compacted page can become current), kCmdMissing
    // when the top array is NULL, else 1.
    int LoadImages();
    // As LoadImages, but only what an output render draws from, and the
    // shadows made again for it: the background always from its file (the
    // failure of an empty path included), then the items, then the shadows.
    int LoadImagesForOutput();
    // Frees the images of every array of the stack and the background image.
    // Always 1.
    int UnloadImages();
    bool AreImagesLoaded() const { return imagesLoaded_; }
    // Frees and loads the background image again; kCmdBackgroundImageFailed
    // when it cannot be loaded, else 1.
    int ReloadBackgroundImage();
    // Every tracker of the current array makes its shadow again.
    int RebuildShadows();
    // Every tracker of the current array places its handles again.
    int RecalcHandles();

    // Queries.

    // The selected trackers in array order; 1.
    short GetSelectedItems(ItemArray* out);
    // -1 when nothing is selected, the item kind of a single selected
    // tracker, 15 for several.
    int GetSelectionKind();
    // Checks the page limits of the current array (groups included) and
    // counts the items of one kind: 1 or the limit code.
    int CountItems(int kind, int* count);
    // The photo frames, with or without photo, groups included, whether or
    // not the page keeps its limits; false without a current array.
    bool CountPhotoFrames(int* count);
    // Every tracker's z index becomes its index in the current array; 1.
    int NumberItems();
    // Appends the photo frames, searching into groups, top-most first.
    bool GetPhotoFrames(ItemArray* out);
    // Appends the guides in array order.
    bool GetGuides(ItemArray* out);
    // The first layout frame: 1, kCmdNoLayoutFrame when there is none.
    int GetLayoutFrame(CFLAbstractTracker** out);
    // The top-most photo frame without image under the point; with `count`,
    // how many such frames are under it. NULL when there is none.
    CFLAbstractTracker* GetEmptyPhotoFrameAt(int x, int y, int* count);
    // One 500 x 500 frame-number area around each photo frame's top-left
    // corner, top-most frame first.
    bool GetFrameNumberAreas(std::vector<RedrawArea>* out);
    // Whether every selected tracker, scaled by (sx, sy) from its top-left
    // corner, may move its scaled rectangle to (x, y). Tested on clones.
    bool CanScaleSelection(int x, int y, double sx, double sy, int flags);

    // The page-limit check of the current array; kCmdMissing without one.
    int CountCurrentItems(ItemCounts* counts) const;

private:
    // The top array, NULL when there is none; nothing is created.
    ItemArray* CurrentArray() const;
    bool IsRegistered(const CFLAbstractTracker* tracker) const;
    // The page's context to every tracker of the array and their members.
    void GiveContext(const ItemArray* array) const;

    // The stack, current array last, and the undone list.
    std::vector<std::unique_ptr<ItemArray>> itemArrays_;
    std::vector<std::unique_ptr<ItemArray>> undoneArrays_;
    // The registry. Every tracker has exactly one owner, and the trackers the
    // page has taken are owned here: the page frees one only when no item
    // array of the page and no recorded command refers to it any more, that
    // is when it compacts its arrays (the job empties the history first) and
    // when it is destroyed.
    //
    // A tracker comes here only by being handed over (AddItemArray,
    // RegisterTrackers), a new group handing over the members it owns. Until
    // then it belongs to whoever made it, by std::unique_ptr: the helper or
    // command that created it, the caller of a Clone, the copy that brought
    // it along (a photo frame's caption copy, a layout frame's member copies,
    // until TakeLinkedClone or HandOverMembers), or the new group it was
    // adopted into. A command keeps what it made while its array is pushed
    // and popped, and hands it over when the history lets it go while done
    // (GetReleasedItems); discarded while undone, it frees it itself
    // (OnDiscard).
    //
    // Everything else only refers to trackers: item arrays, command targets,
    // placed groups, caption links and layout-frame member lists. The
    // layout-frame links are kept both ways, so that whichever end is freed
    // first the other forgets it.
    std::vector<std::unique_ptr<CFLAbstractTracker>> trackers_;
    CFLAttrPage attrPage_;
    const CFLAttrJob* attrJob_ = nullptr;
    const TrackerContext* context_ = nullptr;
    int currentArrayIndex_ = -1;
    bool imagesLoaded_ = false;
};
