#pragma once

class CFLJobController;

// The text being typed in the editing view's in-place editor, as the
// commands and panes reach it: through the controller, whose view adapter
// knows whether the editor is open.
class TypedText {
public:
    // Whether the editor is open over the controller's page.
    static bool IsOpen(const CFLJobController& controller);
    // Typed text becomes part of the page before a command saves, replaces
    // or counts it: the editor closes and its text is committed. Nothing
    // without controller or while the editor is closed.
    static void Commit(CFLJobController* controller);
};
