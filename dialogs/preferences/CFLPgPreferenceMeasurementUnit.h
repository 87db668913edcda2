#pragma once

#include "dialogs/preferences/CFLPreferencePage.h"
#include "dialogs/preferences/RadioPair.h"

#include <functional>

class NumberSpinBox;
class QLabel;

// "Eenheid/raster": the measurement unit and the grid step in that unit.
// Both act at once: after storing, the editing view shows the unit and takes
// the grid step.
class CFLPgPreferenceMeasurementUnit : public CFLPreferencePage {
    Q_OBJECT
public:
    // One unit's grid box: its step, range and decimals.
    struct GridScale {
        double step;
        double minimum;
        double maximum;
        int decimals;
    };
    static const GridScale kInchScale;
    static const GridScale kMmScale;

    // `applyToView` makes the editing view follow the stored unit and grid;
    // empty when there is no editing view, and then the page cannot apply.
    explicit CFLPgPreferenceMeasurementUnit(std::function<void()> applyToView, QWidget* parent = nullptr);

    void Load() override;
    bool Validate() override;
    void Store() override;

private:
    struct GridBox {
        NumberSpinBox* edit;
        const GridScale* scale;
        double current;
    };

    bool IsInch() const { return unit_.IsFirstChecked(); }
    GridBox& ChosenBox() { return IsInch() ? inch_ : mm_; }
    // The label and the grid box follow the chosen unit.
    void ShowUnit();
    void OnStep(GridBox& box, int steps);
    void SetBoxValue(GridBox& box, double value);

    std::function<void()> applyToView_;
    RadioPair unit_;
    QLabel* unitLabel_;
    GridBox inch_;
    GridBox mm_;
    double checkedGrid_ = 0.0;
};
