// The preference sheet and the unit and grid that it and the unit commands
// hand to the view.

#include "app/view/CFolimoView.h"

#include "app/frame/CMainFrame.h"
#include "app/frame/CommandRouter.h"
#include "common/Preferences.h"
#include "dialogs/preferences/CFLPreferenceSheet.h"
#include "model/CFLJobController.h"

namespace {

// Binding and unbinding must use the same number.
constexpr int kCommandPreferences = 32788;

}  // namespace

void CFolimoView::BindPreferenceCommand()
{
    // OnPreferences shows the sheet through this function, so it has to be set before the command
    // can run.
    runPreferenceSheet_ = [](CFLPreferenceSheet& sheet) { sheet.exec(); };
    frame_->Commands().Bind(kCommandPreferences, [this] { OnPreferences(); });
}

// The bound handler holds `this`, so it must be removed before the view goes away.
void CFolimoView::UnbindPreferenceCommand() { frame_->Commands().Unbind(kCommandPreferences); }

void CFolimoView::OnPreferences()
{
    // Remembered before the sheet runs, to tell afterwards whether the unit changed.
    const int unit = GetUnitType();
    if (!preferences_)
        preferences_ = new CFLPreferenceSheet(this, [this] { ApplyUnitPreference(); });
    // The sheet is created once and reused, so its pages are loaded anew for each showing.
    preferences_->LoadPages();
    runPreferenceSheet_(*preferences_);
    if (GetUnitType() != unit)
        RefreshRulers();
}

void CFolimoView::ApplyUnitPreference()
{
    // Without a controller only the grid step is skipped.
    if (CFLJobController* controller = CFLJobController::GetExistingInstance())
        controller->SetGridPitch(static_cast<float>(GetGridSizeInches()));
    ApplyUnitToDimensionsPalette();
    const QPoint device = GetDeviceScrollPosition();
    UpdateRulers(1, device.x(), device.y(), 0, 0);
    UpdateRulers(2, device.x(), device.y(), 0, 0);
    UpdateStatusPageSize();
}
