/*
 * Collects what the command rules need from the view, the text editor and the job controller into
 * one EditState. Read builds it anew on each call and changes nothing on the page, which lets
 * menus and buttons ask as often as they like. CommitTextForRule and CanChangeZOrder are the
 * exceptions: they may first commit the typed text, and so alter the page. Without a usable page,
 * Read fills in the auto-rotate preference and the zoom values and leaves the rest at its
 * defaults.
 */
#include "app/commands/EditStateReader.h"

#include "app/view/JobInView.h"
#include "app/view/TextEditorHost.h"
#include "app/view/TypedText.h"
#include "app/view/ViewDisplay.h"
#include "common/Preferences.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerType.h"
#include "widgets/CFLCtrlEditorText.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace {

// Gives null on any result other than kCmdOk, so callers can tell an unreadable list from an empty
// one. The array is not copied.
const ItemArray* CurrentItems(const CFLJobController& controller)
{
    ItemArray* items = nullptr;
    return controller.GetCurrentItemArray(&items) == kCmdOk ? items : nullptr;
}

// Some but not all items are selected, and the end item the move goes
// toward is not yet among them.
bool CanMoveLayer(const ItemArray& items, bool front)
{
    const auto selected = std::count_if(items.begin(), items.end(),
                                        [](const CFLAbstractTracker* t) { return t && t->IsSelected(); });
    if (items.size() <= 1 || selected == 0 || selected == static_cast<std::ptrdiff_t>(items.size()))
        return false;
    // The last item in the list is the frontmost. With three items and the middle one selected,
    // both directions are open; with the first and the last selected, neither is.
    const CFLAbstractTracker* end = front ? items.back() : items.front();
    return end && !end->IsSelected();
}

// The rectangle of a tracker's outline, stroke included; false when it has
// none.
bool OutlineBox(CFLAbstractTracker& tracker, FlRect* out)
{
    std::vector<FlPoint> corners;
    tracker.GetOutlinePoints(&corners, true);
    if (corners.empty())
        return false;
    // Starts from the first corner rather than from zeros, which would stretch the box of an item
    // far from the origin back to 0.
    FlRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const FlPoint& p : corners) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    *out = box;
    return true;
}

// Whether the items' widths (heights) add up to less than the width
// (height) of their joint rectangle.
void ReadApart(const ItemArray& selected, EditState* state)
{
    long widths = 0;
    long heights = 0;
    FlRect joint{};
    bool any = false;
    for (CFLAbstractTracker* tracker : selected) {
        FlRect box;
        if (!tracker || !OutlineBox(*tracker, &box))
            continue;
        widths += box.right - box.left;
        heights += box.bottom - box.top;
        // The first box is taken as it is, for the same reason: joining it with the empty
        // rectangle would pull in the origin.
        joint = any ? FlRect{std::min(joint.left, box.left), std::min(joint.top, box.top),
                             std::max(joint.right, box.right), std::max(joint.bottom, box.bottom)}
                    : box;
        any = true;
    }
    // Boxes from 0 to 30 and from 50 to 90 have widths adding to 70 in a joint width of 90, so
    // they lie apart. From 0 to 30 and from 30 to 60 the sum equals the joint width of 60, and
    // they do not. The comparison concerns the sums only, not the gaps between single pairs.
    state->apartHorizontally = any && widths < joint.right - joint.left;
    state->apartVertically = any && heights < joint.bottom - joint.top;
}

void ReadPlacement(const ItemArray& selected, EditState* state)
{
    // Both flags start true for a non-empty selection, and each item then clears the one it
    // contradicts. A mixed selection ends with both false, so neither command shows a check mark.
    state->allFitInside = !selected.empty();
    state->allFill = !selected.empty();
    for (const CFLAbstractTracker* tracker : selected) {
        // The starting value also stands for a null entry, which therefore counts as fitting
        // inside.
        int type = kPlaceFitInside;
        // Any type other than kPlaceFitInside is treated as filling the frame.
        if (tracker)
            tracker->GetIndicateType(&type);
        (type == kPlaceFitInside ? state->allFill : state->allFitInside) = false;
    }
}

}  // namespace

// Counts the guides of both directions on the current page; without a job or a readable item list
// the answer is 0.
int EditStateReader::CountPageGuides(CFLJobController& job)
{
    const CFLJobController* controller = ControllerWithJob(job);
    const ItemArray* items = controller ? CurrentItems(*controller) : nullptr;
    if (!items)
        return 0;
    return static_cast<int>(std::count_if(items->begin(), items->end(), [](const CFLAbstractTracker* t) {
        return t && (t->GetTypeCode() == kTrackerHorizontalGuide || t->GetTypeCode() == kTrackerVerticalGuide);
    }));
}

bool EditStateReader::HasLinkedTextSelected(CFLJobController& job)
{
    const CFLJobController* controller = ControllerWithJob(job);
    ItemArray selected;
    if (!controller || controller->GetSelectedItems(&selected) != kCmdOk)
        return false;
    return std::any_of(selected.begin(), selected.end(), [](const CFLAbstractTracker* t) {
        // A text counts as linked when it has a linked tracker, whether or not that tracker is
        // selected too.
        return t && t->GetItemKind() == kItemText && t->GetLinkedTracker();
    });
}

bool EditStateReader::CanChangeZOrder(CFLJobController& job, bool front)
{
    // Must come before the items are fetched: the commit can add to the page, and both the number
    // of items and the one at the end decide the answer.
    TypedText::Commit(&job);
    const CFLJobController* controller = ControllerWithJob(job);
    const ItemArray* items = controller ? CurrentItems(*controller) : nullptr;
    return items && CanMoveLayer(*items, front);
}

void EditStateReader::CommitTextForRule(int id, bool contextMenu) const
{
    // Reading the whole state for every item of a menu is only worth it
    // while there is text to commit.
    if (!editor_.IsVisible())
        return;
    // The state is read before the commit because the answer for kAssociateLayoutFrame in the main
    // menu depends on the current links.
    if (EditCommandRules::EndsTextEditing(id, contextMenu, Read()))
        TypedText::Commit(&controller_);
}

EditState EditStateReader::Read() const
{
    EditState state;
    // These three values are set before the job is checked, since they do not depend on one.
    state.autoRotate = GetAutoRotate() != 0;
    state.zoomPercent = view_.GetZoomPercent();
    state.zoomStep = view_.GetZoomStep();
    CFLJobController* controller = ControllerWithJob(controller_);
    // A page that could not be read is shown, never changed: its commands
    // stay off as without a job.
    if (!controller || controller->IsCurrentPageUnreadable())
        return state;
    state.job = true;
    // The editor is touched only while it is visible; otherwise its fields stay false and the
    // rules turn to the page.
    if (editor_.IsVisible()) {
        const CFLCtrlEditorText* editor = editor_.Editor();
        const QTextCursor cursor = editor->textCursor();
        state.editorVisible = true;
        state.editorCanUndo = editor->document()->isUndoAvailable();
        state.editorCanRedo = editor->document()->isRedoAvailable();
        state.editorSelectionAwayFromStart = cursor.selectionStart() != 0 || cursor.selectionEnd() != 0;
    }
    state.undoCount = controller->GetUndoCount();
    state.redoCount = controller->GetRedoCount();
    state.canPaste = controller->CanPaste();
    state.mode = controller->GetModeId();
    state.rulersShown = view_.IsRulersShown();
    state.gridShown = controller->IsGridShown();
    state.verticalGuidesShown = controller->AreVerticalGuidesShown();
    state.horizontalGuidesShown = controller->AreHorizontalGuidesShown();
    state.snapToGuides = controller->IsSnapToGuides();
    state.snapToGrid = controller->IsSnapToGrid();
    state.frameNumbersShown = controller->AreFrameNumbersShown();

    ItemArray selected;
    // If the selection cannot be fetched, this stays false and the counts stay at 0, a case the
    // spacing rules treat differently from an empty selection.
    state.selectionListed = controller->GetSelectedItems(&selected) == kCmdOk;
    if (state.selectionListed) {
        // One call both fills the counts and returns the link bits.
        state.links = ::CountSelectedItems(&selected, &state.selected);
        ReadApart(selected, &state);
        ReadPlacement(selected, &state);
    }
    state.linkedTextSelected = HasLinkedTextSelected(controller_);
    if (const ItemArray* items = CurrentItems(*controller)) {
        ::CountPageItems(items, &state.page);
        // Uses CanMoveLayer directly, as CanChangeZOrder would commit the typed text and a mere
        // reading must not do that.
        state.canMoveForward = CanMoveLayer(*items, true);
        state.canMoveBackward = CanMoveLayer(*items, false);
    }
    state.pageGuides = CountPageGuides(controller_);
    return state;
}
