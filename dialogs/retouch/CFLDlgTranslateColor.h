#pragma once

#include "dialogs/retouch/CFLDlgRetouchBase.h"
#include "view/imaging/ImagingHelpers.h"

class RetouchValueGroup;

// Colour balance of the selected photos along cyan-red, magenta-green and
// yellow-blue, each -100..100. The preview source carries every other
// adjustment, so the panes differ only by the balance.
class CFLDlgTranslateColor : public CFLDlgRetouchBase {
    Q_OBJECT
public:
    explicit CFLDlgTranslateColor(QWidget* parent);

    RetouchValueGroup* RedGroup() const { return red_; }
    RetouchValueGroup* GreenGroup() const { return green_; }
    RetouchValueGroup* BlueGroup() const { return blue_; }

protected:
    int PreviewRebuildFlags() const override;
    void PrepareCopy(CFLAbstractTracker& copy) override;
    bool FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues) override;
    void ShowTargetValues(const CFLAbstractTracker& target) override;
    void ResetValues() override;
    bool ValidateValues() override;
    void ApplyToTarget(CFLAbstractTracker& target) override;

private:
    RetouchValueGroup* red_ = nullptr;
    RetouchValueGroup* green_ = nullptr;
    RetouchValueGroup* blue_ = nullptr;
    // The copy's balance before it was set to 0 for the source.
    ColourBalanceSetting copyBalance_;
};
