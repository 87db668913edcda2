#include "library/browsers/CFLJobFolderTreeCtrl.h"

#include "platform/files/FolderAccess.h"
#include "platform/files/ShellFiles.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Stored jobs and templates are folders with these endings.
const char* const kContainerEndings[] = {".STF", ".PTF", ".JPF", ".JOB"};

// The path with links and "." or ".." resolved; empty when it does not exist.
QString Canonical(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath(); }

QString CanonicalSpecial(platform::SpecialFolders::Folder folder)
{
    return Canonical(QString::fromStdString(platform::SpecialFolders::Path(folder)));
}

}  // namespace

CFLJobFolderTreeCtrl::CFLJobFolderTreeCtrl(QWidget* parent) : CFLFolderTreeCtrl(parent) {}

CFLJobFolderTreeCtrl::~CFLJobFolderTreeCtrl() = default;

bool CFLJobFolderTreeCtrl::IsContainerName(const QString& name) const
{
    if (name.isEmpty())
        return true;
    for (const char* ending : kContainerEndings) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool CFLJobFolderTreeCtrl::IsHiddenFolderName(const QString& name) const
{
    return CFLFolderTreeCtrl::IsHiddenFolderName(name) || IsContainerName(name);
}

void CFLJobFolderTreeCtrl::SetOpenJobFolder(const QString& folder) { openJobFolder_ = folder; }

QTreeWidgetItem* CFLJobFolderTreeCtrl::InsertNamedChild(QTreeWidgetItem* parent, const QString& name)
{
    return InsertSortedChild(parent, name);
}

bool CFLJobFolderTreeCtrl::CanRenameFolder(const QTreeWidgetItem* item) const { return MayChangeFolder(item); }

bool CFLJobFolderTreeCtrl::CanDeleteFolder(const QTreeWidgetItem* item) const { return MayChangeFolder(item); }

bool CFLJobFolderTreeCtrl::MayChangeFolder(const QTreeWidgetItem* item) const
{
    // Compared as canonical paths: a folder reached through a link is the
    // same folder and gets the same answer.
    const QString path = Canonical(ItemPath(item));
    if (path.isEmpty() || path == QLatin1String("/"))
        return false;
    // The file system's own top folders (/usr, /home, /media ...).
    if (QFileInfo(path).path() == QLatin1String("/"))
        return false;
    using platform::SpecialFolders;
    if (path == Canonical(QDir::homePath()) || path == CanonicalSpecial(SpecialFolders::Folder::Desktop) ||
        path == CanonicalSpecial(SpecialFolders::Folder::Documents))
        return false;
    // Removing a mount point takes the whole volume out of the tree.
    if (platform::ShellFiles::IsVolumeRoot(path.toStdString()))
        return false;
    const QString job = Canonical(openJobFolder_);
    if (!job.isEmpty() && (job == path || job.startsWith(path + '/')))
        return false;
    return platform::CanMoveEntryOutOfItsFolder(path.toStdString());
}
