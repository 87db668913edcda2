#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "dialogs/palettes/OnePalette.h"

class NumberSpinBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;

// The "Draaien/spiegelen" palette: the angle of the selection in tenths of a
// degree, and mirroring. A layout frame on its own turns only in quarter
// turns, offered as a list in the angle box's place.
class CFLDlgPropertyRotateFlip : public CFLDlgPropertyPalette, public OnePalette<CFLDlgPropertyRotateFlip> {
    Q_OBJECT
public:

    // Reads the capabilities and the selection's angle and flips.
    void OnNotify(int code) override;

    // From the selection: 1 for the quarter-turn list (a lone layout frame),
    // 0 for the free angle (no layout frame), -1 when neither applies (a
    // layout frame among other items: all angle controls disabled; nothing
    // selected: left as they are).
    int ChooseAngleControls();
    // The typed angle, taken when it is a number with 0 <= angle < 360.
    bool ValidateAngle();

    NumberSpinBox* AngleEdit() const { return angleEdit_; }
    QComboBox* QuarterTurnList() const { return quarterTurns_; }
    QStackedWidget* AngleControls() const { return angleStack_; }
    QLabel* DegreesLabel() const { return degrees_; }
    QCheckBox* FlipHorizontalCheck() const { return flipH_; }
    QCheckBox* FlipVerticalCheck() const { return flipV_; }

protected:
    void ApplyValues() override;

private:
    friend class OnePalette<CFLDlgPropertyRotateFlip>;
    explicit CFLDlgPropertyRotateFlip(CFLJobController& controller);
    void ShowAngle();
    void StepAngle(int steps);
    void OnQuarterTurnChosen(int index);

    NumberSpinBox* angleEdit_ = nullptr;
    QComboBox* quarterTurns_ = nullptr;
    QStackedWidget* angleStack_ = nullptr;
    QLabel* degrees_ = nullptr;
    QCheckBox* flipH_ = nullptr;
    QCheckBox* flipV_ = nullptr;

    // AttrChangeMask bits of the user's changes since the last refresh.
    int changeMask_ = 0;
    float angle_ = 0;
};
