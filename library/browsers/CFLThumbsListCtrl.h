#pragma once

#include "library/browsers/ThumbsInfoPopup.h"
#include "library/browsers/ThumbsListCells.h"
#include "library/browsers/ThumbsListLoader.h"
#include "library/browsers/ThumbsListModel.h"
#include "library/browsers/ThumbsPageInput.h"
#include "library/browsers/ThumbsPaletteDrag.h"
#include "library/browsers/ThumbsPhotoInput.h"
#include "library/database/CFLFolderTreeDBController.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"

#include <QBitmap>
#include <QListView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CFLFolderTreeDB;
class CFLFolderTreeDBManager;
class CFLJobController;
class ThumbnailCellCache;
class ThumbnailScheduler;

// The work palette's lists: the photos of the job's group, of a disk folder,
// and the page templates and frames of a folder.
inline constexpr int kGroupList = 1;
inline constexpr int kFolderList = 2;
inline constexpr int kTemplateList = 4;

// The one list of thumbnails behind every strip and grid: the photos of a
// database group (types 0, 1), of a disk folder (2), clipart (3), page
// templates and frames (4), the job's pages (5), jobs (6) and templates (7).
// A fill inserts texts with placeholder pictures at once; the loader builds
// the pictures afterwards, visible items first. The list fills and shows;
// the cells (ThumbsListCells), the loader (ThumbsListLoader), the page
// list's input (ThumbsPageInput), the palette drag (ThumbsPaletteDrag), the
// photo list's input (ThumbsPhotoInput) and the palette's information pop-up
// (ThumbsInfoPopup) are roles it owns and hands itself to.
class CFLThumbsListCtrl : public QListView {
    Q_OBJECT

public:
    using CellBuilder = ThumbsListLoader::CellBuilder;

    explicit CFLThumbsListCtrl(QWidget* parent = nullptr);
    ~CFLThumbsListCtrl() override;

    // Lists of pictures for the page (types 1 to 4) and the photo list (0)
    // may be dragged from.
    void SetListType(int type);
    int GetListType() const { return listType_; }
    void SetImageDatabase(CFLFolderTreeDB* database) { imageDB_ = database; }
    CFLFolderTreeDB* GetImageDatabase() const { return imageDB_; }
    // The manager that places a folder's database; the host's.
    void SetFolderTreeDBManager(CFLFolderTreeDBManager* manager) { folderManager_ = manager; }
    // The file-name arrays the host fills before ShowFileList: 0 for types
    // 3, 6 and 7, 1 for type 4, 2 for type 5.
    QStringList& FileNames(int array) { return fileNames_[array]; }
    // Type 5: the stored thumbnail of each page, from which the loader makes
    // a missing page picture (file array 2) before building its cell; empty
    // for a page whose picture its host makes.
    void SetPageThumbnails(std::vector<std::string> thumbnails) { loader_.SetPageThumbnails(std::move(thumbnails)); }
    // Type 7, previous-version templates: each item's first page file, whose
    // stored thumbnail a worker copies to the item's file (file array 0)
    // before building its cell.
    void SetOldTemplatePages(std::vector<std::string> pages) { loader_.SetOldTemplatePages(std::move(pages)); }
    // Type 5: the controller whose job's pages the list shows; the arrow keys
    // step from its current page. Without one (or its job) they do nothing.
    // Types 1, 2 and 4: the controller of the job the palette serves; a
    // right press shows the item's facts only while it holds a job.
    void SetJobController(CFLJobController* controller)
    {
        pageInput_.SetController(controller);
        infoPopup_.SetController(controller);
    }
    // The pop-up of the right button held on a palette item.
    ThumbsInfoPopup& InfoPopup() { return infoPopup_; }
    // Type 0: the view that runs the context menu's commands and the Delete
    // key, the window's start of a photo drag, and whether a job is open (the
    // context menu opens only then).
    void SetPhotoListHost(ThumbsPhotoListHost* host) { photoInput_.SetHost(host); }
    void SetBeginDragHook(std::function<void()> hook) { photoInput_.SetBeginDragHook(std::move(hook)); }
    void SetJobOpenCheck(std::function<bool()> check) { photoInput_.SetJobOpenCheck(std::move(check)); }
    void SetDragging(bool dragging) { dragging_ = dragging; }
    // The job and template lists' selection window shows its menu after the
    // list's own right-click handling, at the screen point.
    void SetContextMenuHook(std::function<void(const QPoint&)> hook) { contextMenuHook_ = std::move(hook); }
    bool IsDragging() const { return dragging_; }
    // Types 6 and 7: the selection window starts its own drag of the
    // selected jobs or templates.
    void SetStoreDragHook(std::function<void()> hook) { storeDragHook_ = std::move(hook); }

    bool ShowImageGroup(int groupId, int thumbSize, bool start);
    bool ShowFolderImages(const QString& folder, int thumbSize, CFLFolderTreeDBController* controller, bool start);
    bool ShowFileList(int type, int thumbSize, bool start);
    bool Reload(int thumbSize, bool start, const QString& folder);
    bool ShowGroup(int groupId);
    void DeleteAllThumbnails();
    void SetDarkColors();
    int GetFirstSelectedIndex() const;
    // Shows the text over the empty list; an empty text shows string 202.
    void DrawHintText(const QString& text);
    // The hint shown now: empty unless the list is empty and has one.
    QString GetShownHint() const;
    int GetFileCount() const;
    QString GetItemFilePath(int index) const;
    // "X.PTF/pageThumbnail.jpg" beside "X.PTF/X.TLX": true and name "X".
    static bool IsPageTemplateThumb(const QString& path, QString* name);

    // The loader (ThumbsListLoader): the items' jobs go to the process's
    // ThumbnailScheduler, their cells come back to this thread. Nothing here
    // waits for a worker.
    void ResetLoaderState() { loader_.ResetState(); }
    bool CreateLoader() { return loader_.Create(); }
    // Takes back the jobs for good; the destructor's.
    void StopLoader() { loader_.Stop(); }
    // Takes back the queued jobs and drops the cells still on their way, so
    // the items may change; running builds are not waited for.
    void PauseLoader() { loader_.Pause(); }
    // Creates the loader when needed, ends a pause and queues the items.
    void StartLoader() { loader_.Start(); }
    void StopLoading() { loader_.StopLoading(); }
    // Queues what is not built, the visible items first; nothing while paused
    // or once every item is built.
    void QueueVisibleItems() { loader_.QueueVisibleItems(); }
    int GetVisibleRange(int count, int* first, int* last) const;
    // ThumbsLoaderFlags.
    std::uint8_t GetLoaderFlags() const { return loader_.GetFlags(); }
    // Installs a cell that came from the loader; `pass` is "FAST" for an
    // item on screen, "IDLE" for the others.
    virtual void OnThumbnailLoaded(int index, const char* pass, const QImage& cell, bool dimmed);
    // Before the first start: tests give their own workers, cache or builder.
    void SetThumbnailScheduler(ThumbnailScheduler* scheduler) { loader_.SetScheduler(scheduler); }
    void SetCellCache(ThumbnailCellCache* cache) { loader_.SetCellCache(cache); }
    void SetCellBuilder(CellBuilder builder) { loader_.SetCellBuilder(std::move(builder)); }
    // The scheduler's call, queued by name: the cells finished so far.
    Q_INVOKABLE void TakeThumbnails() { loader_.TakeFinished(); }

    // Cells (ThumbsListCells), all on the GUI thread; workers get a
    // ThumbnailSource instead.
    //
    // What a worker needs to build item `index`'s cell, taken now: the file
    // by list type, the cell size, the cut rule read at the fill and whether
    // the item is in use.
    ThumbnailSource MakeThumbnailSource(int index) const { return cells_.MakeSource(index); }
    // Builds and installs the item's cell at once; bit 0x01 of its state
    // follows its dimming.
    bool BuildItemThumbnail(int index) { return cells_.Build(index); }
    // Rebuilds a file-based item undimmed, leaving its state, and repaints it
    // before returning.
    void UpdateItemThumbnail(int index) { cells_.Update(index); }
    // Whether the item's photo is placed in the open job: types 0 and 1 ask
    // the record copy of the current group; other lists have no used items.
    virtual bool IsItemUsed(int index) const { return cells_.IsUsed(index); }
    // -1 without a selection, 1 when any selected item is used, else 0.
    virtual int IsAnySelectedUsed() const { return cells_.IsAnySelectedUsed(); }
    // Rebuilds the items whose use changed since their cell was drawn, after
    // photos were placed in or removed from the job.
    virtual void RefreshItemStates() { cells_.RefreshStates(); }
    // A 32-bit cell carries its own transparency, so no list builds a mask.
    QBitmap BuildThumbnailMask() const { return {}; }
    // Installs a built cell as the item's picture, masked when a mask is
    // given; false when there is no such item.
    bool ReplaceItemImage(int index, const QImage& cell, const QBitmap& mask)
    {
        return cells_.Replace(index, cell, mask);
    }

    // Items appended to a filled list (a folder read in batches); a running
    // loader queues what is now to build.
    void AppendItems(const QStringList& texts, const std::vector<QStringList>& details);
    // Removes one item with its picture and state, after stopping the loader;
    // the loader starts again on what is left.
    void RemoveItem(int index);

    ThumbsListModel& Model() { return model_; }
    int GetGroupId() const { return groupId_; }
    int GetThumbSize() const { return thumbSize_; }
    // The cut rule read at the last fill.
    const ThumbnailCutRule& GetCutRule() const { return cutRule_; }
    const QString& GetFolderPath() const { return folderPath_; }
    // Type 2: the database of the folder shown.
    CFLFolderTreeDBController* GetFolderDatabase() const { return folderDB_; }
    // The thumbnails of the records of a folder list, item by item.
    const std::vector<std::string>& GetRecordThumbnails() const { return recordThumbnails_; }

signals:
    // A vertical scroll-bar action, for the host to follow.
    void verticalScrolled(int action);
    // The status line a folder fill leaves (string 20094 or empty).
    void statusTextChanged(const QString& text);
    // Page list (type 5): a page dragged into a gap (0 before the first
    // picture, k + 1 after picture k) ...
    void FL_DragEndPageList(int insertIndex, int draggedPage);
    // ... a drag let go outside the strip or on a picture, after which the
    // host selects the current page again ...
    void FL_PageDragCancelled();
    // ... and the Left and Right arrows: the current page -1 or +1, not
    // range-checked.
    void FL_SelchangePageList(int pageIndex);

protected:
    // An empty fill of that cell size, then the items with their texts.
    void BeginFill(int thumbSize);
    void Fill(const QStringList& texts, int thumbSize, bool start);
    // The cell size of the next fill.
    void StoreThumbSize(int thumbSize) { thumbSize_ = thumbSize; }

    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The page drags and arrow keys of type 5 (ThumbsPageInput); every other
    // type keeps the view's own handling.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A page drag ends with the focus (Escape ends it too).
    void focusOutEvent(QFocusEvent* event) override;
    // A hidden list gets no release: its pop-up goes with it.
    void hideEvent(QHideEvent* event) override;
    // The photo list's menu (type 0, ThumbsPhotoInput).
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A drag from a palette's list carries only the palette's marker
    // (ThumbsPaletteDrag); the photo list's drag is its window's.
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // Types 0, 6 and 7 hold still while the host drags from them.
    bool IsScrollLocked() const;
    QStringList ItemTexts(int type) const;
    const QStringList* OwnFileNames() const;
    bool IsPageList() const { return listType_ == 5; }
    bool IsStoreList() const { return listType_ == 6 || listType_ == 7; }
    // The right press of the photo list and the palette lists; true when it
    // needs no default handling.
    bool HandleRightPress(const QMouseEvent& event);

    ThumbsListModel model_;
    bool dragging_ = false;
    std::function<void(const QPoint&)> contextMenuHook_;
    std::function<void()> storeDragHook_;
    QStringList fileNames_[3];
    int thumbSize_ = 0;
    ThumbnailCutRule cutRule_;
    CFLFolderTreeDB* imageDB_ = nullptr;
    CFLFolderTreeDBController* folderDB_ = nullptr;
    CFLFolderTreeDBManager* folderManager_ = nullptr;
    int groupId_ = 0;
    int listType_ = 0;
    QString folderPath_;
    std::vector<std::string> recordThumbnails_;
    QString hintText_;
    bool showHint_ = false;

    ThumbsListCells cells_{*this};
    ThumbsListLoader loader_{*this};
    ThumbsPageInput pageInput_{*this};
    ThumbsPaletteDrag paletteDrag_{*this};
    ThumbsPhotoInput photoInput_{*this};
    ThumbsInfoPopup infoPopup_{*this};
};
