#include "library/selection/PhotoSelectionOutputs.h"

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/browsers/ViewerLibrary.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/PendingRotationRun.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "library/selection/PhotoViewerRequests.h"
#include "library/selection/SelectionOutputDialogs.h"
#include "output/OutputStringIds.h"
#include "output/cd/CdWritingProgram.h"
#include "platform/system/Screen.h"
#include "storage/StorageStringIds.h"
#include "widgets/CFLDlgSaveProgress.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <utility>

namespace {

// A wait up to this long shows as the busy cursor alone.
constexpr std::chrono::milliseconds kProgressDelay{500};

}  // namespace

PhotoSelectionOutputs::PhotoSelectionOutputs(PhotoSelectionFrame* frame, QWidget& pane, CFLThumbsListCtrl& list,
                                             std::function<void()> reload)
    : frame_(frame)
    , pane_(pane)
    , list_(list)
    , reload_(std::move(reload))
{
}

CFLFolderTreeDB* PhotoSelectionOutputs::Database() const { return frame_ ? frame_->GetImageDB() : nullptr; }

int PhotoSelectionOutputs::CurrentGroup() const { return frame_ ? frame_->GetCurrentGroup() : 0; }

void PhotoSelectionOutputs::RunViewer(int start)
{
    CFLFolderTreeDB* database = Database();
    if (!database)
        return;
    // The library first: nothing is turned for a viewer that is not there.
    std::unique_ptr<ViewerLibrary> library = ViewerLibrary::Make();
    QString failure;
    if (!library->Load(&failure)) {
        UserMessages::ShowWarningText(LoadString(static_cast<unsigned>(kStringViewerNotLoaded)) + u'\n' + failure);
        list_.setFocus();
        return;
    }
    if (!database->GetFileLocator())
        return;
    // The viewer reads the files, so pending turns go to them first.
    list_.StopLoading();
    const bool restored = ApplyPendingRotations(*database);
    {
        PhotoViewerRequests requests(PhotoViewerRequests::Collect(*database, CurrentGroup()), profiles_);
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(requests.Count());
        const QByteArray appName = LoadStringOr(static_cast<unsigned>(kStringAppName), "Orbeck Folimo").toUtf8();
        FLVIEWER_PARAM param{};
        param.wKind = FLVK_PHOTOS;
        param.pszTitle = nullptr;
        param.wFlags = FLVC_CAPTION | FLVC_THUMB | FLVC_FULL;
        param.pfnProc = &PhotoViewerRequests::Proc;
        param.pUser = &requests;
        param.bSlideShow = start;
        param.pszAppName = appName.constData();
        library->DoModal(records, param);
        library.reset();
    }
    ReloadAfterOutput(restored);
    list_.setFocus();
}

void PhotoSelectionOutputs::ExportVideo()
{
    CFLFolderTreeDB* database = Database();
    SelectionOutputDialogs* dialogs = SelectionOutputDialogs::Get();
    if (!database || !dialogs)
        return;
    // The exporter reads the files, so pending turns go to them first.
    list_.StopLoading();
    const bool restored = ApplyPendingRotations(*database);
    dialogs->RunMovieSettings(&pane_, database, CurrentGroup());
    ReloadAfterOutput(restored);
}

void PhotoSelectionOutputs::BurnCd()
{
    CFLFolderTreeDB* database = Database();
    SelectionOutputDialogs* dialogs = SelectionOutputDialogs::Get();
    if (!database || !dialogs)
        return;
    if (UsableCdWritingProgram().empty()) {
        UserMessages::ShowWarning(kStringNoCdWritingProgram, nullptr);
        // With the program chosen there, the command starts again.
        if (dialogs->RunCdPreferences(&pane_))
            QMetaObject::invokeMethod(&pane_, [this] { BurnCd(); }, Qt::QueuedConnection);
        return;
    }
    list_.StopLoading();
    const bool restored = ApplyPendingRotations(*database);
    switch (dialogs->RunCdSettings(&pane_, database, CurrentGroup())) {
    case SelectionOutputDialogs::CdSettingsEnd::kNoWorkSpace:
        UserMessages::ShowWarning(kStringNoWorkSpace, nullptr);
        break;
    case SelectionOutputDialogs::CdSettingsEnd::kCancelled: break;
    case SelectionOutputDialogs::CdSettingsEnd::kAccepted: {
        // The user drags the staged CD into the burning program: only the
        // small writing window stays in its way.
        QWidget* const selectionWindow = pane_.window();
        selectionWindow->hide();
        dialogs->RunCdWriting(&pane_);
        selectionWindow->show();
        selectionWindow->raise();
        selectionWindow->activateWindow();
        break;
    }
    }
    ReloadAfterOutput(restored);
}

void PhotoSelectionOutputs::ReloadAfterOutput(bool restored)
{
    if (restored) {
        reload_();
    } else {
        list_.StartLoader();
    }
}

bool PhotoSelectionOutputs::ApplyPendingRotations(CFLFolderTreeDB& database)
{
    // The run holds the user's input away from the selection window, whose
    // list shows the photos being turned, whether the progress shows or not.
    CFLDlgSaveProgress progress(pane_.window());
    progress.setWindowTitle(LoadString(static_cast<unsigned>(kStringRotatingPhotos)));
    if (!progress.CreateModeless(false))
        return false;
    bool restored = false;
    {
        // Turning a large photo rewrites it whole, seconds at a time: the
        // wait shows at once as the busy cursor, and as the progress window
        // once it lasts, without a window flashing up for a short one.
        const platform::WaitCursor wait;
        QTimer showLater;
        showLater.setSingleShot(true);
        QObject::connect(&showLater, &QTimer::timeout, &progress, &QWidget::show);
        showLater.start(kProgressDelay);
        restored = PendingRotationRun::Run(database, progress);
        showLater.stop();
        progress.hide();
    }
    if (restored)
        UserMessages::ShowWarning(kStringLowMemory, nullptr);
    return restored;
}
