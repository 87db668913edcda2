#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "dialogs/palettes/OnePalette.h"
#include "platform/FlGeometry.h"

class CFLColorButton;
class QCheckBox;
class QColor;
class QLabel;
class QSlider;

// The "Schaduw" palette: the drop shadow of the selection, its colour and
// that colour's brightness, offset, edge gradation and transparency, always
// applied together.
class CFLDlgPropertyShadow : public CFLDlgPropertyPalette, public OnePalette<CFLDlgPropertyShadow> {
    Q_OBJECT
public:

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
    friend class OnePalette<CFLDlgPropertyShadow>;
    explicit CFLDlgPropertyShadow(CFLJobController& controller);
    // The brightness slider works on this colour from now on.
    void TakeBaseColour(FlColorRef colour);
    void ReadSliders();
    void ShowMembers();
    void OnSliderMoved(const QSlider* slider);
    void OnColourChosen(const QColor& colour);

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
