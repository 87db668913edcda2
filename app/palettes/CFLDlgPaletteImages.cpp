/*
 * Holds a group view and an explorer view in one stack and sends each request for photos, counts
 * or a resize to the one viewType_ names. Both views report selection changes, and the page passes
 * on those of the visible one. The slider's position is kept in sizeIndex_ and reaches the views
 * through a short timer or when a view is switched to; since a view draws at a new size once its
 * list is reloaded, the size is handed over first and the reload follows. Work that meets a busy
 * program is put off through the retry objects and their timers.
 */
#include "app/palettes/CFLDlgPaletteImages.h"

#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"
#include "app/palettes/CFLDlgPaletteImagesTypeTree.h"
#include "app/frame/CommandRouter.h"
#include "app/frame/WindowFeedback.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "platform/gfx/CFLBitmap.h"
#include "widgets/FLButtonHoverTracker.h"
#include "widgets/FLCtrlButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>
#include <QSlider>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QSize kButtonSize{28, 26};
// Where the picture sits inside its button.
constexpr QPoint kPictureOffset{4, 4};

QPixmap Picture(int id)
{
    CFLBitmap bitmap;
    bitmap.LoadTransparent(id);
    return QPixmap::fromImage(bitmap.Image());
}

}  // namespace

// The views have the page's stack as parent, so Qt deletes them with the page. The page's own
// slots are connected last, once the widgets and menu actions they name exist.
CFLDlgPaletteImages::CFLDlgPaletteImages(CFLFolderTreeDB* imageDB, JobSession* session, CommandRouter* commands,
                                         WindowFeedback* window, QWidget* parent)
    : PhotoPalettePage(parent)
    , commands_(commands)
    , window_(window)
    // A stored size the slider cannot show would draw the list at another.
    , sizeIndex_(std::clamp(GetThumbSize(kPaletteKindImages), 0, CFLDlgWorkPalette::kLargestThumbnailSize))
    , views_(new QStackedWidget(this))
    , slider_(new QSlider(Qt::Horizontal, this))
    , viewMenu_(new QMenu(this))
{
    slider_->setRange(0, CFLDlgWorkPalette::kLargestThumbnailSize);
    slider_->setPageStep(1);
    // Set before valueChanged is connected further down, so showing the stored size does not start
    // the reload timer.
    slider_->setValue(sizeIndex_);
    groupView_ = new CFLDlgPaletteImagesTypeGroup(imageDB, sizeIndex_, views_);
    treeView_ = new CFLDlgPaletteImagesTypeTree(imageDB, session, sizeIndex_, views_);
    views_->addWidget(groupView_);
    views_->addWidget(treeView_);
    views_->setCurrentWidget(groupView_);

    openButton_ = MakeButton(kOpenSelectionButton, 384, 405, 162);
    groupButton_ = MakeButton(kGroupMenuButton, 256, 402, 156);
    treeButton_ = MakeButton(kTreeMenuButton, 261, 403, 158);
    // Owned by the page.
    new FLButtonHoverTracker(this, {openButton_, groupButton_, treeButton_});

    // The two menu buttons share one place: only one is ever shown.
    auto* menuButtons = new QWidget(this);
    menuButtons->setFixedSize(kButtonSize);
    menuButtonStack_ = new QStackedLayout(menuButtons);
    menuButtonStack_->addWidget(groupButton_);
    menuButtonStack_->addWidget(treeButton_);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(openButton_);
    bar->addWidget(menuButtons);
    bar->addWidget(slider_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(views_, 1);

    // Each action carries its command number as data, which is how GetViewAction finds it again
    // for the connections below.
    for (const auto& [command, text] : {std::pair{kGroupViewCommand, 1249u}, std::pair{kTreeViewCommand, 1250u}}) {
        QAction* action = viewMenu_->addAction(LoadString(text));
        action->setData(command);
        action->setCheckable(true);
    }
    connect(GetViewAction(kGroupViewCommand), &QAction::triggered, this, &CFLDlgPaletteImages::ShowGroupView);
    connect(GetViewAction(kTreeViewCommand), &QAction::triggered, this, &CFLDlgPaletteImages::ShowTreeView);
    connect(groupButton_, &QAbstractButton::clicked, this, [this] { PopUpViewMenu(groupButton_); });
    connect(treeButton_, &QAbstractButton::clicked, this, [this] { PopUpViewMenu(treeButton_); });
    connect(openButton_, &QAbstractButton::clicked, this, &CFLDlgPaletteImages::OnOpenSelection);

    sizeTimer_.setSingleShot(true);
    sizeTimer_.setInterval(kSizeDelayMs);
    connect(&sizeTimer_, &QTimer::timeout, this, &CFLDlgPaletteImages::OnSizeTimer);
    connect(slider_, &QSlider::valueChanged, this, &CFLDlgPaletteImages::OnSliderMoved);
    marksTimer_.setSingleShot(true);
    connect(&marksTimer_, &QTimer::timeout, this, &CFLDlgPaletteImages::RefreshUsedMarks);

    // A hidden view's list can change too, as ClearList empties the group list whichever view
    // shows; its count must not replace the visible one's.
    connect(groupView_, &CFLDlgPaletteImagesTypeGroup::selectionChanged, this, [this](int count) {
        if (viewType_ == kGroupView)
            emit selectionChanged(count);
    });
    connect(treeView_, &CFLDlgPaletteImagesTypeTree::selectionChanged, this, [this](int count) {
        if (viewType_ == kExplorerView)
            emit selectionChanged(count);
    });
    connect(groupView_, &CFLDlgPaletteImagesTypeGroup::doubleClicked, this, &PalettePage::doubleClicked);
    connect(treeView_, &CFLDlgPaletteImagesTypeTree::doubleClicked, this, &PalettePage::doubleClicked);
    // The explorer fills its list when a folder is chosen, without the page asking, so the
    // slider's state is renewed on its signal.
    connect(treeView_, &CFLDlgPaletteImagesTypeTree::listChanged, this, &CFLDlgPaletteImages::UpdateSlider);
}

// Runs before Qt deletes the child widgets; treeView_'s destructor then stores its settings with
// the size given here.
CFLDlgPaletteImages::~CFLDlgPaletteImages()
{
    // The explorer writes the size back as it goes; a move still waiting
    // for its reload counts.
    treeView_->SetSizeIndex(sizeIndex_);
}

void CFLDlgPaletteImages::StoreSettings()
{
    // During the timer's 200 ms, or while a reload is put off, the explorer still has the old
    // index, so it gets the current one before it writes.
    treeView_->SetSizeIndex(sizeIndex_);
    treeView_->StoreSettings();
}

// The pictures and the tooltip are passed as ids and loaded here. The control id becomes the
// object name in decimal, so 1317 gives "1317".
FLCtrlButton* CFLDlgPaletteImages::MakeButton(int controlId, int enabledPicture, int disabledPicture,
                                              unsigned tooltip)
{
    auto* button = new FLCtrlButton(this);
    button->setObjectName(QString::number(controlId));
    button->SetPictures(Picture(enabledPicture), Picture(disabledPicture));
    button->SetPictureOffset(kPictureOffset);
    button->setFixedSize(kButtonSize);
    button->setToolTip(LoadString(tooltip));
    return button;
}

FLCtrlButton* CFLDlgPaletteImages::GetButton(int controlId) const
{
    switch (controlId) {
    case kOpenSelectionButton: return openButton_;
    case kGroupMenuButton: return groupButton_;
    case kTreeMenuButton: return treeButton_;
    default: return nullptr;
    }
}

// Null when no action carries the command. PopUpViewMenu uses the result directly, so both view
// actions must stay in the menu.
QAction* CFLDlgPaletteImages::GetViewAction(int command) const
{
    for (QAction* action : viewMenu_->actions()) {
        if (action->data().toInt() == command)
            return action;
    }
    return nullptr;
}

void CFLDlgPaletteImages::PopUpViewMenu(FLCtrlButton* button)
{
    // A checkable action flips its own mark when chosen, so picking the view already shown would
    // leave it unmarked; both marks are set anew before the menu opens. setChecked emits toggled,
    // not triggered, and so switches no view.
    GetViewAction(kGroupViewCommand)->setChecked(viewType_ == kGroupView);
    GetViewAction(kTreeViewCommand)->setChecked(viewType_ == kExplorerView);
    viewMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void CFLDlgPaletteImages::ShowGroupView()
{
    // Set first: UpdateSlider and AnnounceSelection below both read it.
    viewType_ = kGroupView;
    views_->setCurrentWidget(groupView_);
    menuButtonStack_->setCurrentWidget(groupButton_);
    UpdateSlider();
    groupView_->SetSizeIndex(sizeIndex_);
    groupView_->ReloadList();
    // The last count sent may be the other view's, so this one is sent even if the selection here
    // did not change.
    AnnounceSelection();
}

// Mirrors ShowGroupView, but the explorer's reload does nothing until a folder has been chosen.
void CFLDlgPaletteImages::ShowTreeView()
{
    viewType_ = kExplorerView;
    views_->setCurrentWidget(treeView_);
    menuButtonStack_->setCurrentWidget(treeButton_);
    UpdateSlider();
    treeView_->SetSizeIndex(sizeIndex_);
    treeView_->ReloadList();
    AnnounceSelection();
}

void CFLDlgPaletteImages::AnnounceSelection() { emit selectionChanged(GetSelectedCount()); }

bool CFLDlgPaletteImages::CanOpenSelection() const
{
    return commands_ && commands_->IsEnabled(kOpenSelectionCommand);
}

// Ends in the group view with its list reloaded, whichever view was showing and whether or not
// there was a router to run the command. The tool buttons are refreshed last, after the command
// has returned.
void CFLDlgPaletteImages::OnOpenSelection()
{
    groupView_->GetList()->StopLoading();
    if (commands_)
        commands_->Run(kOpenSelectionCommand);
    ShowGroupView();
    if (window_)
        window_->RefreshToolButtons();
}

void CFLDlgPaletteImages::OnSliderMoved(int position)
{
    sizeIndex_ = position;
    // Starting a running timer begins its wait again: moves at 0, 100 and 150 ms lead to a single
    // timeout, at about 350 ms.
    sizeTimer_.start();
}

void CFLDlgPaletteImages::OnSizeTimer()
{
    // Leaving here loses nothing: sizeIndex_ keeps the newest position, and the later run uses
    // whatever it holds by then.
    if (sizeRetry_.PutOffWhileBusy())
        return;
    // Both views learn the size, but only the visible one pays for a reload; the other reloads
    // when it is switched to.
    groupView_->SetSizeIndex(sizeIndex_);
    treeView_->SetSizeIndex(sizeIndex_);
    if (viewType_ == kGroupView)
        groupView_->ReloadList();
    else
        treeView_->ReloadList();
}

// More than a query in the explorer view, which imports the selected files into the job's
// database. GetSelectedCount gives the number without importing.
int CFLDlgPaletteImages::GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* ids, int limit)
{
    return viewType_ == kGroupView ? groupView_->GetSelectedImages(paths, ids, limit)
                                   : treeView_->GetSelectedImages(paths, ids, limit);
}

int CFLDlgPaletteImages::GetSelectedCount() const
{
    return viewType_ == kGroupView ? groupView_->GetSelectedCount() : treeView_->GetSelectedCount();
}

// Acts on the group view even while the explorer shows, and switches nothing. The combo goes back
// to its first entry because the group view reads the selected photos' group from it, and that has
// to match the list.
void CFLDlgPaletteImages::ShowAllPhotos()
{
    groupView_->ShowAllPhotos();
    groupView_->FillGroupCombo(0);
    UpdateSlider();
}

void CFLDlgPaletteImages::EnableControls(bool enable)
{
    // The open button also needs the command itself to be enabled.
    openButton_->setEnabled(enable && CanOpenSelection());
    groupButton_->setEnabled(enable);
    treeButton_->setEnabled(enable);
    slider_->setEnabled(enable);
    groupView_->EnableCombo(enable);
    update();
}

void CFLDlgPaletteImages::UpdateSlider()
{
    slider_->setEnabled(viewType_ == kGroupView ? groupView_->HasItems() : treeView_->HasItems());
}

// The group list is emptied in either case; with `all` the explorer's list goes too, and its
// folder selection with it.
void CFLDlgPaletteImages::ClearList(bool all)
{
    groupView_->ClearList();
    if (all)
        treeView_->ClearList();
}

void CFLDlgPaletteImages::ClearTreeSelection() { treeView_->ClearTreeSelection(); }

void CFLDlgPaletteImages::AddCurrentFolderToRecent() { treeView_->AddCurrentFolderToRecent(); }

// Also the slot of marksTimer_, so a refresh put off here comes back through the same check.
void CFLDlgPaletteImages::RefreshUsedMarks()
{
    if (marksRetry_.PutOffWhileBusy())
        return;
    groupView_->RefreshUsedMarks();
}

// The views' layouts follow the tab's size; nothing is placed by hand.
void CFLDlgPaletteImages::ResizeControls(int, int) {}

void CFLDlgPaletteImages::ResizeActiveList()
{
    if (viewType_ == kGroupView)
        groupView_->ResizeList();
    else
        treeView_->ResizeList();
}
