#pragma once

#include "platform/system/Screen.h"

#include <QRect>
#include <QSize>

namespace platform {

// Places a top-level window so that its whole frame, title bar included, lies
// on a screen: at `normal` (the window's inside, as its normal geometry gives
// it) when a position was stored, else a window of that size centred on
// `centreOn` (the owner's frame, or a work area). The frame is shrunk to the
// screen's work area where needed, though not below the window's minimum
// size, which is taken as the whole frame's, as a window manager counts it;
// the window's own minimum becomes what is left for its inside.
//
// Call it once the platform window exists (winId), before showing: the frame
// is then known where the platform knows it before the window shows. Window
// is a QWidget type; the template keeps this header free of widgets.
template <typename Window>
void PlaceWindowFrame(Window& window, const QRect& normal, bool positionStored, const QRect& centreOn)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const QSize extra = frame.size() - inside.size();
    const QSize minimumFrame = window.minimumSize();
    window.setMinimumSize((minimumFrame - extra).expandedTo(QSize(0, 0)));
    const QSize wanted = (normal.isEmpty() ? inside.size() : normal.size()) + extra;

    QRect placed;
    if (positionStored) {
        const QRect stored(normal.topLeft() - (inside.topLeft() - frame.topLeft()), wanted);
        placed = FrameInside(stored, ScreenAreaAt(stored.center()).workArea, minimumFrame);
    } else {
        placed = FrameCentredOn(wanted, centreOn, ScreenAreaAt(centreOn.center()).workArea, minimumFrame);
    }
    window.resize(placed.size() - extra);
    // A top-level window's position is that of its frame.
    window.move(placed.topLeft());
}

}  // namespace platform
