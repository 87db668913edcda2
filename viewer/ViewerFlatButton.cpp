/*
 * Draws one picture button of the strip, choosing the picture by the enabled state and the edge by
 * hover and press. The strip sets the hover state through SetHover, and each change asks for a
 * repaint.
 */
#include "viewer/ViewerFlatButton.h"

#include "platform/gfx/FlatButtonLook.h"

#include <QPainter>

namespace flviewer {

ViewerFlatButton::ViewerFlatButton(int command, QWidget* parent) : QAbstractButton(parent), command_(command)
{
    setObjectName(QStringLiteral("button%1").arg(command));
    // Clicking a button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void ViewerFlatButton::LoadImages(const QImage& image, const QImage& disabled)
{
    image_.LoadTransparent(image);
    disabled_.LoadTransparent(disabled);
}

void ViewerFlatButton::SetHover(bool hover)
{
    if (hover_ == hover)
        return;
    hover_ = hover;
    update();
}

void ViewerFlatButton::paintEvent(QPaintEvent*)
{
    // The picture's top is given in strip coordinates, so the button's own y is subtracted to
    // paint at the right height.
    QPainter painter(this);
    (isEnabled() ? image_ : disabled_).DrawTransparent(painter, kImageLeft, kImageTop - y());
    // A button disabled under the mouse shows no edge until the mouse moves.
    if (!hover_ || !isEnabled())
        return;
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    if (isDown())
        gfx::DrawSunkenEdge(painter, rect(), highlight, shadow);
    else
        gfx::DrawRaisedEdge(painter, rect(), highlight, shadow);
}

}  // namespace flviewer
