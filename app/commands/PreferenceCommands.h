#pragma once

#include <QPointer>

#include <functional>

class CFLJobController;
class CFLPreferenceSheet;
class CommandRouter;
class QWidget;
class ViewDisplay;

// The preference sheet (32788) and the unit commands of the Weergeven menu
// (32873 inch, 32875 mm), and what a changed unit or grid does to the
// view: rulers, status pane, dimensions palette and the controller's grid
// pitch follow.
class PreferenceCommands {
public:
    // Runs the preference sheet in place of exec().
    using PreferenceSheetRunner = std::function<void(CFLPreferenceSheet& sheet)>;

    // The sheet is made as a child of `sheetParent`, the editing view; the
    // grid pitch is `controller`'s.
    PreferenceCommands(CommandRouter& commands, ViewDisplay& view, QWidget& sheetParent,
                       CFLJobController& controller);
    ~PreferenceCommands();
    PreferenceCommands(const PreferenceCommands&) = delete;
    PreferenceCommands& operator=(const PreferenceCommands&) = delete;

    // The preference sheet, made at first use and kept, read from the
    // settings at every showing; the rulers follow a changed unit.
    void OnPreferences();
    void OnUnitInch();
    void OnUnitMm();
    // The view shows the stored unit and takes the grid step: rulers, status
    // pane, dimensions palette and the controller's grid pitch.
    void ApplyUnitPreference();
    // The dimensions palette, when it exists, takes the unit preference and
    // shows the selection in it.
    static void ApplyUnitToDimensionsPalette();

    void SetPreferenceSheetRunner(PreferenceSheetRunner runner) { runPreferenceSheet_ = std::move(runner); }

private:
    void ChangeUnit(int unit);

    CommandRouter& commands_;
    ViewDisplay& view_;
    QWidget& sheetParent_;
    CFLJobController& controller_;
    PreferenceSheetRunner runPreferenceSheet_;
    // A child of its parent, which owns it; gone with it.
    QPointer<CFLPreferenceSheet> preferences_;
};
