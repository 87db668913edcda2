#include "app/pagelist/CFLDlgPageList.h"

#include "app/commands/PageCommandIds.h"
#include "app/session/JobSession.h"
#include "app/frame/CommandRouter.h"
#include "app/frame/WindowFeedback.h"
#include "app/view/JobInView.h"
#include "app/view/PageListView.h"
#include "app/commands/PageCommands.h"
#include "common/BusyScope.h"
#include "common/ShellFileOperations.h"
#include "common/StringTable.h"
#include "common/WorkFolders.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/browsers/PageListDrop.h"
#include "library/thumbnails/PageImageTask.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "platform/system/Screen.h"
#include "platform/gfx/CFLBitmap.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/JobFolderPaths.h"
#include "widgets/FLCtrlButton.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int kThumbSize = 60;
constexpr int kSwitchDelayMs = 500;
constexpr int kListMargin = 38;
// Right of the button column.
constexpr int kListLeft = 37;
constexpr char kFolderName[] = "TempPL";

struct ButtonRow {
    int enabledPicture;
    int disabledPicture;
    unsigned tooltip;
    int top;
};
constexpr ButtonRow kAddRow{254, 372, 327, 5};
constexpr ButtonRow kDeleteRow{276, 373, 328, 23};
constexpr ButtonRow kViewRow{255, 371, 329, 41};

FLCtrlButton* MakeButton(QWidget* parent, const ButtonRow& row)
{
    auto* button = new FLCtrlButton(parent);
    // Magenta is the pictures' transparent colour.
    CFLBitmap enabled;
    CFLBitmap disabled;
    enabled.LoadTransparent(row.enabledPicture);
    disabled.LoadTransparent(row.disabledPicture);
    button->SetPictures(QPixmap::fromImage(enabled.Image()), QPixmap::fromImage(disabled.Image()));
    button->setToolTip(LoadString(row.tooltip));
    button->setGeometry(5, row.top, 26, 26);
    return button;
}

std::string DefaultWorkFolder()
{
    std::string folder;
    return GetWorkFolder(&folder) ? folder : std::string();
}

bool FileExists(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile(); }

// The page's stored thumbnail: the working copy's when it is there, else the
// job folder's; empty when neither exists.
std::string StoredThumbnail(const CFLWinJobMgr& jobMgr, const CFLAttrJob& job, const CFLAttrPage& page)
{
    const char* relative = page.GetThumbFilePath();
    if (!relative || !*relative)
        return {};
    std::string path;
    if (jobMgr.MakeWorkFolderPath(&job, &path, relative) && FileExists(path))
        return path;
    if (MakeJobFolderPath(&job, &path, relative) && FileExists(path))
        return path;
    return {};
}

}  // namespace

CFLDlgPageList::CFLDlgPageList(JobSession& session, CommandRouter& commands, WindowFeedback& feedback,
                               WindowLinks links)
    : session_(session)
    , commands_(commands)
    , feedback_(feedback)
    , links_(std::move(links))
    , workFolder_(&DefaultWorkFolder)
{
    list_ = new CFLThumbsListCtrl(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(false);
    list_->SetDarkColors();
    list_->SetListType(5);
    list_->SetJobController(&session_.Controller());
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    addButton_ = MakeButton(this, kAddRow);
    deleteButton_ = MakeButton(this, kDeleteRow);
    viewButton_ = MakeButton(this, kViewRow);

    switchTimer_.setSingleShot(true);
    switchTimer_.setInterval(kSwitchDelayMs);
    connect(&switchTimer_, &QTimer::timeout, this, &CFLDlgPageList::OnSwitchTimer);
    connect(list_, &QAbstractItemView::clicked, this, &CFLDlgPageList::OnItemClicked);
    // Delete needs a selected picture.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CFLDlgPageList::RefreshButtons);
    connect(list_, &QWidget::customContextMenuRequested, this, &CFLDlgPageList::OnContextMenu);
    connect(list_, &CFLThumbsListCtrl::FL_DragEndPageList, this, &CFLDlgPageList::OnDragEnd);
    connect(list_, &CFLThumbsListCtrl::FL_PageDragCancelled, this, &CFLDlgPageList::SyncSelection);
    connect(list_, &CFLThumbsListCtrl::FL_SelchangePageList, this, &CFLDlgPageList::OnSelchange);
    connect(addButton_, &QAbstractButton::clicked, this, &CFLDlgPageList::OnAddButton);
    connect(deleteButton_, &QAbstractButton::clicked, this, &CFLDlgPageList::OnDeleteButton);
    connect(viewButton_, &QAbstractButton::clicked, this, [this] {
        if (links_.viewAlbumPages)
            links_.viewAlbumPages();
    });
    RefreshButtons();
    idleListener_ = BusyScope::AddIdleListener([this] { ScheduleMissingImages(); });
}

CFLDlgPageList::~CFLDlgPageList() { BusyScope::RemoveIdleListener(idleListener_); }

PageListView* CFLDlgPageList::View() const { return links_.view ? links_.view() : nullptr; }

void CFLDlgPageList::SetFromPageList(bool set) const
{
    if (links_.setFromPageList)
        links_.setFromPageList(set);
}

bool CFLDlgPageList::DeletePage() const { return links_.deletePage && links_.deletePage(); }

bool CFLDlgPageList::ReloadPages()
{
    list_->StopLoading();
    if (!View())
        return false;
    // With no work folder the folder name alone would point at the root.
    const std::string workFolder = workFolder_();
    if (workFolder.empty())
        return false;
    const QString folder = QDir(QString::fromStdString(workFolder)).filePath(QString::fromLatin1(kFolderName));
    ShellDeleteFolder(folder.toStdString().c_str());
    QDir().mkpath(folder);
    list_->FileNames(2).clear();
    thumbnails_.clear();

    CFLJobController* controller = ControllerWithJob(session_.Controller());
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    if (!jobMgr || !job)
        return false;
    const int count = job->GetPageCount();
    for (int i = 0; i < count; ++i) {
        // One entry per page, so item i is always page i, pictured or not.
        list_->FileNames(2).append(QDir(folder).filePath(QStringLiteral("%1.jpg").arg(i)));
        const CFLAttrPage* page = job->GetPageAttr(i);
        thumbnails_.push_back(page ? StoredThumbnail(*jobMgr, *job, *page) : std::string());
    }
    tried_.assign(thumbnails_.size(), false);
    list_->SetPageThumbnails(thumbnails_);
    ShowList();
    return true;
}

void CFLDlgPageList::ShowList()
{
    list_->ShowFileList(5, kThumbSize, false);
    const CFLJobController* controller = ControllerWithJob(session_.Controller());
    if (controller && controller->GetCurrentPageIndex() >= 0)
        SelectItem(controller->GetCurrentPageIndex());
    // Started once the current page is in view, so its neighbours come first.
    list_->StartLoader();
    feedback_.FocusEditView();
    RefreshButtons();
    ScheduleMissingImages();
}

bool CFLDlgPageList::IsImageMissing(int pageIndex) const { return !FileExists(GetPageImagePath(pageIndex).toStdString()); }

void CFLDlgPageList::ScheduleMissingImages()
{
    if (makingScheduled_)
        return;
    makingScheduled_ = true;
    QTimer::singleShot(0, this, &CFLDlgPageList::MakeNextMissingImage);
}

bool CFLDlgPageList::IsRenderedHere(int pageIndex) const
{
    const auto index = static_cast<std::size_t>(pageIndex);
    return index < thumbnails_.size() && thumbnails_[index].empty() && !tried_[index] && IsImageMissing(pageIndex);
}

void CFLDlgPageList::MakeNextMissingImage()
{
    makingScheduled_ = false;
    const int count = std::min(GetItemCount(), static_cast<int>(thumbnails_.size()));
    int first = 0;
    int last = -1;
    list_->GetVisibleRange(count, &first, &last);
    int next = -1;
    for (int i = std::max(first, 0); i <= last && i < count && next < 0; ++i) {
        if (IsRenderedHere(i))
            next = i;
    }
    for (int i = 0; i < count && next < 0; ++i) {
        if (IsRenderedHere(i))
            next = i;
    }
    if (next < 0)
        return;
    // An export or a save owns the pages until it ends; the busy scope's end
    // schedules the pictures again.
    if (BusyScope::IsBusy())
        return;
    tried_[static_cast<std::size_t>(next)] = true;
    if (MakePageImage(next))
        ReloadItem(next);
    ScheduleMissingImages();
}

bool CFLDlgPageList::MakePageImage(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= static_cast<int>(thumbnails_.size()))
        return false;
    const std::string target = GetPageImagePath(pageIndex).toStdString();
    const std::string& thumbnail = thumbnails_[static_cast<std::size_t>(pageIndex)];
    if (!thumbnail.empty() && PageImageTask::MakePageImage(thumbnail, target))
        return true;
    PageListView* view = View();
    return view && view->RenderPageListImage(pageIndex, QString::fromStdString(target));
}

void CFLDlgPageList::EnsurePageImages()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (IsImageMissing(i) && MakePageImage(i))
            ReloadItem(i);
    }
}

void CFLDlgPageList::ReloadItem(int pageIndex)
{
    if (pageIndex >= 0 && pageIndex < list_->GetFileCount())
        list_->UpdateItemThumbnail(pageIndex);
}

void CFLDlgPageList::RenderPageImage(int pageIndex, bool reload)
{
    PageListView* view = View();
    if (view && view->RenderPageListImage(pageIndex, GetPageImagePath(pageIndex)) && reload)
        ReloadItem(pageIndex);
}

QString CFLDlgPageList::GetPageImagePath(int pageIndex) const { return list_->GetItemFilePath(pageIndex); }

void CFLDlgPageList::SelectItem(int index)
{
    const QModelIndex item = list_->Model().index(index, 0);
    if (!item.isValid())
        return;
    list_->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    list_->setFocus();
    list_->scrollTo(item);
}

void CFLDlgPageList::SelectCurrentPage()
{
    const CFLJobController* controller = ControllerWithJob(session_.Controller());
    if (View() && controller)
        SelectItem(controller->GetCurrentPageIndex());
}

void CFLDlgPageList::SyncSelection()
{
    const CFLJobController* controller = ControllerWithJob(session_.Controller());
    const int selected = GetSelectedPage();
    const int current = controller ? controller->GetCurrentPageIndex() : -1;
    if (selected >= 0 && current >= 0 && selected != current)
        SelectItem(current);
}

int CFLDlgPageList::GetSelectedPage() const { return list_->GetFirstSelectedIndex(); }

int CFLDlgPageList::GetItemCount() const { return list_->Model().rowCount(); }

void CFLDlgPageList::ClearPages()
{
    list_->DeleteAllThumbnails();
    list_->FileNames(2).clear();
    thumbnails_.clear();
    tried_.clear();
    list_->SetPageThumbnails({});
    update();
}

void CFLDlgPageList::RefreshButtons()
{
    addButton_->setEnabled(CanAddPage());
    deleteButton_->setEnabled(CanDeletePage());
    viewButton_->setEnabled(session_.Controller().HasJob());
}

void CFLDlgPageList::EnableButtons(bool enable)
{
    for (FLCtrlButton* button : {addButton_, deleteButton_, viewButton_})
        button->setEnabled(enable);
    if (enable)
        RefreshButtons();
}

void CFLDlgPageList::ResizeList(int width)
{
    list_->setGeometry(kListLeft, 0, std::max(width - kListMargin, 0), height());
}

bool CFLDlgPageList::CanAddPage() const
{
    return PageCommands::CanAddPage(session_.Controller());
}

bool CFLDlgPageList::CanDeletePage() const
{
    const CFLJobController* controller = ControllerWithJob(session_.Controller());
    return controller && GetSelectedPage() >= 0 && controller->GetPageCount() > 1;
}

void CFLDlgPageList::OnAddButton()
{
    commands_.Run(kCommandAddPage);
    RefreshButtons();
}

void CFLDlgPageList::OnDeleteButton()
{
    SetFromPageList(false);
    DeletePage();
    RefreshButtons();
}

void CFLDlgPageList::OnItemClicked() { switchTimer_.start(); }

void CFLDlgPageList::OnSelchange(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= GetItemCount())
        return;
    SelectItem(pageIndex);
    switchTimer_.start();
}

void CFLDlgPageList::OnSwitchTimer()
{
    if (switchRetry_.PutOffWhileBusy())
        return;
    platform::WaitCursor wait;
    PageListView* view = View();
    CFLJobController* controller = ControllerWithJob(session_.Controller());
    const int selected = GetSelectedPage();
    if (!view || !controller || !session_.GetJobMgr() || selected < 0)
        return;
    if (view->IsTextEditorVisible())
        controller->EndTextEdit();
    const int current = controller->GetCurrentPageIndex();
    if (selected == current)
        return;
    PageCommands::RenewPageListImage(session_, this, current, false);
    if (!controller->SelectPage(static_cast<short>(selected))) {
        SyncSelection();
        return;
    }
    view->ShowSwitchedPage();
    ReloadItem(current);
    RefreshButtons();
}

void CFLDlgPageList::OnContextMenu(const QPoint& at)
{
    QMenu menu(this);
    QAction* add = menu.addAction(QStringLiteral("&Pagina toevoegen..."));
    QAction* copy = menu.addAction(QStringLiteral("P&agina kopiëren"));
    QAction* remove = menu.addAction(QStringLiteral("Pa&gina verwijderen"));
    add->setEnabled(CanAddPage());
    copy->setEnabled(GetSelectedPage() >= 0 && CanAddPage());
    remove->setEnabled(CanDeletePage());
    QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(at));
    if (chosen == add)
        RunMenuCommand(kCommandAddPage);
    else if (chosen == copy)
        RunMenuCommand(kCommandCopyPage);
    else if (chosen == remove)
        RunMenuCommand(kCommandDeletePage);
    else
        SyncSelection();
}

void CFLDlgPageList::RunMenuCommand(int id)
{
    if (id == kCommandAddPage) {
        commands_.Run(kCommandAddPage);
    } else if (id == kCommandCopyPage) {
        SetFromPageList(true);
        commands_.Run(kCommandCopyPage);
    } else if (id == kCommandDeletePage) {
        SetFromPageList(true);
        // Only a page really deleted changes the job.
        if (DeletePage()) {
            if (CFLJobController* controller = ControllerWithJob(session_.Controller()))
                controller->SetModified(true);
            feedback_.RefreshToolButtons();
        }
    }
    SyncSelection();
    RefreshButtons();
}

void CFLDlgPageList::OnDragEnd(int insertIndex, int draggedPage)
{
    CFLJobController* controller = ControllerWithJob(session_.Controller());
    PageListView* view = View();
    // A refused move keeps the current page and its undo history.
    if (BusyScope::IsBusy() || !controller || !view || controller->MovePage(draggedPage, insertIndex) != 1) {
        SyncSelection();
        return;
    }
    ReloadPages();
    const int moved = PageListDrop::MovedPageIndex(draggedPage, insertIndex);
    if (!controller->SelectPage(static_cast<short>(moved)))
        return;
    view->ShowSwitchedPage();
    feedback_.RefreshToolButtons();
    SelectItem(moved);
}
