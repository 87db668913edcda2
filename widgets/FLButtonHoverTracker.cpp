/*
 * Passes a single hover flag around an owner's flat buttons as pointer events arrive. The event
 * filter converts each mouse event to the owner's coordinates, Track measures the buttons and has
 * gfx::ChooseHover pick one, and MoveHover changes the flags and asks for the repaints. The flag
 * lives in the buttons, so the current hover is read back from them at each step.
 */
#include "widgets/FLButtonHoverTracker.h"

#include "platform/gfx/FlatButtonLook.h"
#include "widgets/FLCtrlButton.h"

#include <QEvent>
#include <QMouseEvent>

FLButtonHoverTracker::FLButtonHoverTracker(QWidget* owner, const std::vector<FLCtrlButton*>& buttons)
    : QObject(owner), owner_(owner)
{
    // Moves go to the widget under the pointer, so the buttons are watched
    // too; tracking makes them arrive with no button held.
    owner_->setMouseTracking(true);
    owner_->installEventFilter(this);
    for (FLCtrlButton* button : buttons) {
        // Null entries are kept as well, so positions here match the owner's table.
        buttons_.emplace_back(button);
        if (!button)
            continue;
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

QRect FLButtonHoverTracker::RectInOwner(const FLCtrlButton& button) const
{
    return QRect(button.mapTo(owner_, QPoint(0, 0)), button.size());
}

FLCtrlButton* FLButtonHoverTracker::Hovered() const
{
    for (const QPointer<FLCtrlButton>& button : buttons_)
        if (button && button->Hover())
            return button;
    return nullptr;
}

void FLButtonHoverTracker::Track(const QPoint& ownerPoint)
{
    std::vector<gfx::HoverTarget> targets;
    int had = -1;
    for (const QPointer<FLCtrlButton>& button : buttons_) {
        if (!button) {
            // A deleted button still gets an empty, hidden target: had and under are indexes into
            // both targets and buttons_, which must stay in step.
            targets.push_back({QRect(), false, false});
            continue;
        }
        // Read before the push, the size is this button's own index: with two targets stored, the
        // third button gives 2.
        if (had < 0 && button->Hover())
            had = static_cast<int>(targets.size());
        // A latched button shows its owner's state and takes no hover.
        targets.push_back({RectInOwner(*button), !button->isHidden(),
                           button->isEnabled() && !button->Latched()});
    }
    const int under = gfx::ChooseHover(targets, had, ownerPoint);
    MoveHover(had < 0 ? nullptr : buttons_[static_cast<std::size_t>(had)].data(),
              under < 0 ? nullptr : buttons_[static_cast<std::size_t>(under)].data());
}

void FLButtonHoverTracker::MoveHover(FLCtrlButton* had, FLCtrlButton* under)
{
    // Without this, each move inside the lit button would repaint it.
    if (under == had)
        return;
    if (had) {
        had->SetHover(0);
        had->update();
    }
    if (!under)
        return;
    under->SetHover(1);
    under->update();
}

bool FLButtonHoverTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const QPoint point = owner_->mapFromGlobal(global);
        // A point outside, as when dragging with a button held, leaves the hover unchanged.
        if (owner_->rect().contains(point))
            Track(point);
        break;
    }
    case QEvent::Leave:
        // Leaving the owner sends no move from outside, so the last hover
        // would stay lit.
        if (watched == owner_)
            MoveHover(Hovered(), nullptr);
        break;
    default:
        break;
    }
    // The events are only observed; the buttons still receive their presses and releases.
    return QObject::eventFilter(watched, event);
}
