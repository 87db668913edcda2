/*
 * Turns folder kinds into cleaned path strings and picks the install folder from four candidates:
 * an environment override, the build tree, a folder beside the program, then a compiled-in prefix.
 * The first that applies wins, and the choice is made anew on each call.
 */
#include "platform/files/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

std::string Cleaned(const QString& path)
{
    return path.isEmpty() ? std::string() : QDir::cleanPath(path).toStdString();
}

QString ProgramFolder()
{
    // applicationDirPath() needs an application object, so a call made before one exists goes
    // through /proc instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Dropping the last section leaves the folder: "/opt/x/bin/app" gives "/opt/x/bin". An
    // unresolvable link gives an empty string, which InstallFolder() checks for.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

}  // namespace

std::string SpecialFolders::Path(Folder folder)
{
    switch (folder) {
    case Folder::AppData:
        return Cleaned(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case Folder::Documents:
        return Cleaned(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case Folder::Desktop:
        return Cleaned(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case Folder::Pictures:
        return Cleaned(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    case Folder::CdBurnArea:
        return {};
    }
    return {};
}

std::string SpecialFolders::InstallFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("FOLIMO_INSTALL_DIR");
    if (!fromEnvironment.isEmpty())
        return Cleaned(fromEnvironment);

    const QString program = ProgramFolder();
    const QString buildTree = QString::fromUtf8(FOLIMO_BUILD_DIR);
    // The added slash keeps a sibling out: with build tree "/w/build", "/w/build/bin" matches but
    // "/w/build2" does not.
    if (!program.isEmpty() && (program == buildTree || program.startsWith(buildTree + u'/')))
        return Cleaned(QString::fromUtf8(FOLIMO_BUILD_DIR "/share/folimo"));

    // An installed program finds its data relative to itself, so the install
    // can be moved to another prefix.
    const QString besideProgram = program + QStringLiteral("/../share/folimo");
    // An empty program folder would make this test "/../share/folimo" at the file system's root.
    if (!program.isEmpty() && QFileInfo(besideProgram).isDir())
        return Cleaned(besideProgram);
    return Cleaned(QString::fromUtf8(FOLIMO_INSTALL_PREFIX "/share/folimo"));
}

const std::vector<std::string>& SpecialFolders::SystemFolders()
{
    static const std::vector<std::string> folders = {
        "/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/libx32",
        "/proc", "/run", "/sbin", "/sys", "/usr", "/var",
    };
    return folders;
}

}  // namespace platform
