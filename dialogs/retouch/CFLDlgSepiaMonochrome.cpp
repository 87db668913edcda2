/*
 * Lets the user choose a tint and its degree, and shows the effect in the preview. A change of the
 * degree or an accepted radio click goes through KeepValues and then UpdatePreview, so the kept
 * pair follows the last accepted state. That pair is what a radio click falls back to when the
 * degree text does not validate. The preview takes the other adjustments from the preview copy and
 * replaces just its tone with the dialog's.
 */
#include "dialogs/retouch/CFLDlgSepiaMonochrome.h"

#include "dialogs/DialogStringIds.h"
#include "dialogs/retouch/RetouchPreviewValues.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* MakeRadio(const QString& text, int id, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::number(id));
    return radio;
}

}  // namespace

CFLDlgSepiaMonochrome::CFLDlgSepiaMonochrome(QWidget* parent)
    : CFLDlgRetouchBase(QStringLiteral("Sepia/monochroom"), parent)
{
    auto* group = new QGroupBox(QStringLiteral("Sepia/monochroomfilter"), this);
    none_ = MakeRadio(QStringLiteral("&Geen"), 1064, group);
    sepia_ = MakeRadio(QStringLiteral("&Sepia"), 1062, group);
    monochrome_ = MakeRadio(QStringLiteral("&Monochroom"), 1063, group);
    auto* radios = new QButtonGroup(this);
    for (QRadioButton* radio : {none_, sepia_, monochrome_}) {
        radios->addButton(radio);
        // clicked is emitted for user clicks but not by setChecked, so CheckKind can select a
        // button without running OnKindClicked again.
        connect(radio, &QRadioButton::clicked, this, &CFLDlgSepiaMonochrome::OnKindClicked);
    }
    degree_ = new RetouchValueGroup(
        {QStringLiteral(" Graad "), 1065, 1066, -100, 100, 4, QStringLiteral("Koel"), QStringLiteral("Warm")}, group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(none_);
    layout->addWidget(sepia_);
    layout->addWidget(monochrome_);
    layout->addWidget(degree_);
    ValueLayout()->addWidget(group);

    none_->setChecked(true);
    // No tint is chosen at the start, so the degree has nothing to act on until a radio click
    // enables it.
    degree_->EnableControls(false);
    degree_->SetChangeHandler([this] {
        KeepValues();
        UpdatePreview();
    });
}

int CFLDlgSepiaMonochrome::ChosenKind() const
{
    if (none_->isChecked())
        return 0;
    return sepia_->isChecked() ? kToneSepia : kToneMonochrome;
}

void CFLDlgSepiaMonochrome::CheckKind(int kind)
{
    // A kind other than the two tints selects the none button.
    QRadioButton* radio = kind == kToneSepia ? sepia_ : kind == kToneMonochrome ? monochrome_ : none_;
    radio->setChecked(true);
    radio->setFocus();
    degree_->EnableControls(kind != 0);
}

void CFLDlgSepiaMonochrome::KeepValues()
{
    keptKind_ = ChosenKind();
    // The degree comes from the slider, so it lies within -100..100 even while the edit holds
    // something else.
    keptDegree_ = degree_->Value();
}

bool CFLDlgSepiaMonochrome::FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues)
{
    RetouchPreviewValues values = RetouchPreviewValues::Read(PreviewTracker());
    // Without the dialog's values the copy's own tone stays, which gives the picture before the
    // change.
    if (withDialogValues) {
        values.tone.type = ChosenKind();
        values.tone.value = static_cast<std::int16_t>(degree_->Value());
    }
    return values.Apply(picture);
}

void CFLDlgSepiaMonochrome::ShowTargetValues(const CFLAbstractTracker& target)
{
    int kind = 0;
    std::int16_t degree = 0;
    target.GetSepiaMono(&kind, &degree);
    if (kind == kToneSepia || kind == kToneMonochrome) {
        CheckKind(kind);
        degree_->SetValue(degree);
    } else if (kind == 0) {
        // With no tint the degree read from the target is passed over and 0 is shown. A kind
        // outside the three known ones leaves the controls as they stand.
        CheckKind(0);
        degree_->SetValue(0);
    }
    KeepValues();
}

void CFLDlgSepiaMonochrome::OnKindClicked()
{
    // The clicked button is already checked here, so a refusal has to put the earlier kind back.
    // Typing 150, for example, moves the slider to 100 and keeps 100; the next radio click warns,
    // restores the earlier kind and rewrites the text as 100.
    if (!degree_->Validate(kStringSignedRange)) {
        CheckKind(keptKind_);
        degree_->SetValue(keptDegree_);
        return;
    }
    degree_->EnableControls(ChosenKind() != 0);
    KeepValues();
    UpdatePreview();
}

void CFLDlgSepiaMonochrome::ResetValues()
{
    CheckKind(0);
    degree_->SetValue(0);
    KeepValues();
}

bool CFLDlgSepiaMonochrome::ValidateValues() { return degree_->Validate(kStringSignedRange); }

void CFLDlgSepiaMonochrome::ApplyToTarget(CFLAbstractTracker& target)
{
    target.SetSepiaMono(ChosenKind(), static_cast<std::int16_t>(degree_->Value()));
}
