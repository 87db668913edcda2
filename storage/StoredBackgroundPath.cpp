#include "storage/StoredBackgroundPath.h"

#include "common/InstallFolders.h"
#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/records/BgInfo.h"
#include "storage/StorageLog.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace {

// One spelling per place: links resolved where the path exists, else "."
// and ".." segments folded on the absolute path.
QString CleanAbsolutePath(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool LiesInside(const QString& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    QString root = CleanAbsolutePath(folder);
    if (!root.endsWith(u'/'))
        root += u'/';
    return path.startsWith(root);
}

std::vector<std::string> InstalledBackgroundFolders()
{
    std::vector<std::string> folders;
    for (bool (*get)(std::string*) : {GetPageTemplateFolder, GetSetTemplateFolder}) {
        std::string folder;
        if (get(&folder) && !folder.empty())
            folders.push_back(folder);
    }
    return folders;
}

}  // namespace

bool IsAcceptedBackgroundPath(const std::string& stored, const std::vector<std::string>& ownFolders)
{
    if (stored.empty())
        return true;
    if (IsRelativePathStd(stored)) {
        // Below the first own folder, where the job keeps its images, a link
        // must not lead out of it.
        std::string native;
        if (ownFolders.empty())
            return IsStoredRelativePath(stored);
        return StoredPathToNative(ownFolders.front(), stored, &native)
               && LiesInside(CleanAbsolutePath(native), ownFolders.front());
    }
    const QString path = CleanAbsolutePath(stored);
    for (const std::string& folder : ownFolders) {
        if (LiesInside(path, folder))
            return true;
    }
    for (const std::string& folder : InstalledBackgroundFolders()) {
        if (LiesInside(path, folder))
            return true;
    }
    return false;
}

void DropRefusedBackground(BgInfo* background, const std::vector<std::string>& ownFolders)
{
    if (!background || background->bgType != kBgImage || IsAcceptedBackgroundPath(background->imgPath, ownFolders))
        return;
    qCWarning(lcStorage) << "A background outside the job's folders is not used:" << background->imgPath.c_str();
    *background = BgInfo();
}
