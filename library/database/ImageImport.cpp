#include "library/database/ImageImport.h"

#include "common/CFLImageHelper.h"
#include "common/CFLImageStoreHelper.h"
#include "common/FolderWalks.h"
#include "common/PathStrings.h"
#include "common/StoreFolderNames.h"
#include "common/StoredPath.h"
#include "library/database/FolderTreeDBCore.h"
#include "library/database/UprightImportCopy.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"

#include <QImageReader>
#include <QString>

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kThumbnailBox = 240;
constexpr int kEditThumbnailBox = 1200;

std::uintmax_t SizeOf(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The helper's store-relative name in the stored form of the job files.
std::string StoredName(const std::string& relative)
{
    std::string stored;
    return RelativeToStoredPath(relative, &stored) ? stored : std::string();
}

// The summary, when the stored original has no Exif data, from the picture
// itself: its name and size.
bool ReadPlainSummary(const std::string& path, EXIF_SUMMARY_INFO* out)
{
    const QSize size = QImageReader(QString::fromStdString(path)).size();
    if (!size.isValid())
        return false;
    *out = EXIF_SUMMARY_INFO{};
    CopyToTextField(out->fileName, GetFileNamePartStd(path));
    out->width = size.width();
    out->height = size.height();
    return true;
}

// Whether the file's pixels decode, read by its bytes as the store's helper
// read it. A header alone (a cut-off download) is no picture: Qt's readers
// accept a JPEG by its first bytes.
bool PixelsDecode(const std::string& path)
{
    try {
        return !gfx::Bitmap::FromSourceReduced(gfx::SourceFile(path), 1, 1, gfx::Bitmap::kPixelsOnly)->DecodeFailed();
    } catch (const std::bad_alloc&) {
        // Too large to decode twice: the helper, which did decode it, knows.
        return true;
    }
}

}  // namespace

ImageImport::ImageImport(FolderTreeDBCore& core)
    : core_(core)
{
}

int ImageImport::ImportErrorOf(int helperError)
{
    switch (helperError) {
    case kImageErrorPixelFormat:
        return kImageDBEmptyImage;
    case kImageErrorTooLarge:
        return kImageDBImageTooLarge;
    // The working copy takes no file: no other file would fare better.
    case kImageErrorStoreTarget:
    case kImageErrorCopyToStore:
        return kImageDBOriginalNotStored;
    case kImageErrorWrite:
        return kImageDBThumbnailNotSaved;
    case kImageErrorUnsupported:
        return kImageDBColourFormat;
    default:
        return kImageDBImportFailed;
    }
}

ImageInfoRecord* ImageImport::ImportImage(const std::string& source, int group, bool move, StoreFolderNames* run)
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return nullptr;
    importedFiles_.clear();
    std::unique_ptr<ImageInfoRecord> record;
    try {
        record = std::make_unique<ImageInfoRecord>(true);
    } catch (const std::bad_alloc&) {
        core_.lastError = kImageDBNoMemory;
        return nullptr;
    }
    record->pending = true;

    // Always a copy: a moved source goes only once a save has committed it.
    CFLImageStoreHelper helper;
    StoreFolderNames alone;
    StoreFolderNames& names = run ? *run : alone;
    // A photo put in the trash keeps its committed files until a save that
    // removes them lands; a new photo under one of their names would be
    // removed with them.
    names.SetListedToDrop(core_.committedToDrop);
    helper.SetFolderNames(&names);
    const UprightImportCopy upright(source, core_.workImageContentsFolder);
    const bool stored = !core_.workImageContentsFolder.empty()
                        && helper.ImportImage(upright.Path().c_str(), core_.workImageContentsFolder.c_str(),
                                              core_.imageContentsFolder.c_str(), kThumbnailBox, kThumbnailBox,
                                              kEditThumbnailBox, kEditThumbnailBox, false, nullptr);
    // The helper names a file only once its unique name is taken, so every
    // named file that exists is this import's own.
    for (const std::string* name :
         {&helper.GetThumbnailPath(), &helper.GetEditThumbnailPath(), &helper.GetOriginalPath()}) {
        if (!name->empty())
            importedFiles_.push_back(core_.MakeWorkTarget(*name));
    }
    if (!stored) {
        DeleteImportedThumbnails();
        // The helper answers "unsupported" for a colour model it refuses and
        // for a file no decoder reads; only a picture whose pixels decode was
        // refused for its colour model.
        const int error = helper.GetErrorCode();
        const bool damaged = error == kImageErrorUnsupported && !PixelsDecode(upright.Path());
        core_.lastError = damaged ? kImageDBImportFailed : ImportErrorOf(error);
        return nullptr;
    }

    const std::string original = core_.MakeWorkPath(helper.GetOriginalPath());
    CFLImageHelper reader;
    if (reader.ReadExifSummary(original.c_str()))
        reader.GetExifSummary(&record->fileInfo.summary);
    else if (!ReadPlainSummary(original, &record->fileInfo.summary))
        core_.lastError = kImageDBNoFileInfo;
    record->originalPath = StoredName(helper.GetOriginalPath());
    record->thumbnailPath = StoredName(helper.GetThumbnailPath());
    record->editThumbnailPath = StoredName(helper.GetEditThumbnailPath());
    record->displayName = helper.GetFileName();
    record->fileInfo.fileSize = static_cast<std::uint32_t>(SizeOf(original));
    FlFileTime time;
    if (GetFileLastWriteTime(original, &time))
        record->fileInfo.SetFileTimeTicks(FileTimeToTicks(time));
    if (group != 0)
        record->groupIds.push_back(group);

    const std::string id = record->id;
    ImageInfoRecord* added = core_.imageList->Add(std::move(record));
    if (!added) {
        DeleteImportedThumbnails();
        core_.lastError = kImageDBImportFailed;
        return nullptr;
    }
    importedFiles_.clear();
    if (move)
        core_.movedSources[id] = source;
    AddToGroupAfterImport(added, group);
    return added;
}

bool ImageImport::AddToGroupAfterImport(ImageInfoRecord* record, int group)
{
    if (group == 0) {
        core_.lastError = kImageDBOk;
        return true;
    }
    if (!core_.groupDB->AddImage(group, record)) {
        core_.lastError = core_.groupDB->GetLastError();
        return false;
    }
    core_.lastError = kImageDBOk;
    return true;
}

void ImageImport::DeleteImportedThumbnails()
{
    std::error_code ec;
    for (const std::string& path : importedFiles_)
        fs::remove(path, ec);
    importedFiles_.clear();
}
