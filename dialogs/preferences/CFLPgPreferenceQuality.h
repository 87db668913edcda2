#pragma once

#include "dialogs/preferences/CFLPreferencePage.h"

#include <array>

class NumberSpinBox;

// "Kwaliteit": the resolutions of exported and printed pages, for papers up
// to Super B (13 x 19 inch) and for larger ones.
class CFLPgPreferenceQuality : public CFLPreferencePage {
    Q_OBJECT
public:
    explicit CFLPgPreferenceQuality(QWidget* parent = nullptr);

    void Load() override;
    bool Validate() override;
    void Store() override;

private:
    struct Resolution;
    static const std::array<Resolution, 4> kResolutions;

    void OnStep(std::size_t index, int steps);
    void OnEdited(std::size_t index);
    int Value(std::size_t index) const;

    std::array<NumberSpinBox*, 4> edits_{};
};
