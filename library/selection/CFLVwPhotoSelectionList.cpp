/*
 * Shows the photos of the frame's current group as thumbnails and runs the commands on the
 * selected ones. A command that changes the photos stops the list's loading, changes the database,
 * rebuilds the thumbnails with ReloadList and then calls Refresh to bring the texts, buttons and
 * information pane into line. Row numbers in the list are used as the photos' indexes in the
 * group, so they hold only until the next change. Viewer, video and CD work is handed to the
 * outputs object, which gets a callback to reload the list. OnInitialUpdate must run first, as it
 * gives the list its database.
 */
#include "library/selection/CFLVwPhotoSelectionList.h"

#include "common/InstallFolders.h"
#include "common/NumberTexts.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/ImageSortCondition.h"
#include "library/LibraryLog.h"
#include "library/selection/PhotoAddition.h"
#include "library/selection/PhotoFileChoice.h"
#include "library/selection/PhotoListCommandState.h"
#include "library/selection/PhotoSelectionOutputs.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "platform/gfx/CFLBitmap.h"
#include "platform/system/Screen.h"
#include "widgets/CFLDlgAddFileProgress.h"
#include "widgets/FLButtonHoverTracker.h"
#include "widgets/FLCtrlButton.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// The pane's sizes, from the top: the picture buttons with the slider at
// the top right (95 pixels from the right edge, 8 from the top), the list
// (18 pixels narrower and 110 lower than the pane), the status texts (their
// bottoms 48 pixels above the pane's), and the push buttons 10 pixels above
// the bottom: "&Sluiten" 491 pixels from the right edge, the CD and video
// buttons at 249 and 127, each 120 wide.
constexpr int kListSideMargin = 9;
// The vertical sizes add up to the 110 pixels the list is lower than the pane: 4 + 32 + 4 above
// it, and 6 + 16 + 13 + 25 + 10 below it. The last three, 48, are the distance below the status
// texts. A change to one of them moves the others' places.
constexpr int kListTopMargin = 4;
constexpr int kListBottomMargin = 10;
constexpr QSize kListToolButtonSize{28, 32};
constexpr QPoint kListPictureOffset{2, 7};
constexpr QSize kSizeSliderSize{87, 24};
constexpr int kSliderTop = 8;
constexpr int kSliderRight = 95;
constexpr int kToolRowGap = 4;
constexpr int kStatusRowGap = 6;
constexpr int kStatusHeight = 16;
constexpr int kStatusTextGap = 8;
constexpr int kPushRowGap = 13;
constexpr int kPushButtonWidth = 120;
constexpr int kPushButtonHeight = 25;
// Counted from the right edge, the buttons' left sides follow from the gaps: 7 + 120 = 127 for
// video, then 2 + 120 more = 249 for CD, then 122 + 120 more = 491 for the close button.
constexpr int kCloseButtonGap = 122;
constexpr int kCdVideoGap = 2;
constexpr int kVideoRightMargin = 7;
constexpr int kSliderSteps = 100;
constexpr int kSliderTick = 20;
constexpr int kSliderPage = 10;

struct ToolButtonRow {
    int controlId;
    int enabledPicture;
    int disabledPicture;
    int tooltip;
};

// The order here is the order on screen, from left to right. The constructor looks up each of
// these ids with Button to connect it, so a row taken out leaves a connect without a sender, which
// Qt refuses with a warning.
constexpr ToolButtonRow kToolButtons[] = {
    {kAddPhotoButton, 332, 369, kStringAddPhotoTip},
    {kDeletePhotosButton, 336, 365, kStringDeletePhotoTip},
    {kRotatePhotosButton, 335, 366, kStringRotatePhotoTip},
    {kViewerButton, 334, 367, kStringViewPhotosTip},
    {kSlideShowButton, 337, 364, kStringSlideShowTip},
};

QPixmap Picture(int id)
{
    CFLBitmap bitmap;
    bitmap.LoadTransparent(id);
    return QPixmap::fromImage(bitmap.Image());
}

// A string-table text with "%d" fields, filled in order.
QString FormatCounts(int stringId, int first, int second, int third)
{
    // The format is read as UTF-8, hence the conversion. A text with fewer than three fields
    // ignores the numbers left over, so callers fill up with zeros; fields of another type than
    // "%d" would read the arguments wrongly.
    return QString::asprintf(LoadString(static_cast<unsigned>(stringId)).toUtf8().constData(), first, second, third);
}

QFrame* Separator(QWidget* parent, int controlId)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::number(controlId));
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line->setFixedHeight(kStatusHeight);
    return line;
}

// An action that opens a submenu is not a command itself: its items are set one by one, and the
// submenu stays reachable even when all of them are disabled.
void EnableItems(QMenu* menu, const PhotoListCommandState& state)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            EnableItems(action->menu(), state);
        else if (!action->isSeparator())
            action->setEnabled(state.Enabled(action->data().toInt()));
    }
}

}  // namespace

// The outputs object gets the list by reference, so list_ must be declared before outputs_ in the
// class: members are initialised in the order of their declaration, not in the order written here.
CFLVwPhotoSelectionList::CFLVwPhotoSelectionList(PhotoSelectionFrame* frame, QWidget* parent)
    : QWidget(parent)
    , frame_(frame)
    , list_(new CFLThumbsListCtrl(this))
    , slider_(new QSlider(Qt::Horizontal, this))
    , rangeText_(new QLabel(this))
    , selectionText_(new QLabel(this))
    , sizeText_(new QLabel(this))
    , outputs_(std::make_unique<PhotoSelectionOutputs>(frame, *this, *list_, [this] {
        ReloadList();
        Refresh(-1);
    }))
{
    list_->setObjectName(QString::number(kListId));
    list_->SetListType(0);
    list_->SetPhotoListHost(this);

    auto* toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(0);
    for (const ToolButtonRow& row : kToolButtons) {
        buttons_.push_back(MakeButton(row.controlId, row.enabledPicture, row.disabledPicture, row.tooltip));
        toolRow->addWidget(buttons_.back());
    }
    // Owned by the pane.
    new FLButtonHoverTracker(this, buttons_);
    connect(Button(kAddPhotoButton), &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnAddPhoto);
    connect(Button(kViewerButton), &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnViewer);
    connect(Button(kSlideShowButton), &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnSlideShow);
    connect(Button(kDeletePhotosButton), &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnDeleteFiles);
    // The button turns to the left only; the other two turns are reached through RunListCommand.
    connect(Button(kRotatePhotosButton), &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnRotateLeft);
    toolRow->addStretch(1);
    slider_->setObjectName(QString::number(kSliderId));
    // The slider's value is not a size in pixels; GetThumbnailSize turns it into one.
    slider_->setRange(1, kSliderSteps);
    slider_->setValue(1);
    slider_->setTickInterval(kSliderTick);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setPageStep(kSliderPage);
    slider_->setFixedSize(kSizeSliderSize);
    auto* sliderColumn = new QVBoxLayout;
    // The pane's layout already leaves 4 pixels above this row, so 8 - 4 = 4 are left to add.
    sliderColumn->setContentsMargins(0, kSliderTop - kListTopMargin, 0, 0);
    sliderColumn->addWidget(slider_);
    sliderColumn->addStretch(1);
    toolRow->addLayout(sliderColumn);
    // Replaces the zero margins set above. The 95 pixels run from the pane's right edge to the
    // slider's left side, so with a width of 87 a margin of 8 remains to its right.
    toolRow->setContentsMargins(kListSideMargin, 0, kSliderRight - kSizeSliderSize.width(), 0);

    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(kListSideMargin, 0, kListSideMargin, 0);
    listRow->addWidget(list_);

    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(kListSideMargin, 0, kListSideMargin, 0);
    statusRow->setSpacing(kStatusTextGap);
    rangeText_->setObjectName(QString::number(kRangeTextId));
    selectionText_->setObjectName(QString::number(kSelectionTextId));
    sizeText_->setObjectName(QString::number(kSizeTextId));
    statusRow->addWidget(rangeText_);
    statusRow->addWidget(Separator(this, 1304));
    statusRow->addWidget(selectionText_);
    statusRow->addWidget(Separator(this, 1303));
    statusRow->addWidget(sizeText_);
    statusRow->addStretch(1);
    for (QWidget* status : {static_cast<QWidget*>(rangeText_), static_cast<QWidget*>(selectionText_),
                            static_cast<QWidget*>(sizeText_)})
        status->setFixedHeight(kStatusHeight);

    closeButton_ = MakePushButton(kClosePhotosButton, "&Sluiten");
    cdButton_ = MakePushButton(kBurnCdButton, "&Op cd branden");
    videoButton_ = MakePushButton(kExportVideoButton, "&Video exporteren");
    // HandleButtonKeys looks for the default button when Return is pressed. MakePushButton turns
    // auto-default off, so the role does not move to another push button that gets the focus.
    closeButton_->setDefault(true);
    // Disabled until UpdateButtons has seen the list's contents; the close button is never part of
    // that and stays usable.
    cdButton_->setEnabled(false);
    videoButton_->setEnabled(false);
    connect(closeButton_, &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnCloseButton);
    connect(cdButton_, &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnBurnCd);
    connect(videoButton_, &QAbstractButton::clicked, this, &CFLVwPhotoSelectionList::OnExportVideo);
    auto* pushRow = new QHBoxLayout;
    pushRow->setContentsMargins(0, 0, kVideoRightMargin, 0);
    pushRow->setSpacing(0);
    pushRow->addStretch(1);
    pushRow->addWidget(closeButton_);
    pushRow->addSpacing(kCloseButtonGap);
    pushRow->addWidget(cdButton_);
    pushRow->addSpacing(kCdVideoGap);
    pushRow->addWidget(videoButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kListTopMargin, 0, kListBottomMargin);
    layout->setSpacing(0);
    layout->addLayout(toolRow);
    layout->addSpacing(kToolRowGap);
    layout->addLayout(listRow, 1);
    layout->addSpacing(kStatusRowGap);
    layout->addLayout(statusRow);
    layout->addSpacing(kPushRowGap);
    layout->addLayout(pushRow);

    // These connections belong to the selection model the list has now. Giving the list another
    // model later would create a new selection model, and the pane would no longer hear of
    // changes.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFLVwPhotoSelectionList::OnSelectionChanged);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    // A scroll moves the visible range; so does a new layout of the items
    // (a resize), which the list makes later and shows by a new scroll range.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CFLVwPhotoSelectionList::UpdateRangeText);
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &CFLVwPhotoSelectionList::UpdateRangeText);
    // Connected after the slider got its first value, so building the pane does not set off a
    // reload before the list has a database.
    connect(slider_, &QSlider::valueChanged, this, &CFLVwPhotoSelectionList::OnSliderMoved);
}

CFLVwPhotoSelectionList::~CFLVwPhotoSelectionList()
{
    // The list goes with the pane's children, after the pane's own parts.
    list_->SetPhotoListHost(nullptr);
    // Qt would cut these connections only in the QObject destructor, but the QWidget destructor
    // deletes the children before that. A signal sent while the list goes down would then run a
    // method of a pane that is no longer there.
    list_->selectionModel()->disconnect(this);
    list_->verticalScrollBar()->disconnect(this);
    list_->StopLoading();
}

// The control id is kept as the object name in decimal, and that is where Button and UpdateButtons
// read it back. Renaming such a button would cut it off from its command.
FLCtrlButton* CFLVwPhotoSelectionList::MakeButton(int controlId, int enabledPicture, int disabledPicture,
                                                  int tooltip)
{
    auto* button = new FLCtrlButton(this);
    button->setObjectName(QString::number(controlId));
    button->SetPictures(Picture(enabledPicture), Picture(disabledPicture));
    button->SetPictureOffset(kListPictureOffset);
    button->setFixedSize(kListToolButtonSize);
    button->setToolTip(LoadString(static_cast<unsigned>(tooltip)));
    button->setEnabled(false);
    return button;
}

// The text is UTF-8, and its "&" marks the Alt key that HandleButtonKeys looks for, so each text
// needs its own capital after the mark.
QPushButton* CFLVwPhotoSelectionList::MakePushButton(int controlId, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setObjectName(QString::number(controlId));
    button->setFixedSize(kPushButtonWidth, kPushButtonHeight);
    button->setAutoDefault(false);
    return button;
}

FLCtrlButton* CFLVwPhotoSelectionList::Button(int controlId) const
{
    for (FLCtrlButton* button : buttons_) {
        if (button->objectName() == QString::number(controlId))
            return button;
    }
    return nullptr;
}

QPushButton* CFLVwPhotoSelectionList::PushButton(int controlId) const
{
    switch (controlId) {
    case kClosePhotosButton: return closeButton_;
    case kBurnCdButton: return cdButton_;
    case kExportVideoButton: return videoButton_;
    default: return nullptr;
    }
}

QLabel* CFLVwPhotoSelectionList::Text(int controlId) const
{
    switch (controlId) {
    case kRangeTextId: return rangeText_;
    case kSelectionTextId: return selectionText_;
    case kSizeTextId: return sizeText_;
    default: return nullptr;
    }
}

CFLFolderTreeDB* CFLVwPhotoSelectionList::Database() const { return frame_ ? frame_->GetImageDB() : nullptr; }

// Without a frame this is 0, which stands for all photos.
int CFLVwPhotoSelectionList::CurrentGroup() const { return frame_ ? frame_->GetCurrentGroup() : 0; }

// The order matters: the list needs its database and the thumbnail size before it can show a
// group. The size comes from the slider, which starts at 1 and so gives 80. templateData_ is read
// only here, and the command states use that answer from then on.
bool CFLVwPhotoSelectionList::OnInitialUpdate()
{
    CFLFolderTreeDB* database = Database();
    if (!database)
        return false;
    templateData_ = HasTemplateDataKey();
    list_->SetImageDatabase(database);
    thumbSize_ = GetThumbnailSize();
    list_->ShowImageGroup(CurrentGroup(), thumbSize_, true);
    for (FLCtrlButton* button : buttons_)
        button->SetHover(0);
    Refresh(-1);
    return true;
}

bool CFLVwPhotoSelectionList::ShowGroup(int groupId) { return list_->ShowGroup(groupId); }

void CFLVwPhotoSelectionList::DrawHintText(const QString& text) { list_->DrawHintText(text); }

// Brings everything around the list into line with it, but does not reload the list. The index is
// the photo whose details are shown, and -1 shows none. The selection is collected once, so that
// the texts and the buttons are based on the same rows.
void CFLVwPhotoSelectionList::Refresh(int index)
{
    if (frame_)
        frame_->ShowImageInfo(index);
    ShowHintWhenEmpty();
    UpdateRangeText();
    const std::vector<int> selected = CollectSelectedIndexes();
    UpdateSelectionTexts(selected);
    UpdateButtons(static_cast<int>(selected.size()));
}

// Lets keys pressed in another pane, such as the group tree, work the push buttons here. Return or
// Enter without Alt picks the default button, and Alt with a character picks the button marked
// with it. False means the key was not used and the caller may handle it, which is also the case
// for a disabled button.
bool CFLVwPhotoSelectionList::HandleButtonKeys(QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    QPushButton* const order[] = {closeButton_, cdButton_, videoButton_};
    QPushButton* target = nullptr;
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    if (!alt && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const auto found = std::find_if(std::begin(order), std::end(order),
                                        [](const QPushButton* button) { return button->isDefault(); });
        target = found == std::end(order) ? nullptr : *found;
    } else if (alt && event->key() >= Qt::Key_Space && event->key() <= Qt::Key_AsciiTilde) {
        // Key codes of letters are their capitals, as in the buttons' texts.
        const QString mark = QLatin1Char('&') + QChar(event->key());
        // Alt+V, for instance, gives the mark "&V", which is found in "&Video exporteren". The
        // range test before it keeps the key code within ASCII, so it fits a QChar. A key that no
        // text carries leaves the target null.
        const auto found = std::find_if(std::begin(order), std::end(order), [&mark](const QPushButton* button) {
            return button->text().contains(mark, Qt::CaseSensitive);
        });
        target = found == std::end(order) ? nullptr : *found;
    }
    if (!target || !target->isEnabled())
        return false;
    // Posted: the press may close the window under the tree's key handling.
    QMetaObject::invokeMethod(target, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

bool CFLVwPhotoSelectionList::CanAddPhotos() const
{
    return PhotosChangeable();
}

// One test for the buttons, the context menu and CanAddPhotos, through which the group pane asks,
// so that they agree on whether the photos may be changed.
bool CFLVwPhotoSelectionList::PhotosChangeable() const
{
    const CFLFolderTreeDB* database = Database();
    return database && !database->IsUnreadable();
}

// Exceptions end here with a line in the log, because this runs as a slot and Qt does not support
// exceptions that pass through its event handling. The list gets the focus back however the adding
// ended.
void CFLVwPhotoSelectionList::OnAddPhoto()
{
    try {
        AddPhotos();
    } catch (const std::exception& error) {
        qCWarning(lcLibrary) << "adding photos ended:" << error.what();
    } catch (...) {
        qCWarning(lcLibrary) << "adding photos ended by an unknown error";
    }
    list_->setFocus();
}

void CFLVwPhotoSelectionList::AddPhotos()
{
    CFLFolderTreeDB* database = Database();
    if (!database)
        return;
    PhotoFileChoice choice;
    if (!choice.Run(window()))
        return;
    // Read once before the import, so all files of one choice go to the same group.
    const int group = CurrentGroup();
    PhotoAddition::Outcome outcome;
    {
        // The window comes back and the progress window goes on every way
        // out, an exception's too.
        QWidget* const selectionWindow = window();
        // Kept so that the window returns to the state it had; one that was already disabled does
        // not come out enabled.
        const bool wasEnabled = selectionWindow->isEnabled();
        const auto progress = std::make_unique<CFLDlgAddFileProgress>(this);
        // Leaving here needs no undoing, since the selection window has not been disabled yet.
        if (!progress->CreateModeless(true))
            return;
        selectionWindow->setEnabled(false);
        // Declared after the progress window, so it runs before that is destroyed and its
        // reference still holds. The selection window is enabled before the progress window hides,
        // so that an enabled window is there to take over the activation.
        const auto restore = qScopeGuard([selectionWindow, wasEnabled, &progress] {
            selectionWindow->setEnabled(wasEnabled);
            progress->hide();
        });
        list_->StopLoading();
        outcome = PhotoAddition(*database, group, choice.IsMoveSelected()).Run(choice.Files(), *progress);
    }
    list_->SetListType(0);
    ReloadList();
    // Files that were chosen but not imported leave the job unmarked.
    if (outcome.imported > 0 && frame_)
        frame_->SetModified();
    Refresh(-1);
}

void CFLVwPhotoSelectionList::OnViewer() { RunViewer(0); }

void CFLVwPhotoSelectionList::OnSlideShow() { RunViewer(1); }

void CFLVwPhotoSelectionList::RunViewer(int start) { outputs_->RunViewer(start); }

void CFLVwPhotoSelectionList::OnExportVideo() { outputs_->ExportVideo(); }

void CFLVwPhotoSelectionList::OnBurnCd() { outputs_->BurnCd(); }

// Uses the same state as UpdateButtons, worked out anew from the present selection, so a menu item
// and its button are enabled under the same conditions.
void CFLVwPhotoSelectionList::EnableContextMenuItems(QMenu* menu)
{
    const std::vector<int> selected = CollectSelectedIndexes();
    EnableItems(menu, PhotoListCommandState::For(list_->model()->rowCount(), static_cast<int>(selected.size()),
                                                 templateData_, PhotosChangeable()));
}

// Runs the command without asking whether it is enabled, and ignores unknown ids. The handlers
// cope with an empty selection themselves: deleting does nothing and rotating beeps.
void CFLVwPhotoSelectionList::RunListCommand(int commandId)
{
    switch (commandId) {
    case kCmdDeletePhotos: OnDeleteFiles(); break;
    case kCmdRotateLeft: OnRotateLeft(); break;
    case kCmdRotateRight: OnRotateRight(); break;
    case kCmdRotate180: OnRotate180(); break;
    case kCmdSortByDate: OnSortByDate(); break;
    case kCmdSortByName: OnSortByName(); break;
    case kCmdSelectAllPhotos: OnSelectAll(); break;
    case kCmdViewPhotos: OnViewer(); break;
    case kCmdSlideShow: OnSlideShow(); break;
    default: break;
    }
}

void CFLVwPhotoSelectionList::StopLoading() { list_->StopLoading(); }

// The integer division rounds the slider down to tens, so the size goes from 80 to 180 in steps of
// 10. Values 1 to 9 give 80, 57 gives 50 + 80 = 130, and 100 gives 180.
int CFLVwPhotoSelectionList::GetThumbnailSize() const { return slider_->value() / 10 * 10 + 80; }

// The selection model returns the rows in no useful order, so they are sorted upwards.
// RotateSelected relies on that to find the topmost photo, and DeleteSelected to remove from the
// end.
std::vector<int> CFLVwPhotoSelectionList::CollectSelectedIndexes() const
{
    std::vector<int> indexes;
    const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    indexes.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected)
        indexes.push_back(index.row());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

std::uint64_t CFLVwPhotoSelectionList::SumSelectedFileSizes() const
{
    CFLFolderTreeDB* database = Database();
    return database ? database->SumFileSizes(CollectSelectedIndexes(), CurrentGroup()) : 0;
}

// The old thumbnails go first, because after a change in the database their rows may belong to
// other photos. The texts and buttons are not touched, so a Refresh has to follow.
void CFLVwPhotoSelectionList::ReloadList()
{
    list_->DeleteAllThumbnails();
    list_->ShowImageGroup(CurrentGroup(), thumbSize_, true);
    list_->viewport()->update();
}

void CFLVwPhotoSelectionList::ShowHintWhenEmpty()
{
    CFLFolderTreeDB* database = Database();
    if (database && database->GetImageCount(CurrentGroup()) == 0)
        list_->DrawHintText(QString());
}

// The list counts from 0 and the text from 1: rows 4 to 11 of 30 show as 5, 12 and 30. The -1
// start values come out as 0 if the list finds nothing visible and leaves them alone. The singular
// text also serves for a count of 0.
void CFLVwPhotoSelectionList::UpdateRangeText()
{
    const int count = list_->model()->rowCount();
    int first = -1;
    int last = -1;
    list_->GetVisibleRange(count, &first, &last);
    rangeText_->setText(FormatCounts(count <= 1 ? kStringRangeOne : kStringRangeMany, first + 1, last + 1, count));
}

// The database is asked for the sizes only when something is selected; otherwise the size shown is
// that of 0 bytes. As with the range, the singular text covers both 0 and 1.
void CFLVwPhotoSelectionList::UpdateSelectionTexts(const std::vector<int>& selected)
{
    const int count = static_cast<int>(selected.size());
    selectionText_->setText(FormatCounts(count <= 1 ? kStringSelectedOne : kStringSelectedMany, count, 0, 0));
    CFLFolderTreeDB* database = Database();
    sizeText_->setText(FormatFileSize(database && count > 0 ? database->SumFileSizes(selected, CurrentGroup()) : 0));
}

// Takes the count rather than the rows, as the commands depend only on how many photos are
// selected. The id of each tool button is read back from its object name.
void CFLVwPhotoSelectionList::UpdateButtons(int selectedCount)
{
    const PhotoListCommandState state =
        PhotoListCommandState::For(list_->model()->rowCount(), selectedCount, templateData_, PhotosChangeable());
    for (FLCtrlButton* button : buttons_) {
        button->setEnabled(state.Enabled(button->objectName().toInt()));
        button->update();
    }
    cdButton_->setEnabled(state.Enabled(kBurnCdButton));
    videoButton_->setEnabled(state.Enabled(kExportVideoButton));
}

// Does less than Refresh: the information pane follows the current photo and not the selection, so
// it is left to OnCurrentChanged.
void CFLVwPhotoSelectionList::OnSelectionChanged()
{
    const std::vector<int> selected = CollectSelectedIndexes();
    UpdateSelectionTexts(selected);
    UpdateButtons(static_cast<int>(selected.size()));
    UpdateRangeText();
}

void CFLVwPhotoSelectionList::OnCurrentChanged(const QModelIndex& current)
{
    if (frame_)
        frame_->ShowImageInfo(current.isValid() ? current.row() : -1);
}

// Most small moves keep the same size and stop here. Going from 57 to 59 stays at 130, while 60
// gives 140 and loads the thumbnails again.
void CFLVwPhotoSelectionList::OnSliderMoved()
{
    const int size = GetThumbnailSize();
    if (size == thumbSize_)
        return;
    thumbSize_ = size;
    list_->Reload(size, true, QString());
    Refresh(-1);
}

void CFLVwPhotoSelectionList::OnSortByDate() { SortBy(kSortTimeAscending); }

void CFLVwPhotoSelectionList::OnSortByName() { SortBy(kSortNameAscending); }

void CFLVwPhotoSelectionList::SortBy(int condition)
{
    CFLFolderTreeDB* database = Database();
    if (!database)
        return;
    // Loading stops and the thumbnails go before the sort, because both are tied to row positions
    // that the sort gives to other photos.
    list_->StopLoading();
    list_->DeleteAllThumbnails();
    database->SortImages(condition, CurrentGroup());
    ReloadList();
    Refresh(-1);
}

void CFLVwPhotoSelectionList::OnSelectAll()
{
    // The texts and buttons need no call here, since the selection model's signal leads to
    // OnSelectionChanged.
    list_->selectAll();
    list_->setFocus();
}

// Negative degrees turn to the left.
void CFLVwPhotoSelectionList::OnRotateLeft() { RotateSelected(-90); }

void CFLVwPhotoSelectionList::OnRotateRight() { RotateSelected(90); }

void CFLVwPhotoSelectionList::OnRotate180() { RotateSelected(180); }

// Turns the selected photos one by one, passing over those in use and those whose record cannot be
// copied. The rows are sorted, so firstTurned ends up as the topmost turned photo, and -1 means
// that none was turned.
void CFLVwPhotoSelectionList::RotateSelected(int degrees)
{
    CFLFolderTreeDB* database = Database();
    if (!database)
        return;
    const platform::WaitCursor wait;
    list_->StopLoading();
    const int group = CurrentGroup();
    int firstTurned = -1;
    for (const int index : CollectSelectedIndexes()) {
        if (list_->IsItemUsed(index))
            continue;
        // The copy clears the last error, which the turn requires.
        ImageInfoRecord record;
        if (!database->GetImageInfoCopy(&record, index, group))
            continue;
        database->RotateImage(index, group, degrees, 0);
        if (firstTurned < 0)
            firstTurned = index;
    }
    if (firstTurned < 0) {
        // Nothing changed, so there is no reload; the loading stopped above has to be started
        // again explicitly.
        list_->StartLoader();
        Beep();
        return;
    }
    ReloadList();
    // The index is asked of the model after the reload, as one taken before it would no longer be
    // valid.
    list_->scrollTo(list_->model()->index(firstTurned, 0));
    Refresh(-1);
    if (frame_)
        frame_->SetModified();
}

// Group 0 is the whole collection, where the photos themselves are deleted; in another group they
// are only taken out of that group, and whether they are placed on a page is not checked. The
// answer is true only if the database was changed. Loading is stopped after the question, so a
// cancelled one leaves it running.
bool CFLVwPhotoSelectionList::DeleteSelected()
{
    CFLFolderTreeDB* database = Database();
    if (!database)
        return false;
    const platform::WaitCursor wait;
    std::vector<int> selected = CollectSelectedIndexes();
    if (selected.empty())
        return false;
    const int group = CurrentGroup();
    if (group != 0) {
        if (!UserQuestions::AskOkCancel(kStringRemoveFromGroupQuestion))
            return false;
        list_->StopLoading();
        // From the last row to the first, because each removal moves the later photos up. With
        // rows 2 and 5 selected, removing 2 first would turn 5 into 4, and the second removal
        // would hit the wrong photo.
        for (auto index = selected.rbegin(); index != selected.rend(); ++index)
            database->RemoveImageFromGroup(*index, group);
    } else {
        // Photos placed on a page stay, without a word when others go.
        std::erase_if(selected, [this](int index) { return list_->IsItemUsed(index); });
        if (selected.empty()) {
            UserMessages::ShowWarning(kStringPhotoIsPlaced, nullptr);
            return false;
        }
        if (!UserQuestions::AskOkCancel(kStringDeletePhotosQuestion))
            return false;
        list_->StopLoading();
        database->DeleteImages(selected);
    }
    ReloadList();
    return true;
}

// Refresh runs even after a cancelled question, but the job is marked as changed only when photos
// really went.
void CFLVwPhotoSelectionList::OnDeleteFiles()
{
    const bool changed = DeleteSelected();
    Refresh(-1);
    if (changed && frame_)
        frame_->SetModified();
}

void CFLVwPhotoSelectionList::OnCloseButton()
{
    // Loading is stopped first, because closing the window may take the list down with it.
    list_->StopLoading();
    window()->close();
}

void CFLVwPhotoSelectionList::Beep() { QApplication::beep(); }
