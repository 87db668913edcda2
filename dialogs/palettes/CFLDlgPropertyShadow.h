#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "platform/FlGeometry.h"

class CFLColorButton;
class QCheckBox;
class QColor;
class QLabel;
class QSlider;

// The "Schaduw" palette: the drop shadow of the selection, its colour and
// that colour's brightness, offset, edge gradation and transparency, always
// applied together.
class CFLDlgPropertyShadow : public CFLDlgPropertyPalette {
    Q_OBJECT
public:
    // Creates the one palette on first use, shows it and returns it.
    static CFLDlgPropertyShadow* ShowInstance();
    // NULL until created and again once destroyed.
    static CFLDlgPropertyShadow* GetExisting() { return instance_; }
    ~CFLDlgPropertyShadow() override;

    // Reads the capabilities and the shadow of the selection.
    void OnNotify(int code) override;

    QCheckBox* ShadowCheck() const { return shadowOn_; }
    CFLColorButton* ColorButton() const { return color_; }
    QSlider* BrightnessSlider() const { return brightness_; }
    QSlider* HorizontalSlider() const { return offsetX_; }
    QSlider* VerticalSlider() const { return offsetY_; }
    QLabel* GradationLabel() const { return gradationLabel_; }
    QSlider* GradationSlider() const { return gradation_; }
    QSlider* TransparencySlider() const { return transparency_; }

protected:
    void ApplyValues() override;

private:
    CFLDlgPropertyShadow();
    // The brightness slider works on this colour from now on.
    void TakeBaseColour(FlColorRef colour);
    void ReadSliders();
    void ShowMembers();
    void OnSliderMoved(const QSlider* slider);
    void OnColourChosen(const QColor& colour);

    inline static CFLDlgPropertyShadow* instance_ = nullptr;

    QCheckBox* shadowOn_ = nullptr;
    CFLColorButton* color_ = nullptr;
    QSlider* brightness_ = nullptr;
    QSlider* offsetX_ = nullptr;
    QSlider* offsetY_ = nullptr;
    QLabel* gradationLabel_ = nullptr;
    QSlider* gradation_ = nullptr;
    QSlider* transparency_ = nullptr;

    FlColorRef baseColour_;
    int brightnessValue_ = 50;
    int transparencyValue_ = 20;
    int gradationValue_ = 40;
    int offsetXValue_ = 5;
    int offsetYValue_ = 5;
};
