/*
 * Builds the folder that goes on the CD: the installed player with the user's photos, skin,
 * loading picture and music put into it. Stage runs the steps in order: limits, removal of the old
 * folder, player copy, photos, skin, picture, music and last the show script, which describes what
 * the earlier steps left on disk. ConvertPhotos passes the names of its pictures to the script
 * through vgaNames_. A marker file tells a folder made here from a foreign one, and only a marked
 * folder is deleted. CopyOriginals is a separate step that Stage does not run.
 */
#include "output/cd/CdStaging.h"

#include "common/CFLShellFileOp.h"
#include "common/FileFolderHelpers.h"
#include "common/InstallFolders.h"
#include "common/WorkFolders.h"
#include "output/FreeFileName.h"
#include "output/cd/CdSkinFile.h"
#include "output/movie/MovieNames.h"
#include "platform/ProgressSink.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/ShellFiles.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <system_error>

namespace {

const char* const kTracks[3] = {"BGM_A.MP3", "BGM_B.MP3", "BGM_C.MP3"};
constexpr const char* kSkinFileName = "MENUSKIN.CST";
constexpr const char* kSkinPictureName = "MENUSKIN.JPG";
constexpr const char* kLoadingImageName = "CUSTOM.JPG";
constexpr const char* kShowScriptName = "SHOW.JS";

// A link to a folder does not count, so that neither removal nor copying works on a folder
// somewhere else through it.
bool IsFolder(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    return info.isDir() && !info.isSymLink();
}

// Copies a file to a name beside the target, then renames it over the
// target, so the target is either the old file or the whole new one.
bool ReplaceWithCopy(const std::string& source, const std::string& target)
{
    const QString temporary = QString::fromStdString(target) + QStringLiteral(".tmp");
    // QFile::copy does not overwrite, so a temporary file left by an earlier run would make the
    // copy fail.
    QFile::remove(temporary);
    if (!QFile::copy(QString::fromStdString(source), temporary))
        return false;
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename refuses to do.
    std::filesystem::rename(temporary.toStdString(), target, error);
    if (error) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// The file in the folder whose name matches in any case; empty when none.
std::string FindFileAnyCase(const std::string& folder, const QString& name)
{
    const QDir dir(QString::fromStdString(folder));
    // The folder is listed and compared by hand because a file system may tell Thumbnail.jpg and
    // THUMBNAIL.JPG apart.
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file).toStdString();
    }
    return {};
}

// The folder path and a free name in it: the file's own name, else "(1)",
// "(2)" ... before its extension. False when the name grows too long.
bool FreeCopyName(const std::string& folder, const std::string& fileName, std::string* target)
{
    const std::size_t dot = fileName.find_last_of('.');
    // A dot in front starts no extension: ".cover" becomes ".cover(1)", while "a.tar.gz" splits at
    // its last dot and becomes "a.tar(1).gz".
    const bool hasExtension = dot != std::string::npos && dot != 0;
    const std::string base = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string extension = hasExtension ? fileName.substr(dot) : std::string();
    return FreeFileName(folder, base, extension, EntryExists, target);
}

QString ColourText(QRgb colour)
{
    // Gives the "#rrggbb" form: 0x1E2A3A becomes "#1e2a3a".
    return QColor(colour).name(QColor::HexRgb);
}

}  // namespace

CdStaging::CdStaging(std::string playerSource, std::string folder)
    : playerSource_(std::move(playerSource)), folder_(std::move(folder))
{
}

std::string CdStaging::InstalledPlayerFolder()
{
    // An empty result means that the folder is not known; "/Player" is never returned on its own.
    std::string folder;
    if (!GetCdrFolder(&folder) || folder.empty())
        return {};
    return folder + "/Player";
}

std::string CdStaging::StagingFolder()
{
    std::string folder;
    if (!GetWorkFolder(&folder) || folder.empty())
        return {};
    return folder + "/Player";
}

const char* CdStaging::TrackName(int type)
{
    // Types are 0 to 2; others get an empty text, not a null pointer.
    return type >= 0 && type < 3 ? kTracks[type] : "";
}

std::string CdStaging::LibsFolder() const
{
    return folder_ + "/System/LIBS";
}

std::string CdStaging::MediaFolder() const
{
    return LibsFolder() + "/COMMON/MEDIAS";
}

CdStaging::Result CdStaging::CheckLimits(const CdStagingInput& input)
{
    // Only one limit applies: the total size when originals are burned, else the number of photos.
    // 734003200 bytes count as 700.0 MiB, and a total equal to the limit is already too large.
    if (input.burnOriginals) {
        if (static_cast<double>(input.originalsBytes) / 1048576.0 >= kMaxOriginalsMiB)
            return kOriginalsTooLarge;
    } else if (input.photos.size() > static_cast<std::size_t>(kMaxPhotos)) {
        return kTooManyPhotos;
    }
    return kStaged;
}

CdStaging::Result CdStaging::RemoveStaging() const
{
    const QFileInfo info(QString::fromStdString(folder_));
    // exists() follows links and is false for one whose target is gone, so isSymLink is asked too.
    // Such a link still occupies the name and ends as kForeignFolder below.
    if (!info.exists() && !info.isSymLink())
        return kStaged;
    // Without the marker the folder may hold someone else's files, so nothing in it is touched.
    if (!IsFolder(folder_) || !QFileInfo(QString::fromStdString(folder_ + "/" + kMarkerName)).isFile())
        return kForeignFolder;
    DeleteFolderTree(folder_, nullptr);
    // Success is judged by what is on disk after the delete, and by a new QFileInfo because the
    // first one may have cached its answer.
    const QFileInfo after(QString::fromStdString(folder_));
    if (!after.exists() && !after.isSymLink())
        return kStaged;
    // The delete may have taken the marker before it failed; what is left is
    // still ours, and the next attempt must know it.
    if (IsFolder(folder_))
        platform::ReplacingFile::WriteWhole(folder_ + "/" + kMarkerName, "", 0);
    return kOldFolderNotRemoved;
}

CdStaging::Result CdStaging::CopyPlayer() const
{
    if (!IsFolder(playerSource_))
        return kPlayerNotCopied;
    // The marker goes in before anything else, so that even a copy that
    // fails half-way leaves a folder the next staging may delete.
    if (!QDir().mkpath(QString::fromStdString(folder_)))
        return kPlayerNotCopied;
    if (!platform::ReplacingFile::WriteWhole(folder_ + "/" + kMarkerName, "", 0))
        return kPlayerNotCopied;
    const QDir source(QString::fromStdString(playerSource_));
    // Hidden and system entries are asked for so that the copy is complete. Without NoDotAndDotDot
    // the list would hold "..", and the parent folder would be copied as well.
    const QStringList entries = source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    platform::ShellFiles::Options options;
    options.silent = true;
    for (const QString& entry : entries) {
        if (platform::ShellFiles::Copy(source.filePath(entry).toStdString(), folder_ + "/", options, nullptr) !=
            platform::ShellFiles::kOk)
            return kPlayerNotCopied;
    }
    return kStaged;
}

CdStaging::Result CdStaging::ConvertPhotos(const std::vector<std::string>& photos, platform::ProgressSink* progress,
                                           const std::function<bool()>& stop)
{
    // Both results belong to one run; names kept from an earlier one would put pictures into the
    // script that are no longer there.
    vgaNames_.clear();
    notConverted_ = 0;
    const std::string vga = folder_ + "/" + kVgaFolder;
    if (!EnsureFolder(vga))
        return kPlayerNotCopied;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        if (progress)
            progress->Pump();
        // Asked before each photo, so a stop waits for the conversion in progress. Stage then
        // removes the folder.
        if (stop && stop())
            return kStopped;
        std::string target;
        // The name is tested against the disk, so each photo must be written before the next one
        // is named.
        if (!ConvertedPhotoName(vga, photos[i], EntryExists, &target))
            return kNameTooLong;
        // An unreadable photo is counted and passed over, not fatal. Only converted ones enter
        // vgaNames_, in the order of the input, which becomes the order in the script.
        if (converter_.Convert(photos[i], target) == PhotoConverter::kConverted)
            vgaNames_.push_back(GetFileNameOfPath(target));
        else
            ++notConverted_;
        if (progress)
            progress->SetPosition(static_cast<int>(i) + 1);
    }
    return kStaged;
}

void CdStaging::StageMenuSkin(const std::string& skinFile) const
{
    // Without a chosen skin the player keeps the one it was installed with.
    if (skinFile.empty() || !QFileInfo(QString::fromStdString(skinFile)).isFile())
        return;
    // When the skin cannot be copied, the method ends before the picture is changed, so the
    // installed skin keeps its own picture.
    if (!ReplaceWithCopy(skinFile, LibsFolder() + "/" + kSkinFileName))
        return;
    const std::string picture =
        FindFileAnyCase(QFileInfo(QString::fromStdString(skinFile)).absolutePath().toStdString(),
                        QStringLiteral("Thumbnail.jpg"));
    const std::string target = LibsFolder() + "/" + kSkinPictureName;
    // A chosen skin without a picture must not appear with the installed skin's one.
    if (picture.empty())
        QFile::remove(QString::fromStdString(target));
    else
        ReplaceWithCopy(picture, target);
}

void CdStaging::StageLoadingImage(const std::string& image) const
{
    const std::string target = MediaFolder() + "/" + kLoadingImageName;
    // Whatever the player brought under this name goes first, so that the file exists afterwards
    // only if the user's picture was converted. WriteShowScript relies on that.
    QFile::remove(QString::fromStdString(target));
    if (image.empty())
        return;
    if (converter_.Convert(image, target) != PhotoConverter::kConverted)
        QFile::remove(QString::fromStdString(target));
}

CdStaging::Result CdStaging::StageMusic(const CdStagingInput::Music (&music)[3]) const
{
    // Every replacement is read before any track changes, so that a type
    // taking another type's track gets that track as installed.
    std::string sources[3];
    for (int s = 0; s < 3; ++s) {
        // The user's own file comes before the index. A type that keeps its own track, or has an
        // index outside 0 to 2, gets no source and stays as installed.
        if (!music[s].customPath.empty())
            sources[s] = music[s].customPath;
        else if (music[s].builtinIndex != s && music[s].builtinIndex >= 0 && music[s].builtinIndex < 3)
            sources[s] = MediaFolder() + "/" + kTracks[music[s].builtinIndex];
    }
    QString temporaries[3];
    // An empty entry means nothing to clean up: either no replacement was asked for or it has
    // already been renamed.
    auto dropTemporaries = [&temporaries] {
        for (const QString& temporary : temporaries) {
            if (!temporary.isEmpty())
                QFile::remove(temporary);
        }
    };
    // If A takes track 1 and B takes track 0, BGM_B.MP3 is copied to BGM_A.MP3.tmp and BGM_A.MP3
    // to BGM_B.MP3.tmp before either is renamed, so the two swap. Copying straight over the tracks
    // would give both types the same music.
    for (int s = 0; s < 3; ++s) {
        if (sources[s].empty())
            continue;
        temporaries[s] = QString::fromStdString(MediaFolder() + "/" + kTracks[s] + ".tmp");
        QFile::remove(temporaries[s]);
        if (!QFile::copy(QString::fromStdString(sources[s]), temporaries[s])) {
            dropTemporaries();
            return kMusicNotReplaced;
        }
    }
    for (int s = 0; s < 3; ++s) {
        if (temporaries[s].isEmpty())
            continue;
        std::error_code error;
        std::filesystem::rename(temporaries[s].toStdString(), MediaFolder() + "/" + kTracks[s], error);
        if (error) {
            // Tracks renamed before this one stay replaced; Stage deletes the whole folder on this
            // result.
            dropTemporaries();
            return kMusicNotReplaced;
        }
        temporaries[s].clear();
    }
    return kStaged;
}

bool CdStaging::WriteShowScript(const CdStagingInput& input) const
{
    // Paths in the script are relative to the staging folder, so they still hold once its content
    // is on the CD.
    QJsonArray photos;
    for (const std::string& name : vgaNames_)
        photos.append(QString::fromStdString(std::string(kVgaFolder) + "/" + name));
    // Read from the staged copy, not from input.skinFile, so the colours of the installed skin are
    // used when none was chosen or the copy failed.
    const CdSkinFile skin = CdSkinFile::Read(LibsFolder() + "/" + kSkinFileName);
    QJsonObject skinValues{{QStringLiteral("title"), ColourText(skin.Title())},
                           {QStringLiteral("background"), ColourText(skin.Background())},
                           {QStringLiteral("text"), ColourText(skin.Text())},
                           {QStringLiteral("accent"), ColourText(skin.Accent())}};
    if (QFileInfo(QString::fromStdString(LibsFolder() + "/" + kSkinPictureName)).isFile())
        skinValues.insert(QStringLiteral("picture"), QStringLiteral("System/LIBS/") + kSkinPictureName);
    QJsonObject tracks;
    const char* const types[3] = {"A", "B", "C"};
    for (int s = 0; s < 3; ++s)
        tracks.insert(QLatin1String(types[s]), QStringLiteral("System/LIBS/COMMON/MEDIAS/") + kTracks[s]);
    QJsonObject show{{QStringLiteral("photos"), photos},
                     {QStringLiteral("skin"), skinValues},
                     {QStringLiteral("tracks"), tracks}};
    // Needs both a chosen picture and its converted file; otherwise "loading" is written as null.
    const bool loading = !input.loadingImage.empty() &&
                         QFileInfo(QString::fromStdString(MediaFolder() + "/" + kLoadingImageName)).isFile();
    show.insert(QStringLiteral("loading"),
                loading ? QJsonValue(QStringLiteral("System/LIBS/COMMON/MEDIAS/") + kLoadingImageName)
                        : QJsonValue());
    // JSON text is a valid JavaScript expression, so putting an assignment in front makes it a
    // script that sets one global object.
    const QByteArray script =
        "window.FOLIMO_SHOW = " + QJsonDocument(show).toJson(QJsonDocument::Indented) + ";\n";
    return platform::ReplacingFile::WriteWhole(LibsFolder() + "/" + kShowScriptName, script.constData(),
                                               static_cast<std::size_t>(script.size()));
}

CdStaging::Result CdStaging::Stage(const CdStagingInput& input, platform::ProgressSink* progress,
                                   const std::function<bool()>& stop)
{
    // Limits are checked before the disk is touched, so a refused selection leaves the previous
    // staging in place.
    Result result = CheckLimits(input);
    if (result != kStaged)
        return result;
    result = RemoveStaging();
    if (result != kStaged)
        return result;
    // From here on a failure does not return at once but skips the later steps, so that the
    // clean-up at the end is reached.
    result = CopyPlayer();
    if (result == kStaged) {
        if (progress)
            progress->SetRange(static_cast<int>(input.photos.size()));
        result = ConvertPhotos(input.photos, progress, stop);
    }
    if (result == kStaged) {
        StageMenuSkin(input.skinFile);
        StageLoadingImage(input.loadingImage);
        result = StageMusic(input.music);
    }
    if (result == kStaged && !WriteShowScript(input))
        result = kPlayerNotCopied;
    // Works on a half-made folder because CopyPlayer writes the marker first. The result of the
    // removal is ignored, so the caller learns the first cause.
    if (result != kStaged)
        RemoveStaging();
    return result;
}

// Returns the number of photos not copied, 0 when all were; if the folder cannot be made, every
// photo counts as failed.
int CdStaging::CopyOriginals(const std::vector<std::string>& photos, platform::ProgressSink* progress) const
{
    const std::string folder = folder_ + "/" + kPhotoFolder;
    if (!EnsureFolder(folder))
        return static_cast<int>(photos.size());
    if (progress)
        progress->SetRange(static_cast<int>(photos.size()));
    int failures = 0;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const std::string& photo = photos[i];
        std::string target;
        // The tests run in this order and stop at the first failure, so target is filled before
        // the copy uses it. Two photos named a.jpg from different folders become a.jpg and
        // a(1).jpg.
        if (!QFileInfo(QString::fromStdString(photo)).isFile() ||
            !FreeCopyName(folder, GetFileNameOfPath(photo), &target) ||
            !QFile::copy(QString::fromStdString(photo), QString::fromStdString(target)))
            ++failures;
        if (progress)
            progress->SetPosition(static_cast<int>(i) + 1);
    }
    return failures;
}
