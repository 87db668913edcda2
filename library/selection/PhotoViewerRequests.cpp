/*
 * Answers the viewer's requests from a list prepared beforehand. Collect copies names and resolved
 * paths out of the database, the constructor takes that list over, and Proc leads each callback to
 * Handle, which reads the photo at the index or takes a picture back. Pictures are loaded only
 * when asked for, and each one handed out is entered in pictures_, through which it is also freed.
 */
#include "library/selection/PhotoViewerRequests.h"

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/selection/ViewerProfileCache.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"

#include <QImage>

#include <cstring>
#include <utility>

std::vector<PhotoViewerRequests::Photo> PhotoViewerRequests::Collect(CFLFolderTreeDB& database, int group)
{
    std::vector<Photo> photos;
    std::vector<ImageInfoRecord*> records;
    const CFLImageFileLocator* locator = database.GetFileLocator();
    if (!locator || !database.GetImageList(&records, group))
        return photos;
    photos.reserve(records.size());
    for (const ImageInfoRecord* record : records) {
        Photo photo;
        if (!record) {
            // A null record still gets an empty entry, so indexes keep matching the group's list:
            // with the second of three records null, the third photo stays at index 2.
            photos.push_back(photo);
            continue;
        }
        photo.name = record->displayName;
        ImageInfoRecord resolved;
        // When this fails both paths stay empty: the caption is still answered, but the picture
        // requests return 0.
        if (locator->ResolvePaths(*record, &resolved)) {
            photo.thumbnail = resolved.thumbnailPath;
            photo.original = resolved.originalPath;
        }
        photos.push_back(std::move(photo));
    }
    return photos;
}

PhotoViewerRequests::PhotoViewerRequests(std::vector<Photo> photos, ViewerProfileCache& profiles)
    : photos_(std::move(photos)), profiles_(profiles)
{
}

int PhotoViewerRequests::Proc(int index, int request, void* inOut, void* user)
{
    // The user pointer must be the PhotoViewerRequests object itself, alive until the viewer's run
    // has ended.
    return static_cast<PhotoViewerRequests*>(user)->Handle(index, request, inOut);
}

int PhotoViewerRequests::Handle(int index, int request, void* inOut)
{
    // One check covers all requests, so even those that only give a picture back need a valid
    // index.
    if (index < 0 || index >= Count() || !inOut)
        return 0;
    const Photo& photo = photos_[static_cast<std::size_t>(index)];
    switch (request) {
    case FLVR_CAPTIONLEN:
        *static_cast<int*>(inOut) = static_cast<int>(photo.name.size());
        return 1;
    case FLVR_CAPTION:
        // The length request counts bytes without the closing zero, while this copies it as well:
        // "Sea" reports 3 and writes 4, so the buffer needs one byte more than reported.
        std::memcpy(inOut, photo.name.c_str(), photo.name.size() + 1);
        return 1;
    case FLVR_THUMB:
    case FLVR_FULL: {
        const std::string& path = request == FLVR_THUMB ? photo.thumbnail : photo.original;
        if (path.empty())
            return 0;
        // A file that does not load is handled with no picture; the viewer
        // then shows the photo as failed.
        if (request == FLVR_FULL) {
            *static_cast<FLVIEWER_SLOT*>(inOut) = pictures_.HandOut(profiles_.LoadForScreen(path));
            return 1;
        }
        // Thumbnails bypass the profile cache that the originals go through. A bitmap marked as
        // failed is replaced by a null image.
        const std::unique_ptr<gfx::Bitmap> thumbnail = LoadBitmapColorManaged(path.c_str(), false);
        *static_cast<FLVIEWER_SLOT*>(inOut) =
            pictures_.HandOut(thumbnail && !thumbnail->DecodeFailed() ? std::move(thumbnail->Image()) : QImage());
        return 1;
    }
    case FLVR_RELEASEFULL: {
        auto* slot = static_cast<FLVIEWER_SLOT*>(inOut);
        // Frees the picture and then marks the slot empty, so the viewer does not keep a value
        // whose picture is gone; the close requests below leave the slot's value alone.
        pictures_.Free(*slot);
        *slot = FLVS_EMPTY;
        return 1;
    }
    case FLVR_CLOSETHUMB:
    case FLVR_CLOSEFULL:
        pictures_.Free(*static_cast<FLVIEWER_SLOT*>(inOut));
        return 1;
    default:
        return 0;
    }
}
