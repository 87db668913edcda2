/*
 * Offers a two-way choice on burning the original photos and keeps the answer as a flag that the
 * button clicks set and BurnOriginals returns.
 */
#include "output/dialogs/cd/CFLPgCdOption.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CFLPgCdOption::CFLPgCdOption(QWidget* parent) : QWidget(parent)
{
    auto* group = new QGroupBox(QStringLiteral(" Originele Foto's "), this);
    noOriginals_ = new QRadioButton(QStringLiteral("Geen originele foto's op de cd branden."), group);
    noOriginals_->setObjectName(QStringLiteral("1341"));
    burn_ = new QRadioButton(QStringLiteral("Brand originele foto's op cd met Lumetta Player."), group);
    burn_->setObjectName(QStringLiteral("1340"));
    auto* column = new QVBoxLayout(group);
    column->addWidget(noOriginals_);
    column->addWidget(burn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    (burnOriginals_ ? burn_ : noOriginals_)->setChecked(true);
    // clicked is emitted for clicks but not for setChecked, so setting the initial button above
    // leaves the flag alone; a later setChecked from code would do so too.
    connect(burn_, &QRadioButton::clicked, this, &CFLPgCdOption::OnBurnOriginals);
    connect(noOriginals_, &QRadioButton::clicked, this, &CFLPgCdOption::OnNoOriginals);
}

void CFLPgCdOption::OnBurnOriginals() { burnOriginals_ = 1; }

void CFLPgCdOption::OnNoOriginals() { burnOriginals_ = 0; }
