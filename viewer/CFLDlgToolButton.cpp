/*
 * Builds a row of picture buttons and a check box from a table and passes their clicks on to the
 * viewer. OnInitDialog has to run once before the buttons are updated or hovered, since the button
 * array is null until then. Mouse moves over the strip and, through an event filter, over its
 * buttons all end in TrackHover, which keeps at most one button raised. UpdateButtons carries
 * state the other way, from the viewer to the buttons and the box, under a flag that stops the box
 * from reporting back.
 */
#include "viewer/CFLDlgToolButton.h"

#include "platform/gfx/FlatButtonLook.h"
#include "viewer/CFLDlgViewer.h"
#include "viewer/CFLViewerApp.h"
#include "viewer/ViewerFlatButton.h"
#include "viewer/ViewerStringIds.h"

#include <QCheckBox>
#include <QFrame>
#include <QMouseEvent>

namespace flviewer {

namespace {

// The two picture numbers name files in the resources, for the enabled and the disabled look; the
// tooltip is a string id.
struct ButtonRow {
    int command;
    int image;
    int disabled;
    unsigned tooltip;
    // Left edge in dialog units.
    int left;
};

// In this order: it is also the order the hover looks at.
constexpr ButtonRow kButtonTable[CFLDlgToolButton::kButtons] = {
    {kCmdFirst, 4004, 4011, 4020, 8},     {kCmdPrevious, 4005, 4015, 4021, 31},
    {kCmdNext, 4003, 4014, 4022, 54},     {kCmdLast, 4002, 4012, 4023, 77},
    {kCmdZoomIn, 4006, 4017, 4024, 117},  {kCmdZoomOut, 4007, 4018, 4025, 140},
    {kCmdSlideShow, 4008, 4016, 4026, 180}, {kCmdClose, 4009, 4009, 4027, 220},
};
// These rows index kButtonTable and buttons_, so they must follow any change in the table's order.
constexpr int kSlideShowRow = 6;
constexpr int kCloseRow = 7;
constexpr int kSeparatorLefts[] = {106, 169};
constexpr int kCloseSeparatorLeft = 209;

QImage Picture(int id)
{
    return QImage(QStringLiteral(":/flviewer/pictures/%1.png").arg(id));
}

QFrame* Separator(QWidget* parent, int left)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(DluX(left), 0, DluX(1), DluY(20));
    return line;
}

}  // namespace

CFLDlgToolButton::CFLDlgToolButton(CFLDlgViewer& viewer, QWidget* parent) : QWidget(parent), viewer_(viewer)
{
    setObjectName(QStringLiteral("toolButtons"));
    setGeometry(5, 5, DluX(380), DluY(25));
    // Without tracking Qt would send moves only while a mouse button is held, and hovering would
    // do nothing.
    setMouseTracking(true);
}

void CFLDlgToolButton::OnInitDialog(const CFLViewerApp& app, int kind)
{
    for (int i = 0; i < kButtons; ++i) {
        const ButtonRow& row = kButtonTable[i];
        // The strip is the parent and deletes the button; buttons_ only refers to it.
        auto* button = new ViewerFlatButton(row.command, this);
        button->setGeometry(DluX(row.left), DluY(1), DluX(18), DluY(17));
        button->LoadImages(Picture(row.image), Picture(row.disabled));
        button->setToolTip(app.LoadString(row.tooltip));
        // Moves over a button are the strip's: they only feed its hover.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, command = row.command] { OnCommand(command); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    for (int left : kSeparatorLefts)
        Separator(this, left);
    closeSeparator_ = Separator(this, kCloseSeparatorLeft);
    marked_ = new QCheckBox(app.LoadString(kStringViewerMarked), this);
    marked_->setObjectName(QStringLiteral("check%1").arg(kMarkedCheck));
    marked_->setGeometry(DluX(288), DluY(2), DluX(87), DluY(15));
    QPalette colours = marked_->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    marked_->setPalette(colours);
    connect(marked_, &QCheckBox::toggled, this, &CFLDlgToolButton::OnMarked);
    // The slide show button stays in buttons_ though hidden, so its index and those after it hold
    // for every kind.
    if (kind != 3) {
        // Photos, jobs and templates have no slide show and no marks: close
        // takes the slide show's place.
        buttons_[kCloseRow]->setGeometry(buttons_[kSlideShowRow]->geometry());
        buttons_[kSlideShowRow]->hide();
        closeSeparator_->hide();
        marked_->hide();
    }
}

void CFLDlgToolButton::UpdateButtons(const ToolButtonState& state, bool marked)
{
    for (ViewerFlatButton* button : buttons_)
        button->setEnabled(ToolButtonEnabled(button->Command(), state));
    // setChecked emits toggled at once when the state changes; the flag lets OnMarked tell that
    // from a click by the user.
    showingMark_ = true;
    marked_->setChecked(marked);
    showingMark_ = false;
}

bool CFLDlgToolButton::Marked() const
{
    // The box does not exist before OnInitDialog, and the mark then reads as false.
    return marked_ && marked_->isChecked();
}

int CFLDlgToolButton::Hovered() const
{
    for (int i = 0; i < kButtons; ++i) {
        if (buttons_[static_cast<std::size_t>(i)]->Hover())
            return i;
    }
    return -1;
}

// Compares in screen coordinates, because the moves come from the strip and from its buttons,
// whose local origins differ.
void CFLDlgToolButton::TrackHover(const QPoint& screenPoint)
{
    std::vector<gfx::HoverTarget> targets;
    for (const ViewerFlatButton* button : buttons_) {
        // Hidden and disabled buttons stay in the list with their flags, so that an index in it is
        // also an index in buttons_.
        targets.push_back({QRect(button->mapToGlobal(QPoint(0, 0)), button->size()), !button->isHidden(),
                           button->isEnabled()});
    }
    const int hovered = Hovered();
    const int next = gfx::ChooseHover(targets, hovered, screenPoint);
    // Most moves stay on one button; returning here spares it needless hover changes.
    if (next == hovered)
        return;
    // The old button is lowered before the new one is raised, so two are not raised together.
    if (hovered >= 0)
        buttons_[static_cast<std::size_t>(hovered)]->SetHover(false);
    if (next >= 0)
        buttons_[static_cast<std::size_t>(next)]->SetHover(true);
}

void CFLDlgToolButton::ClearHover()
{
    for (ViewerFlatButton* button : buttons_)
        button->SetHover(false);
}

bool CFLDlgToolButton::eventFilter(QObject* watched, QEvent* event)
{
    // Other events, clicks among them, go on to the button.
    if (event->type() == QEvent::MouseMove) {
        TrackHover(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // The button's own move handling stays out: hover is the strip's.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Catches the moves over the gaps between the buttons, where the hover may have to end.
void CFLDlgToolButton::mouseMoveEvent(QMouseEvent* event)
{
    TrackHover(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

// Once the mouse is outside the strip no more moves arrive, so a raised button would stay raised.
void CFLDlgToolButton::leaveEvent(QEvent* event)
{
    ClearHover();
    QWidget::leaveEvent(event);
}

void CFLDlgToolButton::OnCommand(int command)
{
    switch (command) {
    case kCmdFirst:
        viewer_.OnFirst();
        break;
    case kCmdPrevious:
        viewer_.OnPrevious();
        break;
    case kCmdNext:
        viewer_.OnNext();
        break;
    case kCmdLast:
        viewer_.OnLast();
        break;
    case kCmdZoomIn:
        viewer_.OnZoomIn();
        break;
    case kCmdZoomOut:
        viewer_.OnZoomOut();
        break;
    case kCmdSlideShow:
        viewer_.OnSlideShow();
        break;
    case kCmdClose:
        viewer_.OnCloseCommand();
        // After close the strip asks for no repaint, unlike after the other commands.
        return;
    default:
        return;
    }
    update();
}

// Reaches the viewer only for a change by the user, not for one made by UpdateButtons.
void CFLDlgToolButton::OnMarked(bool checked)
{
    if (!showingMark_)
        viewer_.SetCurrentMarked(checked);
}

}  // namespace flviewer
