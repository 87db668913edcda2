/*
 * Builds the tool pane from fixed tables and keeps its buttons in step with the job, the view and
 * the commands. A refresh takes one snapshot of the state, lets ToolButtonRules judge each button
 * by it and applies the answers. A click either sends the row's command to the router or opens a
 * popup whose actions send theirs, and ends in a refresh. The button list runs parallel to
 * kButtons, row for row, so anything that reorders or skips rows must do so in both.
 */
#include "app/toolpane/CFLDlgToolButton.h"

#include "app/jobs/JobCommandIds.h"
#include "app/menus/CFLMenuEx.h"
#include "app/frame/CommandRouter.h"
#include "app/frame/WindowFeedback.h"
#include "app/commands/EditCommandIds.h"
#include "app/commands/EditCommandRules.h"
#include "app/commands/EditStateReader.h"
#include "app/view/PageItemCounter.h"
#include "app/view/TypedText.h"
#include "app/view/ViewDisplay.h"
#include "app/menus/MainMenuTable.h"
#include "common/StringTable.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/items/ItemKind.h"
#include "platform/gfx/CFLBitmap.h"
#include "widgets/FLButtonHoverTracker.h"
#include "widgets/FLCtrlButton.h"

#include <QFrame>
#include <QMenu>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace {

// Dialog units of the pane's layout to pixels (the dialog font's 4 x 8
// base units at 6 x 13 pixels).
constexpr int DluX(int x) { return x * 3 / 2; }
// Integer division drops the fraction: DluY(16) is exactly 26, while DluY(22) is 35 from 35.75.
constexpr int DluY(int y) { return y * 13 / 8; }

constexpr int kToolButtonWidth = 17;
constexpr int kNarrowButtonWidth = 8;
constexpr int kToolButtonHeight = 16;
constexpr int kToolPaneWidth = 410;
constexpr int kToolPaneHeight = 22;
// Horizontal positions in dialog units, in the gaps between button groups: 67 lies between the
// button that ends at 42 + 17 = 59 and the one that begins at 75.
constexpr int kSeparators[] = {67, 119, 216, 247, 299, 351};
// Passed to the buttons as it stands, without conversion by DluX and DluY.
constexpr QPoint kToolPictureOffset{2, 3};

constexpr int kShapeMenuButton = 1220;
constexpr int kEditMenuButton = 1217;
constexpr int kAlignMenuButton = 1218;
// These four stand on the same spot, x 186, so no more than one of them may be visible at a time;
// SetShapeMode sees to that.
constexpr int kShapeButtons[] = {1211, 1212, 1213, 1214};

struct ButtonRow {
    int id;
    int enabledPicture;
    int disabledPicture;
    unsigned tooltip;
    int x;  // dialog units
    // The command the button sends; 0 for a menu button.
    int command;
};

constexpr ButtonRow kButtons[] = {
    {304, 242, 355, 313, 3, kCmdNewJob},
    {305, 243, 354, 314, 22, kCmdOpenJob},
    {1204, 247, 350, 315, 42, kCmdSave},
    {1205, 248, 349, 316, 75, editcmd::kUndo},
    {1206, 246, 351, 317, 95, editcmd::kRedo},
    {1209, 237, 376, 318, 126, editcmd::kEditMode},
    {1216, 437, 438, 213, 146, editcmd::kHandMode},
    {1210, 241, 378, 319, 166, editcmd::kTextMode},
    {1211, 239, 380, 320, 186, editcmd::kRectangleMode},
    {1212, 240, 379, 159, 186, editcmd::kRoundRectMode},
    {1213, 236, 377, 160, 186, editcmd::kOvalMode},
    {1214, 238, 381, 161, 186, editcmd::kLineMode},
    {kShapeMenuButton, 389, 390, 187, 203, 0},
    {1219, 382, 383, 163, 223, editcmd::kAddFrame},
    {kEditMenuButton, 234, 363, 321, 254, 0},
    {kAlignMenuButton, 235, 362, 322, 274, 0},
    {1093, 251, 352, 323, 307, kCmdRotatePhoto},
    {1215, 250, 353, 324, 327, editcmd::kCropCut},
    {1207, 249, 348, 325, 358, editcmd::kZoomIn},
    {1208, 233, 347, 326, 378, editcmd::kZoomOut},
};

// Buttons after whose command the view takes the focus back.
constexpr int kFocusViewButtons[] = {1204, 1205, 1206, 1219, 1207, 1208};

// An id of 0 marks a separator, whose null text is not read. In the texts an ampersand marks the
// letter that picks the entry by keyboard.
struct MenuRow {
    int id;
    const char* text;
};

constexpr MenuRow kShapeMenu[] = {
    {editcmd::kRectangleMode, "&Rechthoek"},
    {editcmd::kRoundRectMode, "&Afgeronde hoeken"},
    {editcmd::kOvalMode, "&Ovaal"},
    {editcmd::kLineMode, "&Lijn"},
};

// Menu 139: delete, the retouch dialogs, the property palettes.
constexpr MenuRow kEditMenu[] = {
    {editcmd::kDelete, "&Verwijderen"},
    {0, nullptr},
    {editcmd::kCropCut, "&Bijsnijden/uitsnede..."},
    {editcmd::kSoftEdge, "&Zachte randen..."},
    {editcmd::kBrightnessContrast, "&Helderheid/contrast..."},
    {editcmd::kColourBalance, "&Kleurbalans..."},
    {editcmd::kSepiaMono, "&Sepia/monochroom..."},
    {0, nullptr},
    {32966, "&Afmetingen..."},
    {32967, "&Vulling/lijn..."},
    {32968, "&Draaien/spiegelen..."},
    {32964, "&Schaduw..."},
    {32965, "&Tekst..."},
    {32969, "T&ransparantie..."},
};

// Returns a pointer into kButtons itself, not to a copy, because Button works out the index from
// it; null for an unknown id.
const ButtonRow* FindRow(int id)
{
    const auto found =
        std::find_if(std::begin(kButtons), std::end(kButtons), [id](const ButtonRow& row) { return row.id == id; });
    return found == std::end(kButtons) ? nullptr : found;
}

bool Contains(const auto& ids, int id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); }

// Magenta is the pictures' transparent colour.
QPixmap Picture(int id)
{
    CFLBitmap picture;
    picture.LoadTransparent(id);
    return QPixmap::fromImage(picture.Image());
}

}  // namespace

CFLDlgToolButton::CFLDlgToolButton(CommandRouter& commands, WindowFeedback& feedback, CFLJobController& controller,
                                   ViewSource view)
    : commands_(commands)
    , feedback_(feedback)
    , controller_(controller)
    , view_(std::move(view))
    , runMenu_([](QMenu& menu, const QPoint& at) { menu.exec(at); })
{
    controller_.AttachObserver(this);
    setFixedSize(DluX(kToolPaneWidth), DluY(kToolPaneHeight));
    CreateButtons();
    alignMenu_ = new CFLMenuEx(this);
    alignMenu_->LoadMenu(CFLMenuEx::kAlignMenu);
    CFLMenuEx::RegisterAlignMenuBitmaps();
    MakePopupOwnerDrawn(alignMenu_);
    // Connected once, since this menu lives as long as the pane; the other two popups are built,
    // and connected, at each opening.
    connect(alignMenu_, &QMenu::triggered, this, [this](QAction* action) {
        Send(action->data().toInt());
        feedback_.FocusEditView();
    });
    // Has to follow CreateButtons: it looks up the shape buttons by id, which would index an empty
    // list before. It also gives all the buttons their first refresh.
    SetShapeMode(kModeRectangle, 0);
}

void CFLDlgToolButton::CreateButtons()
{
    for (const ButtonRow& row : kButtons) {
        auto* button = new FLCtrlButton(this);
        button->SetPictures(Picture(row.enabledPicture), Picture(row.disabledPicture));
        button->SetPictureOffset(kToolPictureOffset);
        button->setToolTip(LoadString(row.tooltip));
        // The shape menu button is a narrow strip joined to the shape buttons: they end at 186 +
        // 17 = 203, which is where it begins.
        const int width = row.id == kShapeMenuButton ? kNarrowButtonWidth : kToolButtonWidth;
        button->setGeometry(DluX(row.x), DluY(1), DluX(width), DluY(kToolButtonHeight));
        // A click leaves the keyboard focus where it is, for instance in the edit view.
        button->setFocusPolicy(Qt::NoFocus);
        const int id = row.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnButton(id); });
        buttons_.push_back(button);
    }
    for (int x : kSeparators) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(DluX(x), DluY(3), 2, DluY(13));
    }
    // Comes after the loop so that it is handed the full list of buttons.
    new FLButtonHoverTracker(this, buttons_);
}

FLCtrlButton* CFLDlgToolButton::Button(int id) const
{
    const ButtonRow* row = FindRow(id);
    // The distance from the table's start is the button's index: id 1204 is the third row, so it
    // yields buttons_[2].
    return row ? buttons_[static_cast<std::size_t>(row - std::begin(kButtons))] : nullptr;
}

// Fills the state in two independent parts. Without a display, the zoom, modified and selection
// fields keep the defaults of ToolState; without a job, the undo, redo, mode and photo frame
// fields do. The rules therefore get a usable state even when nothing is open.
ToolState CFLDlgToolButton::ReadState() const
{
    ToolState state;
    state.buttonsEnabled = buttonsEnabled_;
    if (const ViewDisplay* display = View().display) {
        state.zoomStep = display->GetZoomStep();
        state.zoomPercent = display->GetZoomPercent();
        // Save is offered exactly while the job has changes.
        state.modified = commands_.IsEnabled(kCommandSave);
        PageItemCounter::CountSelected(controller_.HasJob() ? &controller_ : nullptr, &state.selected);
    }
    if (!controller_.HasJob())
        return state;
    state.job = true;
    state.undoCount = controller_.GetUndoCount();
    state.redoCount = controller_.GetRedoCount();
    state.mode = controller_.GetModeId();
    // Filled and empty photo frames are separate item kinds, counted apart and added: 3 photos and
    // 2 empty frames make 5.
    int photos = 0;
    int empty = 0;
    controller_.CountItems(kItemPhoto, &photos);
    controller_.CountItems(kItemEmptyPhotoFrame, &empty);
    state.pagePhotoFrames = photos + empty;
    return state;
}

void CFLDlgToolButton::RefreshButtons()
{
    // Read once for the whole loop, so that all the buttons are judged by the same moment and the
    // items are not counted again for each.
    const ToolState state = ReadState();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        FLCtrlButton* button = buttons_[i];
        const int id = kButtons[i].id;
        button->setEnabled(ToolButtonRules::IsEnabled(id, state));
        const int latched = ToolButtonRules::IsLatched(id, state) ? 1 : 0;
        // This runs at every notification, so only a latch that really changed asks for a repaint.
        if (button->Latched() != latched) {
            button->SetLatched(latched);
            button->update();
        }
    }
}

void CFLDlgToolButton::EnableButtons(bool enable)
{
    // Set before either branch, as both read it back through ReadState. Enabling takes the longer
    // way because the hand mode may have to be left first; disabling sends no command.
    buttonsEnabled_ = enable;
    if (enable)
        UpdateZoomButtons();
    else
        RefreshButtons();
}

void CFLDlgToolButton::UpdateZoomButtons()
{
    // Run here, not while the buttons are drawn: the mode change repaints.
    if (ToolButtonRules::LeavesHandMode(ReadState()))
        Send(editcmd::kEditMode);
    // Takes a fresh snapshot, since the command above may have changed the mode.
    RefreshButtons();
}

void CFLDlgToolButton::UpdateUndoButton() { RefreshButtons(); }

void CFLDlgToolButton::UpdateRedoButton() { RefreshButtons(); }

// A mode that belongs to none of the four shape buttons changes neither the visible button nor
// shapeMode_, so the last shape stays on offer while another tool is in use. The second argument
// is ignored.
void CFLDlgToolButton::SetShapeMode(int mode, int)
{
    const auto shown = std::find_if(std::begin(kShapeButtons), std::end(kShapeButtons),
                                    [mode](int id) { return ToolButtonRules::ModeOf(id) == mode; });
    if (shown != std::end(kShapeButtons)) {
        // Every id in kShapeButtons needs a row in kButtons, because the result of Button is used
        // without a null test.
        for (int id : kShapeButtons)
            Button(id)->setVisible(id == *shown);
        shapeMode_ = mode;
    }
    RefreshButtons();
}

// Whatever the notification is about, all the buttons are judged anew.
void CFLDlgToolButton::OnNotify(int) { RefreshButtons(); }

void CFLDlgToolButton::Send(int commandId) { commands_.Run(commandId); }

// The view is asked for at each use rather than kept, so its pointers must be tested every time.
CFLDlgToolButton::ViewParts CFLDlgToolButton::View() const { return view_ ? view_() : ViewParts(); }

void CFLDlgToolButton::OnButton(int id)
{
    if (id == kShapeMenuButton)
        ShowShapeMenu();
    else if (id == kEditMenuButton)
        ShowEditMenu();
    else if (id == kAlignMenuButton)
        ShowAlignMenu();
    else if (const ButtonRow* row = FindRow(id)) {
        Send(row->command);
        // These are the zoom buttons. The new zoom can mean that the hand mode has to be left, so
        // the check must come after the command has run.
        if (id == 1207 || id == 1208)
            UpdateZoomButtons();
        if (Contains(kFocusViewButtons, id))
            feedback_.FocusEditView();
    }
    // The default runMenu_ returns only when the popup has closed, so this refresh already shows
    // the effect of a command chosen there.
    RefreshButtons();
}

void CFLDlgToolButton::ShowUnder(QMenu& menu, int buttonId)
{
    const FLCtrlButton* button = Button(buttonId);
    // The bottom of a QRect is its last row, not the one after it: for a button 26 pixels high it
    // is 25, and the added 1 opens the menu at 26, directly below.
    runMenu_(menu, button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1)));
}

void CFLDlgToolButton::ShowShapeMenu()
{
    // Lives on the stack for this one opening, so runMenu_ must not return before the menu is
    // finished with.
    QMenu menu(this);
    for (const MenuRow& row : kShapeMenu) {
        QAction* action = menu.addAction(QString::fromUtf8(row.text));
        action->setData(row.id);
        action->setCheckable(true);
        // Goes before the two queries below, which ask for the state of the command once it has
        // been prepared.
        commands_.PrepareForMenu(row.id);
        action->setChecked(commands_.IsChecked(row.id));
        action->setEnabled(commands_.IsEnabled(row.id));
    }
    connect(&menu, &QMenu::triggered, this, [this](QAction* action) { Send(action->data().toInt()); });
    // Opens under the shape buttons rather than under the narrow button that was clicked. The
    // first of them serves even while hidden, as all four share one position.
    ShowUnder(menu, kShapeButtons[0]);
}

void CFLDlgToolButton::ShowEditMenu()
{
    QMenu menu(this);
    for (const MenuRow& row : kEditMenu) {
        if (row.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(row.text));
        action->setData(row.id);
        commands_.PrepareForMenu(row.id);
        action->setEnabled(commands_.IsEnabled(row.id));
    }
    connect(&menu, &QMenu::triggered, this, [this](QAction* action) { Send(action->data().toInt()); });
    ShowUnder(menu, kEditMenuButton);
}

void CFLDlgToolButton::ShowAlignMenu()
{
    // This menu is kept between openings, so its actions still carry the states of the last one
    // until they are updated here.
    UpdateAlignMenu(*alignMenu_);
    ShowUnder(*alignMenu_, kAlignMenuButton);
}

void CFLDlgToolButton::UpdateAlignMenu(QMenu& menu)
{
    // Without a display or an editor there is no state to judge by: the actions stay as they were
    // and no typed text is committed.
    const ViewParts view = View();
    if (!view.display || !view.editor)
        return;
    // The popup holds the layer commands, whose rules count the page's items
    // with the typed text among them: opening it commits the text being
    // typed, as it always has, even when no item is chosen.
    TypedText::Commit(&controller_);
    // Read only after the commit, or the counts would miss the text just typed.
    const EditState state = EditStateReader(*view.display, *view.editor, controller_).Read();
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator())
            action->setEnabled(EditCommandRules::IsAlignItemEnabled(action->data().toInt(), state));
    }
}
