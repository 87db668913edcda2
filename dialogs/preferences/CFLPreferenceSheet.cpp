/*
 * Builds the tabbed preference dialog and stores its pages all together or not at all. pages_
 * holds the pages in tab order; LoadPages, ApplyPages and the Modified connections walk through
 * it. A page's Modified signal enables Toepassen, and LoadPages or a successful ApplyPages
 * disables it again. The constructor loads nothing, so LoadPages has to be called before the pages
 * show the settings.
 */
#include "dialogs/preferences/CFLPreferenceSheet.h"

#include "common/StringTable.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/preferences/CFLPgPreferenceColorManagement.h"
#include "dialogs/preferences/CFLPgPreferenceGeneral.h"
#include "dialogs/preferences/CFLPgPreferenceMeasurementUnit.h"
#include "dialogs/preferences/CFLPgPreferenceQuality.h"
#include "dialogs/preferences/CFLPgPreferenceWriteToCD.h"
#include "widgets/OkCancelButtons.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CFLPreferenceSheet::CFLPreferenceSheet(QWidget* parent, std::function<void()> applyUnitToView, Pages pages)
    : QDialog(parent)
    , tabs_(new QTabWidget(this))
    , general_(nullptr)
    , unitGrid_(nullptr)
    , writeToCd_(new CFLPgPreferenceWriteToCD(tabs_))
    , colorManagement_(nullptr)
    , quality_(nullptr)
{
    setWindowTitle(LoadString(kStringPreferencesCaption));
    if (pages == Pages::kAll) {
        general_ = new CFLPgPreferenceGeneral(tabs_);
        unitGrid_ = new CFLPgPreferenceMeasurementUnit(std::move(applyUnitToView), tabs_);
        colorManagement_ = new CFLPgPreferenceColorManagement(tabs_);
        quality_ = new CFLPgPreferenceQuality(tabs_);
        tabs_->addTab(general_, QStringLiteral("Algemeen"));
        tabs_->addTab(unitGrid_, QStringLiteral("Eenheid/raster"));
        pages_ = {general_, unitGrid_};
    }
    // Sits between the two kAll blocks so that it becomes the third of five tabs, or the only one.
    // pages_ is filled in the same order.
    tabs_->addTab(writeToCd_, QStringLiteral("Cd branden"));
    pages_.push_back(writeToCd_);
    if (pages == Pages::kAll) {
        tabs_->addTab(colorManagement_, QStringLiteral("Kleurbeheer"));
        tabs_->addTab(quality_, QStringLiteral("Kwaliteit"));
        pages_.push_back(colorManagement_);
        pages_.push_back(quality_);
    }

    auto* buttons = new OkCancelButtons(this);
    apply_ = buttons->addButton(QStringLiteral("Toepassen"), QDialogButtonBox::ApplyRole);
    // A button with ApplyRole neither accepts nor rejects the dialog, so it needs a connection of
    // its own.
    connect(apply_, &QPushButton::clicked, this, [this] { ApplyPages(); });
    for (CFLPreferencePage* page : pages_)
        connect(page, &CFLPreferencePage::Modified, apply_, [this] { apply_->setEnabled(true); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

void CFLPreferenceSheet::LoadPages()
{
    for (CFLPreferencePage* page : pages_)
        page->Load();
    // Comes after the loop, so that a Modified signal sent during loading cannot leave the button
    // enabled.
    apply_->setEnabled(false);
}

bool CFLPreferenceSheet::ApplyPages()
{
    const int shown = tabs_->currentIndex();
    for (CFLPreferencePage* page : pages_) {
        // The page comes forward first, so that its message points at a
        // field the user sees and the focus can reach it.
        tabs_->setCurrentWidget(page);
        if (!page->Validate())
            return false;
    }
    // Toepassen leaves the dialog open, so the user gets back the tab that was in front.
    tabs_->setCurrentIndex(shown);
    for (CFLPreferencePage* page : pages_)
        page->Store();
    apply_->setEnabled(false);
    return true;
}

void CFLPreferenceSheet::accept()
{
    // After a refusal the dialog stays open on the failing page.
    if (ApplyPages())
        QDialog::accept();
}
