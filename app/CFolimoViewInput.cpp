// The editing view's mouse, keyboard, drops and in-place text editor: the
// window's side of each, handed to ViewInput and TextEditorHost.
#include "app/CFolimoView.h"

#include "app/CFLOleDropTarget.h"
#include "app/CMainFrame.h"
#include "app/JobInView.h"
#include "app/ModeInput.h"
#include "app/PageLimitMessage.h"
#include "app/TextEditorHost.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/TrackerCounts.h"
#include "platform/Screen.h"
#include "platform/gfx/Dc.h"
#include "view/CFLViewProxy.h"
#include "widgets/CFLCtrlEditorText.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCommandUndo = 57643;
constexpr int kCommandRedo = 57644;
constexpr int kCommandCut = 57635;
constexpr int kCommandCopy = 57634;
constexpr int kCommandPaste = 57637;
constexpr int kCommandSelectAll = 32792;
constexpr int kCommandEditMode = 32821;
constexpr int kCommandHandMode = 33019;
constexpr int kCommandTextMode = 32809;

// Equals 1/2540: an inch holds 2540 view units, which makes one unit a hundredth of a millimetre.
constexpr double kInchesPerViewUnit = 0.0003937007874015748;

// The limit codes are tested as a range, from kCmdHorizontalGuideLimit up to kCmdPhotoLimit, with
// -9 excepted. A new result code placed inside that range would also bring up the page-limit
// message.
bool IsPasteLimit(int result) { return result <= kCmdPhotoLimit && result >= kCmdHorizontalGuideLimit && result != -9; }

// Swaps edges that stand the wrong way round, as can happen when a conversion turns the vertical
// axis: top 50 and bottom 20 become top 20 and bottom 50.
FlRect Normalised(const FlRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

}  // namespace

// Must run before BindEditorAndModeCommands, which takes the editor from editorHost_.
void CFolimoView::InitTextEditor()
{
    // The control wants the minimum height positive, as it grows downwards.
    editorHost_ = new TextEditorHost(viewport(), [this](QSize* out) {
        // Without a minimum the callback returns false and leaves *out alone. Otherwise a size of
        // 37 by -20 is handed over as 37 by 20.
        FlSize minimum;
        if (!GetTextEditorMinSize(&minimum))
            return false;
        *out = QSize(minimum.cx, -minimum.cy);
        return true;
    });
    // When the editor changes size by itself, the remembered outline has to follow, or the old one
    // would stay on screen.
    connect(editorHost_, &TextEditorHost::resized, this, [this] { UpdateTextEditorRect(); });
}

// Commands.

void CFolimoView::BindEditorAndModeCommands()
{
    CommandRouter& commands = frame_->Commands();
    // The handlers below keep this pointer, so the editor has to live as long as they stay bound.
    CFLCtrlEditorText* editor = editorHost_->Editor();
    // Decides who receives the editing commands: the text in the in-place editor while it is
    // visible, otherwise the items of the job.
    const auto editing = [this] { return editorHost_->IsVisible(); };
    const auto hasJob = [] { return ControllerWithJob() != nullptr; };

    commands.Bind(
        kCommandUndo,
        [this, editor, editing] {
            if (editing()) {
                editor->undo();
                return;
            }
            // ControllerWithJob() is used without a test here and in the handlers that follow.
            // They may run only while the enable callback bound with them holds, which is false
            // without a job.
            ControllerWithJob()->Undo();
            frame_->RefreshUndoButtons();
            RefreshPhotoPaletteMarks();
        },
        [editor, editing] {
            const CFLJobController* controller = ControllerWithJob();
            // A visible editor answers from its own undo steps, so Undo can be unavailable there
            // although the job has steps to undo.
            return controller && (editing() ? editor->document()->isUndoAvailable() : controller->GetUndoCount() > 0);
        });
    // Qt's editor keeps its own redo steps, where an edit control of old
    // toggled its one undo.
    commands.Bind(
        kCommandRedo,
        [this, editor, editing] {
            if (editing()) {
                editor->redo();
                return;
            }
            ControllerWithJob()->Redo();
            frame_->RefreshUndoButtons();
            RefreshPhotoPaletteMarks();
        },
        [editor, editing] {
            const CFLJobController* controller = ControllerWithJob();
            return controller && (editing() ? editor->document()->isRedoAvailable() : controller->GetRedoCount() > 0);
        });

    const auto textSelected = [editor] {
        const QTextCursor cursor = editor->textCursor();
        return cursor.selectionStart() != 0 || cursor.selectionEnd() != 0;
    };
    commands.Bind(
        kCommandCut,
        [this, editor, editing] {
            if (editing()) {
                editor->cut();
                return;
            }
            ControllerWithJob()->Cut();
            RefreshPhotoPaletteMarks();
        },
        [this, editing, textSelected] {
            if (!ControllerWithJob())
                return false;
            if (editing())
                return textSelected();
            SelectionCounts counts;
            // The returned value says more than the totals: at 2 and 3 the selection cannot be
            // cut. Copy ignores it, so the same selection can still be copied.
            const int linked = CountSelectedItems(&counts);
            return counts.total >= 1 && linked != 2 && linked != 3;
        });
    commands.Bind(
        kCommandCopy,
        [editor, editing] {
            if (editing())
                editor->copy();
            else
                ControllerWithJob()->Copy();
        },
        [this, editing, textSelected] {
            if (!ControllerWithJob())
                return false;
            if (editing())
                return textSelected();
            SelectionCounts counts;
            CountSelectedItems(&counts);
            return counts.total >= 1;
        });
    commands.Bind(
        kCommandPaste,
        [this, editor, editing] {
            // Lives until the handler returns, so the wait cursor covers both the paste into the
            // text and the paste into the page.
            platform::WaitCursor wait;
            if (editing()) {
                editor->paste();
                return;
            }
            // Other failures pass without a message here. The palette marks are refreshed whatever
            // the result.
            if (IsPasteLimit(ControllerWithJob()->Paste()))
                ShowPageLimitMessage();
            RefreshPhotoPaletteMarks();
        },
        [] {
            CFLJobController* controller = ControllerWithJob();
            return controller && controller->CanPaste();
        });
    commands.Bind(
        kCommandSelectAll,
        [editor, editing] {
            if (editing()) {
                editor->selectAll();
                editor->ensureCursorVisible();
                return;
            }
            ControllerWithJob()->SelectAll();
        },
        [editing] {
            CFLJobController* controller = ControllerWithJob();
            if (!controller)
                return false;
            ItemArray* items = nullptr;
            // The editor's text can be selected in any mode. Page items need edit mode and at
            // least one item in the current array, which may also come back null.
            return editing()
                   || (controller->GetModeId() == kModeEdit && controller->GetCurrentItemArray(&items) && items
                       && !items->empty());
        });

    // Builds a callback for one mode: modeIs(kModeText) gives a test that is true while a job is
    // open in text mode. The inner lambda copies the number, because the parameter is gone by the
    // time the test runs.
    const auto modeIs = [](int mode) {
        return [mode] {
            const CFLJobController* controller = ControllerWithJob();
            return controller && controller->GetModeId() == mode;
        };
    };
    commands.Bind(kCommandEditMode, [this] { SetModeAndRefreshTools(kModeEdit); }, hasJob, modeIs(kModeEdit));
    // Offered only above 100 percent zoom: at 100 it is off, at 101 it is on.
    commands.Bind(
        kCommandHandMode, [this] { SetModeAndRefreshTools(kModeHand); },
        [this] { return ControllerWithJob() && GetZoomPercent() > 100; }, modeIs(kModeHand));
    commands.Bind(
        kCommandTextMode,
        [this] {
            // The mode is set before the text properties are called up. The focus comes last, so
            // that keys reach the view whatever OnPropertyText left focused.
            SetModeAndRefreshTools(kModeText);
            OnPropertyText();
            setFocus(Qt::OtherFocusReason);
        },
        hasJob, modeIs(kModeText));
}

void CFolimoView::SetModeAndRefreshTools(int mode)
{
    SetEditMode(mode);
    // The pane can be missing. When it is there it is redrawn, so that its buttons show the new
    // mode.
    if (QWidget* tools = frame_->GetToolButtonPane())
        tools->update();
}

// Mouse and keyboard.

FlPoint CFolimoView::ClientToPage(const QPoint& client) const
{
    // Goes in two steps, from device pixels to logical units and from those through viewToPage_ to
    // the page. GetTextEditorRect takes the same route for a rectangle.
    return viewToPage_.MapPoint(Units().DPtoLP(FlPoint{client.x(), client.y()}));
}

int CFolimoView::CountSelectedItems(SelectionCounts* out) const
{
    // Cleared first, so that a caller who ignores the result reads zeros when there is no job or
    // the selection cannot be fetched.
    if (out)
        *out = {};
    const CFLJobController* controller = ControllerWithJob();
    ItemArray selected;
    if (!controller || controller->GetSelectedItems(&selected) != kCmdOk)
        return 0;
    // The leading :: selects the free function; without it the name would mean this method.
    return ::CountSelectedItems(&selected, out);
}

void CFolimoView::mousePressEvent(QMouseEvent* event)
{
    const unsigned flags = ModeKeyFlags(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        input_.OnLButtonDown(flags, point);
    else if (event->button() == Qt::RightButton)
        input_.OnRButtonDown(flags, point);
    // Accepted for other buttons too, so that Qt does not pass the press on to the parent widget.
    event->accept();
}

void CFolimoView::mouseReleaseEvent(QMouseEvent* event)
{
    // On a release Qt has already taken the button out of buttons(), so the flags tell which
    // buttons are still held.
    const unsigned flags = ModeKeyFlags(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        input_.OnLButtonUp(flags, point);
    else if (event->button() == Qt::RightButton)
        input_.OnRButtonUp(flags, point, event->globalPosition().toPoint());
    event->accept();
}

// Qt sends this event in place of the second press. A right double click is therefore handed on as
// a plain press, or the release after it would reach OnRButtonUp without one.
void CFolimoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const unsigned flags = ModeKeyFlags(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        input_.OnLButtonDblClk(flags, point);
    else if (event->button() == Qt::RightButton)
        input_.OnRButtonDown(flags, point);
    event->accept();
}

void CFolimoView::mouseMoveEvent(QMouseEvent* event)
{
    input_.OnMouseMove(ModeKeyFlags(event->buttons(), event->modifiers()), event->position().toPoint());
    event->accept();
}

// Every key the modes know goes to them; the scroll area's own arrow and
// page keys would scroll the page away under the user's hands.
void CFolimoView::keyPressEvent(QKeyEvent* event)
{
    // A Qt key event does not carry the mouse buttons, so their state is asked from the
    // application.
    const unsigned flags = ModeKeyFlags(QGuiApplication::mouseButtons(), event->modifiers());
    // A key that input_ does not take is ignored, which lets Qt offer it to the parent widget.
    if (input_.OnKeyDown(ModeVirtualKey(event->key()), flags))
        event->accept();
    else
        event->ignore();
}

void CFolimoView::keyReleaseEvent(QKeyEvent* event)
{
    const unsigned flags = ModeKeyFlags(QGuiApplication::mouseButtons(), event->modifiers());
    if (input_.OnKeyUp(ModeVirtualKey(event->key()), flags))
        event->accept();
    else
        event->ignore();
}

void CFolimoView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    input_.OnKillFocus();
}

namespace {

// Answers a drag over the view with the effect a drop would have.
void AnswerDrag(QDragMoveEvent* event)
{
    const Qt::DropAction effect = CFLOleDropTarget::DropEffect(event->mimeData());
    if (effect == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    // The action is set first and then accepted with accept(), because acceptProposedAction()
    // would put the proposed action back in place of the chosen effect.
    event->setDropAction(effect);
    event->accept();
}

}  // namespace

// Qt sends moves and the drop only after the enter event was accepted, so enter and move must give
// the same answer.
void CFolimoView::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void CFolimoView::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

void CFolimoView::dropEvent(QDropEvent* event)
{
    input_.OnDrop(event->mimeData(), event->dropAction(), event->position().toPoint());
    event->acceptProposedAction();
}

// The in-place text editor.

short CFolimoView::ShowTextEditor(bool show)
{
    const CFLJobController* controller = CFLJobController::GetExistingInstance();
    if (!controller)
        return kCmdMissing;
    ItemArray* items = nullptr;
    // The result is not checked: if there is no current array, items stays null and is passed on
    // that way.
    controller->GetCurrentItemArray(&items);
    RepaintEditorFrame();
    const bool was = editorHost_->Show(show, items, this);
    RepaintEditorFrame();
    // Hands back what the host's Show returned as 1 or 0, so kCmdMissing stays the sign that there
    // is no controller.
    return was ? 1 : 0;
}

int CFolimoView::IsTextEditorVisible() const { return editorHost_->IsVisible() ? 1 : 0; }

int CFolimoView::GetTextEditorText(std::string* out)
{
    return out ? editorHost_->GetText(out) : kCmdMissing;
}

int CFolimoView::SetTextEditorText(const std::string& text) { return editorHost_->SetText(text); }

// With convert the rectangle is in logical units and needs a window Dc; without it the values are
// device pixels already and no Dc is fetched.
int CFolimoView::MoveTextEditor(const FlRect& rect, bool convert)
{
    FlRect device = rect;
    if (convert) {
        gfx::Dc* dc = GetWindowDc();
        if (!dc)
            return kCmdMissing;
        device = dc->LPtoDP(rect);
        ReleaseWindowDc(dc);
    }
    // Marks the old outline for repainting while editorFrame_ still holds it; the call after
    // SetRect does the same for the new one. Leaving out the first would leave traces of the old
    // outline.
    RepaintEditorFrame();
    editorHost_->Move(Normalised(device));
    // The outline takes the rectangle that the host reports after the move, which need not be the
    // one asked for.
    editorFrame_.SetRect(editorHost_->Rect());
    RepaintEditorFrame();
    return kCmdOk;
}

// The second half of MoveTextEditor: the editor stays where it is and only its outline is brought
// into line.
int CFolimoView::UpdateTextEditorRect()
{
    RepaintEditorFrame();
    editorFrame_.SetRect(editorHost_->Rect());
    RepaintEditorFrame();
    return kCmdOk;
}

int CFolimoView::GetTextEditorRect(FlRect* out) const
{
    if (!out)
        return kCmdMissing;
    *out = viewToPage_.MapRect(Units().DPtoLP(editorHost_->Rect()));
    return kCmdOk;
}

void CFolimoView::SetTextEditorFlag(bool flag) { editorHost_->SetFlag(flag); }

bool CFolimoView::GetTextEditorFlag() const { return editorHost_->GetFlag(); }

bool CFolimoView::GetTextEditorMinSize(FlSize* out) const
{
    // On failure *out is left alone, so callers must look at the result first.
    FlSize view;
    if (!out || !proxy_ || proxy_->GetDefaultTextFrameViewSize(&view) != kCmdOk)
        return false;
    // At 96 dpi a view size of 1000 by -1000 gives 37.8 by -37.8, cut to 37 by -37. Truncation
    // treats both signs alike, where rounding down would make the height -38.
    const int dpi = surface_.LogicalDpi();
    *out = {static_cast<int>(std::trunc(dpi * view.cx * kInchesPerViewUnit)),
            static_cast<int>(std::trunc(dpi * view.cy * kInchesPerViewUnit))};
    return true;
}

void CFolimoView::RepaintEditorFrame()
{
    const FlRect box = editorFrame_.BoundingRect();
    // Repaints the viewport, which is what a scroll area shows, and only schedules it, so the
    // calls before and after a change are painted together. Edges 10, 20, 110 and 50 give an area
    // 100 wide and 30 high.
    viewport()->update(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
}
