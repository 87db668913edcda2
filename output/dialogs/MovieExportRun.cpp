/*
 * Takes a list of photo paths through folder lookup, conversion and the start of the movie
 * exporter, leaving at the first step that fails. PrepareExchange runs only once the paths are
 * known and the program is found, and from there each exit up to the end of the conversion calls
 * Discard before it returns. The conversion is split over two lambdas: one converts a photo, the
 * other judges the result and decides whether the next photo follows. Photos that merely could not
 * be converted are counted and reported, and do not stop the export.
 */
#include "output/dialogs/MovieExportRun.h"

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "output/movie/MovieExchangePaths.h"
#include "output/movie/MovieExporter.h"
#include "output/movie/MoviePhotoStaging.h"
#include "output/movie/MovieSettingsFile.h"
#include "output/movie/MovieStringIds.h"
#include "widgets/CFLDlgAddFileProgress.h"
#include "widgets/WorkerHandOff.h"

#include <QWidget>

#include <memory>

namespace {

QString Text(int id)
{
    return LoadString(static_cast<unsigned>(id));
}

void ShowWithName(int id, const std::string& name)
{
    UserMessages::ShowWarningText(Text(id).arg(QString::fromStdString(name)));
}

}  // namespace

// Run does not call this itself, so a caller asks here before it starts another export.
bool MovieExportRun::IsExporterBusy()
{
    if (!MovieExporter::IsBusy())
        return false;
    UserMessages::ShowWarning(kStringMovieProgramBusy, nullptr);
    return true;
}

bool MovieExportRun::Run(const std::vector<std::string>& sources, const MovieExportChoice& choice)
{
    MovieExchangePaths paths;
    if (!MovieExchangePaths::ForThisUser(&paths)) {
        // The lookup failed, so there is no program path to show and the name stays empty.
        ShowWithName(kStringMovieProgramMissing, std::string());
        return false;
    }
    const MovieExporter exporter(paths);
    // Checked before anything in the exchange folder is deleted.
    if (!exporter.IsInstalled()) {
        ShowWithName(kStringMovieProgramMissing, paths.exporter);
        return false;
    }
    if (!exporter.PrepareExchange()) {
        exporter.Discard();
        UserMessages::ShowWarning(kStringNoRights, nullptr);
        return false;
    }

    MoviePhotoStaging staging(sources, paths.imageFolder);
    bool stopped = false;
    bool nameTooLong = false;
    std::string longName;
    {
        const auto progress = std::make_unique<CFLDlgAddFileProgress>(owner_);
        progress->setWindowTitle(owner_ ? owner_->windowTitle() : QString());
        progress->SetText(Text(kStringConverting).toStdString());
        progress->SetRange(staging.Count());
        if (!progress->CreateModeless(true)) {
            exporter.Discard();
            return false;
        }
        // Only the plain int result passes between the lambdas. The second one touches the window,
        // so it belongs on the GUI thread; its false ends the run.
        const int run = WorkerHandOff::Run(
            staging.Count(), [&staging](int index) { return static_cast<int>(staging.ConvertOne(index)); },
            [&](int index, int result) {
                if (result == MoviePhotoStaging::kStepNameTooLong) {
                    nameTooLong = true;
                    // The index of a step is also the index into `sources`, which is how the
                    // message finds the name.
                    longName = sources[static_cast<std::size_t>(index)];
                    return false;
                }
                progress->SetPosition(index + 1);
                return !progress->IsCancelled();
            });
        // The count alone is not enough: a stop or a too long name at the very last photo can
        // leave no photo undone, so the flag and the window are asked as well.
        stopped = nameTooLong || run < staging.Count() || progress->IsCancelled();
        progress->hide();
    }
    if (stopped) {
        exporter.Discard();
        // A stop by the user needs no message; only the name that ended the run is told.
        if (nameTooLong)
            ShowWithName(kStringMoviePhotoNameTooLong, longName);
        return false;
    }
    if (staging.NotConverted() > 0)
        UserMessages::ShowWarningText(Text(kStringMoviePhotosNotConverted).arg(staging.NotConverted()));

    if (exporter.WriteSettingsAndStart(choice) != MovieExporter::kStarted) {
        ShowWithName(kStringMovieProgramStartFailed, paths.exporter);
        return false;
    }
    return true;
}
