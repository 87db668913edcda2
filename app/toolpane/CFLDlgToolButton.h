#pragma once

#include "app/toolpane/ToolButtonRules.h"
#include "model/CFLPageStateObserver.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

class CFLJobController;
class CFLMenuEx;
class CommandRouter;
class FLCtrlButton;
class QMenu;
class TextEditorHost;
class ViewDisplay;
class WindowFeedback;

// The row of flat picture buttons at the top of the main window: the job
// buttons, undo and redo, the editing modes with the shape drop-down, add
// frame, the edit and align menus, rotate, crop and zoom. It holds nothing
// of the document: each button sends a command through the window's router,
// and its enabled and latched look follows the rules, applied whenever the
// page's state or the view's changes (never while painting).
//
// The application makes one with the main window and hands it the window's
// router and feedback and a way to reach the editing view; the frame's tool
// bar owns it once the frame hosts it.
class CFLDlgToolButton : public QWidget, public CFLPageStateObserver {
    Q_OBJECT

public:
    // Shows a popup under its button; tests choose in place of the user.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& screenPos)>;

    // The editing view's zoom and in-place editor, both null while there is
    // no view: the view is made after the window that hosts the pane and
    // goes before it.
    struct ViewParts {
        const ViewDisplay* display = nullptr;
        const TextEditorHost* editor = nullptr;
    };
    using ViewSource = std::function<ViewParts()>;

    // Sends its commands through `commands`, gives the keyboard back through
    // `feedback` and follows `controller`; all three outlive it.
    CFLDlgToolButton(CommandRouter& commands, WindowFeedback& feedback, CFLJobController& controller,
                     ViewSource view);

    // Enables or disables every button but New job and Open.
    void EnableButtons(bool enable);
    // The zoom rule; hand mode ends when the zoom no longer allows it.
    void UpdateZoomButtons();
    void UpdateUndoButton();
    void UpdateRedoButton();
    // For 4, 8, 16 or 32 shows that shape's button in the shape slot; the
    // flag changes nothing.
    void SetShapeMode(int mode, int flag);
    int GetShapeMode() const { return shapeMode_; }
    void ShowAlignMenu();
    // Enables the align menu's items by the popup's rules.
    void UpdateAlignMenu(QMenu& menu);
    // Every button's enabled and latched look from the rules.
    void RefreshButtons();

    // CFLAbstractObserver.
    void OnNotify(int code) override;

    // The button of a control id; NULL for an id not in the table.
    FLCtrlButton* Button(int id) const;
    void SetMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }

private:
    void CreateButtons();
    void OnButton(int id);
    // The view's or the frame's command through the router.
    void Send(int commandId);
    ViewParts View() const;
    ToolState ReadState() const;
    void ShowShapeMenu();
    void ShowEditMenu();
    void ShowUnder(QMenu& menu, int buttonId);

    CommandRouter& commands_;
    WindowFeedback& feedback_;
    CFLJobController& controller_;
    ViewSource view_;
    std::vector<FLCtrlButton*> buttons_;
    CFLMenuEx* alignMenu_ = nullptr;
    int shapeMode_ = 4;
    bool buttonsEnabled_ = true;
    MenuRunner runMenu_;
};
