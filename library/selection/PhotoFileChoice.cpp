/*
 * Asks for photo files and carries the place of the last choice from one run to the next through
 * the registry. Run turns the stored text into a folder with StartFolder, shows the dialog, and on
 * success stores what FolderToStore makes of the files.
 */
#include "library/selection/PhotoFileChoice.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "widgets/CFLDlgFileSelection.h"

#include <QFileInfo>

QString PhotoFileChoice::StartFolder(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    // A file, also one that has gone since (a typed name that was no file
    // is stored too), opens the folder it is or was in.
    const QFileInfo info(stored);
    return info.isDir() ? stored : info.absolutePath();
}

QString PhotoFileChoice::FolderToStore(const QStringList& files)
{
    if (files.isEmpty())
        return QString();
    return files.size() == 1 ? files.front() : QFileInfo(files.front()).absolutePath();
}

bool PhotoFileChoice::Run(QWidget* parent)
{
    // Cleared first, so a cancelled run leaves no files from an earlier one.
    files_.clear();
    move_ = false;
    CFLDlgFileSelection dialog(LoadString(static_cast<unsigned>(kStringImageFilter)), parent);
    std::string stored;
    LoadLastFolder(RegKeyPath(kKey), &stored);
    const QString start = StartFolder(QString::fromStdString(stored));
    // The folder of a vanished file may be gone too; the dialog then gets no start folder.
    if (!start.isEmpty() && QFileInfo(start).isDir())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    files_ = dialog.ChosenFiles();
    // An accepted dialog without files counts as cancelled and leaves the stored folder as it was.
    if (files_.isEmpty())
        return false;
    move_ = dialog.IsMoveSelected();
    SaveLastFolder(RegKeyPath(kKey), FolderToStore(files_).toStdString());
    return true;
}
