#pragma once

#include "app/frame/CommandRouter.h"
#include "app/frame/WindowFeedback.h"
#include "dialogs/NewJobPanes.h"
#include "platform/FlGeometry.h"

#include <QMainWindow>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class AlbumViewerRequests;
class CFLDlgToolButton;
class CFLDlgWorkPalette;
class CFLRulerWnd;
class CFolimoView;
class JobOwnerWindow;
class JobSession;
class MainFrameJobOwner;
class MainFramePaletteHost;
class MainMenu;
class RecentFileList;
class ViewerLibrary;
class QCloseEvent;
class QDockWidget;
class QLabel;
class QMimeData;

// The editor's single top-level window: menus, status bar, the three bars
// with their panes, and the editing view as central widget. The rest of the
// program reaches the view and the panes through it. It works on the job
// session it is given, which outlives it.
class CMainFrame : public QMainWindow, public NewJobPanes, public WindowFeedback {
    Q_OBJECT

public:
    explicit CMainFrame(JobSession& session, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The session the window works on, which outlives it.
    JobSession& Session() const { return session_; }
    // The menu commands of the whole window; the view and the application
    // bind theirs here.
    CommandRouter& Commands() { return commands_; }
    // Re-reads the enabled and checked state of every menu command, for
    // callers that change what the rules look at outside a menu.
    void RefreshCommandStates() override;

    CFolimoView* GetEditView() const { return editView_; }
    // The view registers itself when made and clears itself when destroyed.
    // The first view gets the client: the rulers with the view between them.
    void SetEditView(CFolimoView* view);
    // NULL until a view registered.
    CFLRulerWnd* GetRulerWnd() const { return rulerWnd_; }

    // Status pane 1 (cursor position) and pane 2 (zoom and paper size).
    void SetStatusPosition(const QString& text);
    void SetStatusPageSize(const QString& text);
    QString GetStatusPosition() const;
    QString GetStatusPageSize() const;

    // The view's SetUpViewProxy when there is a view.
    void RebuildView();
    void FocusEditView() override;

    // The window the job manager disables and shows its save progress over.
    JobOwnerWindow* GetJobOwner();

    // The panes of the three bars. Each bar starts with an empty pane; a
    // pane given here replaces it and is owned by its bar.
    QWidget* GetToolButtonPane() const { return toolButtonPane_; }
    QWidget* GetPageList() const { return pageList_; }
    QWidget* GetWorkPalette() const { return workPalette_; }
    void SetToolButtonPane(QWidget* pane);
    void SetPageList(QWidget* pane);
    void SetWorkPalette(QWidget* pane);
    // The tool-button pane and the work palette once their bars host them,
    // else NULL.
    CFLDlgToolButton* ToolButtons() const;
    CFLDlgWorkPalette* WorkPalette() const;

    // Enables the page list and every tool button.
    void EnablePanes();
    // The panes without a job: the page list empties, the work palette's
    // buttons follow the rules.
    void ShowNoJob() override;
    // The panes show the open job anew: the page list takes its pages, the
    // work palette its sliders, pages and buttons, the tool buttons are
    // enabled.
    void ShowJob();
    void ResetTitle() override;
    // Page copy and delete work on the page list's selection while this is
    // set (the list's own commands set it; both commands clear it).
    void SetFromPageList(bool set) { fromPageList_ = set; }
    bool IsFromPageList() const { return fromPageList_; }
    // The delete-page command proper (after its question); true when a page
    // was deleted, so callers change nothing after a No.
    bool OnDeletePage();
    // The tool buttons apply their rules again: the undo and redo buttons,
    // the zoom buttons (which may end hand mode), every button; the shape
    // slot shows the button of a shape mode.
    void RefreshUndoButtons() override;
    void RefreshZoomButtons();
    void RefreshToolButtons() override;
    void SetToolShapeMode(int mode) override;
    // Whether the photo selection window last closed having changed photos
    // or groups; it leaves this here as it goes.
    void SetPhotosChanged(bool changed) { photosChanged_ = changed; }
    bool ArePhotosChanged() const { return photosChanged_; }
    // Passed on to the work palette (signals below).
    void EnableInsertButton(bool enable);
    void EnableReplaceButton(bool enable);
    // Moves `rect` (screen coordinates) so that its right and bottom edges
    // meet those of the work palette; 0 without work palette or rectangle.
    int AlignToWorkPalette(QRect* rect) const;
    // Whether the rectangle's top-left corner lies on a screen; false
    // without screens.
    static bool IsOnScreen(const QRect& rect);
    // Passed on to the rulers (signals below); showing or hiding is also the
    // user's wish that later updates keep to.
    void ShowRulers(bool show);
    void UpdateRulers(int kind, int scrollX, int scrollY, int x, int y, int viewWidth, int viewHeight,
                      float scale);

    // The recent jobs of the File menu, newest first, at most five; kept in
    // the user's settings.
    void AddToRecentFileList(const QString& path);
    void RemoveFromRecentFileList(const QString& path);
    QStringList GetRecentFiles() const;
    // Opens a recent job when the user picks it; without an opener the
    // entries are disabled.
    void SetRecentFileOpener(std::function<void(const QString&)> opener);

    // The question asked before the window with an editing view closes; 1
    // lets it close. Without one it closes (the job commands set theirs
    // while they live).
    void SetCloseQuery(std::function<int(CFolimoView&)> query);
    // Told true as soon as a close of the window begins, before its question,
    // and false when the close is cancelled.
    void SetClosingListener(std::function<void(bool closing)> listener);

    // Places the window as the user left it (or where it belongs on first
    // start) and shows it.
    void ShowWithStoredPlacement();

    // The work palette's insertion of what was dropped on the page, at the
    // page point; the work palette registers it.
    using PaletteDropHandler =
        std::function<void(const QMimeData& dropped, Qt::DropAction action, const FlPoint& pagePoint)>;
    void SetPaletteDropHandler(PaletteDropHandler handler) { paletteDrop_ = std::move(handler); }
    // Hands a drop to the palette's insertion; false, doing nothing, without
    // one.
    bool DropOnPage(const QMimeData& dropped, Qt::DropAction action, const FlPoint& pagePoint) const;

    // The editor's own copies set this before they fill the system
    // clipboard, so that their change does not empty the item clipboard.
    void IgnoreNextClipboardChange() { ignoreNextClipboardChange_ = true; }

    // The album-page viewer (in its own source): the job's pages in the
    // photo viewer library, whose marks become the pages' checked flags.
    using ViewerLibraryMaker = std::function<std::unique_ptr<ViewerLibrary>()>;
    void OnViewAlbumPages();
    // The viewer's requests during OnViewAlbumPages, from any thread; 0
    // outside a run.
    int OnViewerRequest(int pageIndex, int request, void* inOut);
    // Pixels per inch of the full pictures: 144, or AlbumViewerResolution
    // when 48..384; half of it for paper above 482.59 mm a side.
    int GetViewerResolution() const;
    // Tests give a viewer of their own to every host of the viewer; by
    // default the library beside the program. The frame's maker goes with
    // the frame.
    void SetViewerLibraryMaker(ViewerLibraryMaker maker);

signals:
    void insertButtonEnableRequested(bool enable);
    void replaceButtonEnableRequested(bool enable);
    void rulersShowRequested(bool show);
    void rulersUpdateRequested(int kind, int scrollX, int scrollY, int x, int y, int viewWidth,
                               int viewHeight, float scale);

protected:
    // Stores the placement, then asks to save a modified job.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateStatusBar();
    void CreateBars();
    void BindFrameCommands();
    void BindAlbumViewerCommand();
    void BindBarToggle(int id, QWidget* bar);
    void BindShapeMode(int id, int mode);
    void SavePlacement();
    void OnClipboardChanged();
    void OnClosePhotoSelection();
    void OnClicThumbList(int wParam);
    void ReplacePane(QDockWidget* bar, QWidget** slot, QWidget* pane);
    void ShowRecentFiles();
    void OpenRecentFile(int index);

    JobSession& session_;
    CommandRouter commands_;
    CFolimoView* editView_ = nullptr;
    QLabel* positionPane_ = nullptr;
    QLabel* pageSizePane_ = nullptr;
    CFLRulerWnd* rulerWnd_ = nullptr;
    QDockWidget* toolBar_ = nullptr;
    QDockWidget* pageListBar_ = nullptr;
    QDockWidget* workPaletteBar_ = nullptr;
    QWidget* toolButtonPane_ = nullptr;
    QWidget* pageList_ = nullptr;
    QWidget* workPalette_ = nullptr;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<MainFrameJobOwner> jobOwner_;
    // What the property palettes ask of the frame.
    std::unique_ptr<MainFramePaletteHost> paletteHost_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::function<void(const QString&)> recentFileOpener_;
    std::function<int(CFolimoView&)> closeQuery_;
    std::function<void(bool)> closingListener_;
    PaletteDropHandler paletteDrop_;
    bool ignoreNextClipboardChange_ = false;
    bool fromPageList_ = false;
    bool photosChanged_ = false;
    bool setViewerLibraryMaker_ = false;
    std::atomic<AlbumViewerRequests*> viewerRequests_{nullptr};
};
