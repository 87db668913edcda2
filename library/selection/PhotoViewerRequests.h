#pragma once

#include "library/browsers/HandedOutPictures.h"
#include "viewer/FLViewerApi.h"

#include <memory>
#include <string>
#include <vector>

class CFLFolderTreeDB;
class QImage;
class ViewerProfileCache;

// The photo list's answers to the viewer library during one run: the names,
// thumbnails and originals of the photos of a group, and the pictures handed
// back.
//
// The viewer asks from its window thread and its loader threads while the
// photo selection window waits for it, so everything a request needs is
// fixed before the run: per photo its name and its two files resolved in the
// record's own folder. No request reaches the database. The pictures handed
// out are listed: each is deleted once, when it comes back or when the run
// ends, whatever the slots still hold.
class PhotoViewerRequests {
public:
    struct Photo {
        // UTF-8, as the viewer shows it.
        std::string name;
        // Empty when the record's names do not resolve.
        std::string thumbnail;
        std::string original;
    };

    // The photos of the group (0: every photo) as the viewer will ask for
    // them.
    static std::vector<Photo> Collect(CFLFolderTreeDB& database, int group);

    // The originals go through the profiles' colour step.
    PhotoViewerRequests(std::vector<Photo> photos, ViewerProfileCache& profiles);
    PhotoViewerRequests(const PhotoViewerRequests&) = delete;
    PhotoViewerRequests& operator=(const PhotoViewerRequests&) = delete;

    int Count() const { return static_cast<int>(photos_.size()); }
    // A request as FLVIEWERPROC receives it; nonzero when handled.
    int Handle(int index, int request, void* inOut);
    // The callback the viewer is given, with the requests as its user.
    static int Proc(int index, int request, void* inOut, void* user);

private:

    const std::vector<Photo> photos_;
    ViewerProfileCache& profiles_;
    HandedOutPictures pictures_;
};
