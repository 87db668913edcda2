/*
 * Puts the photo groups of the frame's database into a tree and runs the commands on them.
 * Buttons, context menu and the Delete key lead to the same handlers, which change the database
 * first and the tree after it, so the tree shows no more than the database accepted. The tree
 * talks back through the host interface that OnInitialUpdate registers, and the pane hands those
 * calls on to the frame, the database or the list pane. The current group number is kept by the
 * frame and shared with the photo list. A read-only text box shows the details of one photo,
 * written as label and value pairs.
 */
#include "library/selection/CFLVwPhotoSelectionGroup.h"

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "library/LibraryStringIds.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/GroupRecord.h"
#include "library/database/ImageInfoRecord.h"
#include "library/selection/GroupCommandState.h"
#include "library/selection/PhotoInfoValues.h"
#include "library/selection/PhotoListPane.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "platform/gfx/CFLBitmap.h"
#include "widgets/CFLCtrlGroupTree.h"
#include "widgets/CFLDlgGroupName.h"
#include "widgets/FLButtonHoverTracker.h"
#include "widgets/FLCtrlButton.h"
#include "widgets/NameLimits.h"
#include "widgets/WidgetStringIds.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <map>

namespace {

// The pane's sizes: the tree's margin on each side, the bar of buttons below
// the information box, and the information pane's place inside its box.
constexpr int kMargin = 7;
constexpr int kBoxGap = 3;
constexpr int kButtonBarHeight = 48;
constexpr int kInfoInset = 8;
constexpr int kInfoTopInBox = 13;
constexpr QSize kGroupButtonSize{28, 32};
constexpr QPoint kGroupPictureOffset{2, 7};

// The information pane's texts: 8 points, values indented by 120 twips.
constexpr int kInfoPointSize = 8;
constexpr int kValueIndentTwips = 120;
constexpr double kTwipsPerInch = 1440.0;
const QColor kLabelColour(0, 0, 255);
const QColor kValueColour(0, 0, 0);

// Menu 187; 0 is a separator.
constexpr int kContextMenu[] = {kCmdSelectNewPhoto, 0, kCmdAddGroup, kCmdRenameGroup, 0, kCmdDeleteGroup};

QPixmap Picture(int id)
{
    CFLBitmap bitmap;
    bitmap.LoadTransparent(id);
    return QPixmap::fromImage(bitmap.Image());
}

// Answers 0 both without a current item and for an item that carries no id, since an empty variant
// converts to 0. The rename and delete commands take 0 as "nothing to work on".
int SelectedGroupId(const CFLCtrlGroupTree& tree)
{
    const QTreeWidgetItem* item = tree.currentItem();
    return item ? item->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt() : 0;
}

}  // namespace

// The tree gets no host here and the buttons start disabled; both wait for OnInitialUpdate. The
// information pane is made without a parent and gets one when the box's layout takes it in.
CFLVwPhotoSelectionGroup::CFLVwPhotoSelectionGroup(PhotoSelectionFrame* frame, QWidget* parent)
    : QWidget(parent), frame_(frame), tree_(new CFLCtrlGroupTree(this)), infoPane_(new QTextEdit)
{
    tree_->setObjectName(QStringLiteral("1200"));
    tree_->setFixedHeight(kTreeHeight);
    // The menu comes with the right button only: it works on the selection
    // the tree saved at the right press.
    tree_->viewport()->installEventFilter(this);

    // An etched frame rather than a group box: its edge is all that lies
    // between the box and the pane inside, so the pane keeps its place
    // whatever the style does with group-box titles.
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("1337"));
    box->setFrameStyle(QFrame::Box | QFrame::Sunken);
    const int edge = box->frameWidth();
    infoPane_->setObjectName(QString::number(kInfoPaneId));
    infoPane_->setReadOnly(true);
    // The text area's ground is the palette's Base colour. It takes the button colour here, so
    // that the read-only pane looks like part of the window and not like an input field.
    QPalette infoPalette = infoPane_->palette();
    infoPalette.setColor(QPalette::Base, infoPalette.color(QPalette::Button));
    infoPane_->setPalette(infoPalette);
    auto* boxLayout = new QVBoxLayout(box);
    // The layout starts inside the frame's edge, so the edge is taken off the distances. With an
    // edge of 2 the margins are 6 at the sides and 11 at the top, which puts the pane 8 and 13
    // pixels from the box's outer side.
    boxLayout->setContentsMargins(kInfoInset - edge, kInfoTopInBox - edge, kInfoInset - edge, kInfoInset - edge);
    boxLayout->addWidget(infoPane_);

    addButton_ = MakeButton(kAddGroupButton, 330, 370, kStringAddGroupTip);
    deleteButton_ = MakeButton(kDeleteGroupButton, 333, 368, kStringDeleteGroupTip);
    // Owned by the pane.
    new FLButtonHoverTracker(this, {addButton_, deleteButton_});
    connect(addButton_, &QAbstractButton::clicked, this, &CFLVwPhotoSelectionGroup::OnAddGroup);
    connect(deleteButton_, &QAbstractButton::clicked, this, &CFLVwPhotoSelectionGroup::OnDeleteGroup);
    auto* buttonBar = new QWidget(this);
    buttonBar->setFixedHeight(kButtonBarHeight);
    auto* buttons = new QHBoxLayout(buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(addButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch(1);

    // The tree and the button bar have fixed heights, so the box, as the one with a stretch, takes
    // up what a taller window adds.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, 0);
    layout->setSpacing(0);
    layout->addWidget(tree_);
    layout->addSpacing(kBoxGap);
    layout->addWidget(box, 1);
    layout->addWidget(buttonBar);
}

CFLVwPhotoSelectionGroup::~CFLVwPhotoSelectionGroup()
{
    // The tree's signals reach back into the pane while it is taken apart.
    tree_->SetHost(nullptr);
}

// The control id becomes the object name in decimal. Every button starts disabled and stays so
// until UpdateGroupCommands finds a database to work on.
FLCtrlButton* CFLVwPhotoSelectionGroup::MakeButton(int controlId, int enabledPicture, int disabledPicture,
                                                   int tooltip)
{
    auto* button = new FLCtrlButton(this);
    button->setObjectName(QString::number(controlId));
    button->SetPictures(Picture(enabledPicture), Picture(disabledPicture));
    button->SetPictureOffset(kGroupPictureOffset);
    button->setFixedSize(kGroupButtonSize);
    button->setToolTip(LoadString(static_cast<unsigned>(tooltip)));
    button->setEnabled(false);
    return button;
}

FLCtrlButton* CFLVwPhotoSelectionGroup::Button(int controlId) const
{
    switch (controlId) {
    case kAddGroupButton: return addButton_;
    case kDeleteGroupButton: return deleteButton_;
    default: return nullptr;
    }
}

// Asked of the frame at each use rather than stored, so the pane never holds a pointer older than
// the frame's own. Callers must test for null.
CFLFolderTreeDB* CFLVwPhotoSelectionGroup::Database() const { return frame_ ? frame_->GetImageDB() : nullptr; }

PhotoListPane* CFLVwPhotoSelectionGroup::ListPane() const { return frame_ ? frame_->GetListPane() : nullptr; }

// The host is registered after the tree is filled, so on the first call nothing the tree reports
// while it is being built reaches the pane. UpdateGroupCommands follows, as it reads the tree's
// selection.
bool CFLVwPhotoSelectionGroup::OnInitialUpdate()
{
    CFLFolderTreeDB* database = Database();
    if (!database || !tree_->InitTree())
        return false;
    std::map<int, GroupRecord*> groups;
    database->GetGroups(&groups);
    // Group ids are creation times, so id order is the order they were made.
    for (const auto& [id, group] : groups) {
        if (id != GroupRecord::kTreeId && id != GroupRecord::kTrashId && group)
            tree_->AddGroup(QString::fromStdString(group->name), id);
    }
    tree_->SetHost(this);
    UpdateGroupCommands(nullptr);
    return true;
}

// The values start out empty, and stay so for a negative index or without a database; the labels
// are written in either case. The index counts within the frame's current group, so that group
// must be set before this is called.
void CFLVwPhotoSelectionGroup::ShowImageInfo(int index)
{
    PhotoInfoValues shown;
    CFLFolderTreeDB* database = Database();
    if (index >= 0 && database) {
        // A record that cannot be copied shows as an empty one.
        ImageInfoRecord record(false);
        database->GetImageInfoCopy(&record, index, GetCurrentGroup());
        shown = PhotoInfoValues::For(record, database->GetFileLocator());
    }
    infoPane_->clear();
    // The label's string id is the first one plus the row, so the label strings must be numbered
    // without gaps and in the same order as the values.
    for (int row = 0; row < PhotoInfoValues::kCount; ++row) {
        AppendInfoLabel(PhotoInfoValues::kFirstLabel + row);
        AppendInfoValue(shown.values[static_cast<std::size_t>(row)]);
    }
}

void CFLVwPhotoSelectionGroup::AppendInfoLabel(const QString& text)
{
    AppendInfoText(text + QStringLiteral(":\n"), kLabelColour, 0);
}

void CFLVwPhotoSelectionGroup::AppendInfoLabel(int stringId)
{
    AppendInfoLabel(LoadString(static_cast<unsigned>(stringId)));
}

// The first line break ends the value, the second leaves an empty line, and the next label starts
// in the block after that.
void CFLVwPhotoSelectionGroup::AppendInfoValue(const QString& text)
{
    AppendInfoText(text + QStringLiteral("\n\n"), kValueColour, kValueIndentTwips);
}

// Writes at the end of the document through a cursor of its own. The last block is empty at that
// point, because each text ends in a line break, so setting the block format there affects the new
// text and not the one before it. Blocks split off by the line breaks inherit the format, which is
// why a label sets its indent to 0 again after an indented value.
void CFLVwPhotoSelectionGroup::AppendInfoText(const QString& text, const QColor& colour, int indentTwips)
{
    QTextCursor cursor(infoPane_->document());
    cursor.movePosition(QTextCursor::End);
    // At 96 dots per inch, 120 twips come to 120 * 96 / 1440 = 8 pixels. The divisor is a double,
    // so fractions survive at other resolutions.
    QTextBlockFormat block = cursor.blockFormat();
    // The document's margins are in the pane's pixels.
    block.setLeftMargin(indentTwips * infoPane_->logicalDpiX() / kTwipsPerInch);
    cursor.setBlockFormat(block);
    QTextCharFormat characters;
    characters.setForeground(colour);
    characters.setFontPointSize(kInfoPointSize);
    cursor.insertText(text, characters);
}

// Buttons and menu items are set from one state, so they cannot disagree. That state depends on
// the tree's selection, the number of groups and whether the list can take photos, so this must be
// called again after any of them changes. Without a database everything keeps the state it had.
void CFLVwPhotoSelectionGroup::UpdateGroupCommands(QMenu* menu)
{
    CFLFolderTreeDB* database = Database();
    if (!database)
        return;
    const PhotoListPane* list = ListPane();
    const GroupCommandState state =
        GroupCommandState::For(tree_->GetSelectionState(), database->GetGroupCount(), list && list->CanAddPhotos());
    addButton_->setEnabled(state.Enabled(kAddGroupButton));
    deleteButton_->setEnabled(state.Enabled(kDeleteGroupButton));
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            action->setEnabled(state.Enabled(action->data().toInt()));
    }
}

// The form the tree calls through the host interface; it has no menu to offer, so only the buttons
// are set.
void CFLVwPhotoSelectionGroup::UpdateGroupCommands() { UpdateGroupCommands(nullptr); }

// The command id also serves as the string id of the item's text. The menu has the pane as parent
// but belongs to the returned pointer; deleting it takes it off the pane's list of children, so it
// is not deleted twice.
std::unique_ptr<QMenu> CFLVwPhotoSelectionGroup::MakeContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    for (const int command : kContextMenu) {
        if (command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(LoadString(static_cast<unsigned>(command)));
        action->setData(command);
    }
    return menu;
}

void CFLVwPhotoSelectionGroup::OnContextMenu(const QPoint& globalPos)
{
    // Only the id outlives the inner block, because the action goes with its menu. The menu is
    // thus gone before a command opens a dialog. Closing the menu without a choice leaves 0, and
    // then only the selection and the buttons are restored.
    int chosen = 0;
    {
        const std::unique_ptr<QMenu> menu = MakeContextMenu();
        UpdateGroupCommands(menu.get());
        if (const QAction* action = menu->exec(globalPos))
            chosen = action->data().toInt();
    }
    // The right press only aimed the menu: the command works on the selection.
    tree_->RestoreSelectionState();
    UpdateGroupCommands(nullptr);
    if (chosen != 0)
        RunCommand(chosen);
}

// Answering true keeps the viewport from handling the event as well. A menu request from the
// keyboard has another reason and goes the normal way.
bool CFLVwPhotoSelectionGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            OnContextMenu(menuEvent->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes both button and menu ids, and ignores others. Nothing here looks at whether a command is
// enabled; the handlers check their own conditions.
void CFLVwPhotoSelectionGroup::RunCommand(int commandId)
{
    switch (commandId) {
    case kAddGroupButton:
    case kCmdAddGroup: OnAddGroup(); break;
    case kDeleteGroupButton:
    case kCmdDeleteGroup: OnDeleteGroup(); break;
    case kCmdRenameGroup: OnRenameGroup(); break;
    case kCmdSelectNewPhoto: OnSelectNewPhoto(); break;
    default: break;
    }
}

// Empty stands for a cancelled dialog and also for an accepted name of blanks alone, since "   "
// trims to nothing. Callers treat both as no change.
QString CFLVwPhotoSelectionGroup::AskGroupName(const QString& initial)
{
    CFLDlgGroupName dialog(this, Database());
    dialog.SetName(initial);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.GetName().trimmed();
}

void CFLVwPhotoSelectionGroup::OnAddGroup()
{
    CFLFolderTreeDB* database = Database();
    // The commands are disabled at the limit; a key or a queued click may
    // still arrive.
    if (!database || database->GetGroupCount() >= kMaxGroupCount)
        return;
    const QString name = AskGroupName(QString());
    if (!name.isEmpty() && ValidateGroupName(name)) {
        // An answer of -1 means the database made no group, and then the tree gets no item either.
        const int id = database->AddGroup(name.toStdString());
        if (id != -1) {
            tree_->AddGroup(name, id);
            tree_->setFocus();
        }
    }
    UpdateGroupCommands(nullptr);
}

// The item's text changes last and only when the database took the name, so a refused rename
// leaves the old name in the tree. The job is marked as changed by ValidateGroupName.
void CFLVwPhotoSelectionGroup::OnRenameGroup()
{
    QTreeWidgetItem* item = tree_->currentItem();
    const int id = SelectedGroupId(*tree_);
    if (!item || id == 0)
        return;
    const QString name = AskGroupName(item->text(0));
    if (!name.isEmpty() && ValidateGroupName(name) && RenameGroup(id, name))
        item->setText(0, name);
}

// The Delete key comes here without passing the button, so the check for a selected group cannot
// be left to the button's disabled state. A cancelled question leaves everything as it was.
void CFLVwPhotoSelectionGroup::OnDeleteGroup()
{
    CFLFolderTreeDB* database = Database();
    const int id = SelectedGroupId(*tree_);
    if (!database || id == 0)
        return;
    if (!UserQuestions::AskOkCancel(kStringDeleteGroupQuestion))
        return;
    // The database first: a group it keeps must keep its item, or the tree
    // would hide a group the job still holds.
    if (!database->DeleteGroup(id))
        return;
    tree_->RemoveSelectedGroup();
    // The list follows the tree's new selection; with none left, "all
    // photos" takes over rather than leaving the deleted group current.
    if (!tree_->currentItem())
        tree_->setCurrentItem(tree_->RootItem());
    tree_->setFocus();
    UpdateGroupCommands(nullptr);
    if (frame_)
        frame_->SetModified();
}

void CFLVwPhotoSelectionGroup::OnSelectNewPhoto()
{
    PhotoListPane* list = ListPane();
    if (!list || !list->CanAddPhotos())
        return;
    if (QTreeWidgetItem* item = tree_->currentItem())
        tree_->setCurrentItem(item);
    list->OnAddPhoto();
}

// Expects a name that is already trimmed. The length is counted in code points, so a character
// that takes two QChar units counts once. A name that passes marks the job as changed here, which
// is why OnAddGroup and OnRenameGroup do not do it themselves; a call made only to test a name
// would mark it too.
bool CFLVwPhotoSelectionGroup::ValidateGroupName(const QString& name)
{
    if (name.isEmpty()) {
        QApplication::beep();
        return false;
    }
    // Characters, not bytes: an accented name holds as many as a plain one.
    if (name.toUcs4().size() > kMaxNameLength) {
        UserMessages::ShowWarning(kStringGroupNameTooLong, nullptr);
        return false;
    }
    CFLFolderTreeDB* database = Database();
    if (database && database->GroupNameExists(name.toStdString())) {
        UserMessages::ShowWarning(kStringGroupExists, nullptr);
        return false;
    }
    if (frame_)
        frame_->SetModified();
    return true;
}

// Without a frame the answer is 0, the number the list pane takes for all photos rather than for
// one group.
int CFLVwPhotoSelectionGroup::GetCurrentGroup() const { return frame_ ? frame_->GetCurrentGroup() : 0; }

void CFLVwPhotoSelectionGroup::SetCurrentGroup(int groupId)
{
    if (frame_)
        frame_->SetCurrentGroup(groupId);
}

// Without a database this answers false, which callers read as a refused name.
bool CFLVwPhotoSelectionGroup::RenameGroup(int groupId, const QString& name)
{
    CFLFolderTreeDB* database = Database();
    return database && database->RenameGroup(groupId, name.toStdString());
}

bool CFLVwPhotoSelectionGroup::ShowGroup(int groupId)
{
    PhotoListPane* list = ListPane();
    return list && list->ShowGroup(groupId);
}

void CFLVwPhotoSelectionGroup::DrawHintText(const QString& text)
{
    if (PhotoListPane* list = ListPane())
        list->DrawHintText(text);
}

// The -1 says that no photo is focused, so the information pane falls back to its labels.
void CFLVwPhotoSelectionGroup::RefreshList()
{
    if (PhotoListPane* list = ListPane())
        list->Refresh(-1);
}

// Delete counts as handled even when the user cancels the question or no group is selected, so the
// tree does not act on it too. With a modifier it is passed on like the other keys, and the list
// pane tries it on its push buttons.
bool CFLVwPhotoSelectionGroup::HandleButtonKeys(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        OnDeleteGroup();
        return true;
    }
    PhotoListPane* list = ListPane();
    return list && list->HandleButtonKeys(event);
}
