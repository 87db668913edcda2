/*
 * Paints the start picture from the painter's origin: a diagonal blue gradient, the program name
 * centred, the installed version at its fixed place. The painter's pen and font are put back at
 * the end.
 */
#include "app/StartPicture.h"

#include "app/VersionText.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

QFont PictureFont(int pixelHeight, int weight)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixels, not points, so the text fits the picture at any screen resolution.
    font.setPixelSize(pixelHeight);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

}  // namespace

void DrawStartPicture(QPainter& painter)
{
    painter.save();
    const QRect area(QPoint(0, 0), kStartPictureSize);
    QLinearGradient ground(area.topLeft(), area.bottomRight());
    ground.setColorAt(0, QColor(28, 62, 110));
    ground.setColorAt(1, QColor(12, 24, 48));
    painter.fillRect(area, ground);
    painter.setPen(Qt::white);
    painter.setFont(PictureFont(40, QFont::Bold));
    painter.drawText(QRect(0, 90, area.width(), 60), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Orbeck Folimo"));

    painter.setFont(PictureFont(21, QFont::Bold));
    const QFontMetrics metrics(painter.font());
    // drawText places the baseline; adding the ascent makes the constant the text's top left.
    painter.drawText(kStartPictureVersionAt + QPoint(0, metrics.ascent()), InstalledVersionText());
    painter.restore();
}
