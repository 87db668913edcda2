#pragma once

#include "model/CFLAttrPage.h"
#include "model/commands/RedrawArea.h"
#include "model/geometry/PhotoWindowRect.h"
#include "model/ImageInsertRecord.h"
#include "model/ItemArray.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <vector>

class CFLAbstractCommand;
class CFLAttrJob;
class CFLAbstractTracker;
class CFLJobController;
struct ItemCounts;
namespace gfx {
class Bitmap;
}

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
// false or NULL when there is none to work on. The item-creation helpers
// record one command each through the job controller they are given, so each is one undo
// step; they build the concrete trackers and commands through the registered
// CFLPageEditServices. They are command boundaries: one that runs out of
// memory answers kCmdOutOfMemory (false for ReplaceSelectedImage) and leaves
// the page and the history as they were.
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
    // The attributes of the job that holds the page (not owned), whose folder
    // relative background paths are taken in; NULL for a page of no job.
    void SetAttrJob(const CFLAttrJob* job) { attrJob_ = job; }
    const CFLAttrJob* GetAttrJob() const { return attrJob_; }
    // The size of the job's paper in page units; false for a page of no job.
    bool GetPageSize(FlSize* out) const;

    // Arrays and the registry.

    // The top array; an empty one is created and pushed when the stack is
    // empty. 0 only for NULL.
    short GetCurrentItemArray(ItemArray** out);
    // The index the last push gave the current array; -1 for a new page.
    int GetCurrentItemArrayIndex() const { return currentArrayIndex_; }
    // Takes the array over as the new current array; false for NULL. When
    // it throws the array is freed (the vector, not its trackers).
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

    // Item creation and replacement; each records one command.

    // kCmdLayoutFrameLimit when the page has a layout frame; a page-limit
    // code when its windows bring the page over the photo-frame limit.
    int AddLayoutFrame(CFLJobController& controller, std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                       const std::vector<PhotoWindowRect>& windows);
    // kCmdLayoutFrameLimit when the page has none to replace.
    int ReplaceLayoutFrame(CFLJobController& controller, std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                           const std::vector<PhotoWindowRect>& windows);
    // A selected empty photo frame of a fifth of the page's width and height,
    // centred in the visible part of the page.
    int AddEmptyPhotoFrame(CFLJobController& controller);
    // orientation 1 vertical, 2 horizontal; the guides of that orientation
    // are shown afterwards.
    int AddGuide(CFLJobController& controller, int orientation, int position);
    // placement 0: into the free photo frames, top-most first; 1: at the drop
    // points, into the empty frames there or else as new frames; 2: as new
    // frames. One undo step for all of them; 1 when at least one image was
    // placed, else the last step's code.
    int InsertImages(CFLJobController& controller, const std::vector<ImageInsertRecord>& records, int placement);
    // The single selected photo frame (kind 5) or clip-art frame (kind 6)
    // gets the new image.
    bool ReplaceSelectedImage(CFLJobController& controller, std::shared_ptr<gfx::Bitmap> bitmap, int kind,
                              const char* path);
    int ChangePageBackground(CFLJobController& controller, const BgInfo* background);
    int ReplacePageTemplate(CFLJobController& controller, CFLPage* templatePage, const char* templateFolder);

    // Runs a command built for the current page and records it with the job
    // controller. A command that ran but cannot be recorded is undone and
    // discarded, which frees what it brought; one that failed is discarded
    // when asked. Freed unless recorded. A command boundary.
    static int ExecuteAndRecord(CFLJobController& controller, std::unique_ptr<CFLAbstractCommand> command,
                                bool discardWhenFailed = false);

    // A layout frame over the whole page for the frame picture, holding the
    // windows; NULL when it cannot be built. With `photoFrames`, one photo
    // frame per window, associated with it, is appended there.
    std::unique_ptr<CFLAbstractTracker>
    CreateLayoutFrameTracker(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                             const std::vector<PhotoWindowRect>& windows,
                             std::vector<std::unique_ptr<CFLAbstractTracker>>* photoFrames);

private:
    // The top array, NULL when there is none; nothing is created.
    ItemArray* CurrentArray() const;
    // The page-limit check of the current array; kCmdMissing without one.
    int CountCurrentItems(ItemCounts* counts) const;
    // Makes one new frame for an image and the command that adds it; *made
    // receives the frame, whose image use the caller counts once the
    // command ran.
    std::unique_ptr<CFLAbstractCommand> NewFrameForImage(const ImageInsertRecord& record, int* result,
                                                         CFLAbstractTracker** made);
    bool IsRegistered(const CFLAbstractTracker* tracker) const;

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
    int currentArrayIndex_ = -1;
    bool imagesLoaded_ = false;
};
