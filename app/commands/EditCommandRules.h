#pragma once

#include "model/trackers/PageCounts.h"
#include "model/trackers/SelectionCounts.h"

#include <span>

// What the rules of the editing, arrangement and display commands look at,
// read at one moment from the view, its editor and the controller.
struct EditState {
    bool job = false;

    bool editorVisible = false;
    bool editorCanUndo = false;
    bool editorCanRedo = false;
    // The editor's selection starts or ends somewhere other than at 0.
    bool editorSelectionAwayFromStart = false;

    int undoCount = 0;
    int redoCount = 0;
    bool canPaste = false;

    SelectionCounts selected;
    // The bit set of the selection: 1 linked, 2 layout-associated.
    int links = 0;
    bool linkedTextSelected = false;
    // Of the selected items: every one fits its photo inside its frame, or
    // every one fills its frame.
    bool allFitInside = false;
    bool allFill = false;

    PageCounts page;
    int pageGuides = 0;
    bool canMoveForward = false;
    bool canMoveBackward = false;
    // The selected items' widths (heights) add up to less than the width
    // (height) of the rectangle around them all: they lie apart.
    bool selectionListed = false;
    bool apartHorizontally = false;
    bool apartVertically = false;

    int mode = 0;
    int zoomPercent = 100;
    int zoomStep = 2;
    bool autoRotate = false;
    bool rulersShown = false;
    bool gridShown = false;
    bool verticalGuidesShown = false;
    bool horizontalGuidesShown = false;
    bool snapToGuides = false;
    bool snapToGrid = false;
    bool frameNumbersShown = false;
};

// The enabling and check rules of the commands of the Bewerken, Be&werken,
// Uitlijnen and Weergeven menus and of the alignment popup, in the main
// menu and in the view's context menus.
class EditCommandRules {
public:
    // The commands these rules cover.
    static std::span<const int> Commands();
    static bool Covers(int id);

    static bool IsEnabled(int id, const EditState& state);
    // The context menus never look at the editor; where a command has no
    // rule of its own there, its menu rule holds.
    static bool IsEnabledInContextMenu(int id, const EditState& state);
    // Whether the command shows a check mark in this state.
    static bool IsChecked(int id, const EditState& state);
    // Whether the menu (or context menu) holding the command commits the
    // text being typed as it opens, before the rule is read: only rules
    // that count the page's items do.
    static bool EndsTextEditing(int id, bool contextMenu, const EditState& state);

    // The rules of the alignment popup (the tool-button pane's align menu and
    // the view's context menu).
    static bool IsAlignItemEnabled(int id, const EditState& state);
};
