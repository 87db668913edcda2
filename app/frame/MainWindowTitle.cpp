/*
 * Builds the main window's title from the job's name and whether its folder can be saved in place,
 * falling back to the program's name.
 */
#include "app/frame/MainWindowTitle.h"

#include "app/AppStringIds.h"
#include "common/StringTable.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "storage/JobFolderAccess.h"

#include <QWidget>

namespace {

QString AppName()
{
    const QString name = LoadString(kStringAppName);
    return name.isEmpty() ? QStringLiteral("Orbeck Folimo") : name;
}

}  // namespace

void MainWindowTitle::Update(QWidget& window, const CFLJobController* controller)
{
    if (!controller)
        return;
    const CFLAttrJob* job = controller->GetAttrJob();
    const char* name = job ? job->GetJobName() : nullptr;
    // Covers both no open job and a job without a name.
    if (!name) {
        window.setWindowTitle(AppName());
        return;
    }
    QString shown = QString::fromUtf8(name);
    const char* folder = job->GetJobFolder();
    if (folder && *folder && !JobFolderAccess::CanSaveInPlace(folder))
        shown += QStringLiteral(" (%1)").arg(LoadStringOr(static_cast<unsigned>(kStringReadOnlyJob), "read-only"));
    // Both values go in with one call, so a job name containing "%2" is shown as it is instead of
    // being replaced.
    window.setWindowTitle(QStringLiteral("%1 - %2").arg(shown, AppName()));
}

void MainWindowTitle::Reset(QWidget& window) { window.setWindowTitle(AppName()); }
