#pragma once

#include "library/selection/SelectionOutputDialogs.h"
#include "output/dialogs/CFLDlgExportToMovieSetting.h"
#include "output/media/FLQTMovieCtrl.h"

#include <functional>

class QDialog;

// Opens the output dialogs for the selection windows, registered as their
// launcher while it lives. Every dialog runs modally through one runner,
// which tests replace to drive them.
class SelectionOutputRunner : public SelectionOutputDialogs {
public:
    // Runs a built dialog and answers its result; exec() by default.
    using DialogRunner = std::function<int(QDialog& dialog)>;
    // Answers the main window to hide while the CD is written; null: none.
    using MainWindowFinder = std::function<QWidget*()>;

    explicit SelectionOutputRunner(MainWindowFinder mainWindow);
    ~SelectionOutputRunner();
    SelectionOutputRunner(const SelectionOutputRunner&) = delete;
    SelectionOutputRunner& operator=(const SelectionOutputRunner&) = delete;

    void SetDialogRunner(DialogRunner runner);
    // What the movie and CD dialogs play and ask through.
    void SetMovieServices(MovieDialogServices services) { movieServices_ = std::move(services); }
    void SetCdPlayback(FLQTMovieCtrl::PlaybackFactory playback) { cdPlayback_ = std::move(playback); }

    void RunMovieSettings(QWidget* parent, CFLFolderTreeDB* database, int group) override;
    bool RunCdPreferences(QWidget* parent) override;
    CdSettingsEnd RunCdSettings(QWidget* parent, CFLFolderTreeDB* database, int group) override;
    void RunCdWriting(QWidget* parent) override;
    std::unique_ptr<CatalogPrinting> MakeCatalogPrinter() override;

private:
    MainWindowFinder mainWindow_;
    DialogRunner run_;
    MovieDialogServices movieServices_;
    FLQTMovieCtrl::PlaybackFactory cdPlayback_;
};
