/*
 * Builds a yes/no question whose two buttons both go through Answer, which stores the check box as
 * a preference and then closes the dialog with the matching result.
 */
#include "dialogs/CFLDlgEmptyImageGroup.h"

#include "common/Preferences.h"
#include "common/StringTable.h"
#include "dialogs/DialogStringIds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFLDlgEmptyImageGroup::CFLDlgEmptyImageGroup(QWidget* parent)
    : QDialog(parent), askAgain_(new QCheckBox(LoadString(kStringStartNextTime), this))
{
    setWindowTitle(QStringLiteral("Orbeck Folimo"));
    askAgain_->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(QStringLiteral("&Ja"), QDialogButtonBox::YesRole);
    QPushButton* no = buttons->addButton(QStringLiteral("&Nee"), QDialogButtonBox::NoRole);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, [this] { Answer(true); });
    connect(no, &QPushButton::clicked, this, [this] { Answer(false); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Afbeeldingsgroep is leeg."), this));
    layout->addWidget(new QLabel(QStringLiteral("Wilt u de afbeeldingsgroep bewerken?"), this));
    layout->addWidget(askAgain_);
    layout->addWidget(buttons);
}

void CFLDlgEmptyImageGroup::Answer(bool yes)
{
    // Stored ahead of the branch so that No keeps the choice as well as Yes. Escape or the
    // window's close button goes straight to reject() without passing here, so the stored
    // preference then stays as it was.
    SetDisplayEmptyGroupMessage(askAgain_->isChecked() ? 1 : 0);
    if (yes)
        accept();
    else
        reject();
}
