#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "dialogs/palettes/OnePalette.h"
#include "platform/FlGeometry.h"

#include <array>

class DimensionUnit;
class NumberSpinBox;
class QCheckBox;
class QLabel;

// The "Afmetingen" palette: position and size of the selection in the user's
// unit, moved and sized to typed values. Values are kept in the display unit
// and become page units (0.01 mm) only when applied.
class CFLDlgPropertyDimensions : public CFLDlgPropertyPalette, public OnePalette<CFLDlgPropertyDimensions> {
    Q_OBJECT
public:
    // The four fields; each one's change bit is 1 << field (x 0x1, y 0x2,
    // width 0x4, height 0x8).
    enum Field { kFieldX, kFieldY, kFieldWidth, kFieldHeight };


    // Shows the selection's bounds; nothing changes without job or page size.
    void OnNotify(int code) override;
    // Unit type 0 labels the fields "in", 1 "mm"; other values leave them.
    // The values follow at the next refresh.
    void SetUnitLabels(int unitType);

    // x or y: the edit's number plus `delta`, kept when the selection can go
    // there at its new size. A refusal keeps the stored value.
    bool TryPosition(Field field, double delta, bool showMessage);
    // Width or height: the edit's number, kept when it lies within the
    // unit's sizes.
    bool TrySize(Field field, bool showMessage);

    NumberSpinBox* Edit(Field field) const { return edits_[field]; }
    QLabel* UnitLabel(Field field) const { return units_[field]; }
    QCheckBox* RatioCheck() const { return keepRatio_; }

protected:
    void ApplyValues() override;

private:
    friend class OnePalette<CFLDlgPropertyDimensions>;
    explicit CFLDlgPropertyDimensions(CFLJobController& controller);
    const DimensionUnit& Unit() const;
    double LargestSize() const;
    void Show(Field field);
    void StepPosition(Field field, int steps);
    void StepSize(Field field, int steps);
    // The other side from this one through the ratio; true when it came out
    // beyond the sizes the unit allows.
    bool DeriveOtherSide(Field from);
    void LeaveSizeEdit(Field field);
    void OnRatioClicked(bool checked);

    std::array<NumberSpinBox*, 4> edits_{};
    std::array<QLabel*, 4> units_{};
    QCheckBox* keepRatio_ = nullptr;

    // x, y, width, height as last accepted, in the display unit.
    std::array<double, 4> values_{};
    int changeMask_ = 0;
    FlSize pageSize_{};
    // Height / width of a lone selected item; 0 otherwise.
    double ratio_ = 0;
    double refWidth_ = 0;
    double refHeight_ = 0;
};
