#include "widgets/FLButtonHoverTracker.h"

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
    FLCtrlButton* had = Hovered();
    FLCtrlButton* under = nullptr;
    for (const QPointer<FLCtrlButton>& button : buttons_)
        if (button && RectInOwner(*button).adjusted(kInset, kInset, -kInset, -kInset).contains(ownerPoint)) {
            under = button;
            break;
        }
    MoveHover(had, under);
}

void FLButtonHoverTracker::MoveHover(FLCtrlButton* had, FLCtrlButton* under)
{
    if (under == had)
        return;
    if (had) {
        had->SetHover(0);
        had->update();
    }
    if (!under || !under->isEnabled() || under->Latched())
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
    return QObject::eventFilter(watched, event);
}
