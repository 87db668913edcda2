/*
 * Builds a photo store's thumbnails and stored originals from picture files. An import decodes the
 * source once, writes both reduced JPEGs from that bitmap and then stores the original, either
 * byte for byte or written anew when its pixels had to be converted. Each store file first gets
 * its name from PrepareTarget, which shares the set of taken names through folderNames_. The path
 * members are filled in before the files they name are written, so they count only after a call
 * that returned true.
 */
#include "common/CFLImageStoreHelper.h"

#include "common/FolderWalks.h"
#include "common/IccProfileBuffer.h"
#include "common/PathStrings.h"
#include "common/ShellFileOperations.h"
#include "common/StoreFolderNames.h"
#include "common/StoredPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

using gfx::Bitmap;

namespace {

// Sets the quality alone; syncToDisk keeps its default of true, so each thumbnail is synced before
// its save returns.
constexpr JpegSaveParameters kThumbnailParameters{CFLImageStoreHelper::kThumbnailQuality};

// A regular file of that many bytes is at the path.
bool HasFileOfSize(const std::string& path, std::uintmax_t bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    // A failing file_size returns the largest uintmax_t value, hence the error is tested before
    // the sizes are compared.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size == bytes;
}

// The count may be read only after a true result: it stays untouched when the path is no regular
// file, and holds a meaningless value when the size query fails.
bool FileSize(const std::string& path, std::uintmax_t* bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    *bytes = std::filesystem::file_size(path, error);
    return !error;
}

// Works from the finished target, so a name changed to make it unique is the one recorded: a
// target ending in "Originals/b.jpg" gives "Originals/b.jpg", whatever the source was called.
std::string StoreRelativePath(const char* storeFolder, const std::string& target)
{
    std::string path;
    JoinPathStd(&path, storeFolder, GetFileNamePartStd(target));
    return path;
}

}  // namespace

bool CFLImageStoreHelper::CreateThumbnail(const char* source, const char* thumbnailFolder, int maxWidth,
                                          int maxHeight)
{
    if (!source || !thumbnailFolder || !DoesPathExist(source)) {
        SetErrorCode(kImageErrorSourceMissing);
        return false;
    }
    originalPath_ = source;
    fileName_ = GetFileNamePartStd(source);
    std::string thumbnail;
    JoinPathStd(&thumbnail, thumbnailFolder, fileName_);
    // The extension is swapped before the name is made unique, because "a.png" and "a.bmp" both
    // become "a.jpg" and would otherwise collide.
    RemoveExtension(thumbnail);
    AddExtension(thumbnail, ".jpg");
    MakeUniqueFileName(thumbnail);
    thumbnailPath_ = thumbnail;
    if (!MakeFolderPathStd(thumbnailPath_)) {
        SetErrorCode(kImageErrorThumbnailFolder);
        return false;
    }
    return AnswerNoMemory([&] { return WriteThumbnail(source, maxWidth, maxHeight); });
}

bool CFLImageStoreHelper::WriteThumbnail(const char* source, int maxWidth, int maxHeight)
{
    const auto bitmap = LoadBitmapForBox(source, true, nullptr, nullptr, maxWidth, maxHeight);
    if (!bitmap || !CheckStoreSize(*bitmap))
        return false;
    return WriteFitted(*bitmap, maxWidth, maxHeight, thumbnailPath_, &kThumbnailParameters);
}

bool CFLImageStoreHelper::PrepareTarget(const char* source, const char* targetRoot, const char* secondRoot,
                                        const char* storeFolder, std::string* target)
{
    if (!source || !targetRoot || !storeFolder || !target) {
        SetErrorCode(kImageErrorTargetName);
        return false;
    }
    // The store folders as the job's names find them: a job made on Windows
    // may spell them in another case.
    const auto storeIn = [storeFolder](const char* root, std::string* folder) {
        if (!StoredPathToNative(root, storeFolder, folder))
            JoinPath(folder, root, storeFolder);
    };
    std::string first;
    std::string second;
    storeIn(targetRoot, &first);
    // Without a second root both paths are the same folder, and the second lookup merely repeats
    // the first. Only the first folder is created; the second is just consulted.
    storeIn(secondRoot ? secondRoot : targetRoot, &second);
    CreateFolderTree(first.c_str());
    // The store is named in the job's files: a name they cannot carry is
    // taken under a storable one.
    JoinPathStd(target, first, StorableFileName(GetFileNamePartStd(source)));
    // Stands in for one call when no shared names were set; declared here so that the reference
    // below stays valid to the end of the method.
    StoreFolderNames own;
    StoreFolderNames& names = folderNames_ ? *folderNames_ : own;
    const auto taken = [&](const std::string& name) {
        return names.Holds(first, storeFolder, name) || names.Holds(second, storeFolder, name);
    };
    if (!MakeUniqueFileNameWhere(*target, taken) || target->empty()) {
        SetErrorCode(kImageErrorTargetName);
        return false;
    }
    // Records the final name at once, since no file exists under it yet and a later call with the
    // same names could otherwise choose it again.
    names.Take(first, GetFileNamePartStd(*target));
    return true;
}

bool CFLImageStoreHelper::ImportImage(const char* source, const char* targetRoot, const char* secondRoot,
                                      int thumbWidth, int thumbHeight, int editWidth, int editHeight, bool move,
                                      platform::FileOpProgress* owner)
{
    if (!source || !DoesPathExist(source)) {
        SetErrorCode(kImageErrorSourceMissing);
        return false;
    }
    // The source object is constructed inside the operation, so memory running out there is
    // answered like a failure in the import itself.
    return AnswerNoMemory([&] {
        return Import(gfx::SourceFile(source), targetRoot, secondRoot, thumbWidth, thumbHeight, editWidth,
                      editHeight, move, owner);
    });
}

bool CFLImageStoreHelper::Import(const gfx::SourceFile& source, const char* targetRoot, const char* secondRoot,
                                 int thumbWidth, int thumbHeight, int editWidth, int editHeight, bool move,
                                 platform::FileOpProgress* owner)
{
    const char* sourcePath = source.Path().c_str();
    fileName_ = Utf8FileName(GetFileNamePartStd(sourcePath));
    std::string thumbTarget;
    std::string editTarget;
    // Each store folder settles its own unique name, so one picture may be called differently in
    // each of them. The code set here replaces the one PrepareTarget left.
    if (!PrepareTarget(sourcePath, targetRoot, secondRoot, kThumbnailsFolder, &thumbTarget)
        || !PrepareTarget(sourcePath, targetRoot, secondRoot, kEditThumbnailsFolder, &editTarget)) {
        SetErrorCode(kImageErrorStoreTarget);
        return false;
    }
    thumbnailPath_ = StoreRelativePath(kThumbnailsFolder, thumbTarget);
    editThumbnailPath_ = StoreRelativePath(kEditThumbnailsFolder, editTarget);

    IccProfileBuffer profile;
    int converted = 0;
    // The box takes the larger value of each side separately, so one decode covers both: 200 x 900
    // and 800 x 600 ask for 800 x 900.
    const auto bitmap = LoadBitmapForBox(source, true, &profile, &converted, std::max(thumbWidth, editWidth),
                                         std::max(thumbHeight, editHeight));
    if (!bitmap || !CheckStoreSize(*bitmap))
        return false;
    if (!WriteFitted(*bitmap, thumbWidth, thumbHeight, thumbTarget, &kThumbnailParameters)
        || !WriteFitted(*bitmap, editWidth, editHeight, editTarget, &kThumbnailParameters))
        return false;

    std::string originalTarget;
    // Comes after both thumbnails, so a picture that fails to load or scale takes no name among
    // the originals.
    if (!PrepareTarget(sourcePath, targetRoot, secondRoot, kOriginalsFolder, &originalTarget)) {
        SetErrorCode(kImageErrorStoreTarget);
        return false;
    }
    originalPath_ = StoreRelativePath(kOriginalsFolder, originalTarget);
    return StoreOriginal(source, originalTarget, *bitmap, &profile, converted != 0, move, owner);
}

bool CFLImageStoreHelper::StoreOriginal(const gfx::SourceFile& source, const std::string& target,
                                        const Bitmap& loaded, IccProfileBuffer* profile, bool converted, bool move,
                                        platform::FileOpProgress* owner)
{
    const char* sourcePath = source.Path().c_str();
    if (converted) {
        // The store keeps the picture whole, not the reduction made for the
        // thumbnails.
        std::unique_ptr<Bitmap> full;
        const Bitmap* picture = &loaded;
        // A size differing from the file's own reveals a reduced decode: a 6000 x 4000 JPEG held
        // as 1500 x 1000 is loaded again in full. The profile is not requested again, as the first
        // load already filled it.
        if (loaded.Width() != loaded.SourceWidth() || loaded.Height() != loaded.SourceHeight()) {
            full = LoadBitmap(source, true, nullptr, nullptr);
            picture = full.get();
        }
        std::uintmax_t written = 0;
        // A rewritten file has no expected size to compare with, so it only has to exist and hold
        // at least one byte. A failed second load ends here too, as a null picture.
        if (!picture || !SaveWithExif(source, target, picture, profile) || !FileSize(target, &written)
            || written == 0) {
            SetErrorCode(kImageErrorCopyToStore);
            return false;
        }
    } else {
        std::uintmax_t sourceBytes = 0;
        const FileOpFlags flags = kFileOpNoConfirmMkdir | kFileOpNoConfirmation | kFileOpSilent;
        // The source is measured before copying, and the copy must match that count exactly.
        if (!FileSize(sourcePath, &sourceBytes) || ShellCopyFile(owner, sourcePath, target.c_str(), flags) != 0
            || !HasFileOfSize(target, sourceBytes)) {
            SetErrorCode(kImageErrorCopyToStore);
            return false;
        }
        SetFileAttrs(target.c_str(), 0);
    }
    if (!move)
        return true;
    SetFileAttrs(sourcePath, 0);
    // Reached only once the target has passed its check above. If removal fails the import reports
    // failure, although the stored copy remains.
    if (!RemoveFile(sourcePath)) {
        SetErrorCode(kImageErrorCopyToStore);
        return false;
    }
    return true;
}
