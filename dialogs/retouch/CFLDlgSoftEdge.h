#pragma once

#include "dialogs/retouch/CFLDlgRetouchBase.h"

class RetouchValueGroup;

// Soft edges of the selected photos, softness 0..100 of the full picture;
// the small preview is softened in proportion to its width.
class CFLDlgSoftEdge : public CFLDlgRetouchBase {
    Q_OBJECT
public:
    explicit CFLDlgSoftEdge(QWidget* parent);

    RetouchValueGroup* SoftnessGroup() const { return softness_; }

protected:
    int PreviewRebuildFlags() const override;
    bool FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues) override;
    void ShowTargetValues(const CFLAbstractTracker& target) override;
    void ResetValues() override;
    bool ValidateValues() override;
    void ApplyToTarget(CFLAbstractTracker& target) override;

private:
    // Preview width / width of the target's full picture; 1 when either
    // cannot be had.
    double PreviewScale(const gfx::Bitmap* preview) const;

    RetouchValueGroup* softness_ = nullptr;
};
