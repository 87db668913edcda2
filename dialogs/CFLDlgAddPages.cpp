/*
 * Offers the page counts that PageLimits allows for the open job, together with a background
 * choice, and keeps OK enabled just while both parts are usable. The constructor fills the list
 * once from the paper and the existing pages; after that the background group's signal drives
 * UpdateOk. Callers read GetPageCount and GetBackgroundInfo after the dialog is accepted.
 */
#include "dialogs/CFLDlgAddPages.h"

#include "common/RegistryAccess.h"
#include "dialogs/BackgroundChoiceGroup.h"
#include "model/PageLimits.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"
#include "widgets/OkCancelButtons.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFLDlgAddPages::CFLDlgAddPages(QWidget* parent, const JobPaperInfo* paper, int existingPages)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pagina toevoegen"));
    auto* pagesGroup = new QGroupBox(QStringLiteral(" Aa&ntal pagina's: "), this);
    pageCountCombo_ = new QComboBox(pagesGroup);
    pageCountCombo_->setObjectName(QStringLiteral("pageCountCombo"));
    auto* pagesLayout = new QHBoxLayout(pagesGroup);
    pagesLayout->addWidget(pageCountCombo_);
    pagesLayout->addWidget(new QLabel(QStringLiteral("pagina[s]"), pagesGroup));
    pagesLayout->addStretch(1);

    background_ = new BackgroundChoiceGroup(this, RegKeyPath("AddPage"));
    background_->setObjectName(QStringLiteral("background"));
    auto* buttons = new OkCancelButtons(this);
    okButton_ = buttons->Ok();
    connect(background_, &BackgroundChoiceGroup::OkAllowedChanged, this, &CFLDlgAddPages::UpdateOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagesGroup);
    layout->addWidget(background_);
    layout->addWidget(buttons);

    if (paper) {
        // Must be set before UpdateOk runs, because GetPageCount depends on it.
        doubleView_ = paper->viewStyle != kViewSinglePage;
        for (const int count : PageLimits::OfferedPageCounts(*paper, existingPages))
            pageCountCombo_->addItem(QString::number(count));
    }
    pageCountCombo_->setCurrentIndex(pageCountCombo_->count() > 0 ? 0 : -1);
    // The group's first signal was sent before the connection above was made, so the starting
    // state is worked out here.
    UpdateOk();
}

CFLDlgAddPages::~CFLDlgAddPages() = default;

int CFLDlgAddPages::GetPageCount() const
{
    // The entries are in pages: "6" gives 3 spreads in a double-page job and 6 pages otherwise. An
    // empty list has an empty text, which converts to 0 and keeps OK disabled.
    const int entry = pageCountCombo_->currentText().toInt();
    return doubleView_ ? entry / 2 : entry;
}

void CFLDlgAddPages::GetBackgroundInfo(BgInfo* out) const { background_->GetBackgroundInfo(out); }

void CFLDlgAddPages::UpdateOk()
{
    // Nothing to add is not a choice the user can confirm.
    okButton_->setEnabled(background_->IsOkAllowed() && GetPageCount() > 0);
}

void CFLDlgAddPages::accept()
{
    if (!background_->AcceptPathLength())
        return;
    QDialog::accept();
}
