#pragma once

#include "library/browsers/HandedOutPictures.h"
#include "viewer/FLViewerApi.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class PageImageSaver;
namespace gfx {
class Bitmap;
}

// The editor's answers to the album-page viewer during one run: page
// thumbnails from the page list's pictures, full pictures rendered on demand
// into the working copy, and the pictures handed back.
//
// The viewer asks from its window thread and its loader threads, so
// everything a request needs is fixed before the run (page count, paths,
// resolution), pages are rendered only through the view's locked page
// renderer, and only QImages are made. The pictures handed out are listed:
// each is deleted once, when it comes back or when the run ends, whatever
// the slots still hold.
class AlbumViewerRequests {
public:
    struct Pages {
        int count = 0;
        // Per page: its page-list picture; empty without work folder.
        std::vector<std::string> thumbnails;
        // Per page: "ALVW.tif" in the page's folder of the working copy;
        // empty when the folder is not known.
        std::vector<std::string> fullPictures;
        // Pixels per inch of the full pictures.
        int resolution = 144;
    };

    AlbumViewerRequests(PageImageSaver& renderer, Pages pages);
    AlbumViewerRequests(const AlbumViewerRequests&) = delete;
    AlbumViewerRequests& operator=(const AlbumViewerRequests&) = delete;

    // A request as FLVIEWERPROC receives it; nonzero when handled.
    int Handle(int index, int request, void* inOut);
    // Deletes the full-picture files the run left in the working copy.
    void DeleteFullPictures() const;

private:
    int StoreFullPicture(int index, bool render, FLVIEWER_SLOT* slot);
    FLVIEWER_SLOT HandOut(std::unique_ptr<gfx::Bitmap> bitmap);
    void ReportProfileMissingOnce();

    PageImageSaver& renderer_;
    const Pages pages_;
    HandedOutPictures pictures_;
    std::atomic<bool> profileMissingReported_{false};
};
