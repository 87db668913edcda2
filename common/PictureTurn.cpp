/*
 * Translates angles and Exif orientations into a clockwise quarter turn plus an optional mirror,
 * which Turned then applies to the pixels. The two lookups leave their outputs untouched when they
 * answer false.
 */
#include "common/PictureTurn.h"

#include "common/SizeHelpers.h"

#include <QTransform>

bool PictureTurn::QuarterOf(int degrees, int* quarter)
{
    // Either sign may come back, so each turn has two labels: -90 and 270 are the same.
    switch (WrapDegrees(degrees)) {
    case 90:
    case -270:
        *quarter = 90;
        return true;
    case 180:
    case -180:
        *quarter = 180;
        return true;
    case 270:
    case -90:
        *quarter = 270;
        return true;
    default:
        return false;
    }
}

bool PictureTurn::UprightTurnOf(int orientation, int* quarter, bool* mirror)
{
    // Exif orientations 2 to 8: how the stored pixels must be turned
    // clockwise, and then mirrored left to right, to stand as taken.
    struct Turn {
        int quarter;
        bool mirror;
    };
    constexpr Turn kTurns[] = {{0, true},  {180, false}, {180, true}, {90, true},
                               {90, false}, {270, true},  {270, false}};
    if (orientation < 2 || orientation > 8)
        return false;
    *quarter = kTurns[orientation - 2].quarter;
    *mirror = kTurns[orientation - 2].mirror;
    return true;
}

QImage PictureTurn::Turned(const QImage& image, int quarter, bool mirror)
{
    QTransform turn;
    turn.rotate(quarter);
    // Multiplied on the right, the mirror acts after the rotation; the other order would turn
    // orientations 5 and 7 the wrong way.
    if (mirror)
        turn *= QTransform::fromScale(-1, 1);
    QImage turned = image.transformed(turn);
    if (turned.isNull())
        return turned;
    const bool across = quarter == 90 || quarter == 270;
    turned.setDotsPerMeterX(across ? image.dotsPerMeterY() : image.dotsPerMeterX());
    turned.setDotsPerMeterY(across ? image.dotsPerMeterX() : image.dotsPerMeterY());
    return turned;
}
