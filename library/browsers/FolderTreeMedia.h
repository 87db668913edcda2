#pragma once

#include "platform/system/MountWatcher.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>

class QTreeWidgetItem;

// The mounted media of a desktop folder tree: the volume items that stand
// first below the computer item, in the mount table's order, and the watch
// on the mount table that tells the tree to bring them up to date. The tree
// owns it and hands it the computer item and what makes a folder item.
class FolderTreeMedia : public QObject {
    Q_OBJECT

public:
    // A new folder item of the tree for `root`, labelled `label`.
    using MakeItem = std::function<QTreeWidgetItem*(const QString& root, const QString& label)>;
    // The tree's rule of folder names it never shows.
    using HiddenName = std::function<bool(const QString& name)>;

    FolderTreeMedia(MakeItem makeItem, QObject* parent);

    // Starts watching the mount table the first time, with the volume source
    // of that moment; afterwards reads the volumes again.
    void Watch();

    // Where media made from now on learn the mounted volumes (tests give
    // their own list); an empty source gives back the system's.
    static void SetVolumeSource(platform::MountWatcher::VolumeSource source);

    // Puts the items of the shown volumes first below the computer item, in
    // the mount table's order: the items of volumes that stay are kept (with
    // what is open below them), new ones are made. Answers their count; the
    // items of volumes gone still follow them.
    int PlaceVolumeItems(QTreeWidgetItem* computer, const HiddenName& hidden);
    // Deletes the volume items from index `first` on; true when one of them
    // held `selected`.
    static bool DropVolumeItems(QTreeWidgetItem* computer, int first, const QTreeWidgetItem* selected);

    // The number of volume items, which stand before the folders of "/".
    static int VolumeItemCount(const QTreeWidgetItem* computer);
    // The item of the volume mounted at `root`; null when none is shown.
    static QTreeWidgetItem* VolumeItem(QTreeWidgetItem* computer, const QString& root);
    // The volume item holding `path` most closely, with the rest of the path
    // below it (empty for the mount point itself); null when the path lies
    // on no shown volume.
    static QTreeWidgetItem* NearestVolumeItem(QTreeWidgetItem* computer, const QString& path, QString* rest);

signals:
    // The mounted volumes changed. It arrives queued, after the mount
    // table's notifier has finished its own handling.
    void DevicesChanged();

private:
    MakeItem makeItem_;
    platform::MountWatcher* watcher_ = nullptr;
    QIcon driveIcon_;
};
