/*
 * Shows folders as a tree that is read piece by piece: an item starts with an expand button and no
 * children, and FillChildren reads its subfolders when it is opened or searched through. Meanwhile
 * a SubFolderProbe is asked which folders have subfolders, and OnProbed takes the button from
 * those without. Requests gather in probeQueue_ while a ProbeBatch lives and carry generation_,
 * which Clear and RefreshItem raise so that older answers are dropped. Methods that remove items
 * hold suppressSelectionNotice_, so that the owner does not hear of selections that only pass by.
 */
#include "library/browsers/CFLFolderTreeCtrl.h"

#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/FolderLabelDelegate.h"
#include "library/browsers/FolderTreeItemData.h"
#include "platform/files/ShellFiles.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

using namespace foldertree;

namespace {

// Cleaned, so that the result can be compared as a string with the paths of the items.
QString SpecialFolderPath(platform::SpecialFolders::Folder folder)
{
    return CleanFolder(QString::fromStdString(platform::SpecialFolders::Path(folder)));
}

}  // namespace

// Gathers probe requests for as long as a batch lives. Batches nest: SetRootFolder opens one and
// FillChildren another inside it, and only the end of the outermost, when the depth returns to 0,
// sends the queue in a single call.
class CFLFolderTreeCtrl::ProbeBatch {
public:
    explicit ProbeBatch(CFLFolderTreeCtrl* tree) : tree_(tree) { ++tree_->probeBatchDepth_; }
    ~ProbeBatch()
    {
        if (--tree_->probeBatchDepth_ == 0)
            tree_->FlushProbes();
    }
    ProbeBatch(const ProbeBatch&) = delete;
    ProbeBatch& operator=(const ProbeBatch&) = delete;

private:
    CFLFolderTreeCtrl* tree_;
};

CFLFolderTreeCtrl::CFLFolderTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    // Deep folders stay reachable by scrolling sideways in a narrow pane.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QFileIconProvider icons;
    folderIcon_ = icons.icon(QFileIconProvider::Folder);
    desktopIcon_ = icons.icon(QFileIconProvider::Desktop);
    computerIcon_ = icons.icon(QFileIconProvider::Computer);
    setItemDelegate(new FolderLabelDelegate(
        [this](const QModelIndex& index, const QString& text) { EndLabelEdit(itemFromIndex(index), text); }, this));
    // The media object gets a way to make items, so that volume items are built and probed like
    // other folders.
    media_ = new FolderTreeMedia(
        [this](const QString& root, const QString& label) { return MakeFolderItem(root, label); }, this);
    connect(media_, &FolderTreeMedia::DevicesChanged, this, &CFLFolderTreeCtrl::OnDeviceChange);
    probe_ = new SubFolderProbe(this);
    connect(probe_, &SubFolderProbe::Probed, this, &CFLFolderTreeCtrl::OnProbed);
    // Opening an item from code, as FindPathBelow does, also comes through here; FillChildren
    // returns at once for an item already filled.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillChildren(item); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CFLFolderTreeCtrl::OnSelectionChanged);
}

CFLFolderTreeCtrl::~CFLFolderTreeCtrl()
{
    // The owner is going too: deleting the items must not call back into it.
    suppressSelectionNotice_ = true;
    // The worker stops before the items it answers for go.
    delete probe_;
    // FlushProbes tests this pointer, so nothing can reach the deleted probe during the rest of
    // the teardown.
    probe_ = nullptr;
    Clear();
}

void CFLFolderTreeCtrl::Clear()
{
    // The old state is put back rather than set to false, because the destructor calls this with
    // the notices already off and they must stay off.
    const bool wasSuppressed = suppressSelectionNotice_;
    suppressSelectionNotice_ = true;
    clear();
    suppressSelectionNotice_ = wasSuppressed;
    // Answers still on their way for the removed items carry the previous number, and OnProbed
    // ignores them.
    ++generation_;
    probeQueue_.clear();
}

bool CFLFolderTreeCtrl::SetDesktopRoot()
{
    Clear();
    ProbeBatch batch(this);
    const QString home = CleanFolder(QDir::homePath());
    const QString desktop = CleanFolder(QString::fromStdString(
        platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Desktop)));
    // A desktop without its own folder uses home, which has its own item.
    if (!desktop.isEmpty() && desktop != home && QFileInfo(desktop).isDir()) {
        QTreeWidgetItem* item = MakeFolderItem(desktop, LastComponent(desktop));
        item->setIcon(0, desktopIcon_);
        addTopLevelItem(item);
    }
    if (QFileInfo(home).isDir()) {
        QTreeWidgetItem* item = MakeFolderItem(home, LastComponent(home));
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
        addTopLevelItem(item);
    }
    QTreeWidgetItem* computer = MakeFolderItem(QStringLiteral("/"), LoadString(kStringComputer));
    // The item holds the path "/" but is known by this role, which makes ItemPath answer an empty
    // path for it.
    computer->setData(0, kComputerRole, true);
    computer->setIcon(0, computerIcon_);
    addTopLevelItem(computer);
    media_->Watch();
    // The computer item is added without a condition, so this holds even when neither a desktop
    // nor a home folder exists.
    return topLevelItemCount() > 0;
}

QTreeWidgetItem* CFLFolderTreeCtrl::SetRootFolder(const QString& folder, const QString& label)
{
    // The old tree goes before the new folder is checked, so a folder that does not exist leaves
    // the tree empty and the answer null.
    Clear();
    ProbeBatch batch(this);
    const QString path = CleanFolder(folder);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    QTreeWidgetItem* root = MakeFolderItem(path, label.isEmpty() ? LastComponent(path) : label);
    addTopLevelItem(root);
    // Filled before it is opened, so the itemExpanded handler finds nothing left to do.
    FillChildren(root);
    root->setExpanded(true);
    return root;
}

QTreeWidgetItem* CFLFolderTreeCtrl::SelectPath(const QString& path)
{
    // The search opens the folders above the path. The item is only scrolled to, not selected; the
    // caller can pass it to SelectFolderItem for that.
    QTreeWidgetItem* item = FindPathItem(path);
    if (item)
        scrollToItem(item, QAbstractItemView::PositionAtTop);
    return item;
}

void CFLFolderTreeCtrl::SelectFolderItem(QTreeWidgetItem* item)
{
    if (item)
        setCurrentItem(item);
}

// Answers the length of the text, or -1 without a selection or with an empty text, in which case
// `out` is left as it was. With `wantPath` the computer item gives -1, having no path. `out` may
// be null when only the length is wanted.
int CFLFolderTreeCtrl::GetSelectedPath(QString* out, bool wantPath) const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return -1;
    const QString text = wantPath ? ItemPath(selected.front()) : selected.front()->text(0);
    if (text.isEmpty())
        return -1;
    if (out)
        *out = text;
    return int(text.size());
}

// An empty answer means that the item stands for no folder of its own. Renaming and the test for
// special folders rely on this to leave the computer item alone.
QString CFLFolderTreeCtrl::ItemPath(const QTreeWidgetItem* item)
{
    if (!item || item->data(0, kComputerRole).toBool())
        return QString();
    return FolderOf(item);
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindPathItem(const QString& path)
{
    const QString wanted = CleanFolder(path);
    if (wanted.isEmpty() || !QDir::isAbsolutePath(wanted))
        return nullptr;
    // The deepest top item holding the path: the desktop folder lies in home,
    // and everything lies below the computer.
    QTreeWidgetItem* best = nullptr;
    QString bestRest;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        const QString folder = FolderOf(top);
        QString rest;
        if (folder == wanted && !top->data(0, kComputerRole).toBool())
            return top;
        // The shortest rest marks the deepest top item. For /home/a/Photos the rest is "Photos"
        // below the home folder /home/a but "home/a/Photos" below the computer, so the search
        // starts at home.
        if (RelativeBelow(folder, wanted, &rest) && (!best || rest.size() < bestRest.size())) {
            best = top;
            bestRest = rest;
        }
    }
    if (best && best->data(0, kComputerRole).toBool()) {
        // A path on mounted media is reached through its volume's item.
        FillChildren(best);
        // An empty rest means that the volume's own folder was asked for; otherwise the search
        // goes on below the volume with what is left of the path.
        QString volumeRest;
        if (QTreeWidgetItem* volume = FolderTreeMedia::NearestVolumeItem(best, wanted, &volumeRest))
            return volumeRest.isEmpty() ? volume : FindPathBelow(volume, volumeRest);
    }
    return best ? FindPathBelow(best, bestRest) : nullptr;
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindDriveItem(const QString& root, bool expand)
{
    const QString wanted = CleanFolder(root);
    QTreeWidgetItem* computer = FindMyComputerItem(false);
    if (!computer || wanted.isEmpty())
        return nullptr;
    QTreeWidgetItem* found = nullptr;
    if (wanted == QLatin1String("/")) {
        found = computer;
    } else {
        // Volume items exist only once the computer item has been filled, so this has to come
        // before the lookup.
        FillChildren(computer);
        found = FolderTreeMedia::VolumeItem(computer, wanted);
    }
    if (found && expand)
        found->setExpanded(true);
    return found;
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindPathBelow(QTreeWidgetItem* item, const QString& relative)
{
    // Empty parts are skipped, so an empty relative path answers `item` itself.
    const QStringList components = relative.split('/', Qt::SkipEmptyParts);
    for (const QString& component : components) {
        // The children must be read before they can be compared. Folders opened on the way stay
        // open even if a later component is not found.
        FillChildren(item);
        item->setExpanded(true);
        // Recent folders may have been stored by hand in another case: an
        // exact name wins, else one sibling matching ignoring case is taken.
        QTreeWidgetItem* next = nullptr;
        QTreeWidgetItem* otherCase = nullptr;
        int otherCaseCount = 0;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            const QString name = LastComponent(FolderOf(item->child(i)));
            if (name == component)
                next = item->child(i);
            else if (name.compare(component, Qt::CaseInsensitive) == 0 && ++otherCaseCount == 1)
                otherCase = item->child(i);
        }
        // Looking for "photos" takes "Photos" when it is the only such sibling. With both "Photos"
        // and "PHOTOS" present there is no telling which was meant, and the search fails.
        if (!next && otherCaseCount == 1)
            next = otherCase;
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindDesktopItem(bool expand)
{
    const QString desktop = CleanFolder(QString::fromStdString(
        platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Desktop)));
    // Only top items are compared. When the desktop is the home folder itself, SetDesktopRoot has
    // made no separate item and the home item is the one found.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        if (!top->data(0, kComputerRole).toBool() && FolderOf(top) == desktop) {
            if (expand)
                top->setExpanded(true);
            return top;
        }
    }
    return nullptr;
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindMyComputerItem(bool expand)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        if (top->data(0, kComputerRole).toBool()) {
            if (expand)
                top->setExpanded(true);
            return top;
        }
    }
    return nullptr;
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindSpecialItem(const QString& path, bool expand)
{
    // Checked first, so that a folder that does not exist does not open part of the tree for
    // nothing.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    QTreeWidgetItem* item = FindPathItem(path);
    if (item && expand)
        item->setExpanded(true);
    return item;
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindMyDocumentsItem(bool expand)
{
    return FindSpecialItem(SpecialFolderPath(platform::SpecialFolders::Folder::Documents), expand);
}

QTreeWidgetItem* CFLFolderTreeCtrl::FindMyPicturesItem(bool expand)
{
    return FindSpecialItem(SpecialFolderPath(platform::SpecialFolders::Folder::Pictures), expand);
}

bool CFLFolderTreeCtrl::IsSpecialFolderItem(const QTreeWidgetItem* item)
{
    const QString path = ItemPath(item);
    if (path.isEmpty())
        return false;
    using Folder = platform::SpecialFolders::Folder;
    // Paths are compared, not items, so a special folder counts as such wherever in the tree it is
    // reached.
    for (Folder folder : {Folder::Desktop, Folder::Documents, Folder::Pictures}) {
        if (SpecialFolderPath(folder) == path)
            return true;
    }
    return false;
}

// This tree makes no network item, so the answer is always null.
QTreeWidgetItem* CFLFolderTreeCtrl::FindNetworkItem(bool) { return nullptr; }

QTreeWidgetItem* CFLFolderTreeCtrl::InsertOwnerItem(QTreeWidgetItem* parent, const QString& text, const QIcon& icon,
                                                    const QVariant& ownerData)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, icon);
    // This mark is what makes FillChildren and the refresh of the top items pass over the item,
    // and what ItemKind reports.
    item->setData(0, kOwnerRole, true);
    item->setData(0, kOwnerDataRole, ownerData);
    if (parent) {
        parent->addChild(item);
        // A probe or an empty read may have taken the parent's button away; with a child it needs
        // one again.
        parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } else {
        addTopLevelItem(item);
    }
    return item;
}

int CFLFolderTreeCtrl::ItemKind(const QTreeWidgetItem* item) { return IsOwnerItem(item) ? kOwnerItem : kShellItem; }

QVariant CFLFolderTreeCtrl::ItemOwnerData(const QTreeWidgetItem* item)
{
    return IsOwnerItem(item) ? item->data(0, kOwnerDataRole) : QVariant();
}

void CFLFolderTreeCtrl::SetVolumeSource(platform::MountWatcher::VolumeSource source)
{
    FolderTreeMedia::SetVolumeSource(std::move(source));
}

// Without an item the top items other than the owner's are refreshed, and the answer is false when
// there are none or one of them fails. With an item, its subtree is brought in line with the disk
// while the selection is kept or moved to a neighbour or parent.
bool CFLFolderTreeCtrl::RefreshItem(QTreeWidgetItem* item)
{
    if (!item) {
        bool ok = true;
        bool any = false;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (IsOwnerItem(topLevelItem(i)))
                continue;
            any = true;
            // The call stands before `ok`, so one failure does not keep the remaining items from
            // being refreshed.
            ok = RefreshItem(topLevelItem(i)) && ok;
        }
        return any && ok;
    }
    const QString folder = FolderOf(item);
    if (folder.isEmpty())
        return false;
    ProbeBatch batch(this);
    // The nested calls raise the number again, but the outermost batch sends its queue only at the
    // end, so those requests carry the last number and their answers are accepted.
    ++generation_;
    // One notice for the whole refresh, after the selection settled.
    QTreeWidgetItem* selectedBefore = selectedItems().value(0);
    const bool wasSuppressed = suppressSelectionNotice_;
    suppressSelectionNotice_ = true;
    // The levels below come first; after that RefreshChildren adds and drops folders at this
    // level. What the children answer is not passed on.
    for (int i = 0; i < FolderEnd(item); ++i)
        RefreshItem(item->child(i));
    if (item->isExpanded()) {
        RefreshChildren(item);
    } else if (item->data(0, kFilledRole).toBool()) {
        // A closed item is read afresh when next opened.
        QTreeWidgetItem* selected = selectedItems().value(0);
        // A selection somewhere below the closed item moves up to the item before its children are
        // deleted.
        for (QTreeWidgetItem* up = selected ? selected->parent() : nullptr; up; up = up->parent()) {
            if (up == item)
                setCurrentItem(item);
        }
        while (FolderEnd(item) > 0)
            delete item->takeChild(0);
        // Makes FillChildren read the folder again at the next opening.
        item->setData(0, kFilledRole, false);
    }
    // An item with children keeps its button, and one that was read and found empty loses it. For
    // an unread item the answer is not known yet, so it shows the button until the probe replies.
    if (item->childCount() > 0) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } else if (item->data(0, kFilledRole).toBool()) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    } else {
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        QueueProbe(folder);
    }
    suppressSelectionNotice_ = wasSuppressed;
    // Only the addresses are compared, since the item selected before may be gone by now. In a
    // nested refresh the outer call still holds the notices back, so the owner hears at most once.
    if (selectedItems().value(0) != selectedBefore)
        OnSelectionChanged();
    return true;
}

void CFLFolderTreeCtrl::RefreshChildren(QTreeWidgetItem* item)
{
    const QString folder = FolderOf(item);
    // A folder that has vanished gives no names, so the loop below removes its children.
    const QStringList names = QFileInfo(folder).isDir() ? ChildFolderNames(folder) : QStringList();
    if (item->data(0, kComputerRole).toBool())
        InsertVolumeItems(item);
    // The mounted media stand before the folders and have rules of their own.
    const int first = FolderTreeMedia::VolumeItemCount(item);
    QTreeWidgetItem* selected = selectedItems().value(0);
    bool selectedRemoved = false;
    // The first kept folder after the removed selection takes it over, or `item` if none follows.
    // With a, b and c, b selected and b gone, c is selected; if c is gone too, the parent is.
    QTreeWidgetItem* successor = nullptr;
    for (int i = first; i < FolderEnd(item);) {
        QTreeWidgetItem* child = item->child(i);
        if (names.contains(LastComponent(FolderOf(child)))) {
            if (selectedRemoved && !successor)
                successor = child;
            ++i;
            continue;
        }
        // The selection may lie deeper inside the child. This walk has to run before the delete,
        // and it does not run again after a match, because `selected` then points to a deleted
        // item.
        for (QTreeWidgetItem* up = selected; up && !selectedRemoved; up = up->parent())
            selectedRemoved = up == child;
        delete item->takeChild(i);
    }
    // Kept children are in the same order as the names, so a missing name is
    // inserted at its own index.
    for (int k = 0; k < names.size(); ++k) {
        // With the names a, b, c and the children a, c, index 1 holds c, so b is inserted there; c
        // moves to index 2 and matches in the next round.
        QTreeWidgetItem* child = item->child(first + k);
        if (!child || LastComponent(FolderOf(child)) != names[k])
            item->insertChild(first + k,
                              MakeFolderItem(folder + (folder.endsWith('/') ? "" : "/") + names[k], names[k]));
    }
    if (item->childCount() == 0)
        item->setExpanded(false);
    if (selectedRemoved)
        setCurrentItem(successor ? successor : item);
}

void CFLFolderTreeCtrl::FillChildren(QTreeWidgetItem* item)
{
    if (!item || IsOwnerItem(item) || item->data(0, kFilledRole).toBool())
        return;
    ProbeBatch batch(this);
    // An empty folder counts as read too, so it is not read again until RefreshItem clears the
    // mark.
    item->setData(0, kFilledRole, true);
    if (item->data(0, kComputerRole).toBool())
        InsertVolumeItems(item);
    InsertChildFolders(item);
}

void CFLFolderTreeCtrl::InsertVolumeItems(QTreeWidgetItem* computer)
{
    ProbeBatch batch(this);
    const int kept =
        media_->PlaceVolumeItems(computer, [this](const QString& name) { return IsHiddenFolderName(name); });
    QTreeWidgetItem* selected = selectedItems().value(0);
    // Dropping items makes the view move the selection by itself, so notices wait until the
    // computer item has taken it over. If the caller already held them back, none is sent here and
    // the caller reports the change.
    const bool wasSuppressed = suppressSelectionNotice_;
    suppressSelectionNotice_ = true;
    const bool selectedGone = FolderTreeMedia::DropVolumeItems(computer, kept, selected);
    if (selectedGone)
        setCurrentItem(computer);
    suppressSelectionNotice_ = wasSuppressed;
    if (selectedGone && !suppressSelectionNotice_)
        emit FL_FolderTreeCtrlMsg(kSelectionChanged);
}

void CFLFolderTreeCtrl::OnDeviceChange()
{
    QTreeWidgetItem* computer = FindMyComputerItem(false);
    // A computer item that was never filled needs nothing now; FillChildren places the volumes
    // that exist when it is opened.
    if (computer && computer->data(0, kFilledRole).toBool())
        InsertVolumeItems(computer);
}

void CFLFolderTreeCtrl::RemoveFolderItem(QTreeWidgetItem* item, bool selectSuccessor)
{
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    // Both neighbours are looked up before the delete, while the item still has a position. The
    // next sibling is null for the last item.
    QTreeWidgetItem* next = nullptr;
    if (parent)
        next = parent->child(parent->indexOfChild(item) + 1);
    else
        next = topLevelItem(indexOfTopLevelItem(item) + 1);
    const bool selectedInside = Contains(item, selectedItems().value(0));
    // The view moves the selection itself while rows go; the notice is sent
    // once, when the selection has settled.
    const bool wasSuppressed = suppressSelectionNotice_;
    suppressSelectionNotice_ = true;
    delete item;
    if (selectedInside) {
        // The next sibling is preferred, then the parent; without either, or when the caller wants
        // no successor, nothing stays selected.
        QTreeWidgetItem* successor = next ? next : parent;
        if (selectSuccessor && successor)
            setCurrentItem(successor);
        else
            clearSelection();
    }
    suppressSelectionNotice_ = wasSuppressed;
    if (parent && parent->childCount() == 0) {
        parent->setExpanded(false);
        parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    }
    // A caller that declines a successor gets no notice, even though the selection was cleared.
    if (selectedInside && selectSuccessor && !suppressSelectionNotice_)
        emit FL_FolderTreeCtrlMsg(kSelectionChanged);
}

void CFLFolderTreeCtrl::InsertChildFolders(QTreeWidgetItem* parent)
{
    const QString folder = FolderOf(parent);
    // The root folder already ends in a slash: "/" and "usr" must give "/usr", not "//usr".
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    QList<QTreeWidgetItem*> children;
    for (const QString& name : ChildFolderNames(folder))
        children.append(MakeFolderItem(prefix + name, name));
    // Inserted in one step, so the view handles one change instead of one for each folder.
    parent->insertChildren(FolderEnd(parent), children);
    // The count is tested too, because volume or owner items may be present where no folder was
    // found, and they need the button.
    if (children.isEmpty() && parent->childCount() == 0)
        parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

QStringList CFLFolderTreeCtrl::ChildFolderNames(const QString& folder) const
{
    // Read straight from the iterator: a folder of hundreds of folders is
    // opened while the user waits, and a list of file infos would only be
    // thrown away again.
    QStringList names;
    // Folders whose names start with a dot are left out, because QDir::Hidden is not asked for.
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        QString name = it.fileName();
        if (!IsHiddenFolderName(name))
            names.append(std::move(name));
    }
    // The iterator promises no order. RefreshChildren and InsertSortedChild compare positions in
    // this list with the items, so both depend on the same sorting.
    SortFolderNames(&names);
    return names;
}

QTreeWidgetItem* CFLFolderTreeCtrl::InsertSortedChild(QTreeWidgetItem* parent, const QString& name)
{
    const QString folder = FolderOf(parent);
    if (!parent || folder.isEmpty() || name.isEmpty())
        return nullptr;
    // The folder has to exist on disk already. An exact name wins, then a single one that differs
    // only in case, and the item shows the spelling found on disk.
    const QStringList names = ChildFolderNames(folder);
    qsizetype index = names.indexOf(name);
    if (index < 0) {
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (names[k].compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // A second name differing only in case leaves the choice open, so nothing is inserted.
            if (index >= 0)
                return nullptr;
            index = k;
        }
    }
    if (index < 0)
        return nullptr;
    const QString found = names[index];
    // Children stand in the order of the names; the new one goes before the
    // first child that sorts after it.
    int at = 0;
    for (; at < FolderEnd(parent); ++at) {
        const QString childName = LastComponent(FolderOf(parent->child(at)));
        if (childName == found)
            return parent->child(at);
        // With the names a, b, c and the children a, c, b stops at c, since 2 is greater than 1,
        // and goes in at position 1. A child no longer on disk has index -1 and is passed over.
        const qsizetype childIndex = names.indexOf(childName);
        if (childIndex > index)
            break;
    }
    ProbeBatch batch(this);
    QTreeWidgetItem* item = MakeFolderItem(folder + (folder.endsWith('/') ? "" : "/") + found, found);
    parent->insertChild(at, item);
    parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

bool CFLFolderTreeCtrl::IsHiddenFolderName(const QString& name) const { return IsHiddenName(name, excludedSuffixes); }

SubFolderProbe::HiddenName CFLFolderTreeCtrl::HiddenNameRule() const
{
    // The suffixes are captured by value and the tree is not captured, so the rule can be used by
    // the probe without touching the tree.
    return [suffixes = excludedSuffixes](const QString& name) { return IsHiddenName(name, suffixes); };
}

QTreeWidgetItem* CFLFolderTreeCtrl::MakeFolderItem(const QString& path, const QString& label)
{
    auto* item = new FolderItem(label, path, &folderIcon_);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // The item is not in the tree yet. Callers that make many hold a ProbeBatch, so that the
    // request leaves after the items are in place; the answer finds its item by path.
    QueueProbe(path);
    return item;
}

void CFLFolderTreeCtrl::QueueProbe(const QString& folder)
{
    probeQueue_.append(folder);
    if (probeBatchDepth_ == 0)
        FlushProbes();
}

void CFLFolderTreeCtrl::FlushProbes()
{
    // The number is read at sending time, not when the folder was queued, so a queue gathered
    // during a refresh is still current.
    if (probe_ && !probeQueue_.isEmpty())
        probe_->Probe(generation_, probeQueue_, HiddenNameRule());
    probeQueue_.clear();
}

void CFLFolderTreeCtrl::OnProbed(std::uint64_t generation, const QString& folder, bool hasSubFolders)
{
    if (generation != generation_)
        return;
    // Looked up by path because the item that asked may have been deleted since; then there is
    // nothing to update.
    QTreeWidgetItem* item = ProbedItem(folder);
    if (!item)
        return;
    lastProbed_ = indexFromItem(item);
    // A button is only ever taken away here: items start with one, and an
    // item already read knows its children itself.
    if (!hasSubFolders && item->childCount() == 0 && !item->data(0, kFilledRole).toBool())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

QTreeWidgetItem* CFLFolderTreeCtrl::ProbedItem(const QString& folder)
{
    // Siblings are queued one after another, so when answers come in that order the next one
    // belongs to the row below the last. Trying that row first spares a walk through the tree for
    // each answer in a large folder.
    if (lastProbed_.isValid()) {
        QTreeWidgetItem* last = itemFromIndex(lastProbed_);
        QTreeWidgetItem* parent = last->parent();
        const int next = lastProbed_.row() + 1;
        QTreeWidgetItem* sibling = parent ? parent->child(next) : topLevelItem(next);
        if (sibling && FolderOf(sibling) == folder)
            return sibling;
    }
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* item = ShownItem(topLevelItem(i), folder))
            return item;
    }
    return nullptr;
}

// The item of the folder below `item`, looking only at items that exist.
QTreeWidgetItem* CFLFolderTreeCtrl::ShownItem(QTreeWidgetItem* item, const QString& path) const
{
    const QString folder = FolderOf(item);
    if (folder == path)
        return item;
    // A branch whose folder does not hold the path is left at once, so the walk follows only the
    // folders leading to it.
    if (!IsBelow(folder, path))
        return nullptr;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = ShownItem(item->child(i), path))
            return found;
    }
    return nullptr;
}

void CFLFolderTreeCtrl::SetLabelEditing(bool on)
{
    labelEditing_ = on;
    setEditTriggers(on ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

bool CFLFolderTreeCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The computer and the owner's items have no folder to rename.
    QTreeWidgetItem* item = itemFromIndex(index);
    // ItemPath also answers empty for a null item, so an invalid index ends here as well.
    if (!labelEditing_ || ItemPath(item).isEmpty())
        return false;
    // Folder items become editable only here, so that the many made at
    // once need no flag of their own.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return QTreeWidget::edit(index, trigger, event);
}

void CFLFolderTreeCtrl::EndLabelEdit(QTreeWidgetItem* item, const QString& text)
{
    // The typed text is not put into the item here. RenameItem changes the label after the folder
    // on disk has been renamed, so an empty text or a failed rename leaves the old name showing.
    const QString path = ItemPath(item);
    if (text.isEmpty() || path.isEmpty())
        return;
    const QString newPath = ReplaceLastPathComponent(path, text);
    if (!newPath.isEmpty())
        RenameItem(item, newPath);
}

int CFLFolderTreeCtrl::RenameItem(QTreeWidgetItem* item, const QString& newPath)
{
    // For an item at /x/old, the new path /x/new passes, while /x/a/new is refused because its
    // parent is /x/a and not /x.
    const QString path = ItemPath(item);
    const QString name = QFileInfo(newPath).fileName();
    // One name in the same folder: a typed '/' must not move the folder
    // elsewhere.
    if (path.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        QFileInfo(newPath).path() != QFileInfo(path).path())
        return -1;
    if (platform::ShellFiles::Rename(path.toStdString(), newPath.toStdString(), {}) != platform::ShellFiles::kOk)
        return -1;
    // Items hold full paths, so those below the folder need the new one as well. This comes after
    // the rename on disk, so a failure leaves the tree as it was.
    MoveItemPaths(item, path, CleanFolder(newPath));
    item->setText(0, name);
    return 0;
}

void CFLFolderTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        // Null refreshes the whole tree, not just the selected folder.
        RefreshItem(nullptr);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CFLFolderTreeCtrl::OnSelectionChanged()
{
    // The view's own signal and RefreshItem both come through here, so the one flag silences both.
    if (!suppressSelectionNotice_)
        emit FL_FolderTreeCtrlMsg(kSelectionChanged);
}
