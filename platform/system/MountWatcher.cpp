/*
 * Keeps a list of mounted volumes and signals when a fresh reading differs from it. The
 * constructor takes the first list, then arms a notifier on the open mount table. Each activation
 * runs Check, which reads the source again and compares.
 */
#include "platform/system/MountWatcher.h"

#include <QSocketNotifier>
#include <QStorageInfo>

namespace platform {

MountWatcher::MountWatcher(QObject* parent) : MountWatcher(&MountWatcher::SystemVolumes, parent) {}

MountWatcher::MountWatcher(VolumeSource source, QObject* parent)
    : QObject(parent), source_(std::move(source)), mountTable_(QStringLiteral("/proc/self/mountinfo"))
{
    volumes_ = source_();
    // Without the table (no /proc) the owner still has the first list and
    // can call Check itself.
    if (mountTable_.open(QIODevice::ReadOnly)) {
        notifier_ = new QSocketNotifier(mountTable_.handle(), QSocketNotifier::Exception, this);
        connect(notifier_, &QSocketNotifier::activated, this, &MountWatcher::Check);
    }
}

MountWatcher::~MountWatcher() = default;

void MountWatcher::Check()
{
    std::vector<MountedVolume> now = source_();
    // The comparison covers order as well, so the same volumes in another order count as a change.
    if (now == volumes_)
        return;
    // The new list is stored before the signal, so a slot calling Volumes() already sees it.
    volumes_ = std::move(now);
    emit mountsChanged();
}

std::vector<MountedVolume> MountWatcher::SystemVolumes()
{
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (storage.isValid() && storage.isReady())
            volumes.push_back({storage.rootPath(), storage.displayName()});
    }
    return volumes;
}

std::vector<MountedVolume> MountWatcher::MediaVolumes()
{
    std::vector<MountedVolume> volumes = SystemVolumes();
    std::erase_if(volumes, [](const MountedVolume& volume) {
        // The closing slash matters: "/mnt/disk" is kept, while "/mnt" itself is dropped.
        for (const char* place : {"/media/", "/run/media/", "/mnt/"}) {
            if (volume.rootPath.startsWith(QLatin1String(place)))
                return false;
        }
        return true;
    });
    return volumes;
}

}  // namespace platform
