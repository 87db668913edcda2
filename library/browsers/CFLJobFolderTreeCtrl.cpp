#include "library/browsers/CFLJobFolderTreeCtrl.h"

#include "common/FileFolderHelpers.h"
#include "common/PathStrings.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/FolderDeletion.h"
#include "platform/files/FolderAccess.h"
#include "platform/files/ShellFiles.h"
#include "platform/files/SpecialFolders.h"
#include "widgets/CFLDlgFolderName.h"
#include "widgets/WidgetStringIds.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace {

// Stored jobs and templates are folders with these endings.
const char* const kContainerEndings[] = {".STF", ".PTF", ".JPF", ".JOB"};

// Longer folder names are refused before the disk is asked.
constexpr int kMaxFolderNameLength = 64;

QString ChildPath(const QString& folder, const QString& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool HasContainerEnding(const QString& name)
{
    if (name.isEmpty())
        return true;
    for (const char* ending : kContainerEndings) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The path with links and "." or ".." resolved; empty when it does not exist.
QString Canonical(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath(); }

// As Canonical, but a path whose last folders are not made yet (a job that
// was never saved) keeps them below its deepest existing folder.
QString CanonicalOfWanted(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QFileInfo at(QDir::cleanPath(QDir(path).absolutePath()));
    QStringList missing;
    while (!at.exists()) {
        const QString parent = at.path();
        if (parent == at.filePath())
            return QString();
        missing.prepend(at.fileName());
        at = QFileInfo(parent);
    }
    QString canonical = at.canonicalFilePath();
    for (const QString& name : missing)
        canonical = ChildPath(canonical, name);
    return canonical;
}

QString CanonicalSpecial(platform::SpecialFolders::Folder folder)
{
    return Canonical(QString::fromStdString(platform::SpecialFolders::Path(folder)));
}

}  // namespace

CFLJobFolderTreeCtrl::CFLJobFolderTreeCtrl(QWidget* parent) : CFLFolderTreeCtrl(parent) {}

CFLJobFolderTreeCtrl::~CFLJobFolderTreeCtrl() = default;

bool CFLJobFolderTreeCtrl::IsContainerName(const QString& name) const { return HasContainerEnding(name); }

bool CFLJobFolderTreeCtrl::IsHiddenFolderName(const QString& name) const
{
    return CFLFolderTreeCtrl::IsHiddenFolderName(name) || IsContainerName(name);
}

SubFolderProbe::HiddenName CFLJobFolderTreeCtrl::HiddenNameRule() const
{
    return [base = CFLFolderTreeCtrl::HiddenNameRule()](const QString& name) {
        return base(name) || HasContainerEnding(name);
    };
}

void CFLJobFolderTreeCtrl::SetOpenJobFolder(const QString& folder) { openJobFolder_ = folder; }

bool CFLJobFolderTreeCtrl::HoldsOpenJob(const QString& path) const
{
    const QString folder = Canonical(path);
    // Asked afresh each time: the job's folder may be made after the window
    // opened.
    const QString job = CanonicalOfWanted(openJobFolder_);
    if (folder.isEmpty() || job.isEmpty())
        return false;
    return job == folder || job.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

QTreeWidgetItem* CFLJobFolderTreeCtrl::InsertNamedChild(QTreeWidgetItem* parent, const QString& name)
{
    return InsertSortedChild(parent, name);
}

QTreeWidgetItem* CFLJobFolderTreeCtrl::InsertChildByName(QTreeWidgetItem* parent, const QString& name)
{
    return InsertSortedChild(parent, name);
}

bool CFLJobFolderTreeCtrl::IsFileSystemItem(const QTreeWidgetItem* item) { return !ItemPath(item).isEmpty(); }

bool CFLJobFolderTreeCtrl::GetItemFolderPath(const QTreeWidgetItem* item, QString* out)
{
    const QString path = ItemPath(item);
    if (path.isEmpty())
        return false;
    if (out)
        *out = path;
    return true;
}

bool CFLJobFolderTreeCtrl::AskFolderName(const QString& initial, QString* name)
{
    for (;;) {
        QString entered;
        if (runFolderName_) {
            if (!runFolderName_(this, initial, &entered))
                return false;
        } else {
            CFLDlgFolderName dialog(this, initial);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            entered = dialog.GetName();
        }
        if (entered.isEmpty())
            return false;
        if (entered.toUcs4().size() > kMaxFolderNameLength) {
            UserMessages::ShowWarning(kStringFolderNameTooLong, nullptr);
            continue;
        }
        // "." and ".." name no new folder; every other name is checked as a
        // file name.
        if (!IsValidFileNameW(reinterpret_cast<const char16_t*>(entered.utf16())) || entered == QLatin1String(".") ||
            entered == QLatin1String("..")) {
            UserMessages::ShowWarning(kStringInvalidCharacters, nullptr);
            continue;
        }
        *name = entered;
        return true;
    }
}

bool CFLJobFolderTreeCtrl::NewFolder(QTreeWidgetItem* parent)
{
    QString parentPath;
    if (!GetItemFolderPath(parent, &parentPath))
        return false;
    QString initial;
    QString name;
    QString path;
    for (;;) {
        if (!AskFolderName(initial, &name))
            return false;
        FillChildren(parent);
        path = ChildPath(parentPath, name);
        if (!EntryExists(path.toStdString()))
            break;
        UserMessages::ShowWarning(kStringFolderExists, nullptr);
        initial = name;
    }
    if (!QDir().mkdir(path))
        return false;
    parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // The parent is read by now, so the new folder is inserted once; a name
    // the tree hides gets no item.
    if (QTreeWidgetItem* item = InsertChildByName(parent, name)) {
        parent->setExpanded(true);
        setCurrentItem(item);
    }
    return true;
}

bool CFLJobFolderTreeCtrl::RenameFolder(QTreeWidgetItem* item)
{
    if (!CanRenameFolder(item))
        return false;
    const QString path = ItemPath(item);
    const QString parentPath = QFileInfo(path).path();
    QString initial = QFileInfo(path).fileName();
    QString name;
    for (;;) {
        if (!AskFolderName(initial, &name))
            return false;
        // Rename never replaces what is there, so a sibling's name fails.
        if (platform::ShellFiles::Rename(path.toStdString(), ChildPath(parentPath, name).toStdString(), {}) ==
            platform::ShellFiles::kOk)
            break;
        UserMessages::ShowWarning(kStringFolderExists, nullptr);
        initial = name;
    }
    QTreeWidgetItem* parent = item->parent();
    // The folder comes back under its new name, closed, and is read afresh
    // when opened.
    RemoveFolderItem(item, false);
    QTreeWidgetItem* renamed = parent ? InsertChildByName(parent, name) : nullptr;
    if (!parent)
        renamed = SetRootFolder(ChildPath(parentPath, name));
    if (renamed)
        setCurrentItem(renamed);
    return true;
}

bool CFLJobFolderTreeCtrl::DeleteFolder(QTreeWidgetItem* item)
{
    // Asked again here, so that no caller can take the open job's folders.
    if (!CanDeleteFolder(item))
        return false;
    if (!UserQuestions::AskOkCancel(kStringDeleteFolderQuestion))
        return false;
    const std::string path = ItemPath(item).toStdString();
    // A folder that keeps some of what it held (a mount in it) stays in the
    // tree, which goes on showing it.
    if (FolderDeletion::ToTrash(path) == FolderDeletion::Outcome::kKept || EntryExists(path))
        return false;
    RemoveFolderItem(item, true);
    return true;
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
    if (HoldsOpenJob(path))
        return false;
    return platform::CanMoveEntryOutOfItsFolder(path.toStdString());
}
