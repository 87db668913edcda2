#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "dialogs/palettes/OnePalette.h"

class NumberSpinBox;
class QSlider;

// The "Transparantie" palette: how transparent the selection is, in whole
// percent from 0 (opaque) to 100, on a slider and in an edit that follow
// each other.
class CFLDlgPropertyTransparency : public CFLDlgPropertyPalette, public OnePalette<CFLDlgPropertyTransparency> {
    Q_OBJECT
public:

    // Reads the capabilities and the selection's common transparency.
    void OnNotify(int code) override;

    QSlider* Slider() const { return slider_; }
    NumberSpinBox* Edit() const { return edit_; }

protected:
    void ApplyValues() override;

private:
    friend class OnePalette<CFLDlgPropertyTransparency>;
    explicit CFLDlgPropertyTransparency(CFLJobController& controller);
    // The edit's number kept within 0 to 100.
    int EditValue() const;
    // Writes the value into the edit, which moves the slider.
    void ShowValue(int value);
    void MoveSliderToEdit();
    void StepValue(int steps);

    QSlider* slider_ = nullptr;
    NumberSpinBox* edit_ = nullptr;
};
