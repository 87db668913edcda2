#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"

class NumberSpinBox;
class QSlider;

// The "Transparantie" palette: how transparent the selection is, in whole
// percent from 0 (opaque) to 100, on a slider and in an edit that follow
// each other.
class CFLDlgPropertyTransparency : public CFLDlgPropertyPalette {
    Q_OBJECT
public:
    // Creates the one palette on first use, shows it and returns it.
    static CFLDlgPropertyTransparency* ShowInstance();
    // NULL until created and again once destroyed.
    static CFLDlgPropertyTransparency* GetExisting() { return instance_; }
    ~CFLDlgPropertyTransparency() override;

    // Reads the capabilities and the selection's common transparency.
    void OnNotify(int code) override;

    QSlider* Slider() const { return slider_; }
    NumberSpinBox* Edit() const { return edit_; }

protected:
    void ApplyValues() override;

private:
    CFLDlgPropertyTransparency();
    // The edit's number kept within 0 to 100.
    int EditValue() const;
    // Writes the value into the edit, which moves the slider.
    void ShowValue(int value);
    void MoveSliderToEdit();
    void StepValue(int steps);

    inline static CFLDlgPropertyTransparency* instance_ = nullptr;

    QSlider* slider_ = nullptr;
    NumberSpinBox* edit_ = nullptr;
};
