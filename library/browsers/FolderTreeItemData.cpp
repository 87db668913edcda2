#include "library/browsers/FolderTreeItemData.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace foldertree {

namespace {

// The image database keeps its thumbnails and tree store in these folders
// inside the user's folders; they are its own, not the user's.
const char* const kDatabaseFolders[] = {"FLThumbnails", "FLTreeDB"};

// Folder names are mostly plain ASCII, whose case folding is lower-casing;
// the general folding costs many times more per name.
QString FoldedName(const QString& name)
{
    QString folded(name.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return name.toCaseFolded();
        *out++ = u >= 'A' && u <= 'Z' ? QChar(char16_t(u + ('a' - 'A'))) : c;
    }
    return folded;
}

}  // namespace

FolderItem::FolderItem(QString label, QString path, const QIcon* icon)
    : QTreeWidgetItem(kType), label_(std::move(label)), path_(std::move(path)), icon_(icon)
{
}

QVariant FolderItem::data(int column, int role) const
{
    QVariant value = QTreeWidgetItem::data(column, role);
    if (column != 0 || value.isValid())
        return value;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return label_;
    if (role == Qt::DecorationRole && icon_)
        return *icon_;
    return value;
}

QString FolderOf(const QTreeWidgetItem* item)
{
    return item && item->type() == FolderItem::kType ? static_cast<const FolderItem*>(item)->Path() : QString();
}

bool IsOwnerItem(const QTreeWidgetItem* item) { return item && item->data(0, kOwnerRole).toBool(); }

bool IsVolumeItem(const QTreeWidgetItem* item) { return item && item->data(0, kVolumeRole).toBool(); }

int FolderEnd(const QTreeWidgetItem* item)
{
    int end = item->childCount();
    while (end > 0 && IsOwnerItem(item->child(end - 1)))
        --end;
    return end;
}

bool Contains(const QTreeWidgetItem* outer, const QTreeWidgetItem* inner)
{
    for (const QTreeWidgetItem* up = inner; up; up = up->parent()) {
        if (up == outer)
            return true;
    }
    return false;
}

void MoveItemPaths(QTreeWidgetItem* item, const QString& from, const QString& to)
{
    if (item->type() == FolderItem::kType) {
        auto* folder = static_cast<FolderItem*>(item);
        if (folder->Path() == from)
            folder->SetPath(to);
        else if (QString rest; RelativeBelow(from, folder->Path(), &rest))
            folder->SetPath(to + '/' + rest);
    }
    for (int i = 0; i < item->childCount(); ++i)
        MoveItemPaths(item->child(i), from, to);
}

QString CleanFolder(const QString& path)
{
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(path);
}

QString LastComponent(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

bool IsBelow(const QString& folder, const QString& path)
{
    // Compared in place: the trees ask this for many items at a time.
    if (folder.isEmpty() || !path.startsWith(folder))
        return false;
    const qsizetype restStart = folder.endsWith('/') ? folder.size() : folder.size() + 1;
    return path.size() > restStart && path[restStart - 1] == '/';
}

bool RelativeBelow(const QString& folder, const QString& path, QString* rest)
{
    if (!IsBelow(folder, path))
        return false;
    *rest = path.mid(folder.endsWith('/') ? folder.size() : folder.size() + 1);
    return true;
}

QString ReplaceLastPathComponent(const QString& path, const QString& name)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || slash + 1 >= path.size())
        return QString();
    return path.left(slash + 1) + name;
}

void SortFolderNames(QStringList* names)
{
    // One sort key per name: cheaper than comparing through the collator at
    // every step, which a folder of hundreds of folders notices. The key is
    // made of the case-folded name because not every collator backend folds
    // case in its keys.
    const QCollator collator;
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(names->size());
    for (const QString& name : std::as_const(*names))
        keyed.emplace_back(collator.sortKey(FoldedName(name)), name);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    for (qsizetype i = 0; i < names->size(); ++i)
        (*names)[i] = std::move(keyed[i].second);
}

bool IsHiddenName(const QString& name, const QStringList& suffixes)
{
    for (const char* own : kDatabaseFolders) {
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    if (name.size() < 4)
        return false;
    const QStringView ending = QStringView(name).right(4);
    for (const QString& suffix : suffixes) {
        if (suffix.size() == 4 && ending.compare(suffix, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace foldertree
