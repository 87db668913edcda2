/*
 * Binds the edit and mode commands on the router and decides, at the moment a command runs, who
 * carries it out. While the text editor is visible the edit commands go to it and end there;
 * otherwise they go to the job controller, and those that change the page then have the window
 * redraw its marks or buttons. The mode commands go to the controller whether the editor shows or
 * not. The handlers hold `this`, so the destructor takes them off the router again.
 */
#include "app/commands/ViewEditorCommands.h"

#include "app/commands/EditCommandIds.h"
#include "app/commands/EditCommands.h"
#include "app/commands/PageLimitMessage.h"
#include "app/frame/WindowFeedback.h"
#include "app/view/TextEditorHost.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "platform/system/Screen.h"
#include "view/proxy/CFLViewServices.h"
#include "widgets/CFLCtrlEditorText.h"

using namespace editcmd;

namespace {

// An id bound by the constructor has to be listed here too: the destructor unbinds from this list,
// and a handler left on the router would keep a dangling `this`.
constexpr int kEditorCommands[] = {kUndo, kRedo, kCut, kCopy, kPaste, kSelectAll, kEditMode, kHandMode, kTextMode};

}  // namespace

ViewEditorCommands::ViewEditorCommands(CommandRouter& commands, const EditStateReader& state,
                                       CFLJobController& controller, TextEditorHost& editor,
                                       CFLViewServices& window, WindowFeedback& feedback)
    : commands_(commands), state_(state), controller_(controller), host_(editor), window_(window), feedback_(feedback)
{
    BindHistoryCommand(true);
    BindHistoryCommand(false);
    BindClipboardCommand(true);
    BindClipboardCommand(false);
    EditCommands::BindRuled(commands_, state_, kPaste, [this] {
        platform::WaitCursor wait;
        if (host_.IsVisible()) {
            host_.Editor()->paste();
            return;
        }
        // Only the result for a reached insert limit brings up the message; the palette's marks
        // are refreshed whatever the result was.
        if (IsInsertLimitResult(controller_.Paste()))
            ShowPlainPageLimitMessage();
        window_.RefreshPhotoPaletteMarks();
    });
    EditCommands::BindRuled(commands_, state_, kSelectAll, [this] {
        if (host_.IsVisible()) {
            host_.Editor()->selectAll();
            host_.Editor()->ensureCursorVisible();
            return;
        }
        controller_.SelectAll();
    });
    BindModeCommands();
}

ViewEditorCommands::~ViewEditorCommands()
{
    for (int id : kEditorCommands)
        commands_.Unbind(id);
}

// Undo or redo: the editor's own while it is visible, else the page's
// history. Qt's editor keeps its own redo steps, where an edit control of
// old toggled its one undo.
void ViewEditorCommands::BindHistoryCommand(bool undo)
{
    EditCommands::BindRuled(commands_, state_, undo ? kUndo : kRedo, [this, undo] {
        if (host_.IsVisible()) {
            undo ? host_.Editor()->undo() : host_.Editor()->redo();
            return;
        }
        undo ? controller_.Undo() : controller_.Redo();
        feedback_.RefreshUndoButtons();
        window_.RefreshPhotoPaletteMarks();
    });
}

// Cut or copy: of the editor's selection while it is visible, else of the
// selected items.
void ViewEditorCommands::BindClipboardCommand(bool cut)
{
    EditCommands::BindRuled(commands_, state_, cut ? kCut : kCopy, [this, cut] {
        if (host_.IsVisible()) {
            cut ? host_.Editor()->cut() : host_.Editor()->copy();
            return;
        }
        // A copy leaves the page as it was, so only a cut goes on to refresh the marks.
        if (!cut) {
            controller_.Copy();
            return;
        }
        controller_.Cut();
        window_.RefreshPhotoPaletteMarks();
    });
}

void ViewEditorCommands::BindModeCommands()
{
    // The handlers capture this lambda by value, since it is a local that is gone by the time a
    // command runs.
    const auto setMode = [this](int mode) {
        controller_.SetMode(mode);
        feedback_.RefreshToolButtons();
    };
    EditCommands::BindRuled(commands_, state_, kEditMode, [setMode] { setMode(kModeEdit); });
    EditCommands::BindRuled(commands_, state_, kHandMode, [setMode] { setMode(kModeHand); });
    EditCommands::BindRuled(commands_, state_, kTextMode, [this, setMode] {
        // The focus goes to the editing view last, so that it does not stay with the text palette
        // opened just before.
        setMode(kModeText);
        window_.OnPropertyText();
        feedback_.FocusEditView();
    });
}
