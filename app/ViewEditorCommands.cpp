/*
 * Binds the editing commands to the frame's router, each as an action with a rule for when it is
 * enabled; the three modes add a rule for when they are the current one. Undo, redo, the clipboard
 * and select-all go to the text editor while it is visible, else to the job's controller. Actions
 * that use the controller do not check it, so they count on their rule having held just before.
 * The lambdas hold references to the frame, the view and the editor host, so Unbind has to come
 * before any of these is destroyed.
 */
#include "app/ViewEditorCommands.h"

#include "app/CFolimoView.h"
#include "app/CMainFrame.h"
#include "app/JobInView.h"
#include "app/PageLimitMessage.h"
#include "app/TextEditorHost.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "platform/Screen.h"
#include "widgets/CFLCtrlEditorText.h"

#include <QTextCursor>
#include <QTextDocument>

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
// Each id bound below must stand here too: Unbind walks this list, and a forgotten command would
// keep its references to the view.
constexpr int kCommands[] = {kCommandUndo,      kCommandRedo,     kCommandCut,      kCommandCopy,    kCommandPaste,
                             kCommandSelectAll, kCommandEditMode, kCommandHandMode, kCommandTextMode};

// The paste results that break a page limit (-9 is none of them).
bool IsPasteLimit(int result)
{
    // The limit results run downwards from the photo limit to the horizontal guide limit, both
    // ends included. A new limit code outside that range would go unreported.
    return result <= kCmdPhotoLimit && result >= kCmdHorizontalGuideLimit && result != -9;
}

void SetModeAndRefreshTools(CMainFrame& frame, CFolimoView& view, int mode)
{
    view.SetEditMode(mode);
    // The pane is optional; when there is one it is repainted after the mode has changed, so that
    // it draws the new one.
    if (QWidget* tools = frame.GetToolButtonPane())
        tools->update();
}

// Undo or redo: the editor's own while it is visible, else the page's
// history. Qt's editor keeps its own redo steps, where an edit control of
// old toggled its one undo.
void BindHistoryCommand(CMainFrame& frame, CFolimoView& view, bool undo)
{
    TextEditorHost& host = view.GetTextEditorHost();
    CFLCtrlEditorText* editor = host.Editor();
    frame.Commands().Bind(
        undo ? kCommandUndo : kCommandRedo,
        [&frame, &view, &host, editor, undo] {
            if (host.IsVisible()) {
                undo ? editor->undo() : editor->redo();
                return;
            }
            // Looked up at each call, as the job may have changed since binding. The rule below is
            // false without a job.
            CFLJobController* controller = ControllerWithJob();
            undo ? controller->Undo() : controller->Redo();
            frame.RefreshUndoButtons();
            view.RefreshPhotoPaletteMarks();
        },
        [&host, editor, undo] {
            const CFLJobController* controller = ControllerWithJob();
            if (!controller)
                return false;
            // The visible editor decides alone: steps in the page's history do not enable undo
            // while a text without changes is being edited.
            if (host.IsVisible())
                return undo ? editor->document()->isUndoAvailable() : editor->document()->isRedoAvailable();
            return (undo ? controller->GetUndoCount() : controller->GetRedoCount()) > 0;
        });
}

// Cut or copy: of the editor's selection while it is visible, else of the
// selected items.
void BindClipboardCommand(CFolimoView& view, CommandRouter& commands, bool cut)
{
    TextEditorHost& host = view.GetTextEditorHost();
    CFLCtrlEditorText* editor = host.Editor();
    commands.Bind(
        cut ? kCommandCut : kCommandCopy,
        [&view, &host, editor, cut] {
            if (host.IsVisible()) {
                cut ? editor->cut() : editor->copy();
                return;
            }
            CFLJobController* controller = ControllerWithJob();
            // Copying leaves the page as it is, so only the cut goes on to refresh the photo
            // palette's marks.
            if (!cut) {
                controller->Copy();
                return;
            }
            controller->Cut();
            view.RefreshPhotoPaletteMarks();
        },
        [&view, &host, editor, cut] {
            if (!ControllerWithJob())
                return false;
            if (host.IsVisible()) {
                const QTextCursor cursor = editor->textCursor();
                return cursor.selectionStart() != 0 || cursor.selectionEnd() != 0;
            }
            SelectionCounts counts;
            const int linked = view.CountSelectedItems(&counts);
            // Items tied to a layout frame are not cut out of it.
            return counts.total >= 1 && (!cut || (linked != 2 && linked != 3));
        });
}

}  // namespace

void ViewEditorCommands::Bind(CMainFrame& frame, CFolimoView& view)
{
    CommandRouter& commands = frame.Commands();
    TextEditorHost& host = view.GetTextEditorHost();
    CFLCtrlEditorText* editor = host.Editor();

    BindHistoryCommand(frame, view, true);
    BindHistoryCommand(frame, view, false);
    BindClipboardCommand(view, commands, true);
    BindClipboardCommand(view, commands, false);
    commands.Bind(
        kCommandPaste,
        [&view, &host, editor] {
            // Lasts until the action returns, so it covers the editor's paste as well as the
            // page's.
            platform::WaitCursor wait;
            if (host.IsVisible()) {
                editor->paste();
                return;
            }
            // The result matters only for the limit message; the marks are refreshed after it in
            // either case.
            if (IsPasteLimit(ControllerWithJob()->Paste()))
                ShowPageLimitMessage();
            view.RefreshPhotoPaletteMarks();
        },
        [] {
            CFLJobController* controller = ControllerWithJob();
            return controller && controller->CanPaste();
        });
    commands.Bind(
        kCommandSelectAll,
        [&host, editor] {
            if (host.IsVisible()) {
                editor->selectAll();
                editor->ensureCursorVisible();
                return;
            }
            ControllerWithJob()->SelectAll();
        },
        [&host] {
            CFLJobController* controller = ControllerWithJob();
            if (!controller)
                return false;
            ItemArray* items = nullptr;
            // The order of the tests counts: items is read only once GetCurrentItemArray has
            // succeeded. Outside edit mode, or with no items, select-all is enabled only for the
            // visible editor.
            return host.IsVisible()
                   || (controller->GetModeId() == kModeEdit && controller->GetCurrentItemArray(&items) && items
                       && !items->empty());
        });

    const auto hasJob = [] { return ControllerWithJob() != nullptr; };
    // Makes the rule that tells whether a mode is the current one. The mode is captured by value,
    // since the parameter is gone by the time the rule runs.
    const auto modeIs = [](int mode) {
        return [mode] {
            const CFLJobController* controller = ControllerWithJob();
            return controller && controller->GetModeId() == mode;
        };
    };
    commands.Bind(
        kCommandEditMode, [&frame, &view] { SetModeAndRefreshTools(frame, view, kModeEdit); }, hasJob,
        modeIs(kModeEdit));
    // Hand mode needs a zoom above 100 per cent: at exactly 100 it is disabled, at 101 enabled.
    commands.Bind(
        kCommandHandMode, [&frame, &view] { SetModeAndRefreshTools(frame, view, kModeHand); },
        [&view] { return ControllerWithJob() && view.GetZoomPercent() > 100; }, modeIs(kModeHand));
    commands.Bind(
        kCommandTextMode,
        [&frame, &view] {
            // The mode comes first and the focus last: the text palette opened in between may take
            // the focus, and typing has to reach the view.
            SetModeAndRefreshTools(frame, view, kModeText);
            view.OnPropertyText();
            view.setFocus(Qt::OtherFocusReason);
        },
        hasJob, modeIs(kModeText));
}

void ViewEditorCommands::Unbind(CommandRouter& commands)
{
    for (int id : kCommands)
        commands.Unbind(id);
}
