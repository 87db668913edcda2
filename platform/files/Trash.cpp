#include "platform/files/Trash.h"

#include "platform/files/MountIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

Trash::Mover& Replacement()
{
    static Trash::Mover mover;
    return mover;
}

// Whether the entry is a mount point or holds one at any depth. A link
// moves as a link, whatever it leads to.
bool IsOrHoldsMount(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || fs::is_symlink(status))
        return false;
    MountIdentity& mounts = MountIdentity::Current();
    return mounts.IsMountPoint(path) || (fs::is_directory(status) && !mounts.MountPointsBelow(path).empty());
}

QString UsersTrash()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return dataFolder.isEmpty() ? QString() : QDir::cleanPath(dataFolder + QStringLiteral("/Trash"));
}

// Whether the user's trash is a folder, made when missing. Where it cannot
// be one (a file of that name, a data folder that cannot be made), Qt's
// trash takes the working directory for it, moves the entry into a folder
// "files" there and reports success: that is no trash the user would look in.
bool UsersTrashIsAFolder()
{
    const QString trash = UsersTrash();
    if (trash.isEmpty() || !QDir().mkpath(QFileInfo(trash).path()))
        return false;
    if (!QFileInfo::exists(trash) && QDir().mkdir(trash))
        QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(trash).isDir();
}

// Whether a path Qt's trash reports lies in a trash the desktop lists: the
// user's, or a volume's ".Trash/<uid>" or ".Trash-<uid>".
bool LiesInATrash(const QString& inTrash)
{
    if (!QDir::isAbsolutePath(inTrash))
        return false;
    const QString files = QFileInfo(QDir::cleanPath(inTrash)).path();
    if (QFileInfo(files).fileName() != QLatin1String("files"))
        return false;
    const QString trash = QFileInfo(files).path();
    const QString name = QFileInfo(trash).fileName();
    const QString uid = QString::number(::getuid());
    const QString usersTrash = QFileInfo(UsersTrash()).canonicalFilePath();
    return (!usersTrash.isEmpty() && QFileInfo(trash).canonicalFilePath() == usersTrash)
           || name == QStringLiteral(".Trash-") + uid
           || (name == uid && QFileInfo(QFileInfo(trash).path()).fileName() == QLatin1String(".Trash"));
}

// Takes back a move that did not end in a trash: the entry goes back where
// it was, and the record and folders made for it go (a folder only when
// empty).
void TakeBack(const QString& moved, const std::string& path)
{
    const QString files = QFileInfo(moved).absolutePath();
    const QString info = QFileInfo(files).path() + QStringLiteral("/info");
    std::error_code ec;
    fs::rename(QFile::encodeName(moved).toStdString(), path, ec);
    if (ec)
        return;
    QFile::remove(info + u'/' + QFileInfo(moved).fileName() + QStringLiteral(".trashinfo"));
    QDir().rmdir(files);
    QDir().rmdir(info);
}

// Moves the entry into the trash; its path there in *inTrash.
Trash::Result MoveIntoTrash(const std::string& path, QString* inTrash)
{
    std::error_code ec;
    if (path.empty() || !fs::exists(fs::symlink_status(path, ec)))
        return Trash::Result::kMissing;
    if (IsOrHoldsMount(path))
        return Trash::Result::kHoldsMount;
    if (Replacement())
        return Replacement()(path) ? Trash::Result::kTrashed : Trash::Result::kRefused;
    if (!UsersTrashIsAFolder())
        return Trash::Result::kRefused;
    QString moved;
    if (!QFile::moveToTrash(QString::fromStdString(path), &moved))
        return Trash::Result::kRefused;
    if (!LiesInATrash(moved)) {
        TakeBack(QDir(QDir::currentPath()).absoluteFilePath(moved), path);
        return Trash::Result::kRefused;
    }
    if (inTrash)
        *inTrash = moved;
    return Trash::Result::kTrashed;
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

Trash::Result Trash::Put(const std::string& path) { return MoveIntoTrash(path, nullptr); }

bool Trash::MoveToTrash(const std::string& path) { return Put(path) == Result::kTrashed; }

bool Trash::MoveToTrash(const std::string& path, const std::string& restorePath)
{
    QString inTrash;
    if (MoveIntoTrash(path, &inTrash) != Result::kTrashed)
        return false;
    // The entry is in the trash either way; only where the desktop would put
    // it back differs. A replacement mover leaves no record to point.
    if (!inTrash.isEmpty())
        RewriteOrigin(inTrash, QString::fromStdString(path), QString::fromStdString(restorePath));
    return true;
}

void Trash::SetMover(Mover mover) { Replacement() = std::move(mover); }

}  // namespace platform
