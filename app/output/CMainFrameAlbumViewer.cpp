// The main frame's album-page viewer: the job's pages handed to the photo
// viewer library, thumbnails from the page list's pictures and full pictures
// rendered into the working copy on request, and the viewer's marks written
// back as the pages' checked flags.
#include "app/frame/CMainFrame.h"

#include "app/AppStringIds.h"
#include "app/output/AlbumViewerRequests.h"
#include "app/pagelist/CFLDlgPageList.h"
#include "app/session/JobSession.h"
#include "app/view/CFolimoView.h"
#include "app/output/CurrentPageAside.h"
#include "app/view/JobInView.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/WorkFolders.h"
#include "library/browsers/ViewerLibrary.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/records/JobPaperInfo.h"
#include "storage/CFLWinJobMgr.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

constexpr int kCommandViewAlbumPages = 32845;
constexpr char kThumbnailFolder[] = "TempPL";
constexpr char kFullPictureFile[] = "ALVW.tif";
constexpr int kDefaultViewerDpi = 144;
// Paper beyond 19 inches a side is shown at half the resolution.
constexpr int kLargePaperSide = 48259;

int ViewerRequest(int index, int request, void* inOut, void* user)
{
    return static_cast<CMainFrame*>(user)->OnViewerRequest(index, request, inOut);
}

// Paths and resolution for every page, read before the viewer runs: its
// threads must not reach the job manager.
AlbumViewerRequests::Pages AlbumPages(const CFLJobController& controller, const CFLWinJobMgr& jobMgr,
                                      const std::string& workFolder, int resolution)
{
    AlbumViewerRequests::Pages pages;
    pages.count = controller.GetPageCount();
    pages.resolution = resolution;
    const QDir thumbnails(QDir(QString::fromStdString(workFolder)).filePath(QLatin1String(kThumbnailFolder)));
    for (int i = 0; i < pages.count; ++i) {
        pages.thumbnails.push_back(thumbnails.filePath(QStringLiteral("%1.jpg").arg(i)).toStdString());
        CFLPage* page = controller.GetPage(i);
        const CFLAttrPage* attributes = page ? page->GetAttrPage() : nullptr;
        std::string pageFile;
        if (attributes && attributes->GetXmlFilePath()
            && jobMgr.MakeWorkFolderPath(controller.GetAttrJob(), &pageFile, attributes->GetXmlFilePath()))
            pages.fullPictures.push_back(
                QFileInfo(QString::fromStdString(pageFile)).dir().filePath(QLatin1String(kFullPictureFile)).toStdString());
        else
            pages.fullPictures.emplace_back();
    }
    return pages;
}

}  // namespace

void CMainFrame::BindAlbumViewerCommand()
{
    commands_.Bind(kCommandViewAlbumPages, [this] { OnViewAlbumPages(); },
                   [this] { return session_.Controller().HasJob(); });
}

void CMainFrame::SetViewerLibraryMaker(ViewerLibraryMaker maker)
{
    setViewerLibraryMaker_ = true;
    ViewerLibrary::SetMaker(std::move(maker));
}

int CMainFrame::GetViewerResolution() const
{
    int dpi = ReadUserDwordInRange("AlbumViewerResolution", kDefaultViewerDpi, 48, 384);
    const CFLJobController* controller = ControllerWithJob(session_.Controller());
    const JobPaperInfo* paper = controller ? controller->GetAttrJob()->GetPaperInfo() : nullptr;
    if (paper && (paper->width > kLargePaperSide || paper->height > kLargePaperSide))
        dpi /= 2;
    return dpi;
}

int CMainFrame::OnViewerRequest(int pageIndex, int request, void* inOut)
{
    AlbumViewerRequests* requests = viewerRequests_.load();
    return requests ? requests->Handle(pageIndex, request, inOut) : 0;
}

void CMainFrame::OnViewAlbumPages()
{
    CFLJobController* controller = ControllerWithJob(session_.Controller());
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    std::string workFolder;
    if (!editView_ || !controller || !jobMgr || !GetWorkFolder(&workFolder) || workFolder.empty())
        return;
    // The library first: without it the user keeps the undo history.
    std::unique_ptr<ViewerLibrary> library = ViewerLibrary::Make();
    QString failure;
    if (!library->Load(&failure)) {
        UserMessages::ShowWarningText(QStringLiteral("Het albumweergaveprogramma kan niet worden geladen."));
        return;
    }
    controller->DiscardHistory();
    RefreshUndoButtons();
    const int current = controller->GetCurrentPageIndex();
    AlbumViewerRequests::Pages pages = AlbumPages(*controller, *jobMgr, workFolder, GetViewerResolution());
    // The viewer shows the current page as it is now, and every other page
    // by the picture the page list shows (which it makes as it goes).
    if (current >= 0 && current < pages.count)
        editView_->RenderPageListImage(current,
                                       QString::fromStdString(pages.thumbnails[static_cast<std::size_t>(current)]));
    auto* list = qobject_cast<CFLDlgPageList*>(pageList_);
    if (list)
        list->EnsurePageImages();

    {
        CurrentPageAside aside(*editView_, *controller);
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(pages.count);
        for (int i = 0; i < pages.count; ++i) {
            CFLPage* page = controller->GetPage(i);
            const bool checked = page && page->GetAttrPage() && page->GetAttrPage()->IsChecked();
            records[static_cast<std::size_t>(i)].bMarked = checked ? 1 : 0;
            records[static_cast<std::size_t>(i)].bMarkedOrig = checked ? 1 : 0;
        }
        const QByteArray title = QByteArray(controller->GetAttrJob()->GetJobName()
                                                ? controller->GetAttrJob()->GetJobName()
                                                : "");
        const QByteArray appName = LoadStringOr(kStringAppName, "Orbeck Folimo").toUtf8();
        FLVIEWER_PARAM param{};
        param.wKind = FLVK_PAGES;
        param.pszTitle = title.constData();
        param.wFlags = FLVC_THUMB | FLVC_FULL | FLVC_FULLAGAIN;
        param.pfnProc = &ViewerRequest;
        param.pUser = this;
        param.pszAppName = appName.constData();

        AlbumViewerRequests requests(*editView_, std::move(pages));
        viewerRequests_ = &requests;
        library->DoModal(records, param);
        viewerRequests_ = nullptr;

        for (std::size_t i = 0; i < records.size(); ++i) {
            const bool marked = records[i].bMarked != 0;
            CFLPage* page = controller->GetPage(static_cast<int>(i));
            if (marked == (records[i].bMarkedOrig != 0) || !page || !page->GetAttrPage())
                continue;
            page->GetAttrPage()->SetChecked(marked);
            controller->SetModified(true);
        }
        // 67 lets a picture go but keeps its file for the next showing.
        requests.DeleteFullPictures();
    }
    library.reset();
    if (list)
        list->ReloadItem(current);
}
