/*
 * Shows the selection's fill and outline and writes the user's choice back to it. OnNotify enables
 * the controls by what the selection can take and lets ShowSummary fill them, with stand-by
 * defaults where the items differ. ApplyValues goes the other way: it gathers the controls into
 * two attribute records and a mask naming the parts to change. List positions carry meaning in
 * both directions, as outline type and as points minus one.
 */
#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"

#include "common/StringTable.h"
#include "dialogs/palettes/PaletteControls.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/records/AttributeMask.h"
#include "model/records/FillAttr.h"
#include "model/records/StrokeAttr.h"
#include "platform/Units.h"
#include "widgets/CFLColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace pc = palette_controls;

namespace {

constexpr int kMaxWidthPoints = 24;
const QColor kFillDefault(255, 255, 255);
const QColor kStrokeDefault(0, 0, 0);

// The list entry of a width: its nearest whole point; 0 points shows "1"
// and widths past the list show nothing.
int WidthEntry(const StrokeAttr& stroke)
{
    // 12.4 points round to 12 and give entry 11; 0.3 rounds to 0 and gives entry 0; 24.6 rounds to
    // 25 and gives -1, which clears the list's selection.
    const long points = std::lround(stroke.GetThicknessInPoints());
    if (points > kMaxWidthPoints)
        return -1;
    return points < 1 ? 0 : int(points) - 1;
}

}  // namespace

CFLDlgPropertyFillStroke::CFLDlgPropertyFillStroke(CFLJobController& controller)
    : CFLDlgPropertyPalette(controller, QStringLiteral("Vulling/lijn"), "PropFillStroke", 0)
{
    auto* form = new QFormLayout;
    fillOn_ = pc::NewCheck(QStringLiteral("&Vulling:"), this);
    form->addRow(fillOn_);
    fillColor_ = pc::NewColorButton(this, kFillDefault);
    form->addRow(QStringLiteral("&Kleur:"), fillColor_);
    strokeOn_ = pc::NewCheck(QStringLiteral("&Lijn:"), this);
    form->addRow(strokeOn_);
    style_ = new QComboBox(this);
    // The order matters: an entry's position is used directly as the stroke type, so id 179 stands
    // for type 0 and 181 for type 2.
    for (unsigned id = 179; id <= 181; ++id)
        style_->addItem(LoadString(id));
    form->addRow(QStringLiteral("&Type:"), style_);
    strokeColor_ = pc::NewColorButton(this, kStrokeDefault);
    form->addRow(QStringLiteral("Kl&eur:"), strokeColor_);
    width_ = new QComboBox(this);
    for (int points = 1; points <= kMaxWidthPoints; ++points)
        width_->addItem(QString::number(points));
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(width_);
    widthRow->addWidget(new QLabel(QStringLiteral("pt"), this));
    auto* widthLabel = new QLabel(QStringLiteral("&Dikte:"), this);
    widthLabel->setBuddy(width_);
    form->addRow(widthLabel, widthRow);
    Body()->addLayout(form);
    AttachAndPlace();
}

// The factor is 1/72, and the cast cuts off the fraction. At 2540 page units to the inch, 1 point
// is 35.27 and becomes 35; WidthEntry rounds to the nearest point, so that still shows as 1.
std::int32_t CFLDlgPropertyFillStroke::PointsToPageUnits(int points)
{
    return std::int32_t(points * kPageUnitsPerInch * 0.013888888888888888);
}

void CFLDlgPropertyFillStroke::OnNotify(int)
{
    CFLPageStateNotify* subject = GetSubject();
    if (!subject)
        return;
    const int capabilities = subject->GetSelectionCapabilities();
    const bool fill = capabilities & kAttrFill;
    const bool stroke = capabilities & kAttrStroke;
    // The casts give the braced list a single element type, which the loop cannot deduce from
    // mixed widget classes.
    for (QWidget* control : {static_cast<QWidget*>(fillOn_), static_cast<QWidget*>(fillColor_)})
        control->setEnabled(fill);
    for (QWidget* control : {static_cast<QWidget*>(strokeOn_), static_cast<QWidget*>(style_),
                             static_cast<QWidget*>(strokeColor_), static_cast<QWidget*>(width_)})
        control->setEnabled(stroke);
    if (fill || stroke)
        ShowSummary();
}

// Uses the subject without a test, so it may only be called once OnNotify has found one.
void CFLDlgPropertyFillStroke::ShowSummary()
{
    FillAttr fill;
    StrokeAttr stroke;
    const int differ = GetSubject()->GetSelectionFillStroke(&fill, &stroke);
    pc::ShowCheck(fillOn_, differ & kChgFillOn, fill.needFill);
    pc::SetSwatch(fillColor_, (differ & kChgFillColor) ? kFillDefault : pc::ToColor(fill.color));
    pc::ShowCheck(strokeOn_, differ & kChgStrokeOn, stroke.needStroke);
    pc::SetSwatch(strokeColor_, (differ & kChgStrokeColor) ? kStrokeDefault : pc::ToColor(stroke.color));
    style_->setCurrentIndex((differ & kChgStrokeType) ? 0 : stroke.type);
    width_->setCurrentIndex((differ & kChgStrokeThickness) ? 0 : WidthEntry(stroke));
}

void CFLDlgPropertyFillStroke::ApplyValues()
{
    FillAttr fill;
    StrokeAttr stroke;
    // The outline's switch, colour and type are in the mask from the start; the fill bits join
    // only when the fill controls are enabled. fill.color is set below in either case, but without
    // its bit it is not marked as a change.
    int mask = kChgStrokeOn | kChgStrokeColor | kChgStrokeType;
    if (fillOn_->isEnabled()) {
        fill.needFill = pc::IsOnForApply(fillOn_);
        mask |= kChgFillOn | kChgFillColor;
    }
    fill.color = pc::FromColor(fillColor_->GetColor());
    stroke.needStroke = pc::IsOnForApply(strokeOn_);
    stroke.color = pc::FromColor(strokeColor_->GetColor());
    stroke.type = style_->currentIndex();
    // A width past the list shows nothing; sending none keeps it instead of
    // thinning every selected outline to nothing.
    if (width_->currentIndex() >= 0) {
        // Reverses WidthEntry: entry 0 is 1 point, entry 23 is 24 points.
        stroke.thickness = PointsToPageUnits(width_->currentIndex() + 1);
        mask |= kChgStrokeThickness;
    }
    JobController().SetFillStroke(fill, stroke, mask);
}
