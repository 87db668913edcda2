/*
 * Adds photo files to the library database on a worker thread while a progress window is shown,
 * and returns the edit thumbnails and ids of the photos added. Run sets up the window and has the
 * worker call ImportAll, which takes the sources in order and stops at the first that fails. The
 * Outcome is filled on the worker and read only after RunOnWorker returns.
 */
#include "app/palettes/ExplorerPhotoImport.h"

#include "common/BusyScope.h"
#include "common/StoreFolderNames.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/database/CFLFolderTreeDB.h"
#include "widgets/CFLDlgSaveProgress.h"

ExplorerPhotoImport::Outcome ExplorerPhotoImport::ImportAll(CFLFolderTreeDB& database,
                                                            const std::vector<std::string>& sources,
                                                            const std::function<void(int)>& done)
{
    Outcome outcome;
    // The store folders are read once for the whole run.
    StoreFolderNames names;
    for (const std::string& source : sources) {
        const ImageInfoRecord added = database.AddImageFile(source, &names);
        // Read straight after the addition, before another database call can set it anew.
        const int error = database.GetLastError();
        if (error != kImageDBOk || added.id.empty()) {
            // A failure ends the run: with three sources and the second failing, only the first is
            // returned and the third is not tried. A busy database sets neither the flag nor a
            // refusal.
            outcome.storeFailed = error == kImageDBOriginalNotStored;
            if (!outcome.storeFailed && error != kImageDBBusy)
                outcome.refused.Add(source, ImportRefusals::ReasonOf(error));
            break;
        }
        // The photo stays in the job; its use is counted once it is placed.
        database.AdjustUseCount(added.id, false);
        ImageRecordServices::Paths files;
        if (database.GetImagePaths(added.id, true, &files) != ImageRecordServices::Lookup::kFound
            || files.editThumbnail.empty())
            break;
        // Both lists grow together, so equal positions belong to the same photo.
        outcome.paths.push_back(files.editThumbnail);
        outcome.ids.push_back(added.id);
        done(static_cast<int>(outcome.ids.size()));
    }
    return outcome;
}

ExplorerPhotoImport::Outcome ExplorerPhotoImport::Run(CFLFolderTreeDB& database,
                                                      const std::vector<std::string>& sources, QWidget* window)
{
    if (sources.empty())
        return {};
    CFLDlgSaveProgress progress(window);
    progress.setWindowTitle(LoadString(static_cast<unsigned>(kStringCopyCaption)));
    progress.SetText(LoadString(static_cast<unsigned>(kStringCopyingPhotos)).toStdString());
    progress.CreateModeless(true);
    Outcome outcome;
    {
        // The database changes on the worker while this thread runs the
        // window's loop: commands, panes' timers and drops start nothing.
        const BusyScope busy;
        progress.RunOnWorker([&](platform::ProgressSink& sink) {
            // The position counts finished photos and stays below this end when the run stops
            // early.
            sink.SetRange(static_cast<int>(sources.size()));
            outcome = ImportAll(database, sources, [&sink](int count) { sink.SetPosition(count); });
            return 0;
        });
    }
    progress.hide();
    return outcome;
}
