#pragma once

#include <QColor>
#include <QImage>

// A picture whose top-left quarter is red and the rest blue, so that a turn
// or a flip shows in which quarter the red went.
inline QImage MarkedPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    return image;
}

// The quarter the red of a marked picture lies in.
enum class Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kNone };
