/*
 * Runs the viewer library over a record's page thumbnails and answers its callbacks. Collect fixes
 * one path per page beforehand; during DoModal the library calls Proc, which passes each request
 * to the object given as user pointer. Handle loads a picture on request and frees it when the
 * library closes it.
 */
#include "library/selection/JobPagesViewerRequests.h"

#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/ViewerLibrary.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"

#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <memory>
#include <utility>

std::vector<std::string> JobPagesViewerRequests::Collect(CFLAttrJob& record)
{
    std::vector<std::string> thumbnails;
    const char* jobFile = record.GetJobFilePath();
    const std::string folder =
        jobFile ? QFileInfo(QString::fromUtf8(jobFile)).absolutePath().toStdString() : std::string();
    for (int i = 0; i < record.GetPageCount(); ++i) {
        const CFLAttrPage* page = record.GetPageAttr(i);
        const char* stored = page ? page->GetThumbFilePath() : nullptr;
        std::string native;
        // A page without a usable path still gets an entry, an empty one, because the viewer's
        // index is the page's place in this vector. An empty folder, from a record without a job
        // file, leaves all pages without a picture.
        if (folder.empty() || !stored || !StoredPathToNative(folder, stored, &native))
            native.clear();
        thumbnails.push_back(std::move(native));
    }
    return thumbnails;
}

JobPagesViewerRequests::JobPagesViewerRequests(std::vector<std::string> thumbnails)
    : thumbnails_(std::move(thumbnails))
{
}

int JobPagesViewerRequests::Proc(int index, int request, void* inOut, void* user)
{
    return static_cast<JobPagesViewerRequests*>(user)->Handle(index, request, inOut);
}

int JobPagesViewerRequests::Handle(int index, int request, void* inOut)
{
    // Checked before the slot is written or the vector indexed; 0 tells the library that the
    // request was not handled.
    if (index < 0 || index >= Count() || !inOut)
        return 0;
    auto* slot = static_cast<FLVIEWER_SLOT*>(inOut);
    switch (request) {
    case FLVR_THUMB:
    // Both sizes load the same thumbnail file, so the full picture is no larger than the stored
    // thumbnail.
    case FLVR_FULL: {
        const std::string& path = thumbnails_[static_cast<std::size_t>(index)];
        *slot = FLVS_EMPTY;
        // The slot is already set to empty, so a missing path or a failed load counts as handled,
        // with no picture.
        if (path.empty())
            return 1;
        const std::unique_ptr<gfx::Bitmap> bitmap = LoadBitmapColorManaged(path.c_str(), false);
        if (!bitmap || bitmap->DecodeFailed())
            return 1;
        *slot = pictures_.HandOut(std::move(bitmap->Image()));
        return 1;
    }
    case FLVR_CLOSETHUMB:
    case FLVR_CLOSEFULL:
        pictures_.Free(*slot);
        return 1;
    default:
        return 0;
    }
}

void RunJobPagesViewer(CFLAttrJob& record, int kind, const std::string& title, QWidget* owner)
{
    std::unique_ptr<ViewerLibrary> library = ViewerLibrary::Make();
    QString failure;
    if (!library->Load(&failure)) {
        UserMessages::ShowWarningText(LoadString(static_cast<unsigned>(kStringViewerNotLoaded)) + u'\n' + failure);
    } else {
        JobPagesViewerRequests requests(JobPagesViewerRequests::Collect(record));
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(requests.Count());
        // Kept in a local because param stores only a pointer to its bytes, which must last
        // through DoModal.
        const QByteArray appName = LoadStringOr(static_cast<unsigned>(kStringAppName), "Orbeck Folimo").toUtf8();
        FLVIEWER_PARAM param{};
        param.wKind = static_cast<std::uint16_t>(kind);
        param.pszTitle = title.c_str();
        param.wFlags = FLVC_THUMB | FLVC_FULL | FLVC_THUMBASFULL;
        param.pfnProc = &JobPagesViewerRequests::Proc;
        // The library gets a raw pointer, so requests must outlive the modal run.
        param.pUser = &requests;
        param.bSlideShow = 0;
        param.pszAppName = appName.constData();
        library->DoModal(records, param);
        // Released inside the block, while requests, records and the strings still exist; left to
        // the end of the function, the library would outlive them.
        library.reset();
    }
    // The focus goes back after a failed load too.
    if (owner)
        owner->setFocus();
}
