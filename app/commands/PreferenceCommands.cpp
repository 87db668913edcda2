/*
 * Changes the unit and grid settings and passes them on to what displays them. The sheet and the
 * two unit commands meet in ApplyUnitPreference, which reads the stored settings back, so a new
 * value must be stored before it is called.
 */
#include "app/commands/PreferenceCommands.h"

#include "app/frame/CommandRouter.h"
#include "app/view/ViewDisplay.h"
#include "common/Preferences.h"
#include "dialogs/palettes/CFLDlgPropertyDimensions.h"
#include "dialogs/preferences/CFLPreferenceSheet.h"
#include "model/CFLJobController.h"
#include "platform/Units.h"

namespace {

constexpr int kCommandPreferences = 32788;
constexpr int kCommandUnitInch = 32873;
constexpr int kCommandUnitMm = 32875;
// The destructor unbinds by this list; keep it equal to the ids bound in the constructor.
constexpr int kPreferenceCommands[] = {kCommandPreferences, kCommandUnitInch, kCommandUnitMm};

}  // namespace

PreferenceCommands::PreferenceCommands(CommandRouter& commands, ViewDisplay& view, QWidget& sheetParent,
                                       CFLJobController& controller)
    : commands_(commands),
      view_(view),
      sheetParent_(sheetParent),
      controller_(controller),
      runPreferenceSheet_([](CFLPreferenceSheet& sheet) { sheet.exec(); })
{
    // The unit commands need a job, while the preference sheet is bound without such a rule.
    const auto hasJob = [this] { return controller_.HasJob(); };
    commands_.Bind(kCommandPreferences, [this] { OnPreferences(); });
    commands_.Bind(kCommandUnitInch, [this] { OnUnitInch(); }, hasJob, [] { return GetUnitType() == kUnitInch; });
    commands_.Bind(kCommandUnitMm, [this] { OnUnitMm(); }, hasJob, [] { return GetUnitType() == kUnitMm; });
}

PreferenceCommands::~PreferenceCommands()
{
    for (int id : kPreferenceCommands)
        commands_.Unbind(id);
}

void PreferenceCommands::OnPreferences()
{
    // Remembered so the unit can be compared once the sheet has closed.
    const int unit = GetUnitType();
    // The QPointer turns null if the parent deletes the sheet, so a deleted sheet is made anew
    // rather than used.
    if (!preferences_)
        preferences_ = new CFLPreferenceSheet(&sheetParent_, [this] { ApplyUnitPreference(); });
    preferences_->LoadPages();
    runPreferenceSheet_(*preferences_);
    if (GetUnitType() != unit)
        view_.RefreshRulers();
}

void PreferenceCommands::OnUnitInch() { ChangeUnit(kUnitInch); }

void PreferenceCommands::OnUnitMm() { ChangeUnit(kUnitMm); }

void PreferenceCommands::ChangeUnit(int unit)
{
    // Choosing the unit already in use stores and redraws nothing.
    if (GetUnitType() == unit)
        return;
    SetUnitType(unit);
    ApplyUnitPreference();
}

void PreferenceCommands::ApplyUnitPreference()
{
    // The pitch is handed over in inches whichever unit is shown.
    controller_.SetGridPitch(static_cast<float>(GetGridSizeInches()));
    ApplyUnitToDimensionsPalette();
    view_.RedrawRulers();
    view_.RefreshStatusTexts(false);
}

void PreferenceCommands::ApplyUnitToDimensionsPalette()
{
    // Only a palette that already exists is updated; none is created for a unit change.
    if (CFLDlgPropertyDimensions* palette = CFLDlgPropertyDimensions::GetExisting()) {
        palette->SetUnitLabels(GetUnitType());
        palette->OnNotify(0);
    }
}
