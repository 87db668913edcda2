#include "library/selection/CFLFrmPhotoSelection.h"

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/WindowPlacement.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLSplitterWnd.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/browsers/ThumbsPhotoInput.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLVwPhotoSelectionGroup.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/GroupTreeDrop.h"
#include "library/selection/PendingRotationRun.h"
#include "library/selection/PhotoDragData.h"
#include "library/selection/PhotoDragPictures.h"
#include "library/selection/PhotoSelectionHost.h"
#include "library/selection/PhotoSelectionPlacement.h"
#include "platform/system/Screen.h"
#include "widgets/CFLCtrlGroupTree.h"
#include "widgets/CFLDlgSaveProgress.h"

#include <QCloseEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>

#include <vector>

namespace {

// The panes' widths before a placement or the user sizes them.
constexpr int kGroupPaneWidth = 237;
constexpr int kListPaneWidth = 787;
constexpr QSize kCreatedSize{1024, 725};
// Where the drag picture hangs from the pointer.
constexpr QPoint kDragHotSpot{-8, -7};

}  // namespace

CFLFrmPhotoSelection::CFLFrmPhotoSelection(QWidget* owner) : CFLFrmModalWnd(owner) {}

CFLFrmPhotoSelection::~CFLFrmPhotoSelection()
{
    // The caller's main window refreshes its photos before RunModal answers.
    if (host_)
        host_->PhotoSelectionClosed(modified_);
}

bool CFLFrmPhotoSelection::CreateModalFrame()
{
    if (!Owner())
        return false;
    host_ = PhotoSelectionHost::Get();
    if (!host_ || !CreateClient()) {
        // A window that never opened reports nothing.
        host_ = nullptr;
        return false;
    }
    setWindowTitle(LoadString(kStringPhotoSelectionCaption));
    setMinimumSize(kMinWidth, kMinHeight);
    RestorePlacement();
    return true;
}

bool CFLFrmPhotoSelection::CreateClient()
{
    modified_ = false;
    database_ = host_->GetImageDB();
    if (!database_)
        return false;
    resize(kCreatedSize);
    splitter_ = new CFLSplitterWnd(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    groupView_ = new CFLVwPhotoSelectionGroup(this, splitter_);
    listView_ = new CFLVwPhotoSelectionList(this, splitter_);
    splitter_->addWidget(groupView_);
    splitter_->addWidget(listView_);
    splitter_->setSizes({kGroupPaneWidth, kListPaneWidth});
    // The list asks the group pane for its information pane as it starts.
    if (!groupView_->OnInitialUpdate())
        return false;
    listView_->OnInitialUpdate();
    // The minimums hold for a splitter of its full width.
    layout->activate();
    splitter_->SetMinPaneWidth(0, kGroupPaneMinWidth);
    splitter_->SetMinPaneWidth(1, kListPaneMinWidth);

    if (CFLThumbsListCtrl* list = ListControl()) {
        list->SetBeginDragHook([this] { BeginPhotoDrag(); });
        // The host answers a database only while a job is open; the list's
        // right button and menu work only then.
        list->SetJobOpenCheck([this] { return host_ && host_->GetImageDB() != nullptr; });
    }
    treeDrop_ = new GroupTreeDrop(groupView_->Tree(), this, DragMark());
    // Ctrl+A selects every photo wherever the focus is in the window.
    auto* selectAll = new QShortcut(QKeySequence::SelectAll, this);
    selectAll->setContext(Qt::WindowShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] { listView_->RunListCommand(kCmdSelectAllPhotos); });
    groupView_->Tree()->setFocus();
    return true;
}

void CFLFrmPhotoSelection::RestorePlacement()
{
    // Read without a default, to tell a stored position from none.
    const WindowPlacement stored = LoadWindowPlacement(PhotoSelectionPlacementKey(), FlRect{});
    const ScreenPlacement placement = ComputePhotoSelectionPlacement(stored, platform::GetScreenAreas());
    PlaceNormal(placement.normal, HasStoredPosition(stored), placement.maximised);
}

void CFLFrmPhotoSelection::SavePlacement() const
{
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    SaveWindowPlacement(PhotoSelectionPlacementKey(), isMaximized() ? kShowMaximised : kShowNormal, normal.left(),
                        normal.top(), normal.left() + normal.width(), normal.top() + normal.height());
}

PhotoListPane* CFLFrmPhotoSelection::GetListPane() { return listView_; }

void CFLFrmPhotoSelection::ShowImageInfo(int index)
{
    if (groupView_)
        groupView_->ShowImageInfo(index);
}

CFLThumbsListCtrl* CFLFrmPhotoSelection::ListControl() const
{
    return listView_ ? listView_->GetListCtrl() : nullptr;
}

std::uint64_t CFLFrmPhotoSelection::DragMark() const { return reinterpret_cast<std::uintptr_t>(this); }

QMimeData* CFLFrmPhotoSelection::MakePhotoDragData() const
{
    PhotoDragData drag;
    drag.window = DragMark();
    drag.group = currentGroup_;
    if (listView_)
        drag.indexes = listView_->CollectSelectedIndexes();
    return drag.ToMimeData();
}

void CFLFrmPhotoSelection::BeginPhotoDrag()
{
    CFLThumbsListCtrl* list = ListControl();
    if (!list || closing_)
        return;
    QMimeData* photos = MakePhotoDragData();
    const std::optional<PhotoDragData> drag = PhotoDragData::FromMimeData(photos);
    if (!drag || drag->indexes.empty()) {
        delete photos;
        return;
    }
    // The drag owns the data and goes with this window.
    auto* photoDrag = new QDrag(this);
    photoDrag->setMimeData(photos);
    photoDrag->setPixmap(PhotoDragPictures::DragImage(drag->indexes.size() > 1));
    photoDrag->setHotSpot(kDragHotSpot);
    photoDrag->setDragCursor(PhotoDragPictures::TreeCursor(), Qt::CopyAction);
    photoDrag->setDragCursor(PhotoDragPictures::OutsideCursor(), Qt::IgnoreAction);
    // The list holds still and does not scroll or reload under the drag.
    list->SetDragging(true);
    photoDrag->exec(Qt::CopyAction);
    list->SetDragging(false);
}

void CFLFrmPhotoSelection::ApplyPendingRotations()
{
    QWidget* mainWindow = host_ ? host_->GetMainWindow() : nullptr;
    CFLDlgSaveProgress progress(mainWindow ? mainWindow : Owner());
    progress.setWindowTitle(LoadString(kStringRotatingPhotos));
    progress.CreateModeless(true);
    hide();
    const bool restored = PendingRotationRun::Run(*database_, progress);
    progress.hide();
    if (restored)
        UserMessages::ShowWarning(kStringLowMemory, "Some photos could not be turned.");
}

void CFLFrmPhotoSelection::closeEvent(QCloseEvent* event)
{
    // A second close while the first one turns photos only ends the loop.
    if (closing_) {
        CFLFrmModalWnd::closeEvent(event);
        return;
    }
    closing_ = true;
    SetModalResult(1);
    // The loaders stop before files are turned under them.
    if (listView_)
        listView_->StopLoading();
    SavePlacement();
    if (host_ && host_->IsTemporaryJob())
        host_->CloseTemporaryJob();
    else if (database_)
        ApplyPendingRotations();
    CFLFrmModalWnd::closeEvent(event);
}
