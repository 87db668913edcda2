#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QRegion>

#include <optional>

namespace gfx {

// Inverts the pixels of a one-pixel dotted outline straight in a 32-bit
// image: three pixels on, three off, the pattern starting afresh with every
// subpath. Drag feedback draws many such outlines per mouse step; stroking
// them through the painter hands the few pixels of each to a thread pool,
// which costs far more than the pixels themselves.
//
// Points are device pixels with pixel centres on the half, as the painter
// takes them. Each segment covers the pixel of its start and stops short of
// the pixel of its end, so a closed outline inverts each of its corners once
// and the same outline drawn again restores every pixel.
class DottedInversion {
public:
    // Only images of 32-bit pixels whose top byte is not colour.
    static bool Supports(const QImage& image);

    DottedInversion(QImage& image, const std::optional<QRegion>& clip);

    // The device box of the pixels the outline may have touched; empty when
    // it touched none.
    QRect Stroke(const QPainterPath& outline);

private:
    void Segment(QPoint from, QPoint to);
    void Invert(int x, int y);

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect bounds_;
    std::optional<QRegion> clip_;
    // Where the pattern stands at the current pixel.
    long long step_ = 0;
    int touchedLeft_ = 0;
    int touchedTop_ = 0;
    int touchedRight_ = 0;
    int touchedBottom_ = 0;
};

}  // namespace gfx
