#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "dialogs/palettes/OnePalette.h"

#include <cstdint>

class CFLColorButton;
class QCheckBox;
class QComboBox;

// The "Vulling/lijn" palette: fill and outline of shapes, lines and texts.
class CFLDlgPropertyFillStroke : public CFLDlgPropertyPalette, public OnePalette<CFLDlgPropertyFillStroke> {
    Q_OBJECT
public:

    // Reads the capabilities and the selection's fill and stroke.
    void OnNotify(int code) override;

    // Points of 1/72 inch to page units of 0.01 mm, truncated: 1 pt is 35,
    // 24 pt is 846.
    static std::int32_t PointsToPageUnits(int points);

    QCheckBox* FillCheck() const { return fillOn_; }
    CFLColorButton* FillColorButton() const { return fillColor_; }
    QCheckBox* StrokeCheck() const { return strokeOn_; }
    QComboBox* StyleList() const { return style_; }
    CFLColorButton* StrokeColorButton() const { return strokeColor_; }
    QComboBox* WidthList() const { return width_; }

protected:
    void ApplyValues() override;

private:
    friend class OnePalette<CFLDlgPropertyFillStroke>;
    explicit CFLDlgPropertyFillStroke(CFLJobController& controller);
    void ShowSummary();

    QCheckBox* fillOn_ = nullptr;
    CFLColorButton* fillColor_ = nullptr;
    QCheckBox* strokeOn_ = nullptr;
    QComboBox* style_ = nullptr;
    CFLColorButton* strokeColor_ = nullptr;
    QComboBox* width_ = nullptr;
};
