/*
 * Manages how long the full-quality copies set on a page's frames live during a rendering in
 * pieces. Plan has to come first, as Prepare and FinishPiece act only on the photo frames it
 * noted; then Prepare runs before a tracker is drawn and FinishPiece after each piece. The frames
 * are held by plain pointer and must outlive this object, whose destructor still calls them.
 */
#include "view/rendering/RenderCopies.h"

#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "view/rendering/RenderLog.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include <algorithm>

RenderCopies::RenderCopies(CFLPage* page, RenderLog& log)
{
    CFLAbstractTracker* found = nullptr;
    if (page->GetLayoutFrame(&found) != kCmdOk)
        return;
    layoutFrame_ = dynamic_cast<CFLTrackerLayoutFrame*>(found);
    if (!layoutFrame_)
        return;
    std::unique_ptr<CFLTrackerImgFrame> copy = layoutFrame_->CreateRenderCopy();
    if (!copy)
        log.Write("!!![Error]:Create LayoutFrame Original Tracker\r\n");
    // Set even when the copy is null, which replaces whatever copy the frame held before.
    layoutFrame_->SetRenderCopy(std::move(copy));
}

RenderCopies::~RenderCopies()
{
    if (layoutFrame_)
        layoutFrame_->ClearRenderCopy();
    for (const Kept& kept : photos_)
        kept.frame->ClearRenderCopy();
}

bool RenderCopies::OverlapsStrictly(const FlRect& a, const FlRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void RenderCopies::Plan(const std::vector<CFLAbstractTracker*>& items, const std::vector<FlRect>& piecesOnPage)
{
    for (CFLAbstractTracker* tracker : items) {
        auto* frame = dynamic_cast<CFLTrackerPhotoFrame*>(tracker);
        FlRect bounds;
        if (!frame || !frame->GetBoundingRect(&bounds, true))
            continue;
        // Pieces are walked in drawing order, so the last match wins. A frame overlapping pieces
        // 0, 1 and 3 keeps 3; one that overlaps none stays at -1 and is not noted, so it never
        // gets a copy here.
        int last = -1;
        for (std::size_t piece = 0; piece < piecesOnPage.size(); ++piece) {
            if (OverlapsStrictly(bounds, piecesOnPage[piece]))
                last = static_cast<int>(piece);
        }
        if (last >= 0)
            photos_.push_back({frame, last});
    }
}

void RenderCopies::Prepare(CFLAbstractTracker* tracker, const gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    const auto kept = std::find_if(photos_.begin(), photos_.end(),
                                   [tracker](const Kept& k) { return k.frame == tracker; });
    // A copy made for an earlier piece is used again, so the photo is decoded once and not for
    // every piece it spans.
    if (kept == photos_.end() || kept->frame->HasRenderCopy())
        return;
    kept->frame->SetRenderCopy(dc ? kept->frame->CreateOutputCopy(*dc, view) : kept->frame->CreateRenderCopy());
}

void RenderCopies::FinishPiece(int piece)
{
    // The number must be the piece's index in the list given to Plan, or copies are dropped too
    // early or kept until the destructor.
    for (const Kept& kept : photos_) {
        if (kept.lastPiece == piece)
            kept.frame->ClearRenderCopy();
    }
}
