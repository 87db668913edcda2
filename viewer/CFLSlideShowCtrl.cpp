/*
 * Lays out a row of six buttons and passes each click on to the viewer window, which holds the
 * slide-show state; the bar itself keeps only its buttons and its drag. Button numbers run on from
 * kPrevious, so one index gives the command, the icon and the place in the row. Corner placement,
 * KeepInside and dragging all end in MoveInside, which limits the position to the pane.
 */
#include "viewer/CFLSlideShowCtrl.h"

#include "platform/gfx/CFLBitmap.h"
#include "viewer/CFLDlgViewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace flviewer {

namespace {

constexpr int kPictureSide = 20;

}  // namespace

CFLSlideShowCtrl::CFLSlideShowCtrl(CFLDlgViewer& viewer, const QImage& toolbar, QWidget* pane)
    : QWidget(pane), viewer_(viewer)
{
    setObjectName(QStringLiteral("slideShowBar"));
    setAutoFillBackground(true);
    CFLBitmap pictures;
    pictures.LoadTransparent(toolbar);
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        auto* button = new QToolButton(this);
        // The order of Button must match that of the pictures: index 2 gives 4028, kPlay, with its
        // picture cut at x = 40.
        const int id = kPrevious + i;
        button->setObjectName(QStringLiteral("button%1").arg(id));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(kPictureSide, kPictureSide));
        if (!pictures.IsEmpty())
            button->setIcon(QPixmap::fromImage(pictures.Image().copy(i * kPictureSide, 0, kPictureSide, kPictureSide)));
        button->setGeometry(kBorder + kGripper + i * kButtonSide, kBorder, kButtonSide, kButtonSide);
        connect(button, &QToolButton::clicked, this, [this, id] { OnButton(id); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    // Six buttons make the bar 2 * 4 + 8 + 6 * 28 = 184 wide and 2 * 4 + 28 = 36 high.
    setFixedSize(2 * kBorder + kGripper + static_cast<int>(buttons_.size()) * kButtonSide,
                 2 * kBorder + kButtonSide);
    hide();
}

QToolButton* CFLSlideShowCtrl::ButtonOf(int button) const
{
    const int i = button - kPrevious;
    if (i < 0 || i >= static_cast<int>(buttons_.size()))
        return nullptr;
    return buttons_[static_cast<std::size_t>(i)];
}

void CFLSlideShowCtrl::SetButtonEnabled(int button, bool enabled)
{
    if (QToolButton* found = ButtonOf(button))
        found->setEnabled(enabled);
}

bool CFLSlideShowCtrl::IsButtonEnabled(int button) const
{
    const QToolButton* found = ButtonOf(button);
    return found && found->isEnabled();
}

void CFLSlideShowCtrl::OnButton(int button)
{
    switch (button) {
    case kPrevious:
        viewer_.OnPrevious();
        break;
    case kNext:
        viewer_.OnNext();
        break;
    case kPlay:
        viewer_.PlaySlideShow();
        break;
    case kPause:
        viewer_.PauseSlideShow();
        break;
    case kStop:
        viewer_.StopSlideShow();
        break;
    // Returns before the shared button update, so ending leaves any refresh to the viewer.
    case kEnd:
        viewer_.OnEndSlideShow();
        return;
    default:
        return;
    }
    viewer_.UpdateSlideShowButtons();
}

void CFLSlideShowCtrl::PlaceAtCorner()
{
    dragged_ = false;
    if (const QWidget* pane = parentWidget())
        move(0, pane->height() - height());
    // In a pane 30 high the move above gives y = 30 - 36 = -6, which this brings back to 0.
    KeepInside();
}

void CFLSlideShowCtrl::KeepInside()
{
    MoveInside(pos());
}

void CFLSlideShowCtrl::MoveInside(QPoint topLeft)
{
    const QWidget* pane = parentWidget();
    if (!pane)
        return;
    // std::clamp needs an upper bound no less than the lower; in a pane 150 wide, 150 - 184 would
    // be -34, so the range shrinks to 0 and the left end with the gripper stays in view.
    const int x = std::clamp(topLeft.x(), 0, std::max(0, pane->width() - width()));
    const int y = std::clamp(topLeft.y(), 0, std::max(0, pane->height() - height()));
    move(x, y);
}

QRect CFLSlideShowCtrl::InsideRect() const
{
    return rect().adjusted(kBorder + kGripper, kBorder, -kBorder, -kBorder);
}

void CFLSlideShowCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.setPen(dark);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The gripper: two raised ridges.
    for (int x : {kBorder, kBorder + 3}) {
        painter.fillRect(x, kBorder + 2, 1, height() - 2 * kBorder - 4, light);
        painter.fillRect(x + 1, kBorder + 2, 1, height() - 2 * kBorder - 4, dark);
    }
}

void CFLSlideShowCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || InsideRect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    gripping_ = true;
    dragStart_ = event->globalPosition().toPoint();
    dragOrigin_ = pos();
}

void CFLSlideShowCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!gripping_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Measured in global coordinates, since the bar moves under the mouse and local ones would
    // shift with it. Counting from the press, not step by step, lets a bar stopped at an edge
    // rejoin the mouse at the same grip point.
    MoveInside(dragOrigin_ + event->globalPosition().toPoint() - dragStart_);
    dragged_ = true;
}

void CFLSlideShowCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    gripping_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace flviewer
