/*
 * Applies the database's pending rotations on the progress window's worker and reports afterwards
 * whether any were restored.
 */
#include "library/selection/PendingRotationRun.h"

#include "common/BusyScope.h"
#include "library/database/CFLFolderTreeDB.h"
#include "widgets/CFLDlgSaveProgress.h"

#include <QScopeGuard>

bool PendingRotationRun::Run(CFLFolderTreeDB& database, CFLDlgSaveProgress& window)
{
    const BusyScope busy;
    window.RunOnWorker([&database](platform::ProgressSink& sink) {
        // The worker's sink is gone once the run ends, however it ends.
        database.SetProgressSink(&sink);
        // The guard clears the database's pointer on an exception too, so it never keeps a sink
        // that is gone.
        const auto release = qScopeGuard([&database] { database.SetProgressSink(nullptr); });
        database.ApplyPendingRotations();
        return 0;
    });
    return database.GetRotationsRestored();
}
