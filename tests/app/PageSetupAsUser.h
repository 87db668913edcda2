#pragma once

#include "dialogs/CFLDlgFreeMount.h"

#include <QComboBox>
#include <QRadioButton>
#include <QString>

namespace apptest {

// Chooses the paper, orientation and pages in the page set-up as the user
// would, and presses OK; true when it ended with OK.
inline bool AnswerPageSetupAsUser(CFLDlgFreeMount& setup, const char* paper, bool portrait, int pages)
{
    auto* papers = setup.findChild<QComboBox*>(QStringLiteral("paperCombo"));
    auto* counts = setup.findChild<QComboBox*>(QStringLiteral("pageCountCombo"));
    auto* orientation = setup.findChild<QRadioButton*>(portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
    if (!papers || !counts || !orientation)
        return false;
    if (paper)
        papers->setCurrentIndex(papers->findText(QString::fromUtf8(paper)));
    orientation->click();
    counts->setCurrentIndex(counts->findText(QString::number(pages)));
    setup.accept();
    return setup.result() == QDialog::Accepted;
}

}  // namespace apptest
