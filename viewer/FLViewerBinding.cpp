#include "viewer/FLViewerBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

constexpr char kLibraryFile[] = "libFLViewer.so";

}  // namespace

QString FLViewerBinding::EditorLibraryPath()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString beside = program.absoluteFilePath(QLatin1String(kLibraryFile));
    const QString installed =
        QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../lib/folimo/") + QLatin1String(kLibraryFile)));
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

std::vector<FLVIEWER_ITEM> FLViewerBinding::MakeRecords(int count)
{
    return std::vector<FLVIEWER_ITEM>(static_cast<std::size_t>(std::max(count, 0)), FLVIEWER_ITEM{});
}

bool FLViewerBinding::DoModal(const QString& libraryPath, std::vector<FLVIEWER_ITEM>& records, FLVIEWER_PARAM param,
                              QString* failure)
{
    if (!QDir::isAbsolutePath(libraryPath)) {
        if (failure)
            *failure = QStringLiteral("%1: not an absolute path").arg(libraryPath);
        return false;
    }
    QLibrary library(libraryPath);
    if (!library.load()) {
        if (failure)
            *failure = library.errorString();
        return false;
    }
    const auto doModal = reinterpret_cast<FLVIEWER_DOMODAL>(library.resolve(FLVIEWER_DOMODAL_NAME));
    if (!doModal) {
        // The loader says no more than "Unknown error" here.
        if (failure)
            *failure = QStringLiteral("Cannot resolve symbol \"%1\" in %2").arg(QLatin1String(FLVIEWER_DOMODAL_NAME), libraryPath);
        library.unload();
        return false;
    }
    param.nCount = static_cast<std::int32_t>(records.size());
    doModal(records.empty() ? nullptr : records.data(), &param);
    library.unload();
    return true;
}
