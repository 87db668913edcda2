/*
 * Runs the movie and CD dialogs and makes the catalogue printer for code that reaches them through
 * the SelectionOutputDialogs registry. Construction registers the object and switches photo group
 * output on; destruction takes both back. Each dialog lives on the stack and goes through run_,
 * which can be replaced to answer without showing it.
 */
#include "app/output/SelectionOutputRunner.h"

#include "dialogs/preferences/CFLPreferenceSheet.h"
#include "library/selection/PhotoSelection.h"
#include "output/dialogs/cd/CFLDlgCdWriting.h"
#include "output/dialogs/cd/CFLDlgWriteToCDSetting.h"
#include "output/printing/CatalogPrinter.h"

#include <QDialog>

SelectionOutputRunner::SelectionOutputRunner(MainWindowFinder mainWindow)
    : mainWindow_(std::move(mainWindow))
    , run_([](QDialog& dialog) { return dialog.exec(); })
{
    SelectionOutputDialogs::Register(this);
    // With the dialogs there, CD and movie jobs are worth making.
    SetPhotoGroupOutputAvailable(true);
}

SelectionOutputRunner::~SelectionOutputRunner()
{
    // A runner registered later may have taken the place; its registration and the availability
    // are then left alone.
    if (SelectionOutputDialogs::Get() == this) {
        SelectionOutputDialogs::Register(nullptr);
        SetPhotoGroupOutputAvailable(false);
    }
}

void SelectionOutputRunner::SetDialogRunner(DialogRunner runner)
{
    // An empty runner restores exec, so run_ can be called without a check.
    run_ = runner ? std::move(runner) : DialogRunner([](QDialog& dialog) { return dialog.exec(); });
}

void SelectionOutputRunner::RunMovieSettings(QWidget* parent, CFLFolderTreeDB* database, int group)
{
    CFLDlgExportToMovieSetting dialog(parent, database, group, movieServices_);
    run_(dialog);
}

bool SelectionOutputRunner::RunCdPreferences(QWidget* parent)
{
    CFLPreferenceSheet sheet(parent, {}, CFLPreferenceSheet::Pages::kWriteToCdOnly);
    sheet.LoadPages();
    return run_(sheet) == QDialog::Accepted;
}

SelectionOutputDialogs::CdSettingsEnd SelectionOutputRunner::RunCdSettings(QWidget* parent,
                                                                             CFLFolderTreeDB* database, int group)
{
    CFLDlgWriteToCDSetting dialog(database, group, parent, cdPlayback_);
    dialog.ClearPlayerStaging();
    // Checked before the dialog is run, so a lack of work space is told apart from a cancel.
    if (!dialog.CheckWorkSpace(false))
        return CdSettingsEnd::kNoWorkSpace;
    return run_(dialog) == QDialog::Accepted ? CdSettingsEnd::kAccepted : CdSettingsEnd::kCancelled;
}

void SelectionOutputRunner::RunCdWriting(QWidget* parent)
{
    QWidget* const mainWindow = mainWindow_ ? mainWindow_() : nullptr;
    // Only a window that was visible is hidden and shown again; one already hidden stays so.
    const bool mainShown = mainWindow && mainWindow->isVisible();
    if (mainShown)
        mainWindow->hide();
    {
        CFLDlgCdWriting writing(parent);
        writing.OnInitDialog();
        run_(writing);
    }
    if (mainShown)
        mainWindow->show();
}

std::unique_ptr<CatalogPrinting> SelectionOutputRunner::MakeCatalogPrinter()
{
    return std::make_unique<CatalogPrinter>();
}
