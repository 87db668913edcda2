/*
 * Lets the user choose inch or millimetre and a grid size in that unit. Both grid boxes exist at
 * once and keep their own value; the radio pair decides which one is shown, checked and stored.
 * Load fills both from the settings, Validate parses the chosen box into checkedGrid_, and Store
 * writes that number, so Store relies on a Validate just before it that answered true.
 */
#include "dialogs/preferences/CFLPgPreferenceMeasurementUnit.h"

#include "common/CLocaleNumbers.h"
#include "common/NumberTexts.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "library/LibraryStringIds.h"
#include "platform/Units.h"
#include "widgets/NumberSpinBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Room for entries such as 2.50 inch or 50.0 mm, separator included.
constexpr int kGridMaxLength = 4;

// A number of digits and the system's separator only, as the user may type it.
bool ReadGrid(const QString& text, double* out)
{
    const std::string typed = text.toStdString();
    return IsUnsignedNumberText(typed) && ParseDecimalNumber(typed, out);
}

// Both ends count as inside, so 0.04 and 2.5 inch are accepted.
bool InScale(double value, const CFLPgPreferenceMeasurementUnit::GridScale& scale)
{
    return value >= scale.minimum && value <= scale.maximum;
}

NumberSpinBox* NewGridEdit(int id, QWidget* parent)
{
    auto* edit = new NumberSpinBox(parent);
    edit->setObjectName(QString::number(id));
    edit->SetMaxLength(kGridMaxLength);
    edit->SetAllowedCharacters(QStringLiteral("0123456789") + SystemDecimalSeparator());
    return edit;
}

}  // namespace

// The order is step, minimum, maximum, decimals. The decimals must be able to show one step,
// because OnStep reads the shown text back before it steps again.
const CFLPgPreferenceMeasurementUnit::GridScale CFLPgPreferenceMeasurementUnit::kInchScale{0.01, 0.04, 2.5, 2};
const CFLPgPreferenceMeasurementUnit::GridScale CFLPgPreferenceMeasurementUnit::kMmScale{0.1, 1.0, 50.0, 1};

CFLPgPreferenceMeasurementUnit::CFLPgPreferenceMeasurementUnit(std::function<void()> applyToView, QWidget* parent)
    : CFLPreferencePage(parent)
    , applyToView_(std::move(applyToView))
    , unit_(this, QStringLiteral(" Maateenheid "), {1173, QStringLiteral("&Inch")}, {1174, QStringLiteral("&mm")})
    , unitLabel_(new QLabel(this))
    , inch_{NewGridEdit(1300, this), &kInchScale, kInchScale.minimum}
    , mm_{NewGridEdit(1298, this), &kMmScale, kMmScale.minimum}
{
    unitLabel_->setObjectName(QStringLiteral("1275"));
    auto* grid = new QGroupBox(QStringLiteral(" Raster&grootte "), this);
    auto* gridRow = new QHBoxLayout(grid);
    // The two boxes share one place; only the chosen unit's is shown.
    gridRow->addWidget(inch_.edit);
    gridRow->addWidget(mm_.edit);
    gridRow->addWidget(unitLabel_);
    gridRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(unit_.Group());
    layout->addWidget(grid);
    layout->addStretch();

    unit_.OnClick(this, [this] {
        MarkModified();
        ShowUnit();
    });
    for (GridBox* box : {&inch_, &mm_}) {
        // `box` points at a member of this page, so the captured pointer stays valid as long as
        // the page does.
        box->edit->SetStepHandler([this, box](int steps) { OnStep(*box, steps); });
        connect(box->edit, &NumberSpinBox::TextEdited, this, &CFLPgPreferenceMeasurementUnit::MarkModified);
    }
}

void CFLPgPreferenceMeasurementUnit::Load()
{
    // Any stored unit other than kUnitMm shows as inch.
    unit_.Select(GetUnitType() != kUnitMm);
    SetBoxValue(inch_, GetGridSizeIn());
    SetBoxValue(mm_, GetGridSizeMm());
    ShowUnit();
    ClearModified();
}

void CFLPgPreferenceMeasurementUnit::ShowUnit()
{
    unitLabel_->setText(LoadString(IsInch() ? kStringInch : kStringMm));
    inch_.edit->setVisible(IsInch());
    mm_.edit->setVisible(!IsInch());
}

void CFLPgPreferenceMeasurementUnit::SetBoxValue(GridBox& box, double value)
{
    box.current = value;
    box.edit->SetText(FormatDecimalText(value, box.scale->decimals));
}

void CFLPgPreferenceMeasurementUnit::OnStep(GridBox& box, int steps)
{
    double typed = 0.0;
    // A legal typed number becomes the starting point; otherwise the step starts from the last
    // good value. With 5.0 kept and 99 typed in the mm box, one step up gives 5.1.
    if (ReadGrid(box.edit->Text(), &typed) && InScale(typed, *box.scale))
        box.current = typed;
    // Whole steps, so that repeated steps do not drift from the shown value.
    const double scaled = std::round((box.current + steps * box.scale->step) / box.scale->step) * box.scale->step;
    SetBoxValue(box, std::clamp(scaled, box.scale->minimum, box.scale->maximum));
    MarkModified();
}

bool CFLPgPreferenceMeasurementUnit::Validate()
{
    // Store calls applyToView_ without a test, and calling an empty std::function throws, so the
    // page refuses here.
    if (!applyToView_)
        return false;
    GridBox& box = ChosenBox();
    double grid = 0.0;
    // Only the chosen unit's box is checked; the hidden one may hold any text, since Store does
    // not write it.
    if (!ReadGrid(box.edit->Text(), &grid) || !InScale(grid, *box.scale)) {
        UserMessages::ShowWarning(kStringOutOfRange, nullptr);
        box.edit->setFocus();
        box.edit->selectAll();
        return false;
    }
    checkedGrid_ = grid;
    return true;
}

void CFLPgPreferenceMeasurementUnit::Store()
{
    SetUnitType(IsInch() ? kUnitInch : kUnitMm);
    if (IsInch())
        SetGridSizeIn(checkedGrid_);
    else
        SetGridSizeMm(checkedGrid_);
    // Comes after both settings are written, because the view takes the stored unit and grid.
    applyToView_();
    ClearModified();
}
