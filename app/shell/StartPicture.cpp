/*
 * Paints the picture and then the version in white over it, inside a save and restore that give
 * the caller back its own pen and font.
 */
#include "app/shell/StartPicture.h"

#include "app/shell/VersionText.h"
#include "platform/gfx/PictureResource.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int kStartPictureId = 220;

QFont PictureFont(int pixelHeight, int weight)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Sized in pixels, not points, so the text keeps its proportion to the picture at any screen
    // resolution.
    font.setPixelSize(pixelHeight);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

}  // namespace

void DrawStartPicture(QPainter& painter)
{
    painter.save();
    // A missing picture leaves the background undrawn; the version still shows.
    const QImage picture = gfx::LoadPictureResource(kStartPictureId);
    if (!picture.isNull())
        painter.drawImage(QPoint(0, 0), picture);
    painter.setPen(Qt::white);
    painter.setFont(PictureFont(21, QFont::Bold));
    const QFontMetrics metrics(painter.font());
    // drawText takes the baseline, so the ascent is added to make the given point the text's top:
    // with an ascent of 20 the baseline is at y 306.
    painter.drawText(kStartPictureVersionAt + QPoint(0, metrics.ascent()), InstalledVersionText());
    painter.restore();
}
