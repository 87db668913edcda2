#pragma once

#include <QFile>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QSocketNotifier;

namespace platform {

// One mounted file system as the user sees it.
struct MountedVolume {
    QString rootPath;     // the mount point
    QString displayName;  // its label, else the mount point's name

    bool operator==(const MountedVolume&) const = default;
};

// Tells when file systems are mounted or unmounted. The kernel flags
// /proc/self/mountinfo as exceptional on every change of the mount table;
// the watcher then reads the volumes again and reports only a real change of
// the list, so that changes elsewhere in the table do not reach its owners.
class MountWatcher : public QObject {
    Q_OBJECT

public:
    using VolumeSource = std::function<std::vector<MountedVolume>()>;

    // Watches the system's mounted volumes.
    explicit MountWatcher(QObject* parent = nullptr);
    // Reads the volumes from `source` (tests give their own list); the
    // mount table is still watched, and Check reads again by hand.
    explicit MountWatcher(VolumeSource source, QObject* parent = nullptr);
    ~MountWatcher() override;

    // The volumes as last read.
    const std::vector<MountedVolume>& Volumes() const { return volumes_; }
    // Reads the volumes again; mountsChanged follows when they differ.
    void Check();

    // The system's ready volumes, in the order of the mount table.
    static std::vector<MountedVolume> SystemVolumes();
    // Of those, the media mounted for the user: below /media, /run/media and
    // /mnt, where the desktop and the administrator put removable and extra
    // disks.
    static std::vector<MountedVolume> MediaVolumes();

signals:
    void mountsChanged();

private:
    VolumeSource source_;
    std::vector<MountedVolume> volumes_;
    QFile mountTable_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
