#pragma once

class CFLJobController;
class CFLViewServices;
class CommandRouter;
class EditStateReader;
class TextEditorHost;
class WindowFeedback;

// The view's commands that act on the in-place text editor while it is
// visible and on the page otherwise (undo, redo, cut, copy, paste, select
// all), and the modes of the Be&werken menu (edit, hand, text), bound on the
// router while this lives. The page's side is `controller`'s.
class ViewEditorCommands {
public:
    ViewEditorCommands(CommandRouter& commands, const EditStateReader& state, CFLJobController& controller,
                       TextEditorHost& editor, CFLViewServices& window, WindowFeedback& feedback);
    ~ViewEditorCommands();
    ViewEditorCommands(const ViewEditorCommands&) = delete;
    ViewEditorCommands& operator=(const ViewEditorCommands&) = delete;

private:
    void BindHistoryCommand(bool undo);
    void BindClipboardCommand(bool cut);
    void BindModeCommands();

    CommandRouter& commands_;
    const EditStateReader& state_;
    CFLJobController& controller_;
    TextEditorHost& host_;
    CFLViewServices& window_;
    WindowFeedback& feedback_;
};
