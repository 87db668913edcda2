#pragma once

#include "app/pagelist/PageListSizing.h"
#include "widgets/IdleRetry.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CFLThumbsListCtrl;
class CommandRouter;
class FLCtrlButton;
class JobSession;
class PageListView;
class WindowFeedback;

// The strip at the bottom of the main window with a picture of every page of
// the open job: a click switches page (500 ms after the last one), a drag
// into a gap moves a page, and the buttons and context menu add, copy and
// delete pages.
//
// The pictures are files "<n>.jpg" in the work folder's "TempPL", one path
// per page whether or not its picture could be made. A rebuild only names
// them, so a long job shows its strip at once: the list's loader makes the
// pictures of pages with a stored thumbnail on its workers, visible items
// first, and the pane renders the pages without one itself, one per
// event-loop turn.
class CFLDlgPageList : public QWidget, public PageListSizing {
    Q_OBJECT

public:
    // The folder that holds "TempPL"; tests give their own.
    using WorkFolderSource = std::function<std::string()>;

    // What the list asks of the main window that made it, besides its
    // router and feedback.
    struct WindowLinks {
        // The editing view; null while there is none (it is made after the
        // window and goes before it).
        std::function<PageListView*()> view;
        // The album viewer of the third button.
        std::function<void()> viewAlbumPages;
        // Page copy and delete work on the list's selected page while set.
        std::function<void(bool set)> setFromPageList;
        // The delete-page command after its question; true when a page went.
        std::function<bool()> deletePage;
    };

    // Shows the pages of `session`'s job, runs the page commands through
    // `commands` and reports to `feedback`; all three outlive the pane.
    CFLDlgPageList(JobSession& session, CommandRouter& commands, WindowFeedback& feedback, WindowLinks links);
    ~CFLDlgPageList() override;

    bool ReloadPages();
    void ReloadItem(int pageIndex);
    // Renders the page's picture anew through the view (the list item is
    // rebuilt when `reload`); nothing without view.
    void RenderPageImage(int pageIndex, bool reload);
    // Empty for an index without page image.
    QString GetPageImagePath(int pageIndex) const;
    void SelectItem(int index);
    void SelectCurrentPage();
    void SyncSelection();
    int GetSelectedPage() const;
    int GetItemCount() const;
    void ClearPages();
    // Applies the three buttons' rules: Add, Delete, and the album viewer
    // while a job is open.
    void RefreshButtons();
    void EnableButtons(bool enable);
    void ResizeList(int width) override;
    bool CanAddPage() const;
    bool CanDeletePage() const;
    // Makes every page picture still missing, for callers that hand the
    // files on.
    void EnsurePageImages();

    // What the context menu does with the command chosen (32823, 32807,
    // 32806); the menu itself only lets the user choose.
    void RunMenuCommand(int id);

    void SetWorkFolderSource(WorkFolderSource source) { workFolder_ = std::move(source); }
    CFLThumbsListCtrl* GetList() const { return list_; }
    // The pending page switch: tests hold it and give its timeout
    // themselves, rather than wait out the delay.
    QTimer& SwitchTimer() { return switchTimer_; }

private:
    void OnAddButton();
    void OnDeleteButton();
    void OnItemClicked();
    void OnSwitchTimer();
    void OnContextMenu(const QPoint& at);
    void OnDragEnd(int insertIndex, int draggedPage);
    void OnSelchange(int pageIndex);
    void ScheduleMissingImages();
    void MakeNextMissingImage();
    bool MakePageImage(int pageIndex);
    bool IsImageMissing(int pageIndex) const;
    // Whether the pane renders this page's picture itself (no thumbnail).
    bool IsRenderedHere(int pageIndex) const;
    void ShowList();
    // The window's links; a link not given does nothing (no view, no page
    // deleted).
    PageListView* View() const;
    void SetFromPageList(bool set) const;
    bool DeletePage() const;

    JobSession& session_;
    CommandRouter& commands_;
    WindowFeedback& feedback_;
    WindowLinks links_;
    CFLThumbsListCtrl* list_ = nullptr;
    FLCtrlButton* addButton_ = nullptr;
    FLCtrlButton* deleteButton_ = nullptr;
    FLCtrlButton* viewButton_ = nullptr;
    QTimer switchTimer_;
    // A switch asked for while the program is busy runs once it is not.
    IdleRetry switchRetry_{switchTimer_};
    WorkFolderSource workFolder_;
    // Per page: its stored thumbnail, empty when it has none.
    std::vector<std::string> thumbnails_;
    // Per page: the pane tried to render it, so a failure is not retried.
    std::vector<bool> tried_;
    bool makingScheduled_ = false;
    // Schedules the missing pictures once long work is over.
    int idleListener_ = 0;
};
