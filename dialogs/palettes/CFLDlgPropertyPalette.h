#pragma once

#include "model/CFLPageStateObserver.h"

#include <QDialog>
#include <QRect>

#include <string>

class CFLJobController;
class QBoxLayout;
class QPushButton;

// A floating tool window that shows the attributes of the selected items and
// applies its values through the job controller it was made for. It stays
// above the main window and goes with it (its Qt parent owns it), is never
// modal, follows every page-state change whether shown or hidden, and keeps
// its place under its own key. Escape and the close box only hide it.
class CFLDlgPropertyPalette : public QDialog, public CFLPageStateObserver {
    Q_OBJECT
public:
    // Saves the placement (show state 1, the normal rectangle).
    ~CFLDlgPropertyPalette() override;

    // Applies the shown values unless the main window is disabled, as it is
    // while a save, print or export pumps events.
    void Apply();

    QPushButton* ApplyButton() const { return apply_; }
    // The key the placement is kept under (below the program's user key).
    const std::string& PlacementKey() const { return key_; }
    // Stores the place as shown (show state 1, the normal rectangle).
    void SavePlacement() const;

protected:
    // `subkey` names the placement; the controls go into Body(). `slot`
    // spreads the default places: each slot starts one step further up and
    // left of the work palette's corner, so palettes opened for the first
    // time do not cover each other. The controller outlives the palette.
    CFLDlgPropertyPalette(CFLJobController& controller, const QString& caption, const std::string& subkey,
                          int slot);

    QBoxLayout* Body() const { return body_; }
    // The controller the values are read from and applied through.
    CFLJobController& JobController() const { return controller_; }
    // Attaches to the page state (once the controls exist) and takes the
    // saved place next to the work palette, or that default.
    void AttachAndPlace();

    // Builds the record and mask from the controls and sends them; the
    // palette is known to be allowed input.
    virtual void ApplyValues() = 0;
    // Where the palette starts without a usable saved place (screen
    // coordinates): next to the work palette, moved by its slot.
    virtual QRect DefaultRect() const;
    // The work area of the screen that holds the main window (of the
    // palette itself without one).
    QRect OwnerWorkArea() const;
    // Once shown, the window system's frame is known: the whole frame is
    // brought onto the screen if it hangs off the edge.
    void showEvent(QShowEvent* event) override;

private:
    bool OwnerTakesInput() const;
    // The frame's size, with the usual title bar and borders added while
    // the window system has not yet framed the window.
    QSize FramedSize() const;
    void KeepOnScreen();

    CFLJobController& controller_;
    std::string key_;
    int slot_ = 0;
    QBoxLayout* body_ = nullptr;
    QPushButton* apply_ = nullptr;
};
