/*
 * Moves the colour settings between the stored preferences and the page's controls. Load fills the
 * controls and clears the modified mark, user clicks set it again, and Store writes everything
 * back. The working space is held by the position of its radio button, counted from 1, so Load,
 * ChosenSpace and Validate all convert between number and index. Validate and Store rely on Load
 * having checked one of these buttons.
 */
#include "dialogs/preferences/CFLPgPreferenceColorManagement.h"

#include "common/Preferences.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The order is part of the stored format: a button's index plus 1 is the number saved, so a new
// space belongs at the end. The ids serve as object names.
constexpr struct {
    int id;
    const char16_t* text;
} kSpaces[] = {{1179, u"&sRGB"}, {1180, u"A&dobe RGB"}, {1181, u"App&le RGB"}};

}  // namespace

CFLPgPreferenceColorManagement::CFLPgPreferenceColorManagement(QWidget* parent)
    : CFLPreferencePage(parent)
    , convert_(new QCheckBox(QStringLiteral("&CMS-conversie van lay-out afbeelding uitvoeren"), this))
    , noProfile_(this, QStringLiteral(" Bij geen profiel"), {1182, QStringLiteral("s&RGB")},
                 {1183, QStringLiteral("&Geen")})
{
    convert_->setObjectName(QStringLiteral("1178"));
    auto* spaceGroup = new QGroupBox(QStringLiteral(" Werkkleurruimte "), this);
    auto* spaceColumn = new QVBoxLayout(spaceGroup);
    for (std::size_t i = 0; i < spaces_.size(); ++i) {
        // Radio buttons with the same parent exclude each other, which keeps at most one space
        // checked.
        spaces_[i] = new QRadioButton(QString::fromUtf16(kSpaces[i].text), spaceGroup);
        spaces_[i]->setObjectName(QString::number(kSpaces[i].id));
        spaceColumn->addWidget(spaces_[i]);
        connect(spaces_[i], &QRadioButton::clicked, this, &CFLPgPreferenceColorManagement::MarkModified);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(convert_);
    layout->addWidget(spaceGroup);
    layout->addWidget(noProfile_.Group());
    layout->addStretch();

    // Connected to clicked, which setChecked does not emit, so Load has to call EnableChoices
    // itself.
    connect(convert_, &QCheckBox::clicked, this, [this] {
        EnableChoices();
        MarkModified();
    });
    noProfile_.OnClick(this, [this] { MarkModified(); });
}

void CFLPgPreferenceColorManagement::Load()
{
    convert_->setChecked(GetCmsConversion() != 0);
    // A value the page does not offer shows, and is then stored as, sRGB,
    // the space a missing value stands for; OK must never store "none".
    const int space = GetColorSpace();
    // A stored 2 gives index 1, Adobe RGB; 0 or 4 lies outside the range and gives index 0.
    const bool offered = space >= 1 && space <= static_cast<int>(spaces_.size());
    spaces_[offered ? static_cast<std::size_t>(space - 1) : 0]->setChecked(true);
    // A stored 1 selects sRGB; every other value selects "Geen".
    noProfile_.Select(GetColorSpaceNoProfile() == 1);
    EnableChoices();
    ClearModified();
}

void CFLPgPreferenceColorManagement::EnableChoices()
{
    const bool on = convert_->isChecked();
    for (QRadioButton* radio : spaces_)
        radio->setEnabled(on);
    noProfile_.First()->setEnabled(on);
    noProfile_.Second()->setEnabled(on);
}

int CFLPgPreferenceColorManagement::ChosenSpace() const
{
    for (std::size_t i = 0; i < spaces_.size(); ++i) {
        if (spaces_[i]->isChecked())
            return static_cast<int>(i) + 1;
    }
    // No button is checked until Load has run.
    return 0;
}

bool CFLPgPreferenceColorManagement::Validate()
{
    const int space = ChosenSpace();
    // The profile matters only when images will be converted, so an unticked page passes whatever
    // space is chosen.
    if (!convert_->isChecked() || IsColorProfileInstalled(space))
        return true;
    UserMessages::ShowWarning(kStringProfilesMissing, nullptr);
    // Focus goes to the space whose profile is missing, so the user can pick another at once.
    spaces_[static_cast<std::size_t>(space - 1)]->setFocus();
    return false;
}

void CFLPgPreferenceColorManagement::Store()
{
    SetCmsConversion(convert_->isChecked() ? 1 : 0);
    // Stored even while conversion is off, so the disabled choices survive until it is ticked
    // again.
    SetColorSpace(ChosenSpace());
    SetColorSpaceNoProfile(noProfile_.IsFirstChecked() ? 1 : 0);
    ClearModified();
}
