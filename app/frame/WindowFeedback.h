#pragma once

// What a command or a pane tells the main window once it has changed the
// page or the job: the tool buttons and the menu items read their rules
// again, and the page takes the keyboard back. The main frame implements
// it; whoever makes a command class or a pane hands it over, so that they
// need not know the frame.
class WindowFeedback {
public:
    virtual ~WindowFeedback() = default;

    // The editing view takes the keyboard; the main window without one.
    virtual void FocusEditView() = 0;
    // Every tool button, the undo and redo buttons.
    virtual void RefreshToolButtons() = 0;
    virtual void RefreshUndoButtons() = 0;
    // The shape slot of the tool buttons shows the button of a shape mode.
    virtual void SetToolShapeMode(int mode) = 0;
    // The enabled and checked state of every menu item.
    virtual void RefreshCommandStates() = 0;
};
