#include "app/commands/ViewEditorCommands.h"

#include "app/view/CFolimoView.h"
#include "app/frame/CMainFrame.h"
#include "app/commands/EditCommandIds.h"
#include "app/commands/EditCommands.h"
#include "app/view/JobInView.h"
#include "app/commands/PageLimitMessage.h"
#include "app/view/TextEditorHost.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "platform/system/Screen.h"
#include "widgets/CFLCtrlEditorText.h"

using namespace editcmd;

namespace {

constexpr int kEditorCommands[] = {kUndo, kRedo, kCut, kCopy, kPaste, kSelectAll, kEditMode, kHandMode, kTextMode};

void SetModeAndRefreshTools(CMainFrame& frame, CFolimoView& view, int mode)
{
    view.SetEditMode(mode);
    frame.RefreshToolButtons();
}

// Undo or redo: the editor's own while it is visible, else the page's
// history. Qt's editor keeps its own redo steps, where an edit control of
// old toggled its one undo.
void BindHistoryCommand(CMainFrame& frame, CFolimoView& view, bool undo)
{
    TextEditorHost& host = view.GetTextEditorHost();
    CFLCtrlEditorText* editor = host.Editor();
    EditCommands::BindRuled(frame.Commands(), view, undo ? kUndo : kRedo, [&frame, &view, &host, editor, undo] {
        if (host.IsVisible()) {
            undo ? editor->undo() : editor->redo();
            return;
        }
        CFLJobController* controller = ControllerWithJob();
        undo ? controller->Undo() : controller->Redo();
        frame.RefreshUndoButtons();
        view.RefreshPhotoPaletteMarks();
    });
}

// Cut or copy: of the editor's selection while it is visible, else of the
// selected items.
void BindClipboardCommand(CFolimoView& view, CommandRouter& commands, bool cut)
{
    TextEditorHost& host = view.GetTextEditorHost();
    CFLCtrlEditorText* editor = host.Editor();
    EditCommands::BindRuled(commands, view, cut ? kCut : kCopy, [&view, &host, editor, cut] {
        if (host.IsVisible()) {
            cut ? editor->cut() : editor->copy();
            return;
        }
        CFLJobController* controller = ControllerWithJob();
        if (!cut) {
            controller->Copy();
            return;
        }
        controller->Cut();
        view.RefreshPhotoPaletteMarks();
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
    EditCommands::BindRuled(commands, view, kPaste, [&view, &host, editor] {
        platform::WaitCursor wait;
        if (host.IsVisible()) {
            editor->paste();
            return;
        }
        if (IsInsertLimitResult(ControllerWithJob()->Paste()))
            ShowPlainPageLimitMessage();
        view.RefreshPhotoPaletteMarks();
    });
    EditCommands::BindRuled(commands, view, kSelectAll, [&host, editor] {
        if (host.IsVisible()) {
            editor->selectAll();
            editor->ensureCursorVisible();
            return;
        }
        ControllerWithJob()->SelectAll();
    });
    EditCommands::BindRuled(commands, view, kEditMode,
                            [&frame, &view] { SetModeAndRefreshTools(frame, view, kModeEdit); });
    EditCommands::BindRuled(commands, view, kHandMode,
                            [&frame, &view] { SetModeAndRefreshTools(frame, view, kModeHand); });
    EditCommands::BindRuled(commands, view, kTextMode, [&frame, &view] {
        SetModeAndRefreshTools(frame, view, kModeText);
        view.OnPropertyText();
        view.setFocus(Qt::OtherFocusReason);
    });
}

void ViewEditorCommands::Unbind(CommandRouter& commands)
{
    for (int id : kEditorCommands)
        commands.Unbind(id);
}
