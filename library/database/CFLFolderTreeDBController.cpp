#include "library/database/CFLFolderTreeDBController.h"

#include "common/CFLFolderPath.h"
#include "common/CFLImageHelper.h"
#include "common/FolderWalks.h"
#include "common/PathStrings.h"
#include "library/database/CFLXMLFolderImageInfoWriter.h"
#include "library/database/ImageInfoRecord.h"
#include "library/database/WorkFolderPlace.h"
#include "platform/files/DiskSync.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabaseFileName = "imageinfo.xml";
constexpr int kFolderSortCondition = 3;

std::string Joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? folder + name : folder + "/" + name;
}

// A name that says what it seems to: absolute, no "." or ".." parts, and
// directly inside the folder.
bool IsDirectlyIn(const std::string& path, const std::string& folder)
{
    const fs::path stored(path);
    return !path.empty() && stored.is_absolute() && stored.lexically_normal() == stored
        && stored.has_filename() && stored.parent_path() == fs::path(folder);
}

// A plain file, not a link that could lead out of the folder.
bool IsPlainFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Reads each picture once: the decode at the scale the box needs gives the
// thumbnail and, through the file's own size, the summary's size; the same
// bytes give the file size recorded and what the listing keeps of the Exif
// summary, read from the JPEG's own segments: the Exif library's full read
// of every tag, twice per photo, cost the folder a tenth of its time, for
// fields the database does not keep (the information pane and the pop-ups
// show only those it keeps). The thumbnail is
// renamed into place unsynced: the controller syncs the file system once
// before its database names it, instead of two disk waits per picture.
class FolderThumbnailWriter : public CFLImageHelper {
public:
    FolderThumbnailWriter() { LoadPixelsOnlyForBox(); }

    bool Write(const std::string& path, const std::string& target, int* width, int* height, std::uint32_t* bytes,
               bool* hasSummary, QImage* picture)
    {
        return AnswerNoMemory([&] {
            const gfx::SourceFile source(path);
            *bytes = static_cast<std::uint32_t>(source.Size());
            const auto bitmap = LoadBitmapForBox(source, true, nullptr, nullptr,
                                                 CFLFolderTreeDBController::kThumbnailBox,
                                                 CFLFolderTreeDBController::kThumbnailBox);
            if (!bitmap || !CheckStoreSize(*bitmap))
                return false;
            *width = bitmap->SourceWidth();
            *height = bitmap->SourceHeight();
            const JpegSaveParameters parameters{kThumbnailQuality, false};
            if (!WriteFitted(*bitmap, CFLFolderTreeDBController::kThumbnailBox,
                             CFLFolderTreeDBController::kThumbnailBox, target, &parameters, picture))
                return false;
            *hasSummary = ReadListingExifSummary(source);
            return true;
        });
    }

    static constexpr int kThumbnailQuality = 90;
};

}  // namespace

CFLFolderTreeDBController::CFLFolderTreeDBController()
    : CFLFolderTreeDB(ImageInfoPathForm::kAbsolute)
{
}

CFLFolderTreeDBController::~CFLFolderTreeDBController()
{
    // The database is on the disk before it closes.
    writer_.Drain();
}

bool CFLFolderTreeDBController::ListImageFiles(const std::string& folder, std::vector<std::string>* out)
{
    out->clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    std::vector<std::string> files;
    CollectFolderFiles(folder, &files, 1, 0, false);
    for (std::string& file : files) {
        if (IsImageFileName(file.c_str()))
            out->push_back(std::move(file));
    }
    return true;
}

bool CFLFolderTreeDBController::FindDatabaseFile(const std::string& databaseFolder)
{
    const std::string thumbnails = Joined(CFLFolderPath::Normalised(databaseFolder.c_str()), kThumbnailsFolder);
    const std::string file = Joined(thumbnails, kDatabaseFileName);
    if (!WorkFolderPlace::IsFreeOrOwn(thumbnails) || !IsPlainFile(file))
        return false;
    databaseFile_ = file;
    return true;
}

bool CFLFolderTreeDBController::IsOldVersion() const
{
    return std::atof(header_.version.c_str()) < std::atof(kCurrentVersion);
}

bool CFLFolderTreeDBController::IsOwnThumbnail(const std::string& path) const
{
    return IsDirectlyIn(path, thumbnailsFolder_) && fs::path(path).filename() != kDatabaseFileName;
}

void CFLFolderTreeDBController::DeleteThumbnail(const std::string& path) const
{
    // Only a file the database made, inside its own folder; a link goes, never its target.
    if (!IsOwnThumbnail(path))
        return;
    std::error_code ec;
    fs::remove(path, ec);
}

bool CFLFolderTreeDBController::TakeStoredRecords(const std::string& folder, CFLImageInfoDB::Records* kept)
{
    CFLImageInfoDB& store = GetImageListStore();
    store.Clear();
    header_ = ImageInfoDBHeader{};
    if (!IsPlainFile(databaseFile_))
        return false;
    const bool loaded = store.LoadWithHeader(databaseFile_.c_str(), &header_);
    const bool trusted = loaded && !IsOldVersion();
    bool dropped = false;
    for (auto& record : store.GetRecords()) {
        if (!record)
            continue;
        if (trusted && IsDirectlyIn(record->originalPath, folder) && IsOwnThumbnail(record->thumbnailPath))
            kept->push_back(std::move(record));
        else {
            DeleteThumbnail(record->thumbnailPath);
            dropped = true;
        }
    }
    store.Clear();
    return dropped;
}

std::string CFLFolderTreeDBController::ReserveThumbnailName(const std::string& source,
                                                            const std::unordered_set<std::string>& taken) const
{
    std::string stem = GetFileNamePartStd(source);
    RemoveExtension(stem);
    const auto isFree = [&](const std::string& path) {
        std::error_code ec;
        return !fs::exists(fs::symlink_status(path, ec)) && taken.count(path) == 0;
    };
    std::string path = Joined(thumbnailsFolder_, stem + ".jpg");
    for (int number = 1; !isFree(path); ++number)
        path = Joined(thumbnailsFolder_, stem + "(" + std::to_string(number) + ").jpg");
    return path;
}

bool CFLFolderTreeDBController::PrepareImageInfoList(const std::string& folder, const std::string& databaseFolder,
                                                     std::vector<FolderThumbnailJob>* jobs)
{
    const Lock guard(ownLock_);
    // The file read below is the one last written.
    writer_.Drain();
    writeFailed_ = false;
    jobs->clear();
    awaited_.clear();
    SetLastError(kImageDBOk);
    hadUnsupportedImage_ = false;
    needsWrite_ = false;
    const std::string photoFolder = CFLFolderPath::Normalised(folder.c_str());
    const std::string databaseRoot =
        databaseFolder.empty() ? photoFolder : CFLFolderPath::Normalised(databaseFolder.c_str());
    thumbnailsFolder_ = Joined(databaseRoot, kThumbnailsFolder);
    databaseFile_ = Joined(thumbnailsFolder_, kDatabaseFileName);
    CFLImageInfoDB& store = GetImageListStore();
    // A link in its place would have the database read, its thumbnails
    // deleted and new ones written in the link's target: the caller chooses
    // a mirror for such a folder, and nothing here goes through it.
    if (!WorkFolderPlace::IsFreeOrOwn(thumbnailsFolder_)) {
        store.Clear();
        header_ = ImageInfoDBHeader{};
        SetLastError(kImageDBFileNotWritten);
        return false;
    }

    std::vector<std::string> files;
    const bool listed = ListImageFiles(photoFolder, &files);
    CFLImageInfoDB::Records stored;
    bool droppedAny = TakeStoredRecords(photoFolder, &stored);
    const bool hadFile = IsPlainFile(databaseFile_);
    numOfSrcImgFiles_ = static_cast<int>(files.size());

    std::map<std::string, std::unique_ptr<ImageInfoRecord>> byOriginal;
    for (auto& record : stored) {
        auto& slot = byOriginal[record->originalPath];
        if (slot) {
            DeleteThumbnail(slot->thumbnailPath);
            droppedAny = true;
        }
        slot = std::move(record);
    }

    // Unchanged files keep their records and thumbnails.
    std::map<std::string, std::unique_ptr<ImageInfoRecord>> kept;
    std::unordered_set<std::string> taken;
    for (const std::string& file : files) {
        const auto found = byOriginal.find(file);
        if (found == byOriginal.end())
            continue;
        const ImageInfoRecord& record = *found->second;
        FlFileTime time;
        const bool sameTime = GetFileLastWriteTime(file, &time)
            && FileTimeToTicks(time) == record.fileInfo.GetFileTimeTicks();
        if (sameTime && GetFileSizeLow(file) == record.fileInfo.fileSize && IsPlainFile(record.thumbnailPath)) {
            taken.insert(record.thumbnailPath);
            kept[file] = std::move(found->second);
            byOriginal.erase(found);
        }
    }
    // Changed and vanished files' thumbnails go; the changed ones are built again.
    for (const auto& entry : byOriginal)
        DeleteThumbnail(entry.second->thumbnailPath);

    // Nothing changed since the last build: files that failed then are not tried again.
    const bool unchanged = hadFile && !IsOldVersion() && !droppedAny && byOriginal.empty()
        && header_.numOfSrcImgFiles == numOfSrcImgFiles_;
    std::vector<std::size_t> positions;
    for (const std::string& file : files) {
        const auto found = kept.find(file);
        if (found != kept.end()) {
            store.Add(std::move(found->second));
            continue;
        }
        if (unchanged)
            continue;
        auto record = std::make_unique<ImageInfoRecord>(true);
        record->originalPath = file;
        record->displayName = GetFileNamePartStd(file);
        record->thumbnailPath = ReserveThumbnailName(file, taken);
        taken.insert(record->thumbnailPath);
        jobs->push_back({record->id, file, record->thumbnailPath});
        positions.push_back(store.GetRecords().size());
        store.Add(std::move(record));
    }
    needsWrite_ = !unchanged || !hadFile;
    if (!jobs->empty() && !CFLFolderPath(thumbnailsFolder_.c_str()).Create()) {
        jobs->clear();
        store.Clear();
        needsWrite_ = false;
        return false;
    }
    if (files.empty() && hadFile) {
        std::error_code ec;
        fs::remove(databaseFile_, ec);
    }
    if (!listed || files.empty()) {
        // Nothing to write later either: a flush must not bring back the removed file.
        needsWrite_ = false;
        return false;
    }
    for (std::size_t job = 0; job < jobs->size(); ++job)
        awaited_.emplace((*jobs)[job].id, positions[job]);
    return true;
}

FolderThumbnailResult CFLFolderTreeDBController::BuildFolderThumbnail(const FolderThumbnailJob& job, QImage* picture)
{
    if (picture)
        *picture = QImage();
    FolderThumbnailResult result;
    result.id = job.id;
    FlFileTime time;
    if (GetFileLastWriteTime(job.source, &time))
        result.fileInfo.SetFileTimeTicks(FileTimeToTicks(time));
    FolderThumbnailWriter writer;
    int width = 0;
    int height = 0;
    bool hasSummary = false;
    result.built =
        writer.Write(job.source, job.thumbnail, &width, &height, &result.fileInfo.fileSize, &hasSummary, picture);
    result.errorCode = writer.GetErrorCode();
    if (!result.built) {
        std::error_code ec;
        fs::remove(job.thumbnail, ec);
        return result;
    }
    if (hasSummary) {
        writer.GetExifSummary(&result.fileInfo.summary);
    } else {
        CopyToTextField(result.fileInfo.summary.fileName, GetFileNamePartStd(job.source));
        result.fileInfo.summary.width = width;
        result.fileInfo.summary.height = height;
    }
    return result;
}

void CFLFolderTreeDBController::StoreFolderThumbnail(const FolderThumbnailResult& result)
{
    StoreBuild(result, 0);
}

void CFLFolderTreeDBController::StoreBuild(const FolderThumbnailResult& result, std::size_t hint)
{
    const Lock guard(ownLock_);
    CFLImageInfoDB& store = GetImageListStore();
    if (result.errorCode == kImageErrorUnsupported)
        hadUnsupportedImage_ = true;
    auto& records = store.GetRecords();
    const auto holds = [&](std::size_t index) { return records[index] && records[index]->id == result.id; };
    // The records may have been sorted or cut since the hint was taken: the
    // id decides, and a stale hint costs a walk over the records.
    std::size_t index = hint < records.size() && holds(hint) ? hint : 0;
    while (index < records.size() && !holds(index))
        ++index;
    if (index == records.size())
        return;
    if (result.built) {
        records[index]->fileInfo = result.fileInfo;
        unsyncedThumbnails_.push_back(records[index]->thumbnailPath);
    }
    else
        store.RemoveAt(static_cast<int>(index));
}

void CFLFolderTreeDBController::LandFolderThumbnail(const FolderThumbnailResult& result)
{
    const Lock guard(ownLock_);
    const auto awaited = awaited_.find(result.id);
    if (awaited == awaited_.end())
        return;
    const std::size_t position = awaited->second;
    awaited_.erase(awaited);
    StoreBuild(result, position);
    needsWrite_ = true;
    if (awaited_.empty())
        FlushImageInfoList();
}

bool CFLFolderTreeDBController::FlushImageInfoList()
{
    const Lock guard(ownLock_);
    TakeWriteFailure();
    if (!needsWrite_ || databaseFile_.empty())
        return false;
    // The sync and the write wait for the disk, for a second and more after
    // a first visit: the thread that lands the builds must not wait with
    // them.
    auto snapshot = std::make_shared<const ImageInfoListSnapshot>(TakeSnapshot());
    needsWrite_ = false;
    writer_.Hand([this, snapshot] {
        if (!WriteSnapshot(*snapshot))
            writeFailed_ = true;
    });
    return true;
}

bool CFLFolderTreeDBController::WriteImageInfoList()
{
    const Lock guard(ownLock_);
    // One writer at a time, the last one's records last.
    writer_.Drain();
    TakeWriteFailure();
    if (!WriteSnapshot(TakeSnapshot())) {
        syncAllThumbnails_ = true;
        return false;
    }
    return true;
}

void CFLFolderTreeDBController::WaitForWrites()
{
    writer_.Drain();
}

CFLFolderTreeDBController::ImageInfoListSnapshot CFLFolderTreeDBController::TakeSnapshot()
{
    ImageInfoListSnapshot snapshot;
    snapshot.thumbnailsFolder = thumbnailsFolder_;
    snapshot.databaseFile = databaseFile_;
    snapshot.numOfSrcImgFiles = numOfSrcImgFiles_;
    for (const auto& record : GetImageListStore().GetRecords()) {
        snapshot.records.push_back(record ? std::make_unique<ImageInfoRecord>(*record) : nullptr);
        if (record && syncAllThumbnails_)
            snapshot.thumbnailsToSync.push_back(record->thumbnailPath);
    }
    if (!syncAllThumbnails_)
        snapshot.thumbnailsToSync = std::move(unsyncedThumbnails_);
    unsyncedThumbnails_.clear();
    syncAllThumbnails_ = false;
    return snapshot;
}

bool CFLFolderTreeDBController::WriteSnapshot(const ImageInfoListSnapshot& snapshot)
{
    if (!CFLFolderPath(snapshot.thumbnailsFolder.c_str()).Create())
        return false;
    // Thumbnails were renamed into place unsynced: the file naming them must
    // never reach the disk before their pixels and their names do. Only
    // these files and their folder are synced, not other programs' data.
    if (!snapshot.thumbnailsToSync.empty()) {
        platform::DiskSync& sync = platform::DiskSync::Current();
        for (const std::string& thumbnail : snapshot.thumbnailsToSync) {
            // One deleted since (its photo gone) has nothing left to sync.
            if (IsPlainFile(thumbnail) && !sync.SyncFileData(thumbnail))
                return false;
        }
        if (!sync.SyncFolder(snapshot.thumbnailsFolder))
            return false;
    }
    CFLXMLFolderImageInfoWriter writer(snapshot.databaseFile.c_str(), "UTF-8");
    writer.SetNumOfSrcImgFiles(snapshot.numOfSrcImgFiles);
    return writer.Write(snapshot.records, kFolderSortCondition);
}

void CFLFolderTreeDBController::TakeWriteFailure()
{
    // What a failed write was to put on the disk is still to be written,
    // its thumbnails still to be synced.
    if (writeFailed_.exchange(false)) {
        needsWrite_ = true;
        syncAllThumbnails_ = true;
    }
}

CFLImageInfoDB::Records* CFLFolderTreeDBController::GetImageInfoList(const std::string& folder,
                                                                     const std::string& databaseFolder)
{
    const Lock guard(ownLock_);
    std::vector<FolderThumbnailJob> jobs;
    if (!PrepareImageInfoList(folder, databaseFolder, &jobs))
        return nullptr;
    if (!jobs.empty()) {
        const int total = static_cast<int>(jobs.size());
        BeginProgress(total);
        for (int position = 0; position < total; ++position) {
            PumpProgress();
            StepProgress(position, title_ + " ... " + jobs[position].source + "\n");
            LandFolderThumbnail(BuildFolderThumbnail(jobs[position]));
        }
        StepProgress(total, title_ + " ... " + GetProgressText(2) + "\n");
    }
    // A folder whose pictures all failed is written too, so the next visit does not retry them.
    FlushImageInfoList();
    auto& records = GetImageListStore().GetRecords();
    return records.empty() ? nullptr : &records;
}
