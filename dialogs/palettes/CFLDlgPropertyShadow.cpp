/*
 * Edits a drop shadow through sliders, a colour button and a check box, and sends it as one
 * complete ShadowAttr. The value members stand between the selection and the sliders: OnNotify
 * fills them and ShowMembers displays them, while ReadSliders copies the slider positions back.
 * Brightness is not a field of its own in what is sent; it is worked out from baseColour_ and ends
 * up in the colour of the swatch. Code that changes a member and then calls ShowMembers must call
 * ReadSliders first, or the user's slider moves since the last read are lost.
 */
#include "dialogs/palettes/CFLDlgPropertyShadow.h"

#include "dialogs/palettes/PaletteControls.h"
#include "dialogs/palettes/PaletteSelection.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/records/AttrChangeMask.h"
#include "model/records/AttributeMask.h"
#include "model/records/ShadowAttr.h"
#include "platform/MulDiv.h"
#include "platform/ShadowMaker.h"
#include "widgets/CFLColorButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <initializer_list>

namespace pc = palette_controls;
using platform::ShadowMaker;

namespace {

constexpr FlColorRef kGrey = 0x808080;
// This and the next value are shown when the selected items differ in that field. Differing
// transparency falls back to 0 instead.
constexpr int kDefaultOffset = 5;
constexpr int kDefaultGradation = 40;
// The apply always sends every shadow field.
constexpr int kAllShadowFields =
    kChgShadowOn | kChgShadowColor | kChgShadowOffset | kChgShadowTransparency | kChgShadowGradation;

// Scales a brightness of 0..kFullBrightness to the slider's 0..100; FromPercent goes the other
// way.
int ToPercent(int brightness) { return int(MulDiv(brightness, 100, ShadowMaker::kFullBrightness)); }

int FromPercent(int percent) { return int(MulDiv(percent, ShadowMaker::kFullBrightness, 100)); }

QColor ToColor(FlColorRef colour) { return pc::ToColor(ColorRGB::FromColorRef(colour)); }

FlColorRef FromColor(const QColor& colour) { return MakeColorRef(pc::FromColor(colour)); }

// A slider over its range with a tick every `tick`, and the marks below it.
QSlider* AddSlider(QGridLayout* grid, int row, QLabel* label, int minimum, int maximum, int tick,
                   std::initializer_list<const char*> marks)
{
    // The slider takes two grid rows, `row` for itself and `row + 1` for its marks, so callers
    // place the next one two rows further. The grid must already be set on a widget, or
    // parentWidget() is null and the slider gets no parent.
    auto* slider = new QSlider(Qt::Horizontal, grid->parentWidget());
    slider->setRange(minimum, maximum);
    slider->setTickInterval(tick);
    slider->setTickPosition(QSlider::TicksBelow);
    label->setBuddy(slider);
    auto* markRow = new QHBoxLayout;
    for (const char* mark : marks) {
        // A stretch between neighbouring marks spreads them over the width: "-30" at the left, "0"
        // near the middle, "30" at the right.
        if (markRow->count() > 0)
            markRow->addStretch();
        markRow->addWidget(new QLabel(QString::fromLatin1(mark), grid->parentWidget()));
    }
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addLayout(markRow, row + 1, 1);
    return slider;
}

QLabel* NewLabel(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

CFLDlgPropertyShadow::CFLDlgPropertyShadow(CFLJobController& controller)
    : CFLDlgPropertyPalette(controller, QStringLiteral("Schaduw"), "PropShadow", 3), baseColour_(kGrey)
{
    shadowOn_ = pc::NewCheck(QStringLiteral("Slagscha&duw"), this);
    Body()->addWidget(shadowOn_);

    auto* colourGroup = new QGroupBox(QStringLiteral(" Kleur"), this);
    auto* colourGrid = new QGridLayout(colourGroup);
    color_ = pc::NewColorButton(colourGroup, ToColor(baseColour_), [this](const QColor& c) { OnColourChosen(c); });
    QLabel* colourLabel = NewLabel("&Kleur:", colourGroup);
    colourLabel->setBuddy(color_);
    colourGrid->addWidget(colourLabel, 0, 0);
    colourGrid->addWidget(color_, 0, 1, Qt::AlignLeft);
    brightness_ = AddSlider(colourGrid, 1, NewLabel("H&elderheid:", colourGroup), 0, 100, 20, {"0", "100"});
    Body()->addWidget(colourGroup);

    auto* offsetGroup = new QGroupBox(QStringLiteral(" Verschuiven "), this);
    auto* offsetGrid = new QGridLayout(offsetGroup);
    offsetX_ = AddSlider(offsetGrid, 0, NewLabel("&Horizontaal:", offsetGroup), -30, 30, 10, {"-30", "0", "30"});
    offsetY_ = AddSlider(offsetGrid, 2, NewLabel("&Verticaal:", offsetGroup), -30, 30, 10, {"-30", "0", "30"});
    Body()->addWidget(offsetGroup);

    auto* restGrid = new QGridLayout;
    auto* rest = new QWidget(this);
    // Set before the AddSlider calls, which take their parent widget from the grid.
    rest->setLayout(restGrid);
    gradationLabel_ = NewLabel("&Gradatie:", rest);
    gradation_ = AddSlider(restGrid, 0, gradationLabel_, 0, 100, 20, {"0", "100"});
    transparency_ = AddSlider(restGrid, 2, NewLabel("&Transparantie:", rest), 0, 100, 20, {"0", "100"});
    Body()->addWidget(rest);

    // Replaces the initial brightnessValue_ with the brightness of the starting grey, so that
    // slider and swatch agree from the start.
    TakeBaseColour(baseColour_);
    ShowMembers();
    // Each connection passes its own slider, so OnSliderMoved can tell a brightness move from the
    // others.
    for (QSlider* slider : {brightness_, offsetX_, offsetY_, gradation_, transparency_})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { OnSliderMoved(slider); });
    AttachAndPlace();
}

void CFLDlgPropertyShadow::TakeBaseColour(FlColorRef colour)
{
    // Base colour and brightness value change together; setting one alone would leave the slider
    // at a position that does not belong to the colour.
    baseColour_ = colour;
    brightnessValue_ = ToPercent(ShadowMaker::GetColorBrightness(colour));
}

void CFLDlgPropertyShadow::ReadSliders()
{
    brightnessValue_ = brightness_->value();
    transparencyValue_ = transparency_->value();
    gradationValue_ = gradation_->value();
    offsetXValue_ = offsetX_->value();
    offsetYValue_ = offsetY_->value();
}

void CFLDlgPropertyShadow::ShowMembers()
{
    // Showing values is not the user's move.
    const std::pair<QSlider*, int> shown[] = {{brightness_, brightnessValue_},
                                              {transparency_, transparencyValue_},
                                              {gradation_, gradationValue_},
                                              {offsetX_, offsetXValue_},
                                              {offsetY_, offsetYValue_}};
    for (const auto& [slider, value] : shown) {
        // Without the blocker setValue would run OnSliderMoved, which ticks the shadow box and,
        // for brightness, recolours the swatch.
        const QSignalBlocker quiet(slider);
        // QSlider limits the value to its range: an offset of 45 shows as 30, and the next
        // ReadSliders takes over the 30.
        slider->setValue(value);
    }
}

void CFLDlgPropertyShadow::OnNotify(int)
{
    const CFLPageStateNotify* subject = GetSubject();
    if (!subject)
        return;
    const bool supported = subject->GetSelectionCapabilities() & kAttrShadow;
    for (QWidget* control : std::initializer_list<QWidget*>{shadowOn_, gradation_, gradationLabel_, brightness_,
                                                            transparency_, offsetX_, offsetY_, color_})
        control->setEnabled(supported);
    if (!supported) {
        // Puts the sliders back on the stored values, undoing moves that were not read yet. The
        // check box and the swatch keep their state.
        ShowMembers();
        return;
    }
    ShadowAttr shadow;
    // A set bit in `differ` means the items do not agree on that field, so its value in `shadow`
    // is passed over for a fallback.
    const int differ = subject->GetSelectionShadow(&shadow);
    pc::ShowCheck(shadowOn_, differ & kChgShadowOn, shadow.dropShadow);
    // One bit covers both offsets: if the items differ in only one direction, both sliders still
    // go to 5.
    const bool offsetsDiffer = differ & kChgShadowOffset;
    offsetXValue_ = offsetsDiffer ? kDefaultOffset : shadow.offsetX;
    offsetYValue_ = offsetsDiffer ? kDefaultOffset : shadow.offsetY;
    transparencyValue_ = (differ & kChgShadowTransparency) ? 0 : shadow.transparency;
    // A text's shadow has no soft edge.
    if (CountPaletteSelection(JobController()).texts == 0) {
        gradationValue_ = (differ & kChgShadowGradation) ? kDefaultGradation : shadow.gradation;
    } else {
        gradationValue_ = 0;
        gradation_->setEnabled(false);
        gradationLabel_->setEnabled(false);
    }
    const FlColorRef colour = (differ & kChgShadowColor) ? kGrey : MakeColorRef(shadow.color);
    pc::SetSwatch(color_, ToColor(colour));
    // The swatch shows the colour unchanged, and the brightness taken from it puts the slider at
    // the matching position.
    TakeBaseColour(colour);
    ShowMembers();
}

void CFLDlgPropertyShadow::OnSliderMoved(const QSlider* slider)
{
    if (slider == brightness_) {
        // The stored brightness is still the previous one until the sliders are read.
        ReadSliders();
        // Worked out from baseColour_ and not from the swatch, so repeated moves do not build on
        // each other: going to 0 and back to 60 gives the same colour as going to 60 directly.
        pc::SetSwatch(color_, ToColor(ShadowMaker::ChangeColorBrightness(baseColour_, FromPercent(brightnessValue_))));
    }
    // Moving any of the sliders switches the shadow on, also when the box was off or showed
    // differing items.
    pc::ShowCheck(shadowOn_, false, true);
}

void CFLDlgPropertyShadow::OnColourChosen(const QColor& colour)
{
    // The order matters: reading first keeps the other sliders where the user left them, and
    // TakeBaseColour then replaces the brightness just read with that of the new colour.
    ReadSliders();
    TakeBaseColour(FromColor(colour));
    ShowMembers();
    pc::ShowCheck(shadowOn_, false, true);
}

void CFLDlgPropertyShadow::ApplyValues()
{
    ReadSliders();
    ShadowAttr shadow;
    shadow.dropShadow = pc::IsOnForApply(shadowOn_) ? 1 : 0;
    // The swatch already includes the brightness, so no separate value is sent for it.
    shadow.color = pc::FromColor(color_->GetColor());
    shadow.gradation = std::int16_t(gradationValue_);
    shadow.offsetX = offsetXValue_;
    shadow.offsetY = offsetYValue_;
    shadow.transparency = std::int16_t(transparencyValue_);
    // With every field in the mask, fallbacks are applied too: two items with offsets of 2 and 8
    // both get 5 if the user leaves the sliders alone.
    JobController().SetShadow(shadow, kAllShadowFields);
}
