#pragma once

#include "model/ImageInsertRecord.h"
#include "model/geometry/PhotoWindowRect.h"

#include <memory>
#include <vector>

class CFLAbstractCommand;
class CFLAbstractTracker;
class CFLJobController;
class CFLPage;
struct BgInfo;
namespace gfx {
class Bitmap;
}

// The edits that make or replace items on one page, each recorded as one
// command through the controller that asked for it, so each is one undo
// step. The concrete trackers and commands come from the registered
// CFLPageEditServices; without them an edit answers kCmdMissing. Each edit
// is a command boundary: one that runs out of memory answers kCmdOutOfMemory
// (false for ReplaceSelectedImage) and leaves the page and the history as
// they were. Made for one call by whoever holds the page and the controller.
class PageItemEdits {
public:
    PageItemEdits(CFLPage& page, CFLJobController& controller);

    // kCmdLayoutFrameLimit when the page has a layout frame; a page-limit
    // code when its windows bring the page over the photo-frame limit.
    int AddLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                       const std::vector<PhotoWindowRect>& windows);
    // kCmdLayoutFrameLimit when the page has none to replace.
    int ReplaceLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                           const std::vector<PhotoWindowRect>& windows);
    // A selected empty photo frame of a fifth of the page's width and height,
    // centred in the visible part of the page.
    int AddEmptyPhotoFrame();
    // orientation 1 vertical, 2 horizontal; the guides of that orientation
    // are shown afterwards.
    int AddGuide(int orientation, int position);
    // placement 0: into the free photo frames, top-most first; 1: at the drop
    // points, into the empty frames there or else as new frames; 2: as new
    // frames. One undo step for all of them; 1 when at least one image was
    // placed, else the last step's code.
    int InsertImages(const std::vector<ImageInsertRecord>& records, int placement);
    // The single selected photo frame (kind 5) or clip-art frame (kind 6)
    // gets the new image.
    bool ReplaceSelectedImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, const char* path);
    int ChangePageBackground(const BgInfo* background);
    int ReplacePageTemplate(CFLPage* templatePage, const char* templateFolder);

    // A layout frame over the whole page for the frame picture, holding the
    // windows; NULL when it cannot be built. With `photoFrames`, one photo
    // frame per window, associated with it, is appended there.
    std::unique_ptr<CFLAbstractTracker>
    CreateLayoutFrameTracker(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                             const std::vector<PhotoWindowRect>& windows,
                             std::vector<std::unique_ptr<CFLAbstractTracker>>* photoFrames);

    // Runs a command built for the current page and records it with the job
    // controller. A command that ran but cannot be recorded is undone and
    // discarded, which frees what it brought; one that failed is discarded
    // when asked. Freed unless recorded. A command boundary.
    static int ExecuteAndRecord(CFLJobController& controller, std::unique_ptr<CFLAbstractCommand> command,
                                bool discardWhenFailed = false);

private:
    // Makes one new frame for an image and the command that adds it; *made
    // receives the frame, whose image use the caller counts once the
    // command ran.
    std::unique_ptr<CFLAbstractCommand> NewFrameForImage(const ImageInsertRecord& record, int* result,
                                                         CFLAbstractTracker** made);

    CFLPage& page_;
    CFLJobController& controller_;
};
