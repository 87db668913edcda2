#include "storage/items/PageItemFileCopy.h"

#include "common/FileFolderHelpers.h"
#include "common/PathStrings.h"
#include "common/ShellFileOperations.h"
#include "common/StoredPath.h"
#include "model/items/CFLItemImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <utility>
#include <vector>

namespace {

constexpr FileOpFlags kDeleteFlags = kFileOpSilent | kFileOpNoConfirmation;
constexpr qint64 kCompareChunk = 64 * 1024;

// One spelling per place: links resolved where the path exists, else "."
// and ".." segments and doubled separators folded on the absolute path.
QString CleanAbsolutePath(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path.empty() ? std::string(".") : path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

std::string FolderOf(const std::string& file)
{
    std::string folder = file;
    RemoveFileSpec(folder);
    return folder;
}

bool HaveSameContents(const std::string& first, const std::string& second)
{
    QFile a(QString::fromStdString(first));
    QFile b(QString::fromStdString(second));
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunkA = a.read(kCompareChunk);
        const QByteArray chunkB = b.read(kCompareChunk);
        if (chunkA.isEmpty() || chunkA != chunkB)
            return false;
    }
    return b.atEnd();
}

}  // namespace

PageItemFileCopy::PageItemFileCopy(std::string pageFolder)
    : pageFolder_(std::move(pageFolder))
{
}

bool PageItemFileCopy::IsInPageFolder(const std::string& file) const
{
    return CleanAbsolutePath(FolderOf(file)) == CleanAbsolutePath(pageFolder_);
}

bool PageItemFileCopy::Place(const std::string& file, std::string* placed) const
{
    if (file.empty() || !placed)
        return false;
    if (IsInPageFolder(file) && IsStorableFileName(GetFileNamePartStd(file))) {
        *placed = file;
        return true;
    }
    std::string target;
    // The page file names the copy by its bare name: one it cannot carry is
    // replaced by a storable one.
    if (!JoinPathStd(&target, pageFolder_, StorableFileName(GetFileNamePartStd(file))))
        return false;
    if (DoesPathExistStd(target) && HaveSameContents(file, target)) {
        *placed = target;
        return true;
    }
    // Clipart of one name from two folders: the page needs both files. A
    // name that differs from another file's only in case is no free one: the
    // page's names are found regardless of case.
    if (!MakeUniqueFileName(target) || DoesPathExistStd(target))
        return false;
    if (ShellCopyFile(nullptr, file.c_str(), target.c_str(), kFileOpQuietCopy) != 0)
        return false;
    *placed = target;
    return true;
}

bool PageItemFileCopy::PlaceItemFile(CFLItemImage* item, bool keepItemPath, std::string* name) const
{
    const char* path = item ? item->GetFilePath() : nullptr;
    std::string placed;
    if (!path || !name || !Place(path, &placed))
        return false;
    if (!keepItemPath && placed != path)
        item->SetFilePath(placed.c_str());
    *name = GetFileNamePartStd(placed);
    return true;
}

void PageItemFileCopy::RemoveFrameFiles(const std::string& keep) const
{
    std::vector<std::string> files;
    ListFolderFiles(pageFolder_, &files);
    const QString kept = CleanAbsolutePath(keep);
    for (const std::string& file : files) {
        if (!MatchesFileSpec(GetFileNamePartStd(file).c_str(), "*.dnf") || CleanAbsolutePath(file) == kept)
            continue;
        ShellFileOperation(nullptr, file.c_str(), nullptr, FileOpFunction::Delete, kDeleteFlags);
    }
}
