#pragma once

#include "platform/FlGeometry.h"

#include <vector>

class CFLAbstractTracker;
class CFLAbstractViewProxy;
class CFLPage;
class CFLTrackerLayoutFrame;
class CFLTrackerPhotoFrame;
class RenderLog;
namespace gfx {
class Dc;
}

// The full-quality copies one rendering in pieces draws from: the layout
// frame's for the whole rendering, and each photo frame's from the first
// piece that shows it to the last, so that no photo is decoded again for
// every piece, nor every photo of the page held at once. Whichever way the
// rendering ends, every copy is let go with this object.
class RenderCopies {
public:
    // Makes the layout frame's copy; a copy that cannot be made is logged
    // and the frame draws without it.
    RenderCopies(CFLPage* page, RenderLog& log);
    ~RenderCopies();
    RenderCopies(const RenderCopies&) = delete;
    RenderCopies& operator=(const RenderCopies&) = delete;

    // Notes, for every photo frame among `items`, the last of the pieces
    // (page units, in drawing order) whose area it overlaps strictly.
    void Plan(const std::vector<CFLAbstractTracker*>& items, const std::vector<FlRect>& piecesOnPage);
    // Before a tracker is drawn: a planned photo frame gets its copy, its
    // photo decoded as large as the frame shows on the Dc through the view's
    // adapter (whole without them).
    void Prepare(CFLAbstractTracker* tracker, const gfx::Dc* dc = nullptr, CFLAbstractViewProxy* view = nullptr);
    // After a piece: the copies no later piece shows are let go.
    void FinishPiece(int piece);

    // Each side strictly inside the other's opposite side.
    static bool OverlapsStrictly(const FlRect& a, const FlRect& b);

private:
    struct Kept {
        CFLTrackerPhotoFrame* frame;
        int lastPiece;
    };

    CFLTrackerLayoutFrame* layoutFrame_ = nullptr;
    std::vector<Kept> photos_;
};
