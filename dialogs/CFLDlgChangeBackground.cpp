/*
 * Asks for a new background and whether it goes to the current page or to all pages. The
 * background group decides whether OK is enabled, and accept() sorts out what pressing it means: a
 * path that is too long keeps the dialog open, no background ends as Cancel, and a real choice is
 * accepted. The dialog changes no page itself; the caller reads IsAllPages and GetBackgroundInfo
 * afterwards.
 */
#include "dialogs/CFLDlgChangeBackground.h"

#include "common/RegistryAccess.h"
#include "dialogs/BackgroundChoiceGroup.h"
#include "model/CFLJobController.h"
#include "model/records/BgInfo.h"
#include "widgets/OkCancelButtons.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CFLDlgChangeBackground::CFLDlgChangeBackground(QWidget* parent, CFLJobController* controller)
    : QDialog(parent)
    , controller_(controller)
{
    setWindowTitle(QStringLiteral("Achtergrondwijziging"));
    auto* pagesGroup = new QGroupBox(QStringLiteral("Pagina selecteren"), this);
    currentRadio_ = new QRadioButton(QStringLiteral("H&uidige pagina"), pagesGroup);
    currentRadio_->setObjectName(QStringLiteral("currentPageRadio"));
    allRadio_ = new QRadioButton(QStringLiteral("&Alle pagina's"), pagesGroup);
    allRadio_->setObjectName(QStringLiteral("allPagesRadio"));
    currentRadio_->setChecked(true);
    auto* pagesLayout = new QVBoxLayout(pagesGroup);
    pagesLayout->addWidget(currentRadio_);
    pagesLayout->addWidget(allRadio_);

    background_ = new BackgroundChoiceGroup(this, RegKeyPath("ChangeBkGround"));
    background_->setObjectName(QStringLiteral("background"));
    auto* buttons = new OkCancelButtons(this);
    QPushButton* ok = buttons->Ok();
    // Read once by hand, since the group sent its first signal in its constructor, before the
    // connection below.
    ok->setEnabled(background_->IsOkAllowed());
    connect(background_, &BackgroundChoiceGroup::OkAllowedChanged, ok, &QPushButton::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagesGroup);
    layout->addWidget(background_);
    layout->addWidget(buttons);
}

CFLDlgChangeBackground::~CFLDlgChangeBackground() = default;

bool CFLDlgChangeBackground::IsAllPages() const { return allRadio_->isChecked(); }

bool CFLDlgChangeBackground::GetBackgroundInfo(BgInfo* out) const
{
    if (!out)
        return false;
    background_->GetBackgroundInfo(out);
    return true;
}

void CFLDlgChangeBackground::accept()
{
    if (!background_->AcceptPathLength())
        return;
    BgInfo chosen;
    background_->GetBackgroundInfo(&chosen);
    // The caller sees Rejected here, so it needs no test of its own for an empty choice.
    if (chosen.bgType == kBgNone) {
        reject();
        return;
    }
    // The controller may be null. The check runs while the dialog is still open, before the caller
    // learns of the choice, and its outcome does not stop the accept.
    if (controller_)
        controller_->CheckMemory(true);
    QDialog::accept();
}
