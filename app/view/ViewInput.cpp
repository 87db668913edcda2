/*
 * Routes mouse, key and drop events of the view to the job controller, converting pixels to page
 * units on the way. While the in-place editor shows, a left press is offered to the editor's frame
 * tracker first; once the tracker accepts it, moves and the release belong to the tracker until it
 * ends or the focus is lost. A press on the frame that changes nothing is replayed to the
 * controller as a click. Moves also drive the rulers, both status panes and the cursor, and a
 * right release builds and runs the context menu. The last page point is kept so that its text can
 * be redone after a unit change.
 */
#include "app/view/ViewInput.h"

#include "app/frame/CFLOleDropTarget.h"
#include "app/view/CFolimoView.h"
#include "app/frame/CMainFrame.h"
#include "app/view/EditorFrameTracker.h"
#include "app/view/JobInView.h"
#include "app/view/ModeInput.h"
#include "app/view/PageItemCounter.h"
#include "app/commands/PageLimitMessage.h"
#include "app/view/ViewContextMenu.h"
#include "common/Preferences.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "platform/Units.h"
#include "view/proxy/CFLViewProxy.h"

#include <QMenu>
#include <QPoint>

namespace {

// The page-limit answers of a release (an insertion by a mode) that the user
// is told of; every other answer is silent.
bool IsReleaseLimit(int result)
{
    return result == kCmdTextLimit || result == kCmdLayoutFrameLimit || result == kCmdShapeLimit
           || result == kCmdClipartLimit || result == kCmdPhotoLimit;
}

}  // namespace

ViewInput::ViewInput(CFolimoView& view, CMainFrame& frame, CFLJobController& controller)
    : view_(view), frame_(frame), controller_(controller), runContextMenu_([](QMenu& menu, const QPoint& at) { menu.exec(at); })
{
}

void ViewInput::OnLButtonDown(unsigned flags, const QPoint& point)
{
    EditorFrameTracker& tracker = view_.GetEditorFrame();
    if (view_.IsTextEditorVisible() == 1) {
        FlSize minimum;
        // Without a minimum from the view, the frame can still be dragged, down to 10 by 10
        // pixels.
        if (!view_.GetTextEditorMinSize(&minimum))
            minimum = {10, 10};
        tracker.SetMinSize(minimum);
        // A press the tracker does not accept falls through to the mode below, even though the
        // editor is open.
        if (tracker.Begin(point)) {
            // The mode is told nothing yet. The press is kept, in page units and with its flags,
            // for EndFrameTracking to replay if the frame does not change.
            framePress_ = view_.ClientToPage(point);
            framePressFlags_ = flags;
            view_.RepaintEditorFrame();
            return;
        }
    }
    view_.setFocus(Qt::MouseFocusReason);
    if (CFLJobController* controller = ControllerWithJob(controller_)) {
        const FlPoint page = view_.ClientToPage(point);
        controller->OnLButtonDown(flags, page.x, page.y);
    }
}

void ViewInput::EndFrameTracking(const QPoint& point)
{
    EditorFrameTracker& tracker = view_.GetEditorFrame();
    // End comes before the replay, so the tracker is no longer tracking when the mode gets the
    // click.
    const EditorFrameTracker::Result result = tracker.End(point);
    view_.RepaintEditorFrame();
    if (!result.changed) {
        // A click on the frame that moved nothing is the mode's, as if the
        // frame were not there.
        if (CFLJobController* controller = ControllerWithJob(controller_)) {
            controller->OnLButtonDown(framePressFlags_, framePress_.x, framePress_.y);
            const FlPoint release = view_.ClientToPage(point);
            // The replayed release uses the flags of the press with the left button taken out, as
            // a real release would report it.
            controller->OnLButtonUp(framePressFlags_ & ~kModeFlagLeft, release.x, release.y);
        }
        return;
    }
    // A size dragged by hand turns off the text's auto-size flag; a mere move keeps it.
    if (result.resized)
        view_.SetTextEditorFlag(false);
    view_.MoveTextEditor(result.rect, false);
    view_.InvalidateWindow(true);
}

void ViewInput::OnLButtonUp(unsigned flags, const QPoint& point)
{
    // Tested before the job is looked up, so tracking ends here even if there is no job to pass a
    // click to.
    if (view_.GetEditorFrame().IsTracking()) {
        EndFrameTracking(point);
        return;
    }
    CFLJobController* controller = ControllerWithJob(controller_);
    if (!controller)
        return;
    const FlPoint page = view_.ClientToPage(point);
    const int result = controller->OnLButtonUp(flags, page.x, page.y);
    if (IsReleaseLimit(result))
        ShowPageLimitMessage();
}

void ViewInput::OnLButtonDblClk(unsigned flags, const QPoint& point)
{
    if (CFLJobController* controller = ControllerWithJob(controller_)) {
        const FlPoint page = view_.ClientToPage(point);
        controller->OnLButtonDblClk(flags, page.x, page.y);
    }
}

void ViewInput::OnRButtonDown(unsigned flags, const QPoint& point)
{
    // While the left button is held, the right press is not passed on, so it cannot break into a
    // gesture of the left button. OnRButtonUp applies the same test and so opens no menu either.
    if ((flags & kModeFlagLeft) != 0)
        return;
    if (CFLJobController* controller = ControllerWithJob(controller_)) {
        const FlPoint page = view_.ClientToPage(point);
        controller->OnRButtonDown(flags, page.x, page.y);
    }
}

void ViewInput::OnRButtonUp(unsigned flags, const QPoint& point, const QPoint& screenPos)
{
    if ((flags & kModeFlagLeft) != 0)
        return;
    CFLJobController* controller = ControllerWithJob(controller_);
    if (!controller)
        return;
    const FlPoint page = view_.ClientToPage(point);
    // The mode may change the selection first.
    controller->OnRButtonUp(flags, page.x, page.y);
    SelectionCounts counts;
    // The controller is looked up again, because handling the release came in between. If there is
    // none or the selection cannot be read, the counts stay zero and MenuFor picks the menu for no
    // selection.
    PageItemCounter::CountSelected(ControllerWithJob(controller_), &counts);
    const std::unique_ptr<QMenu> menu =
        ViewContextMenu::Build(ViewContextMenu::MenuFor(counts.total), frame_.Commands());
    frame_.RefreshUndoButtons();
    runContextMenu_(*menu, screenPos);
}

void ViewInput::OnMouseMove(unsigned flags, const QPoint& point)
{
    EditorFrameTracker& tracker = view_.GetEditorFrame();
    if (tracker.IsTracking()) {
        // Repainted before and after Track, so that both the frame's old place and its new one are
        // drawn again.
        view_.RepaintEditorFrame();
        tracker.Track(point);
        view_.RepaintEditorFrame();
        return;
    }
    const FlPoint page = view_.ClientToPage(point);
    CFLJobController* controller = ControllerWithJob(controller_);
    if (controller)
        controller->OnMouseMove(flags, page.x, page.y);
    // From here on the work is done without a job too; only the mode's share above needs the
    // controller.
    const QPoint scroll = view_.GetDeviceScrollPosition();
    view_.UpdateRulers(3, scroll.x(), scroll.y(), point.x(), point.y());
    ShowPositionInStatusBar(page);
    view_.UpdateStatusPageSize();
    // Qt asks no window for its cursor: the adapter's, else the arrow.
    CFLViewProxy* proxy = view_.GetViewProxy();
    if (!proxy || !proxy->ApplyCursor())
        view_.SetViewCursor(QCursor(Qt::ArrowCursor));
}

QString ViewInput::PositionText(const FlPoint& pagePoint, const FlSize& pageSize, int unitType)
{
    // The far edges still belong to the page: on a page 21000 wide, x = 21000 reads "210.0 mm" and
    // x = 21001 gives an empty text.
    if (pagePoint.x < 0 || pagePoint.y < 0 || pagePoint.x > pageSize.cx || pagePoint.y > pageSize.cy)
        return {};
    if (unitType == kUnitMm)
        return QString::asprintf("%.1f mm , %.1f mm", pagePoint.x * 0.01, pagePoint.y * 0.01);
    return QString::asprintf("%.2f in , %.2f in", pagePoint.x * kInchesPerPageUnit, pagePoint.y * kInchesPerPageUnit);
}

void ViewInput::ShowPositionInStatusBar(const FlPoint& pagePoint)
{
    const CFLJobController* controller = ControllerWithJob(controller_);
    FlSize size;
    // Without a job or page size, neither the pane nor the remembered point changes.
    if (!controller || !controller->GetPageSize(&size))
        return;
    // Kept as a raw page point, even off the page, so RefreshPosition can format it again in
    // another unit.
    lastPosition_ = pagePoint;
    frame_.SetStatusPosition(PositionText(pagePoint, size, GetUnitType()));
}

void ViewInput::RefreshPosition(bool forget)
{
    if (forget)
        lastPosition_.reset();
    if (lastPosition_)
        ShowPositionInStatusBar(*lastPosition_);
    else
        frame_.SetStatusPosition(QString());
}

bool ViewInput::OnKey(bool down, unsigned virtualKey, unsigned flags)
{
    CFLJobController* controller = ControllerWithJob(controller_);
    // Key 0 is what ModeVirtualKey gives for keys the modes do not take; false tells the caller
    // that the key was not used. Any other key counts as used, whatever the controller did with
    // it.
    if (virtualKey == 0 || !controller)
        return false;
    if (down)
        controller->OnKeyDown(virtualKey, flags);
    else
        controller->OnKeyUp(virtualKey, flags);
    return true;
}

void ViewInput::OnKillFocus()
{
    // The release may go elsewhere once the focus is lost, so a frame drag is cancelled and not
    // replayed as a click.
    EditorFrameTracker& tracker = view_.GetEditorFrame();
    if (tracker.IsTracking()) {
        tracker.Cancel();
        view_.RepaintEditorFrame();
    }
    // Cleared only when a drag is really under way.
    if (IsDragging())
        controller_.SetDragState(false);
}

bool ViewInput::IsDragging() const
{
    bool dragging = false;
    // A failed query counts as not dragging.
    return controller_.GetDragState(&dragging) && dragging;
}

void ViewInput::OnDrop(const QMimeData* data, Qt::DropAction action, const QPoint& point)
{
    if (!CFLOleDropTarget::IsPaletteDrop(data))
        return;
    // The frame is given this view before the drop, so that the insertion it starts finds the view
    // under the pointer.
    frame_.SetEditView(&view_);
    frame_.DropOnPage(*data, action, view_.ClientToPage(point));
}
