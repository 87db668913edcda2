/*
 * Runs a modal picture viewer with a bar on top, an image pane and a strip of thumbnails, and
 * turns the same window into a full-screen slide show. Choosing a picture, by strip, key, button
 * or timer, sets the current index and then goes through ShowSelection, which fetches slots from
 * the workers, hands them to the pane and refreshes counter, zoom and buttons. Loaders report back
 * through LoaderStored, failed paints through OnLoadFailed. The slide state decides layout, focus
 * and what Escape or closing does. The workers must be stopped before the window goes.
 */
#include "viewer/CFLDlgViewer.h"

#include "platform/system/Registry.h"
#include "platform/system/Screen.h"
#include "platform/system/WindowFrame.h"
#include "platform/gfx/CFLBitmap.h"
#include "viewer/CFLBarTool.h"
#include "viewer/CFLDlgImageView.h"
#include "viewer/CFLDlgToolButton.h"
#include "viewer/CFLSlideShowCtrl.h"
#include "viewer/CFLViewerApp.h"
#include "viewer/SelectionLimit.h"
#include "viewer/ToolButtonRules.h"
#include "viewer/ViewerColours.h"
#include "viewer/ViewerPlacement.h"
#include "viewer/ViewerRequests.h"
#include "viewer/ViewerSettings.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ViewerStripDelegate.h"
#include "viewer/ViewerStripModel.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <iterator>

namespace flviewer {

namespace {

constexpr int kStripHeight = 171;
// Percentages; zoomStep_ is an index into this table, not a percentage.
constexpr int kZoomSteps[] = {50, 75, 100, 130, 150, 180, 200, 250, 300, 350, 400};
constexpr int kTopZoomStep = static_cast<int>(std::size(kZoomSteps)) - 1;
// Must keep pointing at the 100 in kZoomSteps when steps are added or removed below it.
constexpr int kZoomStepOf100 = 2;
// Window titles by kind: photos, jobs, templates, album pages.
constexpr unsigned kTitleIds[] = {4028, 4029, 4030, 4031};
// The slide show counts time in these ticks: an interval of 5000 ms is 50 ticks.
constexpr int kTickMs = 100;
// The stored show state of a maximised window.
constexpr int kStoredMaximised = 3;

}  // namespace

CFLDlgViewer::CFLDlgViewer(const CFLViewerApp& app, ViewerRequests& requests)
    : QDialog(nullptr),
      app_(app),
      requests_(requests),
      topBar_(new CFLBarTool(this)),
      pane_(new CFLDlgImageView(requests, app.LoadString(kStringViewerLoading), this)),
      strip_(new QListView(this)),
      stripModel_(new ViewerStripModel(requests, this)),
      zoomStep_(kZoomStepOf100),
      workers_(requests, *this),
      slideTicks_(ViewerSettings::kDefaultSlideIntervalMs / kTickMs)
{
    // Held until the window shows.
    platform::WaitCursor wait;
    setObjectName(QStringLiteral("CFLDlgViewer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The host's windows wait: closing the job under the viewer would take
    // away what its requests answer from.
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(kViewerMinimumSize);
    QPalette background = palette();
    background.setColor(QPalette::Window, kViewerBackground);
    setPalette(background);
    setAutoFillBackground(true);
    OnInitDialog();
}

CFLDlgViewer::~CFLDlgViewer()
{
    // The workers go before the widgets their queued calls reach.
    workers_.StopWorkers(*this);
}

// The order counts: the tool buttons exist before the first status update, the memory limit and
// the workers before the first picture is requested, and the slide bar with its timer before a
// show can start.
void CFLDlgViewer::OnInitDialog()
{
    setWindowIcon(QIcon(QStringLiteral(":/flviewer/icon4022.svg")));
    const char* title = requests_.Param().pszTitle;
    // The kind indexes kTitleIds directly, so it has to be 0 to 3. A null title becomes an empty
    // text.
    setWindowTitle(app_.FormatString(kTitleIds[requests_.Kind()], {QString::fromUtf8(title ? title : "")}));

    strip_->setObjectName(QStringLiteral("strip"));
    strip_->setModel(stripModel_);
    auto* cells = new ViewerStripDelegate(
        requests_, [this](int index) { return GetImageSlot(index, FLVR_THUMB); }, strip_);
    if (requests_.Kind() == FLVK_PAGES) {
        CFLBitmap marked;
        marked.LoadTransparent(QImage(QStringLiteral(":/flviewer/pictures/4023.png")));
        cells->SetMarkedIcon(marked.Image());
    }
    strip_->setItemDelegate(cells);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setFlow(QListView::LeftToRight);
    strip_->setWrapping(false);
    strip_->setUniformItemSizes(true);
    strip_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strip_->setSelectionMode(IsExtended() ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
    QPalette colours = strip_->palette();
    colours.setColor(QPalette::Base, kViewerBackground);
    colours.setColor(QPalette::Text, Qt::white);
    colours.setColor(QPalette::Highlight, kViewerSelection);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    strip_->setPalette(colours);
    // Qt runs the filter installed last first, so this one sees a press before the list changes
    // its selection.
    strip_->viewport()->installEventFilter(this);
    connect(strip_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFLDlgViewer::OnListSelChange);
    connect(strip_, &QAbstractItemView::pressed, this, &CFLDlgViewer::OnStripPressed);
    if (requests_.Kind() == FLVK_PAGES) {
        strip_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(strip_, &QWidget::customContextMenuRequested, this, &CFLDlgViewer::OnContextMenu);
    }

    // Queued because the signal is sent from within a paint, and the message box it may open runs
    // its own event loop, which must not start there.
    connect(pane_, &CFLDlgImageView::loadFailed, this, &CFLDlgViewer::OnLoadFailed, Qt::QueuedConnection);

    toolButtons_ = new CFLDlgToolButton(*this, topBar_);
    toolButtons_->OnInitDialog(app_, requests_.Kind());
    topBar_->SetToolButtons(toolButtons_);

    requests_.SetMemoryLimit(ViewerSettings::PictureMemoryBytes());
    // Whole ticks only: 5050 ms also gives 50.
    slideTicks_ = ViewerSettings::SlideIntervalMs() / kTickMs;
    // Sets the window's size, from which LayOut then places the children.
    ApplyStoredPlacement();
    LayOut();
    topBar_->ShowCounter(requests_.Kind() != FLVK_PHOTOS);
    topBar_->ShowZoomText(true);
    workers_.Start();
    CreateSlideShowBar();
    if (requests_.Param().bSlideShow)
        OnSlideShow();
    else
        SelectPicture(0);
}

bool CFLDlgViewer::IsExtended() const
{
    return requests_.Kind() == FLVK_PHOTOS;
}

void CFLDlgViewer::ApplyStoredPlacement()
{
    const platform::Registry registry(platform::Registry::StandardUserFile(),
                                      platform::Registry::StandardMachineFile());
    int state = 1;
    FlRect stored{};
    // Read without a default, to tell a stored position from none.
    LoadWindowPlacement(registry, kPlacementKey, &state, &stored, FlRect{});
    // A missing position reads back as the empty default, so an empty rectangle stands for none
    // stored.
    const bool positionStored = stored.Width() > 0 && stored.Height() > 0;
    const QRect normal =
        ComputeViewerPlacement(state, positionStored ? stored : kDefaultViewerRect, platform::GetScreenAreas());
    // Without a position the viewer opens over the window it was opened
    // from, else in the middle of the primary screen.
    const QWidget* host = QApplication::activeWindow();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect centreOn = host ? host->frameGeometry() : primary ? primary->availableGeometry() : QRect();
    // The frame is known once the platform window exists.
    winId();
    // A window stored maximised opens at its least size in the middle of the
    // primary screen, where ComputeViewerPlacement put it.
    platform::PlaceWindowFrame(*this, normal, positionStored || state == kStoredMaximised, centreOn);
}

void CFLDlgViewer::SavePlacement()
{
    // A settings store opened for this write: one kept while the library
    // stays loaded would not see what the editor wrote meanwhile.
    platform::Registry registry(platform::Registry::StandardUserFile(), platform::Registry::StandardMachineFile());
    QRect normal = normalGeometry();
    // Qt gives no normal geometry for a window that has not been shown; its present geometry
    // serves then.
    if (normal.isEmpty())
        normal = geometry();
    // The state is written as 1 even for a maximised window, together with its normal rectangle.
    // Right and bottom are exclusive: left 100 and width 800 give 900, where QRect::right() would
    // give 899.
    SaveWindowPlacement(registry, kPlacementKey, 1, normal.left(), normal.top(), normal.left() + normal.width(),
                        normal.top() + normal.height());
}

// The slide show uses the whole window. Otherwise bar and strip are taken off: a height of 800
// leaves 800 - 171 - 37 = 592 for the pane, and heights below 208 leave 0 instead of a negative
// size.
QRect CFLDlgViewer::CalcViewRect() const
{
    if (slideState_ != kSlideOff)
        return rect();
    const int top = CFLBarTool::kHeight;
    return QRect(0, top, width(), std::max(0, height() - kStripHeight - top));
}

void CFLDlgViewer::LayOut()
{
    topBar_->setGeometry(0, 0, width(), CFLBarTool::kHeight);
    if (rect().isEmpty())
        return;
    pane_->setGeometry(CalcViewRect());
    // Follows the pane's new geometry, since the ranges are computed from its size; the scroll
    // position is kept as far as the new range allows.
    pane_->UpdateScrollBars(pane_->ScrollX(), pane_->ScrollY());
    strip_->setGeometry(0, height() - kStripHeight, width(), kStripHeight);
    // The first call comes from OnInitDialog before the bar is made. A bar the user dragged stays
    // where it is, only kept inside; otherwise it returns to its corner.
    if (slideBar_ && slideState_ != kSlideOff) {
        if (slideBar_->Dragged())
            slideBar_->KeepInside();
        else
            slideBar_->PlaceAtCorner();
    }
}

void CFLDlgViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

// May give null, so callers test the slot before handing it to the pane.
FLVIEWER_SLOT* CFLDlgViewer::GetImageSlot(int index, int request)
{
    return workers_.GetImageSlot(index, request);
}

// Keeps the window's and the workers' index in step; setting current_ alone would leave the
// workers with the old one.
void CFLDlgViewer::SetCurrent(int index)
{
    current_ = index;
    workers_.SetCurrent(index);
}

// The strip is disabled by itself as well, so enabling the window alone does not bring it back;
// LoaderStored enables both.
void CFLDlgViewer::DisableForLoader()
{
    strip_->setEnabled(false);
    setEnabled(false);
}

void CFLDlgViewer::LoaderStored(int index, bool enable)
{
    // A picture that is neither current nor selected is not in view, so it needs no new scroll
    // ranges and no repaint.
    if (index == current_ || std::find(selection_.begin(), selection_.end(), index) != selection_.end()) {
        // The scroll ranges wait for the picture's size.
        pane_->UpdateScrollBars(pane_->ScrollX(), pane_->ScrollY());
        pane_->viewport()->update();
    }
    // The window stays disabled until a call says that input may come back.
    if (!enable)
        return;
    setEnabled(true);
    strip_->setEnabled(true);
    OnLoaderDone();
}

void CFLDlgViewer::OnLoaderDone()
{
    // Qt takes the focus from a widget that is disabled, so the strip has to get it back for the
    // keys to work.
    FocusStrip();
}

void CFLDlgViewer::OnLoadFailed(int reported)
{
    // The signal is queued and may arrive after the workers were told to stop.
    if (workers_.Closing())
        return;
    // The strip's entries are repainted for quiet failures too; only the message below depends on
    // `reported`.
    for (int entry : requests_.MarkFailedEntries())
        strip_->update(stripModel_->index(entry));
    // One message at a time: paints while it is open report nothing new.
    if (messageShown_ || reported < 0)
        return;
    messageShown_ = true;
    QMessageBox box(QMessageBox::NoIcon, app_.AppName(), app_.LoadString(kStringViewerLowMemory), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("lowMemoryMessage"));
    // Runs a nested event loop, in which paints and timer ticks go on; messageShown_ holds back
    // both a second message and the slide show.
    box.exec();
    messageShown_ = false;
}

void CFLDlgViewer::SelectPicture(int index)
{
    if (!requests_.IsValid(index))
        return;
    // The selection signal comes during setCurrentIndex. Without the flag OnListSelChange would
    // show the picture as well, before ShowSelection below shows it again.
    selecting_ = true;
    strip_->selectionModel()->setCurrentIndex(stripModel_->index(index), QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
    // Goes before ShowSelection, whose status update reads current_.
    SetCurrent(index);
    // Every move, by hand or by the timer, gives the picture its full time.
    ticks_ = 0;
    ShowSelection();
    FocusStrip();
}

void CFLDlgViewer::FocusStrip()
{
    // In the slide show the window keeps the keys.
    if (slideState_ == kSlideOff && !strip_->hasFocus())
        strip_->setFocus();
}

void CFLDlgViewer::ShowSelection()
{
    if (IsExtended())
        ShowExtendedSelection();
    else
        ShowSingleSelection();
    // Needs the pane's new picture and zoom, so it comes last. For a picture still loading,
    // LoaderStored repeats it.
    pane_->UpdateScrollBars(pane_->ScrollX(), pane_->ScrollY());
}

void CFLDlgViewer::ShowExtendedSelection()
{
    pane_->ClearImages();
    // LimitSelection reads the old selection_ while it works out the new one, so the member must
    // not be cleared beforehand.
    selection_ = LimitSelection();
    // Pictures are asked for after the whole selection is known, so that
    // making room for one never takes another shown beside it.
    requests_.SetShownEntries(selection_);
    // An entry without a slot is left out, so the pane can show fewer pictures than selection_
    // holds.
    for (int entry : selection_) {
        if (FLVIEWER_SLOT* slot = GetImageSlot(entry, FLVR_FULL))
            pane_->AddImage(entry, slot);
    }
    // A single photo keeps the present zoom step. Choosing two or more sets it to 100 %, and it
    // stays there when the selection shrinks to one again.
    if (selection_.size() == 1) {
        topBar_->ShowZoomText(true);
    } else if (selection_.size() >= 2) {
        // Side by side the pictures are fitted, so no zoom applies.
        zoomStep_ = kZoomStepOf100;
        pane_->SetZoom(kZoomSteps[zoomStep_]);
        pane_->UpdateScrollBars(0, 0);
        topBar_->ShowZoomText(false);
    }
    UpdateStatus();
}

void CFLDlgViewer::ShowSingleSelection()
{
    const QModelIndexList rows = strip_->selectionModel()->selectedRows();
    // With nothing selected the pane keeps its last picture and the status stays as it was.
    if (rows.isEmpty())
        return;
    const int selected = rows.first().row();
    // Also when the same entry is shown again: the host prepares it anew.
    requests_.ReleaseFullImage(lastShown_);
    requests_.SetShownEntries({selected});
    if (FLVIEWER_SLOT* slot = GetImageSlot(selected, FLVR_FULL)) {
        // Outside photos the pane holds one picture at most: the first is appended, later ones
        // replace it in place.
        if (pane_->ShownCount() == 0)
            pane_->AddImage(selected, slot);
        else
            pane_->SetImage(0, selected, slot);
    }
    // Remembered so that the next call can release this entry's full picture.
    lastShown_ = selected;
    UpdateStatus();
}

std::vector<int> CFLDlgViewer::LimitSelection()
{
    QItemSelectionModel* model = strip_->selectionModel();
    // The selected rows come in no dependable order, so they are turned into one flag for each
    // entry.
    std::vector<bool> selected(static_cast<std::size_t>(requests_.Count()), false);
    for (const QModelIndex& row : model->selectedRows()) {
        if (requests_.IsValid(row.row()))
            selected[static_cast<std::size_t>(row.row())] = true;
    }
    const QModelIndex caret = model->currentIndex();
    // Qualified because the member of the same name hides the free function. It gets the present
    // selection, the previous one and the caret, with -1 for no caret.
    const SelectionLimit limit = flviewer::LimitSelection(selected, selection_, caret.isValid() ? caret.row() : -1);
    if (!limit.dropped.empty()) {
        // Each deselection sends a signal, and OnListSelChange would otherwise enter this function
        // again.
        selecting_ = true;
        for (int entry : limit.dropped)
            model->select(stripModel_->index(entry), QItemSelectionModel::Deselect);
        // NoUpdate moves the caret back without touching the selection just trimmed.
        model->setCurrentIndex(caret, QItemSelectionModel::NoUpdate);
        selecting_ = false;
    }
    return limit.kept;
}

void CFLDlgViewer::UpdateStatus()
{
    // Entries count from 0 and the text from 1: index 4 of 20 shows the numbers 5 and 20.
    topBar_->SetCounterText(
        app_.FormatString(kStringViewerCounter, {QString::number(current_ + 1), QString::number(requests_.Count())}));
    topBar_->SetZoomText(app_.FormatString(kStringViewerZoom, {QString::number(kZoomSteps[zoomStep_])}));
    // The number of pictures shown is read from the pane, so callers fill the pane first.
    const ToolButtonState state{current_, requests_.Count(), zoomStep_, kTopZoomStep, pane_->ShownCount()};
    // Without a valid current picture the check box is given its own state back and so does not
    // change.
    toolButtons_->UpdateButtons(state, requests_.IsValid(current_) ? requests_.IsMarked(current_) : toolButtons_->Marked());
    toolButtons_->update();
}

void CFLDlgViewer::OnListSelChange()
{
    if (selecting_)
        return;
    // Tells the pressed signal, which follows in the same click, that the picture has been shown
    // already.
    pressChangedSelection_ = true;
    UpdateCurrentFromSelection();
    ShowSelection();
}

void CFLDlgViewer::OnStripPressed()
{
    // A click on the entry already selected shows it again, as a click that
    // changes the selection does.
    if (!pressChangedSelection_ && !IsExtended())
        ShowSelection();
}

// Clears the flag at the start of each press. On an entry already selected no selection change
// sets it again, so OnStripPressed finds it false and shows the picture anew. The event itself
// goes on to the list.
bool CFLDlgViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == strip_->viewport() && event->type() == QEvent::MouseButtonPress)
        pressChangedSelection_ = false;
    return QDialog::eventFilter(watched, event);
}

void CFLDlgViewer::UpdateCurrentFromSelection()
{
    // The selection, not the strip's painting, says which picture is current.
    const QItemSelectionModel* model = strip_->selectionModel();
    const QModelIndex caret = model->currentIndex();
    int next = -1;
    // The caret can stand on an entry that was just deselected. With the caret on 7 and entries 3
    // and 5 selected, the lowest, 3, becomes current.
    if (caret.isValid() && model->isSelected(caret)) {
        next = caret.row();
    } else {
        for (const QModelIndex& row : model->selectedRows())
            next = next < 0 ? row.row() : std::min(next, row.row());
    }
    // An empty selection keeps the current picture.
    if (next >= 0)
        SetCurrent(next);
}

void CFLDlgViewer::OnFirst()
{
    if (current_ != 0)
        SelectPicture(0);
}

void CFLDlgViewer::OnPrevious()
{
    if (current_ - 1 >= 0)
        SelectPicture(current_ - 1);
}

void CFLDlgViewer::OnNext()
{
    // With 5 entries, index 3 moves on to 4, and at 4 nothing happens; wrapping round is left to
    // the timer.
    if (current_ + 1 <= requests_.Count() - 1)
        SelectPicture(current_ + 1);
}

void CFLDlgViewer::OnLast()
{
    if (current_ + 1 != requests_.Count())
        SelectPicture(requests_.Count() - 1);
}

void CFLDlgViewer::OnZoomIn()
{
    SetZoomStep(zoomStep_ + 1);
}

void CFLDlgViewer::OnZoomOut()
{
    SetZoomStep(zoomStep_ - 1);
}

void CFLDlgViewer::SetZoomStep(int step)
{
    // Steps past either end stay there, so the zoom buttons need no check: from step 10, 400 %,
    // zooming in asks for 11 and gets 10.
    zoomStep_ = std::clamp(step, 0, kTopZoomStep);
    pane_->SetZoom(kZoomSteps[zoomStep_]);
    // Needs the zoom set above. Each zoom starts again at the top left.
    pane_->UpdateScrollBars(0, 0);
    UpdateStatus();
    // A click on a zoom button may have taken the focus from the strip.
    FocusStrip();
}

void CFLDlgViewer::OnContextMenu(const QPoint& position)
{
    const QModelIndex entry = strip_->indexAt(position);
    if (!entry.isValid())
        return;
    // The entry under the mouse, which need not be the current one, so OnCommand works on this
    // index.
    menuEntry_ = entry.row();
    QMenu menu(this);
    QAction* mark = menu.addAction(app_.LoadString(kStringViewerMarked));
    mark->setCheckable(true);
    mark->setChecked(requests_.IsMarked(menuEntry_));
    // exec gives null when the menu is dismissed, and then nothing is toggled.
    if (menu.exec(strip_->viewport()->mapToGlobal(position)) == mark)
        OnCommand(kCmdToggleMark);
}

void CFLDlgViewer::OnCommand(int command)
{
    if (command != kCmdToggleMark || !requests_.IsValid(menuEntry_))
        return;
    requests_.ToggleMarked(menuEntry_);
    strip_->update(stripModel_->index(menuEntry_));
    // The check box in the bar shows the current entry's mark, so it is refreshed only when that
    // one changed.
    if (menuEntry_ == current_)
        UpdateStatus();
}

void CFLDlgViewer::SetCurrentMarked(bool marked)
{
    // ToggleMarked flips the mark whatever it was, so a call asking for the state already there
    // must stop here or it would reverse it.
    if (!requests_.IsValid(current_) || requests_.IsMarked(current_) == marked)
        return;
    requests_.ToggleMarked(current_);
    strip_->update(stripModel_->index(current_));
    FocusStrip();
}

void CFLDlgViewer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        OnPrevious();
        return;
    case Qt::Key_Right:
        OnNext();
        return;
    case Qt::Key_Escape:
        // Escape ends the slide show; it never closes the browsing viewer.
        if (slideState_ != kSlideOff)
            OnEndSlideShow();
        event->accept();
        return;
    // QDialog would press its default button on Enter; taking the key here prevents that.
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Empty so that the dialog ends through reject, where the workers are stopped.
void CFLDlgViewer::accept() {}

// Qt also sends the title bar's close button here. During a slide show that ends the show first,
// and browsing goes on unless the viewer was opened just for the show.
void CFLDlgViewer::reject()
{
    if (slideState_ != kSlideOff) {
        OnEndSlideShow();
        return;
    }
    StopWorkers();
    QDialog::reject();
}

void CFLDlgViewer::OnCloseCommand()
{
    platform::WaitCursor wait;
    StopWorkers();
    reject();
}

// Closing by command comes through here twice, and the destructor stops the workers once more, so
// stopping must bear repetition.
void CFLDlgViewer::StopWorkers()
{
    workers_.StopWorkers(*this);
}

void CFLDlgViewer::CreateSlideShowBar()
{
    slideBar_ = new CFLSlideShowCtrl(*this, QImage(QStringLiteral(":/flviewer/pictures/4024.png")), pane_);
    // A child by name, so that a test can drive the show's ticks itself.
    slideTimer_ = new QTimer(this);
    slideTimer_->setObjectName(QStringLiteral("slideTimer"));
    // The timer is only set up here; PlaySlideShow starts it.
    slideTimer_->setInterval(kTickMs);
    connect(slideTimer_, &QTimer::timeout, this, &CFLDlgViewer::OnTimer);
}

void CFLDlgViewer::OnSlideShow()
{
    EnterSlideShow();
    PlaySlideShow();
    UpdateSlideShowButtons();
}

void CFLDlgViewer::EnterSlideShow()
{
    // Set first: SelectPicture and LayOut below look at it, to leave the focus off the strip and
    // to give the pane the whole window.
    slideState_ = kSlideStopped;
    workers_.SetSlideShow(true);
    setUpdatesEnabled(false);
    // Only the pane's zoom changes. zoomStep_ keeps the user's step, and OnEndSlideShow restores
    // the zoom from it.
    pane_->SetZoom(100);
    if (current_ != 0)
        SelectPicture(0);
    topBar_->hide();
    topBar_->setEnabled(false);
    strip_->hide();
    strip_->setEnabled(false);
    setUpdatesEnabled(true);
    // Taken before the geometry changes below, for OnEndSlideShow to put back.
    maximisedBeforeSlides_ = isMaximized();
    // A show started from the constructor finds a window not yet shown, whose plain geometry is
    // the one to return to.
    normalBeforeSlides_ = isVisible() ? normalGeometry() : geometry();
    frameBeforeSlides_ = geometry();
    // Full screen on the screen the viewer is on; the frame goes with it.
    // No other window is touched. The rectangle is given as well, for a
    // desktop without a window manager to make the window full screen.
    if (const QScreen* on = screen())
        setGeometry(on->geometry());
    // showFullScreen would show the window at once; from the constructor only the state is set,
    // and it takes effect when the window is shown.
    if (isVisible())
        showFullScreen();
    else
        setWindowState(Qt::WindowFullScreen);
    LayOut();
    // LayOut leaves a dragged bar where it was, so each new show puts it back in its corner here.
    slideBar_->PlaceAtCorner();
    UpdateSlideShowButtons();
    slideBar_->show();
    slideBar_->raise();
    setFocus();
}

void CFLDlgViewer::PlaySlideShow()
{
    // Playing while already playing must not restart the time of the present picture.
    if (slideTimer_->isActive())
        return;
    slideState_ = kSlidePlaying;
    slideTimer_->start();
    ticks_ = 0;
}

void CFLDlgViewer::PauseSlideShow()
{
    slideTimer_->stop();
    // Paused still counts as in the show, so the window stays full screen; playing on gives the
    // picture its full time again.
    slideState_ = kSlidePaused;
}

// Goes back to the first picture but stays in the show; leaving it is left to OnEndSlideShow.
void CFLDlgViewer::StopSlideShow()
{
    slideTimer_->stop();
    if (current_ != 0)
        SelectPicture(0);
    slideState_ = kSlideStopped;
}

void CFLDlgViewer::OnEndSlideShow()
{
    if (slideState_ == kSlideOff)
        return;
    slideTimer_->stop();
    slideBar_->hide();
    // Must be off before LayOut and FocusStrip, which otherwise keep the full-screen layout and
    // leave the strip without focus.
    slideState_ = kSlideOff;
    workers_.SetSlideShow(false);
    pane_->SetZoom(kZoomSteps[zoomStep_]);
    setUpdatesEnabled(false);
    strip_->setEnabled(true);
    strip_->show();
    topBar_->setEnabled(true);
    topBar_->show();
    setUpdatesEnabled(true);
    if (maximisedBeforeSlides_) {
        // The normal rectangle is given before maximising, so that restoring the window later
        // returns to it.
        setGeometry(normalBeforeSlides_);
        showMaximized();
    } else {
        // Full screen is left first, so the old rectangle applies to the normal window.
        showNormal();
        setGeometry(normalBeforeSlides_);
    }
    LayOut();
    // A viewer opened for the show alone closes with it instead of going back to browsing.
    if (!requests_.Param().bSlideShow) {
        FocusStrip();
        return;
    }
    StopWorkers();
    QDialog::reject();
}

void CFLDlgViewer::OnTimer()
{
    // Nothing moves while the low-memory message waits for the user.
    if (messageShown_)
        return;
    const FLVIEWER_SLOT first = pane_->GetFirstImageState();
    if (first == FLVS_FAILED) {
        // A failed picture gets no display time: the count jumps to the limit and the show moves
        // on in this same tick.
        ticks_ = slideTicks_;
    } else if (ViewerRequests::HoldsPicture(first)) {
        ++ticks_;
    } else {
        // Still loading, or a failure not painted yet: the time starts when
        // the picture is there.
        return;
    }
    if (ticks_ < slideTicks_)
        return;
    // After the last picture the show starts over, so it runs until someone stops it.
    if (current_ + 1 < requests_.Count())
        OnNext();
    else
        OnFirst();
    // SelectPicture clears the count too, but with a single picture OnFirst does nothing, and the
    // count has to be cleared here.
    ticks_ = 0;
    UpdateSlideShowButtons();
}

void CFLDlgViewer::UpdateSlideShowButtons()
{
    if (!slideBar_)
        return;
    const bool playing = slideState_ == kSlidePlaying;
    slideBar_->SetButtonEnabled(CFLSlideShowCtrl::kPlay, !playing);
    slideBar_->SetButtonEnabled(CFLSlideShowCtrl::kPause, playing);
    slideBar_->SetButtonEnabled(CFLSlideShowCtrl::kStop, playing);
    slideBar_->SetButtonEnabled(CFLSlideShowCtrl::kPrevious, current_ != 0);
    // Next is disabled on the last picture only when that is not also the first; a single picture
    // leaves it enabled.
    slideBar_->SetButtonEnabled(CFLSlideShowCtrl::kNext, current_ == 0 || current_ + 1 != requests_.Count());
}

}  // namespace flviewer
