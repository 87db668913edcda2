#pragma once

#include "app/commands/EditCommandRules.h"

class CFLJobController;
class TextEditorHost;
class ViewDisplay;

// Reads what the rules of the editing commands look at, at one moment, from
// the editing view (zoom, rulers, its in-place editor) and the controller of
// the open job; all three outlive it.
class EditStateReader {
public:
    EditStateReader(const ViewDisplay& view, const TextEditorHost& editor, CFLJobController& controller)
        : view_(view), editor_(editor), controller_(controller)
    {
    }

    // The state as it is; reading commits no text.
    EditState Read() const;
    // The opening step of a command's menu item: where the command's rule
    // counts the page's items, the text being typed becomes one of them
    // first.
    void CommitTextForRule(int id, bool contextMenu) const;

    // The guides of the controller's current page; 0 without job.
    static int CountPageGuides(CFLJobController& controller);
    // Whether a selected text is a photo's file-name caption.
    static bool HasLinkedTextSelected(CFLJobController& controller);
    // Whether the selection can move a layer toward the front (or back):
    // some but not all items are selected, and the top-most (bottom-most)
    // item is not. The layer rules read the page with the typed text
    // committed first.
    static bool CanChangeZOrder(CFLJobController& controller, bool front);

private:
    const ViewDisplay& view_;
    const TextEditorHost& editor_;
    CFLJobController& controller_;
};
