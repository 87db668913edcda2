/*
 * Fills a thumbnail list view and routes its input, both according to a numeric list type. A fill
 * runs BeginFill, which stops loading and empties the list, then Fill, which inserts the texts,
 * gives the loader as many items and may start it. The model and the loader share row numbers, so
 * a change of items has to reach both. Scrolling, resizing and appending ask the loader to queue
 * what is now on screen. Mouse, key, menu and drag events go to the helper for the list type, or
 * else to QListView.
 */
#include "library/browsers/CFLThumbsListCtrl.h"

#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBController.h"
#include "library/database/CFLFolderTreeDBManager.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <map>

namespace {

const QColor kDarkBackground(70, 70, 70);
constexpr int kHintLeft = 10;
constexpr int kHintPixelSize = 16;

// The text after the last backslash or slash: stored names use either.
QString FileNameOf(const QString& path)
{
    // An absent separator counts as -1, so the later of the two wins and -1 is left only when
    // there is neither. For "a\b/c.jpg" the positions are 1 and 3, which gives "c.jpg"; a path
    // ending in a separator gives an empty name.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

}  // namespace

CFLThumbsListCtrl::CFLThumbsListCtrl(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    // Lays the items out again when the view is resized, so the number of columns follows the
    // width.
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view does not take ownership of its model; model_ stays a member of this class.
    setModel(&model_);
    SetDarkColors();
    // The bars are widgets of their own, so the list's event handlers do not see their input. The
    // filter lets eventFilter hold them still during a drag.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->installEventFilter(this);
    // Qt sends actionTriggered for slider actions, not for a plain setValue, so the host hears of
    // scrolling by the user rather than by code.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CFLThumbsListCtrl::verticalScrolled);
    // Queued once the view has moved, so the items now shown are built first.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { QueueVisibleItems(); });
}

CFLThumbsListCtrl::~CFLThumbsListCtrl()
{
    // Has to happen here: loader_ and model_ are destroyed only after this body has run.
    StopLoader();
}

void CFLThumbsListCtrl::SetDarkColors()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, kDarkBackground);
    colours.setColor(QPalette::Window, kDarkBackground);
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);
    viewport()->setAutoFillBackground(true);
}

bool CFLThumbsListCtrl::IsScrollLocked() const
{
    // The page list (5) can be dragging too, but it is not locked.
    return dragging_ && (listType_ == 0 || listType_ == 6 || listType_ == 7);
}

void CFLThumbsListCtrl::BeginFill(int thumbSize)
{
    // Comes before any change to the items, because cells still on their way carry the row numbers
    // of the old ones.
    StopLoading();
    thumbSize_ = thumbSize;
    // Read once per fill, so a change of settings shows at the next fill and not halfway through a
    // list.
    cutRule_ = ThumbnailCutRule::FromSettings();
    setIconSize(QSize(thumbSize, thumbSize));
    // Leaves room around the picture for spacing and text: a size of 100 gives grid cells of 125
    // by 150.
    setGridSize(QSize(thumbSize + 25, thumbSize + 50));
    // A fill drops the old hint, so a host that wants one over an empty result calls DrawHintText
    // after the fill.
    showHint_ = false;
    model_.SetItems({}, thumbSize);
    loader_.ResetItems(0);
}

void CFLThumbsListCtrl::Fill(const QStringList& texts, int thumbSize, bool start)
{
    // Model and loader get the same count, since both are addressed by row.
    model_.SetItems(texts, thumbSize);
    loader_.ResetItems(static_cast<int>(texts.size()));
    viewport()->update();
    // Without a start the placeholders stay until StartLoader is called.
    if (start)
        StartLoader();
}

void CFLThumbsListCtrl::AppendItems(const QStringList& texts, const std::vector<QStringList>& details)
{
    // Loading need not stop here: new rows go behind the existing ones, so the row numbers of
    // queued items stay valid.
    model_.AppendItems(texts, details);
    loader_.AppendItems(static_cast<int>(texts.size()));
    QueueVisibleItems();
}

void CFLThumbsListCtrl::RemoveItem(int index)
{
    if (index < 0 || index >= model_.rowCount())
        return;
    // Read before StopLoading, which sets the pause flag itself. A list that was paused or not yet
    // started stays that way after the removal.
    const bool running = (loader_.GetFlags() & ThumbsLoaderFlags::kRunning)
        && !(loader_.GetFlags() & ThumbsLoaderFlags::kPause);
    // Removing a row shifts all later ones: without row 3, row 4 becomes row 3, and a cell still
    // on its way for 4 would land on the wrong picture.
    StopLoading();
    model_.RemoveItem(index);
    loader_.RemoveItem(index);
    if (running)
        StartLoader();
}

bool CFLThumbsListCtrl::ShowImageGroup(int groupId, int thumbSize, bool start)
{
    // Kept even when the fill fails, so Reload asks for the same group again.
    groupId_ = groupId;
    BeginFill(thumbSize);
    std::vector<ImageInfoRecord*> records;
    // No database, a failed read and an empty group all end the same way: BeginFill has already
    // emptied the list, and it stays empty.
    if (!imageDB_ || !imageDB_->GetImageList(&records, groupId) || records.empty())
        return false;
    QStringList texts;
    texts.reserve(static_cast<int>(records.size()));
    for (const ImageInfoRecord* record : records)
        texts.append(QString::fromStdString(record->displayName));
    Fill(texts, thumbSize, start);
    // False also when the list was filled but not started, so false does not mean an empty list.
    return start;
}

bool CFLThumbsListCtrl::ShowFolderImages(const QString& folder, int thumbSize, CFLFolderTreeDBController* controller,
                                         bool start)
{
    std::string databaseFolder;
    // Tested before BeginFill: without a controller, a manager or a database folder the old list
    // stays on show. Failures further down leave an empty list instead.
    if (!controller || !folderManager_
        || !folderManager_->GetDatabaseFolder(folder.toStdString(), &databaseFolder))
        return false;
    BeginFill(thumbSize);
    folderDB_ = controller;
    loader_.BeginFolder(controller->LandingHandle());
    recordThumbnails_.clear();
    // The records at once; the thumbnails still to make are the loader's jobs.
    std::vector<FolderThumbnailJob> jobs;
    const bool prepared = controller->PrepareImageInfoList(folder.toStdString(), databaseFolder, &jobs);
    // Clears the previous folder's message, whether or not the preparation succeeded.
    emit statusTextChanged(QString());
    if (!prepared)
        return false;
    // Set only after a successful preparation, whereas folderDB_ has already changed by then.
    folderPath_ = folder;
    const auto& records = controller->GetImageListStore().GetRecords();
    // With no thumbnail left to make, no later job would bring the list to a flush, so it happens
    // now.
    if (jobs.empty())
        controller->FlushImageInfoList();
    if (records.empty())
        return false;
    // The map points into `jobs`, which must not change until the loop below is done.
    std::map<std::string, const FolderThumbnailJob*> jobsById;
    for (const FolderThumbnailJob& job : jobs)
        jobsById[job.id] = &job;
    // Copies: the controller's records change with its next folder.
    QStringList texts;
    // Each record adds one text, one thumbnail path and one job entry, which keeps the three in
    // step by row. If only the second of three records has a job, the entries are none, job, none.
    for (const auto& record : records) {
        texts.append(QString::fromStdString(record->displayName));
        recordThumbnails_.push_back(record->thumbnailPath);
        const auto job = jobsById.find(record->id);
        loader_.AddFolderJob(job == jobsById.end() ? std::nullopt : std::optional(*job->second));
    }
    Fill(texts, thumbSize, start);
    if (!start)
        return false;
    setFocus();
    return true;
}

const QStringList* CFLThumbsListCtrl::OwnFileNames() const
{
    switch (listType_) {
    case 3:
    case 6:
    case 7:
        return &fileNames_[0];
    case 4:
        return &fileNames_[1];
    case 5:
        return &fileNames_[2];
    // Types 0 to 2 show database records and have no names here, so GetFileCount gives 0 and
    // GetItemFilePath an empty string for them even when the list is full.
    default:
        return nullptr;
    }
}

QStringList CFLThumbsListCtrl::ItemTexts(int type) const
{
    QStringList texts;
    // The array follows listType_, while `type` only decides how the texts are made. SetListType
    // therefore comes before ShowFileList.
    const QStringList* files = OwnFileNames();
    if (!files)
        return texts;
    for (int i = 0; i < files->size(); ++i) {
        const QString& file = (*files)[i];
        QString name;
        // Pages are numbered from 1: row 0 shows "1". A template whose folder does not pass the
        // test falls through to its plain file name.
        if (type == 5)
            texts.append(QString::number(i + 1));
        else if (type == 4 && IsPageTemplateThumb(file, &name))
            texts.append(name);
        else
            texts.append(FileNameOf(file));
    }
    return texts;
}

bool CFLThumbsListCtrl::ShowFileList(int type, int thumbSize, bool start)
{
    BeginFill(thumbSize);
    // Read after BeginFill, so an empty file array leaves an emptied list and returns false.
    const QStringList texts = ItemTexts(type);
    if (texts.isEmpty())
        return false;
    Fill(texts, thumbSize, start);
    if (!start)
        return false;
    setFocus();
    return true;
}

bool CFLThumbsListCtrl::Reload(int thumbSize, bool start, const QString& folder)
{
    // Also applies to the types not refilled below, whose loading then stays stopped until
    // StartLoader.
    StopLoading();
    switch (listType_) {
    case 0:
    case 1:
        return ShowImageGroup(groupId_, thumbSize, start);
    case 2:
        // A folder list starts loading whatever `start` says. Before a first folder was shown
        // folderDB_ is null, and ShowFolderImages returns false without touching the items.
        return ShowFolderImages(folder, thumbSize, folderDB_, true);
    case 3:
    case 4:
    case 6:
    case 7:
        return ShowFileList(listType_, thumbSize, start);
    default:
        return false;
    }
}

bool CFLThumbsListCtrl::ShowGroup(int groupId)
{
    // The group already shown is not read again; Reload does that.
    if (groupId == groupId_)
        return false;
    StopLoading();
    groupId_ = groupId;
    return Reload(thumbSize_, true, QString());
}

void CFLThumbsListCtrl::DeleteAllThumbnails()
{
    StopLoading();
    // showHint_ is left alone, so a hint set while the list was full appears once it is empty.
    model_.RemoveItems();
    loader_.ResetItems(0);
}

int CFLThumbsListCtrl::GetFirstSelectedIndex() const
{
    int first = -1;
    // The selection comes in no fixed row order, hence the search for the smallest row; -1 means
    // nothing is selected.
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

void CFLThumbsListCtrl::DrawHintText(const QString& text)
{
    hintText_ = text.isEmpty() ? LoadString(kStringThumbnailHint) : text;
    // Stays set until the next BeginFill, but the hint is painted only while the list has no rows.
    showHint_ = true;
    viewport()->update();
}

QString CFLThumbsListCtrl::GetShownHint() const
{
    return showHint_ && model_.rowCount() == 0 ? hintText_ : QString();
}

int CFLThumbsListCtrl::GetFileCount() const
{
    const QStringList* files = OwnFileNames();
    return files ? static_cast<int>(files->size()) : 0;
}

QString CFLThumbsListCtrl::GetItemFilePath(int index) const
{
    const QStringList* files = OwnFileNames();
    return files && index >= 0 && index < files->size() ? (*files)[index] : QString();
}

bool CFLThumbsListCtrl::IsPageTemplateThumb(const QString& path, QString* name)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // No separator, or one only at the very start, leaves no folder name to test.
    if (cut <= 0)
        return false;
    const QString folder = path.left(cut);
    QString folderName = FileNameOf(folder);
    // Only the last extension goes: "T/X.PTF/pageThumbnail.jpg" gives the folder "X.PTF" and the
    // name "X", while "A.B.PTF" gives "A.B". Neither the folder's extension nor the picture's name
    // is checked.
    const int dot = folderName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        folderName.truncate(dot);
    // Looks on the disk at each call, so filling a template list costs one such check per item.
    // For the name "X" the file sought is "T/X.PTF/X.TLX".
    if (folderName.isEmpty() || !QFileInfo(folder + QLatin1Char('/') + folderName + QStringLiteral(".TLX")).isFile())
        return false;
    // Written only on success; callers that need just the answer pass null.
    if (name)
        *name = folderName;
    return true;
}

int CFLThumbsListCtrl::GetVisibleRange(int count, int* first, int* last) const
{
    *first = -1;
    *last = -1;
    if (count <= 0 || !isVisible())
        return 0;
    // Samples the viewport finer than an item, so every item shown is hit
    // whatever the number of items.
    const QRect area = viewport()->rect();
    // A size of 100 samples every 50 pixels, against grid cells of 125 by 150. The lower bound
    // keeps the step above zero when no size is set yet, as the loops would otherwise not end.
    const int step = std::max(4, thumbSize_ / 2);
    for (int y = area.top(); y <= area.bottom(); y += step) {
        for (int x = area.left(); x <= area.right(); x += step) {
            const QModelIndex index = indexAt(QPoint(x, y));
            if (!index.isValid())
                continue;
            *first = *first < 0 ? index.row() : std::min(*first, index.row());
            *last = std::max(*last, index.row());
        }
    }
    // Both ends count: rows 6 to 17 give 12. It is 0 when no sample hit an item.
    return *first < 0 ? 0 : *last - *first + 1;
}

void CFLThumbsListCtrl::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (!showHint_ || model_.rowCount() > 0)
        return;
    // Opened only after the base class has painted, since a widget takes one active painter at a
    // time.
    QPainter painter(viewport());
    QFont hintFont = font();
    hintFont.setBold(true);
    hintFont.setPixelSize(kHintPixelSize);
    painter.setFont(hintFont);
    painter.setPen(Qt::white);
    // drawText takes the baseline, so adding the ascent puts the top of the text at half the
    // height.
    painter.drawText(QPoint(kHintLeft, viewport()->height() / 2 + painter.fontMetrics().ascent()), hintText_);
}

void CFLThumbsListCtrl::wheelEvent(QWheelEvent* event)
{
    // Accepted rather than ignored, so the wheel does not scroll a parent widget instead. A held
    // left button blocks it for every list type.
    if (IsScrollLocked() || (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QListView::wheelEvent(event);
}

void CFLThumbsListCtrl::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // A larger viewport can show items that were not visible before.
    QueueVisibleItems();
}

bool CFLThumbsListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (pageInput_.EndsDrag(watched, *event))
        pageInput_.Cancel();
    // Releases are not among the blocked events, so a bar pressed before the lock can still let
    // go.
    if (IsScrollLocked() && (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            return true;
        default:
            break;
        }
    }
    return QListView::eventFilter(watched, event);
}

void CFLThumbsListCtrl::OnThumbnailLoaded(int index, const char* pass, const QImage& cell, bool dimmed)
{
    Q_UNUSED(pass);
    loader_.Install(index, cell, dimmed);
}

void CFLThumbsListCtrl::SetListType(int type)
{
    // Changes only how the list behaves; the items on show stay until the next fill.
    listType_ = type;
    paletteDrag_.FollowListType(type);
    if (IsStoreList())
        setDragEnabled(true);
}

void CFLThumbsListCtrl::startDrag(Qt::DropActions)
{
    // The base class is not called, so the view never starts a model drag of its own. A store list
    // without a hook does nothing.
    if (listType_ == 0) {
        photoInput_.StartDrag();
    } else if (IsStoreList()) {
        if (storeDragHook_)
            storeDragHook_();
    } else {
        paletteDrag_.Start();
    }
}

void CFLThumbsListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    if (listType_ != 0) {
        QListView::contextMenuEvent(event);
        if (IsStoreList() && contextMenuHook_) {
            // The base handler may have left the event ignored, which would send it on to the
            // parent as well.
            event->accept();
            contextMenuHook_(event->globalPos());
        }
        return;
    }
    event->accept();
    photoInput_.ShowContextMenu(event->globalPos());
}

bool CFLThumbsListCtrl::HandleRightPress(const QMouseEvent& event)
{
    const bool palette = listType_ == kGroupList || listType_ == kFolderList || listType_ == kTemplateList;
    // Types 3, 5, 6 and 7 keep the view's own right press.
    if (listType_ != 0 && !palette)
        return false;
    // Nothing in these lists answers the right button without a job.
    if (!(listType_ == 0 ? photoInput_.IsJobOpen() : infoPopup_.IsJobOpen()))
        return true;
    // For the photo list this is false, so the default handling still runs. A press beside the
    // items passes row -1 to the pop-up.
    return palette && infoPopup_.Press(indexAt(event.position().toPoint()).row());
}

void CFLThumbsListCtrl::mousePressEvent(QMouseEvent* event)
{
    // A pop-up still up here lost its release (the mouse was taken away).
    infoPopup_.Release();
    if (event->button() == Qt::RightButton && HandleRightPress(*event)) {
        event->accept();
        return;
    }
    // Runs before the page input, which therefore sees the press after the view has updated its
    // selection.
    QListView::mousePressEvent(event);
    if (IsPageList())
        pageInput_.Press(*event);
}

void CFLThumbsListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!IsPageList()) {
        QListView::mouseMoveEvent(event);
        return;
    }
    // The base class gets no moves from a page list, so it starts neither its own drag nor a
    // rubber band there.
    pageInput_.Move(*event);
}

void CFLThumbsListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && infoPopup_.Release()) {
        event->accept();
        return;
    }
    // A release that ends no page drag clears what the page input kept from the press.
    if (!IsPageList() || !dragging_) {
        pageInput_.Forget();
        QListView::mouseReleaseEvent(event);
        return;
    }
    pageInput_.Release(*event);
}

void CFLThumbsListCtrl::hideEvent(QHideEvent* event)
{
    infoPopup_.Release();
    if (IsPageList())
        pageInput_.Cancel();
    QListView::hideEvent(event);
}

void CFLThumbsListCtrl::focusOutEvent(QFocusEvent* event)
{
    if (IsPageList())
        pageInput_.Cancel();
    QListView::focusOutEvent(event);
}

void CFLThumbsListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (IsPageList() && dragging_ && event->key() == Qt::Key_Escape) {
        pageInput_.Cancel();
        event->accept();
        return;
    }
    if (listType_ == 0 && photoInput_.HandleKey(*event)) {
        event->accept();
        return;
    }
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (!IsPageList() || !arrow) {
        QListView::keyPressEvent(event);
        return;
    }
    // Left and Right do not reach the base class here, so they do not move the view's own current
    // item.
    pageInput_.StepPage(*event);
}
