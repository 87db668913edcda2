#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

// What the folder trees keep on their items, and the path texts they compare.
// Every item of a folder tree carries its folder's path; the computer, the
// mounted volumes and the owner's own items are marked besides.
namespace foldertree {

// The children were read.
inline constexpr int kFilledRole = Qt::UserRole + 1;
inline constexpr int kComputerRole = Qt::UserRole + 2;
inline constexpr int kVolumeRole = Qt::UserRole + 3;
inline constexpr int kOwnerRole = Qt::UserRole + 4;
inline constexpr int kOwnerDataRole = Qt::UserRole + 5;

// The item of a folder. The label, the path and the tree's folder icon are
// kept as members: a folder of hundreds of folders makes hundreds of these
// at once, and item data of their own would cost each of them allocations.
class FolderItem : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    // `icon` is the tree's and outlives the item; a text or icon set on the
    // item takes the place of `label` or `icon`.
    FolderItem(QString label, QString path, const QIcon* icon);

    const QString& Path() const { return path_; }
    void SetPath(QString path) { path_ = std::move(path); }

    QVariant data(int column, int role) const override;

private:
    QString label_;
    QString path_;
    const QIcon* icon_;
};

// The folder an item reads its children from; the computer reads "/".
QString FolderOf(const QTreeWidgetItem* item);
bool IsOwnerItem(const QTreeWidgetItem* item);
bool IsVolumeItem(const QTreeWidgetItem* item);
// Where the folders below an item end: its owner items come after them.
int FolderEnd(const QTreeWidgetItem* item);
// `inner` is `outer` or lies below it.
bool Contains(const QTreeWidgetItem* outer, const QTreeWidgetItem* inner);
// Updates the paths of the item and everything below it after its folder
// moved from `from` to `to`.
void MoveItemPaths(QTreeWidgetItem* item, const QString& from, const QString& to);

QString CleanFolder(const QString& path);
// The path's last component; the path itself when it has none ("/").
QString LastComponent(const QString& path);
// `path` lies strictly below `folder`.
bool IsBelow(const QString& folder, const QString& path);
// `path` lies strictly below `folder`: the rest, without its leading '/'.
bool RelativeBelow(const QString& folder, const QString& path, QString* rest);
// The path with the text after its last '/' replaced by `name`; empty when
// no '/' is followed by a character.
QString ReplaceLastPathComponent(const QString& path, const QString& name);

// Sorts folder names as the user reads them: by the language's rules,
// ignoring case; names equal that way keep a fixed order by case.
void SortFolderNames(QStringList* names);

// The image database's folders and the owner's four-character endings
// (compared ignoring case); dot folders are left out by the listings
// themselves.
bool IsHiddenName(const QString& name, const QStringList& suffixes);

}  // namespace foldertree
