/*
 * Declares a retouch dialog with two value groups; its overrides preview, show, reset, check and
 * apply their numbers.
 */
#pragma once

#include "dialogs/retouch/CFLDlgRetouchBase.h"

class RetouchValueGroup;

// Brightness and contrast of the selected photos, each -100..100.
class CFLDlgBrightnessContorast : public CFLDlgRetouchBase {
    Q_OBJECT
public:
    explicit CFLDlgBrightnessContorast(QWidget* parent);

    RetouchValueGroup* BrightnessGroup() const { return brightness_; }
    RetouchValueGroup* ContrastGroup() const { return contrast_; }

protected:
    bool FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues) override;
    void ShowTargetValues(const CFLAbstractTracker& target) override;
    void ResetValues() override;
    bool ValidateValues() override;
    void ApplyToTarget(CFLAbstractTracker& target) override;

private:
    // Both groups are created in the constructor with the dialog as parent, so Qt deletes them
    // with it.
    RetouchValueGroup* brightness_ = nullptr;
    RetouchValueGroup* contrast_ = nullptr;
};
