#pragma once

#include "dialogs/retouch/CFLDlgRetouchBase.h"

class QRadioButton;
class RetouchValueGroup;

// Sepia or monochrome tint of the selected photos, with a degree from cool
// (-100) to warm (100) that applies only while a tint is chosen.
class CFLDlgSepiaMonochrome : public CFLDlgRetouchBase {
    Q_OBJECT
public:
    explicit CFLDlgSepiaMonochrome(QWidget* parent);

    QRadioButton* NoneButton() const { return none_; }
    QRadioButton* SepiaButton() const { return sepia_; }
    QRadioButton* MonochromeButton() const { return monochrome_; }
    RetouchValueGroup* DegreeGroup() const { return degree_; }

protected:
    bool FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues) override;
    void ShowTargetValues(const CFLAbstractTracker& target) override;
    void ResetValues() override;
    bool ValidateValues() override;
    void ApplyToTarget(CFLAbstractTracker& target) override;

private:
    // The tone the radio buttons choose: 0 none, 1 sepia, 2 monochrome.
    int ChosenKind() const;
    void CheckKind(int kind);
    void OnKindClicked();
    // The controls read into the values kept for a refused radio click.
    void KeepValues();

    QRadioButton* none_ = nullptr;
    QRadioButton* sepia_ = nullptr;
    QRadioButton* monochrome_ = nullptr;
    RetouchValueGroup* degree_ = nullptr;
    int keptKind_ = 0;
    int keptDegree_ = 0;
};
