/*
 * Keeps a slider and a number edit on one percentage and hands it to the job controller when the
 * palette applies. The number is read from the edit: the slider is set from it with its signals
 * blocked, while dragging the slider writes the text through valueChanged. OnNotify refills both
 * from the selection, and ApplyValues reads the raw text again instead of the clamped value the
 * slider uses.
 */
#include "dialogs/palettes/CFLDlgPropertyTransparency.h"

#include "common/NumberTexts.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/palettes/PaletteControls.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/records/AttributeMask.h"
#include "widgets/NumberSpinBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

namespace pc = palette_controls;

namespace {

constexpr int kOpaque = 0;
constexpr int kInvisible = 100;

int Kept(int value) { return std::clamp(value, kOpaque, kInvisible); }

}  // namespace

CFLDlgPropertyTransparency::CFLDlgPropertyTransparency(CFLJobController& controller)
    : CFLDlgPropertyPalette(controller, QStringLiteral("Transparantie"), "PropTransparency", 2)
{
    auto* group = new QGroupBox(QStringLiteral("  &Mate  "), this);
    auto* row = new QHBoxLayout(group);
    slider_ = new QSlider(Qt::Horizontal, group);
    slider_->setRange(kOpaque, kInvisible);
    edit_ = pc::NewNumberBox(group, 3, pc::NumberForm::kWhole);
    row->addWidget(slider_);
    row->addWidget(edit_);
    row->addWidget(new QLabel(QStringLiteral("%"), group));
    Body()->addWidget(group);

    // Filled before the signals are connected, so the start value reaches no handler.
    ShowValue(0);
    connect(edit_, &NumberSpinBox::TextEdited, this, &CFLDlgPropertyTransparency::MoveSliderToEdit);
    edit_->SetStepHandler([this](int steps) { StepValue(steps); });
    connect(slider_, &QSlider::valueChanged, this,
            [this](int position) { edit_->SetText(QString::number(position)); });
    AttachAndPlace();
}

int CFLDlgPropertyTransparency::EditValue() const
{
    // Text without leading digits, such as an empty edit, reads as 0, and 150 becomes 100.
    return Kept(std::atoi(edit_->Text().toLatin1().constData()));
}

void CFLDlgPropertyTransparency::MoveSliderToEdit()
{
    // The slider follows the edit without writing it back: a typed 150
    // stays for the apply to refuse.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(EditValue());
}

void CFLDlgPropertyTransparency::ShowValue(int value)
{
    edit_->SetText(QString::number(value));
    MoveSliderToEdit();
}

void CFLDlgPropertyTransparency::StepValue(int steps)
{
    // Stepping starts from the clamped value: from 98, five steps up give 100, and from a typed
    // 150 one step down gives 99.
    ShowValue(Kept(EditValue() + steps));
}

void CFLDlgPropertyTransparency::OnNotify(int)
{
    const CFLPageStateNotify* subject = GetSubject();
    if (!subject)
        return;
    const bool supported = subject->GetSelectionCapabilities() & kAttrTransparency;
    slider_->setEnabled(supported);
    edit_->setEnabled(supported);
    // The disabled controls keep the number they last showed.
    if (!supported)
        return;
    std::int16_t common = 0;
    // Without a common value in the selection the palette shows 0, which is opaque.
    ShowValue(subject->GetSelectionTransparency(&common) ? common : 0);
}

void CFLDlgPropertyTransparency::ApplyValues()
{
    const QString text = edit_->Text();
    // Read without EditValue, whose clamping would turn 150 into an accepted 100. The text is
    // checked as well, because atoi alone reads text without digits as 0.
    const int typed = std::atoi(text.toLatin1().constData());
    if (!IsUnsignedNumberText(text.toStdString()) || typed < kOpaque || typed > kInvisible) {
        pc::RefuseEntry(kStringUnsignedRange, edit_);
        return;
    }
    JobController().SetTransparency(typed);
}
