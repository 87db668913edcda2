/*
 * Builds the editor's main window and ties its parts together: the status panes, the dock bars,
 * the menu, and the rulers around the editing view. Commands are bound on commands_ with their
 * action and, where needed, rules for being enabled or checked; the actions then work on the
 * session's controller, the view or the panes. When a job opens or closes, ShowJob and ShowNoJob
 * make the panes read it again. Panes can be replaced while the window lives, so their concrete
 * classes are reached through casts that may give null. Closing stores the window's state first,
 * then asks, and only then ends the job.
 */
#include "app/frame/CMainFrame.h"

#include "app/shell/AppMessageHub.h"
#include "app/bars/BarSizes.h"
#include "app/bars/CFLBarPagelist.h"
#include "app/bars/CFLBarTool.h"
#include "app/bars/CFLBarWorkPalette.h"
#include "app/pagelist/CFLDlgPageList.h"
#include "app/toolpane/CFLDlgToolButton.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/rulers/CFLRulerWnd.h"
#include "app/view/CFolimoView.h"
#include "app/session/JobSession.h"
#include "app/frame/MainFrameJobOwner.h"
#include "app/frame/MainFramePaletteHost.h"
#include "app/frame/MainWindowTitle.h"
#include "app/menus/MainMenu.h"
#include "app/menus/MainMenuTable.h"
#include "app/palettes/PhotoPalettePage.h"
#include "app/commands/PageCommands.h"
#include "app/menus/RecentFileList.h"
#include "app/shell/StartupPlacement.h"
#include "common/RegistryAccess.h"
#include "common/WindowPlacement.h"
#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "library/browsers/ViewerLibrary.h"
#include "model/CFLJobController.h"
#include "platform/system/Screen.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>

#include <utility>

namespace {

const std::string& MainWndKey()
{
    // The key is built on the first call and then kept, so the returned reference stays good for
    // the rest of the program.
    static const std::string key = RegKeyPath("MainWnd");
    return key;
}

const std::string& RecentFileKey()
{
    static const std::string key = RegKeyPath("Recent File List");
    return key;
}

// Pane 2 holds zoom and paper size; pane 1 is 150 pixels narrower.
constexpr int kPageSizePaneWidth = 320;
// That makes 320 - 150 = 170 pixels.
constexpr int kPositionPaneWidth = kPageSizePaneWidth - 150;

}  // namespace

CMainFrame::CMainFrame(JobSession& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      recentFiles_(std::make_unique<RecentFileList>(RecentFileKey(), kRecentFileCount))
{
    setWindowTitle(QApplication::applicationName());
    setMinimumSize(880, 600);
    resize(1024, 768);
    CreateStatusBar();
    CreateBars();
    // The menu takes the router, and ShowRecentFiles below writes into the menu, so the menu has
    // to be made before the recent files are shown.
    menu_ = std::make_unique<MainMenu>(menuBar(), commands_);
    BindFrameCommands();
    ShowRecentFiles();
    paletteHost_ = std::make_unique<MainFramePaletteHost>(*this);

    // The clipboard and the hub are not owned by the frame. With the frame as receiver, Qt drops
    // these connections when it is destroyed.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::OnClipboardChanged);
    AppMessageHub& hub = AppMessageHub::Instance();
    connect(&hub, &AppMessageHub::FL_ClosePhotoSelection, this, &CMainFrame::OnClosePhotoSelection);
    connect(&hub, &AppMessageHub::FL_ClicThumbList, this, &CMainFrame::OnClicThumbList);
}

CMainFrame::~CMainFrame()
{
    // The view unbinds its commands from the frame: it goes while the frame
    // is still whole.
    delete editView_;
    // The maker is shared by the hosts of the viewer, so it is cleared only if this frame set it;
    // one set elsewhere stays.
    if (setViewerLibraryMaker_)
        ViewerLibrary::SetMaker({});
}

void CMainFrame::CreateStatusBar()
{
    // Pane 0 is the status bar's own message area, where menu prompts go.
    positionPane_ = new QLabel(this);
    positionPane_->setMinimumWidth(kPositionPaneWidth);
    pageSizePane_ = new QLabel(this);
    pageSizePane_->setMinimumWidth(kPageSizePaneWidth);
    statusBar()->addPermanentWidget(positionPane_);
    statusBar()->addPermanentWidget(pageSizePane_);
    statusBar()->setSizeGripEnabled(true);
}

void CMainFrame::CreateBars()
{
    workPaletteBar_ = new CFLBarWorkPalette(this);
    toolBar_ = new CFLBarTool(this);
    pageListBar_ = new CFLBarPagelist(this);
    // These pointers follow the pane each bar holds at the moment. ReplacePane keeps them in step,
    // so a pane should not be put into a bar any other way.
    toolButtonPane_ = toolBar_->widget();
    pageList_ = pageListBar_->widget();
    workPalette_ = workPaletteBar_->widget();
    // The panes place their controls themselves and hint no size: without a
    // floor the dock layout squeezes the side bar to a strip.
    workPaletteBar_->setMinimumWidth(BarSizes::kMinWorkPaletteWidth);
    pageListBar_->setMinimumHeight(BarSizes::kMinPageListHeight);
    addDockWidget(Qt::TopDockWidgetArea, toolBar_);
    addDockWidget(Qt::BottomDockWidgetArea, pageListBar_);
    addDockWidget(Qt::RightDockWidgetArea, workPaletteBar_);
}

void CMainFrame::BindFrameCommands()
{
    BindBarToggle(kCmdToolBar, toolBar_);
    BindBarToggle(kCmdWorkPaletteBar, workPaletteBar_);
    BindBarToggle(kCmdPageListBar, pageListBar_);

    // Closing goes the normal way, after the menu has gone.
    commands_.Bind(kCmdExit, [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });

    CFLJobController& controller = session_.Controller();
    // The rule already disables the command without a job; the action asks again, so that running
    // it without one does nothing.
    commands_.Bind(
        kCmdRotatePhoto,
        [&controller] {
            if (controller.HasJob())
                controller.RotatePhoto();
        },
        [&controller] { return controller.HasJob(); });

    BindShapeMode(kCmdShapeRectangle, 4);
    BindShapeMode(kCmdShapeRoundRect, 8);
    BindShapeMode(kCmdShapeOval, 16);
    BindShapeMode(kCmdShapeLine, 32);

    BindAlbumViewerCommand();

    // The ids run on from kRecentFileFirstId in the order of the list, so entry i opens path i.
    // With two recent jobs and an opener set, entries 0 and 1 are enabled and the entries from 2
    // on are not.
    for (int i = 0; i < kRecentFileCount; ++i)
        commands_.Bind(
            kRecentFileFirstId + i, [this, i] { OpenRecentFile(i); },
            [this, i] { return recentFileOpener_ && i < recentFiles_->Paths().size(); });
}

void CMainFrame::BindBarToggle(int id, QWidget* bar)
{
    // isVisibleTo asks whether the bar would show if the frame did. isVisible would be false for
    // each bar while the frame itself is hidden, and the toggle and its check mark would then be
    // wrong.
    commands_.Bind(
        id, [this, bar] { bar->setVisible(!bar->isVisibleTo(this)); }, {},
        [this, bar] { return bar->isVisibleTo(this); });
}

void CMainFrame::BindShapeMode(int id, int mode)
{
    commands_.Bind(
        id,
        [this, mode] {
            if (!editView_)
                return;
            editView_->SetEditMode(mode);
            SetToolShapeMode(mode);
        },
        // Nothing is drawn onto a page that could not be read.
        [this] {
            const CFLJobController& controller = session_.Controller();
            return editView_ && controller.HasJob() && !controller.IsCurrentPageUnreadable();
        },
        [this, mode] {
            // The check mark follows the controller's mode rather than the last command chosen, so
            // a mode set from elsewhere also shows at the next refresh.
            const CFLJobController& controller = session_.Controller();
            return controller.HasJob() && controller.GetModeId() == mode;
        });
}

void CMainFrame::RefreshCommandStates() { menu_->Refresh(); }

// The rulers are made once, with the first view, and then stay as the central widget. A null view
// is passed on to them as well, so that they let go of a view that is being destroyed.
void CMainFrame::SetEditView(CFolimoView* view)
{
    editView_ = view;
    if (view && !rulerWnd_) {
        rulerWnd_ = new CFLRulerWnd(this, session_.Controller());
        // The rulers are the context of this connection, so it ends when they are destroyed and
        // the lambda cannot reach them afterwards.
        connect(this, &CMainFrame::rulersShowRequested, rulerWnd_,
                [this](bool show) { rulerWnd_->ShowRulers(show, true); });
        connect(this, &CMainFrame::rulersUpdateRequested, rulerWnd_, &CFLRulerWnd::UpdateRulers);
        setCentralWidget(rulerWnd_);
    }
    if (rulerWnd_)
        rulerWnd_->SetEditView(view, view);
}

void CMainFrame::SetStatusPosition(const QString& text) { positionPane_->setText(text); }

void CMainFrame::SetStatusPageSize(const QString& text) { pageSizePane_->setText(text); }

QString CMainFrame::GetStatusPosition() const { return positionPane_->text(); }

QString CMainFrame::GetStatusPageSize() const { return pageSizePane_->text(); }

bool CMainFrame::DropOnPage(const QMimeData& dropped, Qt::DropAction action, const FlPoint& pagePoint) const
{
    if (!paletteDrop_)
        return false;
    paletteDrop_(dropped, action, pagePoint);
    return true;
}

void CMainFrame::RebuildView()
{
    if (editView_)
        editView_->SetUpViewProxy();
}

void CMainFrame::FocusEditView()
{
    if (editView_)
        editView_->setFocus();
    else
        setFocus();
}

JobOwnerWindow* CMainFrame::GetJobOwner()
{
    // Made at the first request and kept, so later callers get the same object. The frame owns it,
    // and callers must not delete it.
    if (!jobOwner_)
        jobOwner_ = std::make_unique<MainFrameJobOwner>(*this);
    return jobOwner_.get();
}

void CMainFrame::ReplacePane(QDockWidget* bar, QWidget** slot, QWidget* pane)
{
    // Setting the pane that is already there has to stop here, since the code below would delete
    // it as the old one.
    if (!pane || pane == *slot)
        return;
    QWidget* old = *slot;
    bar->setWidget(pane);
    *slot = pane;
    // The old pane goes last: by then the bar and the slot both hold the new one, so nothing that
    // runs during its destruction finds a dead pointer through the frame.
    delete old;
}

void CMainFrame::SetToolButtonPane(QWidget* pane) { ReplacePane(toolBar_, &toolButtonPane_, pane); }

void CMainFrame::SetPageList(QWidget* pane) { ReplacePane(pageListBar_, &pageList_, pane); }

void CMainFrame::SetWorkPalette(QWidget* pane) { ReplacePane(workPaletteBar_, &workPalette_, pane); }

bool CMainFrame::OnDeletePage() { return PageCommands::DeletePage(*this); }

void CMainFrame::EnablePanes()
{
    pageList_->setEnabled(true);
    // Enabling a parent does not enable a child that was disabled by itself, so the descendants
    // are enabled one by one.
    for (QWidget* control : pageList_->findChildren<QWidget*>())
        control->setEnabled(true);
    // The page list's buttons follow their own rules, not the blanket.
    if (auto* pageList = qobject_cast<CFLDlgPageList*>(pageList_))
        pageList->RefreshButtons();
    toolButtonPane_->setEnabled(true);
    if (CFLDlgToolButton* tools = ToolButtons())
        tools->EnableButtons(true);
}

void CMainFrame::ShowNoJob()
{
    if (auto* pageList = qobject_cast<CFLDlgPageList*>(pageList_))
        pageList->ClearPages();
    if (CFLDlgWorkPalette* palette = WorkPalette()) {
        // The closed job's photos are gone from its database: none stays on
        // offer, nor a folder chosen for it.
        palette->RefreshPages(true);
        palette->UpdateButtons();
    }
    RefreshToolButtons();
    ResetTitle();
}

void CMainFrame::ShowJob()
{
    EnablePanes();
    // The view's mapping is rebuilt before this, so the page pictures are
    // drawn at the job's paper.
    if (auto* pageList = qobject_cast<CFLDlgPageList*>(pageList_))
        pageList->ReloadPages();
    if (CFLDlgWorkPalette* palette = WorkPalette()) {
        palette->UpdateSliders();
        palette->RefreshPages(true);
        palette->UpdateButtons();
        palette->GetPhotoPage()->ShowAllPhotos();
    }
    // The job was opened outside the menu, and the rules of the rotate and shape commands depend
    // on it, so the menu's states are read again along with the tool buttons.
    RefreshToolButtons();
    RefreshCommandStates();
}

void CMainFrame::ResetTitle() { MainWindowTitle::Reset(*this); }

// The cast gives null while the bar still holds a pane of another class, which is why callers test
// the result.
CFLDlgToolButton* CMainFrame::ToolButtons() const { return qobject_cast<CFLDlgToolButton*>(toolButtonPane_); }

CFLDlgWorkPalette* CMainFrame::WorkPalette() const { return qobject_cast<CFLDlgWorkPalette*>(workPalette_); }

void CMainFrame::RefreshUndoButtons()
{
    if (CFLDlgToolButton* tools = ToolButtons()) {
        tools->UpdateUndoButton();
        tools->UpdateRedoButton();
    }
}

void CMainFrame::RefreshZoomButtons()
{
    if (CFLDlgToolButton* tools = ToolButtons())
        tools->UpdateZoomButtons();
}

void CMainFrame::RefreshToolButtons()
{
    if (CFLDlgToolButton* tools = ToolButtons())
        tools->RefreshButtons();
}

void CMainFrame::SetToolShapeMode(int mode)
{
    if (CFLDlgToolButton* tools = ToolButtons())
        tools->SetShapeMode(mode, 0);
}

// Sent as a signal, so nothing happens while no work palette is connected.
void CMainFrame::EnableInsertButton(bool enable) { emit insertButtonEnableRequested(enable); }

void CMainFrame::EnableReplaceButton(bool enable) { emit replaceButtonEnableRequested(enable); }

int CMainFrame::AlignToWorkPalette(QRect* rect) const
{
    if (!rect || !workPalette_)
        return 0;
    // The move keeps the rectangle's size. With a 200 by 500 palette at (1000, 100), the bottom
    // right pixel is (1199, 599), and a 300 by 400 rectangle gets its top left corner at (900,
    // 200).
    const QRect palette(workPalette_->mapToGlobal(QPoint(0, 0)), workPalette_->size());
    rect->moveBottomRight(palette.bottomRight());
    return 1;
}

bool CMainFrame::IsOnScreen(const QRect& rect)
{
    const std::vector<platform::ScreenArea> screens = platform::GetScreenAreas();
    // Only the corner counts: on a single 1920 by 1080 screen at the origin, a rectangle at (1900,
    // 1000) passes whatever its size, while one at (-10, 0) does not.
    return std::any_of(screens.begin(), screens.end(),
                       [&](const platform::ScreenArea& screen) { return screen.geometry.contains(rect.topLeft()); });
}

void CMainFrame::ShowRulers(bool show) { emit rulersShowRequested(show); }

void CMainFrame::UpdateRulers(int kind, int scrollX, int scrollY, int x, int y, int viewWidth, int viewHeight,
                              float scale)
{
    emit rulersUpdateRequested(kind, scrollX, scrollY, x, y, viewWidth, viewHeight, scale);
}

void CMainFrame::AddToRecentFileList(const QString& path)
{
    recentFiles_->Add(path);
    ShowRecentFiles();
}

void CMainFrame::RemoveFromRecentFileList(const QString& path)
{
    recentFiles_->Remove(path);
    ShowRecentFiles();
}

QStringList CMainFrame::GetRecentFiles() const { return recentFiles_->Paths(); }

void CMainFrame::SetRecentFileOpener(std::function<void(const QString&)> opener)
{
    recentFileOpener_ = std::move(opener);
    // The rule of the recent entries asks whether there is an opener, so their enabled state has
    // to be read again.
    menu_->Refresh();
}

void CMainFrame::ShowRecentFiles() { menu_->SetRecentFiles(recentFiles_->Paths()); }

void CMainFrame::OpenRecentFile(int index)
{
    // The opener may change the list; it gets its own copy of the path.
    const QString path = recentFiles_->Paths().value(index);
    // An index past the end of the list gives an empty path and opens nothing. The opener must be
    // set by now, which the command's rule sees to when it enables the entry.
    if (!path.isEmpty())
        recentFileOpener_(path);
}

void CMainFrame::SetCloseQuery(std::function<int(CFolimoView&)> query) { closeQuery_ = std::move(query); }

void CMainFrame::SetClosingListener(std::function<void(bool)> listener) { closingListener_ = std::move(listener); }

void CMainFrame::ShowWithStoredPlacement()
{
    const StartupPlacement placement =
        ComputeStartupPlacement(LoadWindowPlacement(MainWndKey(), kDefaultMainWindowRect), platform::GetScreenAreas());
    // The normal rectangle is set even for a window that starts maximised, so that restoring it
    // later brings it back to this place.
    setGeometry(placement.normal);
    if (placement.maximised)
        showMaximized();
    else
        showNormal();
    // The bars get their sizes after the window has its own, because the dock layout fits the
    // wished sizes into the room there is.
    const BarSizes bars = BarSizes::Load(MainWndKey());
    resizeDocks({workPaletteBar_}, {bars.workPaletteWidth}, Qt::Horizontal);
    resizeDocks({pageListBar_}, {bars.pageListHeight}, Qt::Vertical);
}

void CMainFrame::SavePlacement()
{
    // For a maximised window this is the rectangle it would be restored to, so the full-screen
    // size is not stored as the normal one. It can be empty, and then the current geometry stands
    // in.
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    // The right and bottom edges are stored one past the last pixel: left 100 and width 1024 give
    // 1124, where QRect::right() would give 1123.
    SaveWindowPlacement(MainWndKey(), isMaximized() ? kShowMaximised : kShowNormal, normal.left(), normal.top(),
                        normal.left() + normal.width(), normal.top() + normal.height());
    // A hidden bar is stored with size 0 rather than the size it last had.
    BarSizes::Save(MainWndKey(), workPaletteBar_->isVisibleTo(this) ? workPaletteBar_->width() : 0,
                   pageListBar_->isVisibleTo(this) ? pageListBar_->height() : 0);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The program closes from here on, its question included.
    if (closingListener_)
        closingListener_(true);
    platform::WaitCursor wait;
    // Stored before the question, so a cancelled close keeps it too. The
    // palettes' places and pages are stored here as well, while the window
    // shows: as they are destroyed after it has gone they find them stored
    // already, and the end of the program waits for no disk.
    SavePlacement();
    for (const CFLDlgPropertyPalette* palette : findChildren<CFLDlgPropertyPalette*>())
        palette->SavePlacement();
    if (CFLDlgWorkPalette* palette = WorkPalette())
        palette->StoreSettings();
    // Any answer but 1 cancels the close. The listener then hears false to match the true it got
    // above, and the job is untouched because EndEditing comes only after this point. Without a
    // view or a query there is no question and the close goes on.
    if (editView_ && closeQuery_ && closeQuery_(*editView_) != 1) {
        event->ignore();
        if (closingListener_)
            closingListener_(false);
        return;
    }
    // The job is torn down here, under the busy cursor while the window still
    // shows, rather than after the window has gone with no sign of work.
    session_.Controller().EndEditing();
    event->accept();
}

void CMainFrame::OnClipboardChanged()
{
    // The mark is read and cleared in one step, so it covers a single change: after one call of
    // IgnoreNextClipboardChange the first change is passed over and the second empties the item
    // clipboard.
    if (std::exchange(ignoreNextClipboardChange_, false))
        return;
    // A copy made in another program replaces what the editor had copied.
    session_.Controller().ClearClipboard();
}

void CMainFrame::OnClosePhotoSelection()
{
    // The window may have added, removed or regrouped photos: the palette
    // shows the job's photos anew with its groups read again.
    CFLDlgWorkPalette* palette = WorkPalette();
    if (PhotoPalettePage* photos = palette ? palette->GetPhotoPage() : nullptr)
        photos->ShowAllPhotos();
    // The buttons are refreshed even when there is no work palette to reload.
    RefreshToolButtons();
}

void CMainFrame::OnClicThumbList(int selection)
{
    // With nothing selected only the insert button needs turning off; for another selection the
    // palette works out its buttons by its own rules.
    if (selection == -1)
        EnableInsertButton(false);
    else if (CFLDlgWorkPalette* palette = WorkPalette())
        palette->UpdateButtons();
}
