/*
 * Answers volume queries from QStorageInfo, first climbing from the given path to something that
 * exists, since a file about to be written has no volume of its own yet. Every early return hands
 * back facts with valid still false.
 */
#include "platform/files/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

namespace {

class SystemVolumes final : public Volumes {
public:
    VolumeFacts Volume(const std::string& path) const override
    {
        VolumeFacts facts;
        QString existing = QDir::cleanPath(QString::fromStdString(path));
        if (path.empty() || !QDir::isAbsolutePath(existing))
            return facts;
        // With only "/data" present, "/data/a/b.bin" climbs through "/data/a" to "/data". The root
        // is its own parent, which ends the climb.
        while (!QFileInfo::exists(existing)) {
            const QString parent = QFileInfo(existing).path();
            if (parent == existing)
                return facts;
            existing = parent;
        }
        const QStorageInfo storage(existing);
        if (!storage.isValid())
            return facts;
        facts.valid = true;
        facts.fileSystem = storage.fileSystemType().toStdString();
        facts.device = storage.device().toStdString();
        // A negative count, Qt's mark for unknown, would become a huge size once cast to unsigned.
        facts.freeBytes = static_cast<std::uint64_t>(std::max<qint64>(0, storage.bytesAvailable()));
        return facts;
    }
};

}  // namespace

bool VolumeFacts::IsFat() const
{
    const QString type = QString::fromStdString(fileSystem).toLower();
    return type == QLatin1String("vfat") || type == QLatin1String("msdos") || type == QLatin1String("fat")
        || type == QLatin1String("fat16") || type == QLatin1String("fat32");
}

const Volumes& Volumes::System()
{
    static const SystemVolumes volumes;
    return volumes;
}

}  // namespace platform
