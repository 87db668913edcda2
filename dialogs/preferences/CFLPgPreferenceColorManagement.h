#pragma once

#include "dialogs/preferences/CFLPreferencePage.h"
#include "dialogs/preferences/RadioPair.h"

#include <array>

class QCheckBox;
class QRadioButton;

// "Kleurbeheer": whether the layout's images are converted to a working
// colour space, which one, and how images without a profile are taken. The
// choices apply only while conversion is ticked.
class CFLPgPreferenceColorManagement : public CFLPreferencePage {
    Q_OBJECT
public:
    explicit CFLPgPreferenceColorManagement(QWidget* parent = nullptr);

    void Load() override;
    bool Validate() override;
    void Store() override;

private:
    // 1 sRGB, 2 Adobe RGB, 3 Apple RGB.
    int ChosenSpace() const;
    void EnableChoices();

    QCheckBox* convert_;
    std::array<QRadioButton*, 3> spaces_;
    RadioPair noProfile_;
};
