#include "platform/files/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

namespace platform {

namespace {

Trash::Mover& Replacement()
{
    static Trash::Mover mover;
    return mover;
}

// Moves the entry into the trash; its path there in *inTrash.
bool MoveIntoTrash(const std::string& path, QString* inTrash)
{
    if (path.empty())
        return false;
    // The trash lives in the user's data folder, which a fresh home does not
    // have yet; without it Qt reports success and leaves the "trashed" entry
    // under the working directory.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder))
        return false;
    return QFile::moveToTrash(QString::fromStdString(path), inTrash);
}

// Points the trash's record of an entry (Trash/info/<name>.trashinfo beside
// Trash/files/<name>) at another origin. The record names the origin as an
// absolute path, or relative to the volume's top folder for a volume's own
// trash; the new origin is written the same way.
bool RewriteOrigin(const QString& inTrash, const QString& movedFrom, const QString& restorePath)
{
    const QFileInfo entry(inTrash);
    const QString infoPath = entry.dir().absoluteFilePath(QStringLiteral("../info/") + entry.fileName()
                                                          + QStringLiteral(".trashinfo"));
    QFile info(infoPath);
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList lines = QString::fromUtf8(info.readAll()).split(u'\n');
    info.close();
    const QString key = QStringLiteral("Path=");
    for (QString& line : lines) {
        if (!line.startsWith(key))
            continue;
        const QString recorded = QUrl::fromPercentEncoding(line.mid(key.size()).toUtf8());
        QString origin = QDir::cleanPath(QFileInfo(restorePath).absoluteFilePath());
        if (!QDir::isAbsolutePath(recorded)) {
            // The part of the old origin above the recorded path is the
            // volume's top folder.
            const QString from = QDir::cleanPath(QFileInfo(movedFrom).absoluteFilePath());
            if (!from.endsWith(u'/' + recorded))
                return false;
            const QString top = from.left(from.size() - recorded.size());
            if (!origin.startsWith(top))
                return false;
            origin = origin.mid(top.size());
        }
        line = key + QString::fromUtf8(QUrl::toPercentEncoding(origin, "/"));
        QSaveFile rewritten(infoPath);
        return rewritten.open(QIODevice::WriteOnly | QIODevice::Text)
               && rewritten.write(lines.join(u'\n').toUtf8()) >= 0 && rewritten.commit();
    }
    return false;
}

}  // namespace

bool Trash::MoveToTrash(const std::string& path)
{
    if (Replacement())
        return Replacement()(path);
    return MoveIntoTrash(path, nullptr);
}

bool Trash::MoveToTrash(const std::string& path, const std::string& restorePath)
{
    if (Replacement())
        return Replacement()(path);
    QString inTrash;
    if (!MoveIntoTrash(path, &inTrash))
        return false;
    // The entry is in the trash either way; only where the desktop would put
    // it back differs.
    RewriteOrigin(inTrash, QString::fromStdString(path), QString::fromStdString(restorePath));
    return true;
}

void Trash::SetMover(Mover mover) { Replacement() = std::move(mover); }

}  // namespace platform
