/*
 * Finds the viewer library, loads it and runs its one export over the host's records. Load has to
 * succeed before Call does anything, and Unload or the destructor drops the library again. The
 * state is the library handle and the export's address, which are set and cleared together, so a
 * failed Load leaves nothing to call.
 */
#include "viewer/FLViewerBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr char kLibraryFile[] = "libFLViewer.so";

}  // namespace

FLViewerBinding::~FLViewerBinding()
{
    Unload();
}

QString FLViewerBinding::EditorLibraryPath()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString beside = program.absoluteFilePath(QLatin1String(kLibraryFile));
    const QString installed =
        QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../lib/folimo/") + QLatin1String(kLibraryFile)));
    // The installed copy is chosen only when it exists and the one beside the program does not.
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

std::vector<FLVIEWER_ITEM> FLViewerBinding::MakeRecords(int count)
{
    return std::vector<FLVIEWER_ITEM>(static_cast<std::size_t>(std::max(count, 0)), FLVIEWER_ITEM{});
}

bool FLViewerBinding::Load(const QString& libraryPath, QString* failure)
{
    // Dropping the old library first means that even a rejected path leaves no earlier export
    // callable.
    Unload();
    if (!QDir::isAbsolutePath(libraryPath)) {
        if (failure)
            *failure = QStringLiteral("%1: not an absolute path").arg(libraryPath);
        return false;
    }
    library_.setFileName(libraryPath);
    if (!library_.load()) {
        if (failure)
            *failure = library_.errorString();
        return false;
    }
    doModal_ = reinterpret_cast<FLVIEWER_DOMODAL>(library_.resolve(FLVIEWER_DOMODAL_NAME));
    if (!doModal_) {
        // The loader says no more than "Unknown error" here.
        if (failure)
            *failure = QStringLiteral("Cannot resolve symbol \"%1\" in %2").arg(QLatin1String(FLVIEWER_DOMODAL_NAME), libraryPath);
        Unload();
        return false;
    }
    return true;
}

bool FLViewerBinding::Call(std::vector<FLVIEWER_ITEM>& records, FLVIEWER_PARAM param)
{
    if (!doModal_)
        return false;
    param.nCount = static_cast<std::int32_t>(records.size());
    // With no records the export gets a null array and nCount 0, a pair it accepts.
    doModal_(records.empty() ? nullptr : records.data(), &param);
    return true;
}

void FLViewerBinding::Unload()
{
    // Cleared before the library is unmapped, because the address would dangle afterwards.
    doModal_ = nullptr;
    if (library_.isLoaded())
        library_.unload();
}

bool FLViewerBinding::DoModal(const QString& libraryPath, std::vector<FLVIEWER_ITEM>& records, FLVIEWER_PARAM param,
                              QString* failure)
{
    FLViewerBinding binding;
    // Call is skipped when Load fails; the local binding unloads the library on return.
    return binding.Load(libraryPath, failure) && binding.Call(records, param);
}
