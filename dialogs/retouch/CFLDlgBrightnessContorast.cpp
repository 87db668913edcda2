/*
 * Edits brightness and contrast in two value groups that run from -100 to 100. ShowTargetValues
 * fills the groups from a tracker, ValidateValues checks them and ApplyToTarget writes them to a
 * tracker. Each change in a group calls UpdatePreview, and FilterPreview applies the numbers to a
 * preview picture.
 */
#include "dialogs/retouch/CFLDlgBrightnessContorast.h"

#include "dialogs/DialogStringIds.h"
#include "dialogs/retouch/RetouchPreviewValues.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <QVBoxLayout>

CFLDlgBrightnessContorast::CFLDlgBrightnessContorast(QWidget* parent)
    : CFLDlgRetouchBase(QStringLiteral("Helderheid/Contrast"), parent)
{
    brightness_ = new RetouchValueGroup({QStringLiteral(" &Helderheid "), 1071, 1072, -100, 100, 4, QStringLiteral("-"),
                                         QStringLiteral("+")},
                                        this);
    contrast_ = new RetouchValueGroup(
        {QStringLiteral(" &Contrast "), 1068, 1069, -100, 100, 4, QStringLiteral("-"), QStringLiteral("+")}, this);
    ValueLayout()->addWidget(brightness_);
    ValueLayout()->addWidget(contrast_);
    brightness_->SetChangeHandler([this] { UpdatePreview(); });
    contrast_->SetChangeHandler([this] { UpdatePreview(); });
}

bool CFLDlgBrightnessContorast::FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues)
{
    // Starts from the values read from the preview tracker. Only slot 0, brightness, and slot 1,
    // contrast, are replaced by the dialog's numbers; the rest of `values` stays as read.
    RetouchPreviewValues values = RetouchPreviewValues::Read(PreviewTracker());
    if (withDialogValues) {
        values.brightnessContrast[0] = static_cast<std::int16_t>(brightness_->Value());
        values.brightnessContrast[1] = static_cast<std::int16_t>(contrast_->Value());
    }
    return values.Apply(picture);
}

void CFLDlgBrightnessContorast::ShowTargetValues(const CFLAbstractTracker& target)
{
    std::int16_t brightness = 0;
    std::int16_t contrast = 0;
    target.GetBrightnessContrast(&brightness, &contrast);
    brightness_->SetValue(brightness);
    contrast_->SetValue(contrast);
}

void CFLDlgBrightnessContorast::ResetValues()
{
    brightness_->SetValue(0);
    contrast_->SetValue(0);
}

bool CFLDlgBrightnessContorast::ValidateValues()
{
    // Contrast is not checked while brightness fails, so one call reports on one group at a time.
    return brightness_->Validate(kStringSignedRange) && contrast_->Validate(kStringSignedRange);
}

void CFLDlgBrightnessContorast::ApplyToTarget(CFLAbstractTracker& target)
{
    // The casts lose nothing for numbers from -100 to 100.
    target.SetBrightnessContrast(static_cast<std::int16_t>(brightness_->Value()),
                                 static_cast<std::int16_t>(contrast_->Value()));
}
