#pragma once

#include "common/CFLImageHelper.h"

#include <string>

class StoreFolderNames;

namespace platform {
class FileOpProgress;
}

// Makes the derived files of the photo store: a thumbnail of a picture in a
// hidden thumbnail folder, and on import a thumbnail, an edit thumbnail and a
// copy of the picture in the store folders "Thumbnails", "EditThumbnails" and
// "Originals". Remembers the paths it wrote for the caller to record. Every
// target name is made unique first, so no file is ever overwritten. An import
// reads its source once for the thumbnails, the profile and the original.
class CFLImageStoreHelper : public CFLImageHelper {
public:
    static constexpr const char* kThumbnailsFolder = "Thumbnails";
    static constexpr const char* kEditThumbnailsFolder = "EditThumbnails";
    static constexpr const char* kOriginalsFolder = "Originals";
    static constexpr int kThumbnailQuality = 90;

    CFLImageStoreHelper() = default;

    // The thumbnail's full path, the source's full path and file name; on
    // import the store-relative paths ("Thumbnails/name") and the file name.
    const std::string& GetThumbnailPath() const { return thumbnailPath_; }
    const std::string& GetEditThumbnailPath() const { return editThumbnailPath_; }
    const std::string& GetOriginalPath() const { return originalPath_; }
    const std::string& GetFileName() const { return fileName_; }

    // A JPEG thumbnail of at most maxWidth x maxHeight, named as the source
    // with ".jpg" (made unique) in the thumbnail folder.
    bool CreateThumbnail(const char* source, const char* thumbnailFolder, int maxWidth, int maxHeight);

    // Thumbnail and edit thumbnail (JPEG data under the source's own file
    // name) and the original, copied or moved, into the store folders under
    // targetRoot; names are made unique against the same store folders under
    // secondRoot as well. A moved source is deleted only once its copy in the
    // store has been checked.
    bool ImportImage(const char* source, const char* targetRoot, const char* secondRoot, int thumbWidth,
                     int thumbHeight, int editWidth, int editHeight, bool move, platform::FileOpProgress* owner);

    // The names taken in the store folders over the caller's import run,
    // which outlive this helper; the helper adds each name it takes. Without
    // them each target reads its folders anew.
    void SetFolderNames(StoreFolderNames* names) { folderNames_ = names; }

    // A free path for the source's file name in the store folder under
    // targetRoot (which is made), unique against that folder under both roots
    // and the names the folder names hold as taken.
    bool PrepareTarget(const char* source, const char* targetRoot, const char* secondRoot, const char* storeFolder,
                       std::string* target);

private:
    bool WriteThumbnail(const char* source, int maxWidth, int maxHeight);
    bool Import(const gfx::SourceFile& source, const char* targetRoot, const char* secondRoot, int thumbWidth,
                int thumbHeight, int editWidth, int editHeight, bool move, platform::FileOpProgress* owner);
    bool StoreOriginal(const gfx::SourceFile& source, const std::string& target, const gfx::Bitmap& loaded,
                       IccProfileBuffer* profile, bool converted, bool move, platform::FileOpProgress* owner);

    std::string thumbnailPath_;
    std::string editThumbnailPath_;
    std::string originalPath_;
    std::string fileName_;
    StoreFolderNames* folderNames_ = nullptr;
};
