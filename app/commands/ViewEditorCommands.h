#pragma once

class CFolimoView;
class CMainFrame;
class CommandRouter;

// The view's commands that act on the in-place text editor while it is
// visible and on the page otherwise (undo, redo, cut, copy, paste, select
// all), and the modes of the Be&werken menu (edit, hand, text).
class ViewEditorCommands {
public:
    static void Bind(CMainFrame& frame, CFolimoView& view);
    static void Unbind(CommandRouter& commands);
};
