#pragma once

#include <QImage>

// Turns of a picture in quarters: the turn an angle names, the turn and the
// mirror that bring pixels stored in an Exif orientation upright, and the
// pixels so turned. Works on values only; reading and writing the files is
// the image helper's.
class PictureTurn {
public:
    // The clockwise quarter turn (90, 180 or 270) of an angle in degrees,
    // modulo 360 and of either sign; false for no turn and for an angle that
    // is no quarter.
    static bool QuarterOf(int degrees, int* quarter);
    // The clockwise quarter turn (0, 90, 180 or 270) and the left-right
    // mirror after it that bring pixels of that Exif orientation upright;
    // false for 1 and for values that are no orientation.
    static bool UprightTurnOf(int orientation, int* quarter, bool* mirror);
    // The image turned clockwise by the quarter and then, when asked,
    // mirrored left to right; its horizontal and vertical resolutions follow
    // its sides. A null image when it cannot be made.
    static QImage Turned(const QImage& image, int quarter, bool mirror);
};
