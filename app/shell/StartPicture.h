#pragma once

#include <QPoint>
#include <QSize>

class QPainter;

// The picture of the start dialog and the start-up window, with the version
// drawn onto it.
inline constexpr QSize kStartPictureSize{445, 400};
// Where the version text begins on the picture.
inline constexpr QPoint kStartPictureVersionAt{267, 286};

// Draws the picture at the painter's origin, then the installed version.
void DrawStartPicture(QPainter& painter);
