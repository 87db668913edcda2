/*
 * Joins a combo of recent folders to a folder tree and keeps the last folder in the settings.
 * OnInitialUpdate fills the combo and may seed a first folder, SelectLastFolder then picks where
 * the tree starts, and RememberFolder stores the outcome and empties the combo. A choice in the
 * combo moves the tree, while a selection message from the tree sends folderChanged. The folder
 * menu works on the item held in rightClicked_, not on the tree's selection.
 */
#include "library/browsers/CFLVwSelectJobFolder.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "platform/files/SpecialFolders.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// This kind also decides whether OnInitialUpdate may seed a default folder.
constexpr int kJobRecentKind = 3;
constexpr const char* kJobKey = "SelectJob";

}  // namespace

CFLVwSelectJobFolder::CFLVwSelectJobFolder(QWidget* parent)
    : CFLVwSelectJobFolder(parent, new CFLJobFolderTreeCtrl, kJobRecentKind, kJobKey)
{
}

// The tree arrives without a parent and becomes a child of this widget, which then deletes it. The
// settings key is kept as a bare pointer, so its text must outlive the view, as a string literal
// does.
CFLVwSelectJobFolder::CFLVwSelectJobFolder(QWidget* parent, CFLJobFolderTreeCtrl* tree, int recentKind,
                                           const char* settingsKey)
    : QWidget(parent)
    , combo_(new CFLCmbRecent(this))
    , tree_(tree)
    , recentKind_(recentKind)
    , settingsKey_(settingsKey)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(10);
    layout->addWidget(combo_);
    layout->addWidget(tree_, 1);
    tree_->setParent(this);
    tree_->SetDesktopRoot();
    // Qt sends customContextMenuRequested only under this policy.
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, &CFLVwSelectJobFolder::OnRClickTree);
    connect(tree_, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg, this, &CFLVwSelectJobFolder::OnFolderTreeMsg);
    connect(combo_, &QComboBox::activated, this, &CFLVwSelectJobFolder::OnSelChangeCombo);
    // The default runner blocks until the menu closes and answers null when nothing was picked.
    runMenu_ = [](QMenu& menu, const QPoint& screenPos) { return menu.exec(screenPos); };
}

CFLVwSelectJobFolder::~CFLVwSelectJobFolder() = default;

std::string CFLVwSelectJobFolder::SettingsKey() const
{
    return RegKeyPath(settingsKey_);
}

QString CFLVwSelectJobFolder::DefaultJobFolder()
{
    const QString documents = QString::fromStdString(platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents));
    // Without a documents folder the path stays empty, as the suffix alone would point at the root
    // of the file system.
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/Folimo2/Job");
}

QStringList CFLVwSelectJobFolder::DefaultFolders() const
{
    return {DefaultJobFolder()};
}

void CFLVwSelectJobFolder::OnInitialUpdate()
{
    combo_->InitList(recentKind_);
    // Only the job view with an empty recent list goes on to seed a folder; a list with entries is
    // left as it is.
    if (recentKind_ != kJobRecentKind || !combo_->RecentEntries().empty())
        return;
    const QString documents = QString::fromStdString(platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents));
    // Without a usable documents folder, or when the job folder cannot be made, the documents path
    // alone becomes the last folder and no recent entry is added. An empty path stored here is
    // skipped by SelectLastFolder.
    if (documents.isEmpty() || !QFileInfo(documents).isDir()) {
        SaveLastFolder(SettingsKey(), documents.toStdString());
        return;
    }
    const QString folder = DefaultJobFolder();
    if (!QDir().mkpath(folder)) {
        SaveLastFolder(SettingsKey(), documents.toStdString());
        return;
    }
    combo_->AddRecentFolder(recentKind_, folder);
    combo_->SaveRecentList(recentKind_);
    SaveLastFolder(SettingsKey(), folder.toStdString());
}

void CFLVwSelectJobFolder::SelectLastFolder()
{
    std::string stored;
    LoadLastFolder(SettingsKey(), &stored);
    // The order of trial is the stored folder, the defaults and then the home folder.
    QStringList folders = DefaultFolders();
    folders.prepend(QString::fromStdString(stored));
    folders.append(QDir::homePath());
    for (const QString& folder : folders) {
        // A folder that is gone would leave the tree opened on the way to it.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            continue;
        // A folder that exists on disk may still have no item in the tree; the loop then goes on
        // to the next one.
        if (QTreeWidgetItem* item = tree_->SelectPath(folder)) {
            tree_->SelectFolderItem(item);
            return;
        }
    }
}

void CFLVwSelectJobFolder::RememberFolder(int result)
{
    // With another result the recent list and the last folder in the settings stay as they were.
    if (result == 1) {
        QString folder;
        GetSelectedFolder(&folder);
        combo_->AddRecentFolder(recentKind_, folder);
        combo_->SaveRecentList(recentKind_);
        SaveLastFolder(SettingsKey(), folder.toStdString());
    }
    // The combo is emptied only after the list has been saved, since saving an emptied combo would
    // lose the entries.
    combo_->DeleteAllEntries();
}

int CFLVwSelectJobFolder::GetSelectedFolder(QString* out) const
{
    QString path;
    // A negative answer means the item has no path; clearing it makes the length 0, which callers
    // can test.
    if (tree_->GetSelectedPath(&path, true) < 0)
        path.clear();
    if (out)
        *out = path;
    return static_cast<int>(path.size());
}

void CFLVwSelectJobFolder::OnSelChangeCombo(int index)
{
    const QString folder = combo_->GetSelectedFolder();
    // Linux has no drive that may not be ready: every folder is checked.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        // A folder that is gone loses its entry, and the tree keeps its present selection.
        combo_->DeleteEntry(index);
        return;
    }
    if (QTreeWidgetItem* item = tree_->SelectPath(folder))
        tree_->SelectFolderItem(item);
}

void CFLVwSelectJobFolder::OnFolderTreeMsg(int code)
{
    if (code != CFLFolderTreeCtrl::kSelectionChanged)
        return;
    emit folderChanged(CurrentNode());
    tree_->setFocus();
}

CFLVwSelectJobFolder::Permissions CFLVwSelectJobFolder::PermissionsOf(const CFLJobFolderTreeCtrl& tree,
                                                                     const QTreeWidgetItem* item)
{
    Permissions allowed;
    // With no item, or one that is not a shell item, all three rights stay false. The
    // previous-version nodes of the template view are owner items, so their menu shows every
    // command disabled.
    if (!item || CFLFolderTreeCtrl::ItemKind(item) != CFLFolderTreeCtrl::kShellItem)
        return allowed;
    allowed.create = CFLJobFolderTreeCtrl::IsFileSystemItem(item);
    allowed.rename = tree.CanRenameFolder(item);
    allowed.remove = tree.CanDeleteFolder(item);
    return allowed;
}

void CFLVwSelectJobFolder::OnRClickTree(const QPoint& pos)
{
    QTreeWidgetItem* item = tree_->itemAt(pos);
    if (!item)
        return;
    // Set only for the time the menu is open: RunCommand reads it, and it is cleared below so that
    // no pointer to a tree item that may later be deleted is kept.
    rightClicked_ = item;
    const Permissions allowed = PermissionsOf(*tree_, item);
    QMenu menu(this);
    const struct {
        int command;
        QString text;
        bool enabled;
    } entries[] = {
        {kCommandNewFolder, QStringLiteral("&Nieuwe map maken..."), allowed.create},
        {kCommandDeleteFolder, QStringLiteral("&Verwijderen"), allowed.remove},
        {kCommandRenameFolder, QStringLiteral("N&aam wijzigen..."), allowed.rename},
    };
    for (const auto& entry : entries) {
        QAction* action = menu.addAction(entry.text);
        action->setData(entry.command);
        action->setEnabled(entry.enabled);
    }
    // The position is in the coordinates of the tree's viewport, so the viewport has to map it to
    // the screen.
    QAction* chosen = runMenu_ ? runMenu_(menu, tree_->viewport()->mapToGlobal(pos)) : nullptr;
    // A runner set from outside can answer a disabled action, which is ignored here.
    if (chosen && chosen->isEnabled())
        RunCommand(chosen->data().toInt());
    rightClicked_ = nullptr;
}

void CFLVwSelectJobFolder::RunCommand(int command)
{
    tree_->setFocus();
    QTreeWidgetItem* item = rightClicked_;
    // The rights are worked out again because the folder may have changed while the menu was open.
    const Permissions allowed = PermissionsOf(*tree_, item);
    switch (command) {
    case kCommandNewFolder:
        if (allowed.create)
            tree_->NewFolder(item);
        break;
    case kCommandDeleteFolder:
        if (allowed.remove)
            tree_->DeleteFolder(item);
        break;
    case kCommandRenameFolder:
        if (allowed.rename)
            tree_->RenameFolder(item);
        break;
    default:
        break;
    }
}
