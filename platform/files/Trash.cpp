#include "platform/files/Trash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace platform {

namespace {

Trash::Mover& Replacement()
{
    static Trash::Mover mover;
    return mover;
}

}  // namespace

bool Trash::MoveToTrash(const std::string& path)
{
    if (Replacement())
        return Replacement()(path);
    if (path.empty())
        return false;
    // The trash lives in the user's data folder, which a fresh home does not
    // have yet; without it Qt reports success and leaves the "trashed" entry
    // under the working directory.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder))
        return false;
    return QFile::moveToTrash(QString::fromStdString(path));
}

void Trash::SetMover(Mover mover) { Replacement() = std::move(mover); }

}  // namespace platform
