/*
 * Answers the viewer's requests for one page at a time by filling or freeing the slot it passes
 * in. Handle checks the arguments and picks the action; full pictures are rendered to a file and
 * loaded from there, so a released one can be loaded again without rendering. Every picture given
 * out goes through pictures_, which also takes it back.
 */
#include "app/output/AlbumViewerRequests.h"

#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "model/CmdResult.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/rendering/PageImageSaver.h"

#include <QCoreApplication>
#include <QFile>

#include <utility>

namespace {

// Full pictures are rendered in pieces of at most this many pixels a side.
constexpr FlSize kPieceSize{2048, 2048};

}  // namespace

AlbumViewerRequests::AlbumViewerRequests(PageImageSaver& renderer, Pages pages)
    : renderer_(renderer), pages_(std::move(pages))
{
}

int AlbumViewerRequests::Handle(int index, int request, void* inOut)
{
    // This check comes before the casts below, which rely on a valid index and slot.
    if (index < 0 || index >= pages_.count || !inOut)
        return 0;
    const auto page = static_cast<std::size_t>(index);
    auto* slot = static_cast<FLVIEWER_SLOT*>(inOut);
    switch (request) {
    case FLVR_THUMB:
        // Without a known thumbnail the slot stays as it was and the request still counts as
        // handled.
        if (page < pages_.thumbnails.size() && !pages_.thumbnails[page].empty())
            *slot = HandOut(LoadBitmapColorManaged(pages_.thumbnails[page].c_str(), false));
        return 1;
    case FLVR_FULL:
        return StoreFullPicture(index, true, slot);
    case FLVR_FULLAGAIN:
        return StoreFullPicture(index, false, slot);
    case FLVR_RELEASEFULL:
        // Only the picture goes; the file stays for FLVR_FULLAGAIN.
        pictures_.Free(*slot);
        *slot = FLVS_EMPTY;
        return 1;
    case FLVR_CLOSETHUMB:
        pictures_.Free(*slot);
        return 1;
    case FLVR_CLOSEFULL:
        pictures_.Free(*slot);
        // The file goes as well, so showing this page again takes a new FLVR_FULL.
        if (page < pages_.fullPictures.size() && !pages_.fullPictures[page].empty())
            QFile::remove(QString::fromStdString(pages_.fullPictures[page]));
        return 1;
    default:
        return 0;
    }
}

int AlbumViewerRequests::StoreFullPicture(int index, bool render, FLVIEWER_SLOT* slot)
{
    const auto page = static_cast<std::size_t>(index);
    if (page >= pages_.fullPictures.size() || pages_.fullPictures[page].empty())
        return 1;
    const std::string& path = pages_.fullPictures[page];
    if (render) {
        const int rendered = renderer_.SavePageImage(index, kPageImageTiff, path, 1, 1, true, pages_.resolution,
                                                     &kPieceSize, nullptr, false);
        // A missing profile is the one render result that makes the request fail, with the slot
        // unchanged.
        if (rendered == kCmdProfileMissing) {
            ReportProfileMissingOnce();
            return 0;
        }
    }
    // Another failure leaves the old file, or none, to be shown.
    *slot = HandOut(LoadBitmapForMonitor(path.c_str()));
    return 1;
}

FLVIEWER_SLOT AlbumViewerRequests::HandOut(std::unique_ptr<gfx::Bitmap> bitmap)
{
    if (!bitmap || bitmap->DecodeFailed())
        return FLVS_EMPTY;
    // Only the image is moved out; the bitmap around it is destroyed on return.
    return pictures_.HandOut(std::move(bitmap->Image()));
}

void AlbumViewerRequests::ReportProfileMissingOnce()
{
    // The exchange reads and sets the flag in one step, so of several loader threads only one goes
    // on to report.
    if (profileMissingReported_.exchange(true))
        return;
    // Message boxes belong to the window thread, which is in the viewer's
    // loop meanwhile and shows it from there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // The lambda captures nothing, so it can still run after this object is gone.
            UserMessages::ShowWarning(kStringProfilesMissing,
                                      "Het profiel bij de kleurruimte is niet geïnstalleerd. \nInstalleer de "
                                      "profielen Adobe RGB en Apple RGB.");
        },
        Qt::QueuedConnection);
}

void AlbumViewerRequests::DeleteFullPictures() const
{
    // Removing a file that was never rendered or is already gone just fails quietly.
    for (const std::string& path : pages_.fullPictures) {
        if (!path.empty())
            QFile::remove(QString::fromStdString(path));
    }
}
