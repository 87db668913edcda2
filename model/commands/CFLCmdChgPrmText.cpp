/*
 * Merges the masked fields of a new text style into the text frames and keeps both the old styles
 * and the old rectangles. The two lists run in parallel, so entry i of oldValues_ belongs to
 * oldRects_[i]. Execute falls back on Undo when a frame refuses the style.
 */
#include "model/commands/CFLCmdChgPrmText.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/commands/ResizeInfo.h"
#include "model/records/AttributeMask.h"

#include <utility>

CFLCmdChgPrmText::CFLCmdChgPrmText(const std::vector<CFLAbstractTracker*>* trackers, TextAttr text, int changeMask)
    : CFLAbstractCommand(trackers), newText_(std::move(text)), changeMask_(changeMask)
{
    KeepTargetsWithAttribute(&targets_, kAttrTextStyle);
}

int CFLCmdChgPrmText::Execute()
{
    if (targets_.empty())
        return kCmdNotApplicable;
    AddInvalidRects(CollectTargetRects());
    oldValues_.Record(targets_);
    oldRects_.clear();
    for (const auto& entry : oldValues_.Entries()) {
        FlRect rect{};
        if (!entry.tracker->GetRect(&rect))
            rect = FlRect{};
        // One rectangle is pushed for each entry, even a zero one, or the indexes in Undo would
        // shift.
        oldRects_.push_back(rect);
    }
    return ChangeTargetsOrRevert(
        *this, [this] { return ApplyNewValues(); }, [this] { Undo(); });
}

int CFLCmdChgPrmText::Undo()
{
    if (targets_.empty())
        return kCmdCannotUndo;
    // The style goes back before the rectangles, because text that flows anew can resize an
    // auto-sized frame.
    const int result = oldValues_.WriteBack();
    if (result != kCmdOk)
        return result;
    const auto& entries = oldValues_.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FlRect& r = oldRects_[i];
        // Only four zeros mean that no rectangle was known; a frame at 0, 0, 80, 20 is still set
        // back.
        if (r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0)
            entries[i].tracker->SetRect(r.left, r.top, r.right, r.bottom);
    }
    return kCmdOk;
}

int CFLCmdChgPrmText::Redo()
{
    if (targets_.empty())
        return kCmdCannotRedo;
    return ApplyNewValues() ? kCmdOk : kCmdCannotRedo;
}

bool CFLCmdChgPrmText::ApplyNewValues() { return oldValues_.ApplyMerged(newText_, changeMask_); }

bool CFLCmdChgPrmText::GetResizeParams(ResizeInfo* out) const
{
    if (!out)
        return false;
    // The frame keeps its top left corner while its text re-flows.
    *out = ResizeInfo{};
    out->keepLeft = 1;
    out->keepTop = 1;
    return true;
}
