/*
 * Paints a push button in three layers: the style's bevel, the picture for the present state, then
 * the caption. The constructor loads the pictures by the ids FaceId gives, and both sizeHint and
 * paintEvent work from those loaded images.
 */
#include "app/menus/CFLBitmapButton.h"

#include "platform/gfx/PictureResource.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

struct FaceRow {
    int controlId;
    int disabled;
    int down;
    int normal;
};

constexpr FaceRow kFaces[] = {{1086, 415, 413, 412}, {1087, 419, 417, 416}};

// Where the caption starts, beside the face's mark.
constexpr QPoint kCaptionOrigin(60, 10);
// Room right of and below the caption, inside the button's edge.
constexpr int kCaptionRoom = 4;

}  // namespace

CFLBitmapButton::CFLBitmapButton(int controlId, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), controlId_(controlId)
{
    faces_[kNormal] = gfx::LoadPictureResource(FaceId(controlId, false, false));
    faces_[kDown] = gfx::LoadPictureResource(FaceId(controlId, false, true));
    faces_[kDisabled] = gfx::LoadPictureResource(FaceId(controlId, true, false));
    // Must follow the loading, since sizeHint measures the normal face.
    resize(sizeHint());
}

QSize CFLBitmapButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A caption 80 wide and 16 high needs 60 + 80 + 4 = 144 by 10 + 16 + 4 = 30; with a face of
    // 120 by 40 the button becomes 144 by 40.
    const QSize caption(kCaptionOrigin.x() + metrics.horizontalAdvance(text()) + kCaptionRoom,
                        kCaptionOrigin.y() + metrics.height() + kCaptionRoom);
    return faces_[kNormal].isNull() ? QPushButton::sizeHint() : faces_[kNormal].size().expandedTo(caption);
}

int CFLBitmapButton::FaceId(int controlId, bool disabled, bool downWithFocus)
{
    for (const FaceRow& row : kFaces) {
        // For 1086, pressed with the focus gives 413 and neither gives 412; disabled gives 415
        // even when downWithFocus is true.
        if (row.controlId == controlId)
            return disabled ? row.disabled : downWithFocus ? row.down : row.normal;
    }
    return 0;
}

void CFLBitmapButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton frame;
    frame.initFrom(this);
    // The bevel sinks on isDown() alone, while the pressed face also needs the focus: a button
    // pressed without it shows a sunken bevel under the normal face.
    frame.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &frame, &painter, this);

    const Face face = !isEnabled() ? kDisabled : isDown() && hasFocus() ? kDown : kNormal;
    // Copied at its own scale, cut to the button: a face never stretches.
    if (!faces_[face].isNull())
        painter.drawImage(QPoint(0, 0), faces_[face], QRect(QPoint(0, 0), size()));

    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // On a button narrower than 60 or lower than 10 the subtraction would go below zero, so the
    // rectangle's size stops at 0.
    painter.drawText(QRect(kCaptionOrigin.x(), kCaptionOrigin.y(), std::max(width() - kCaptionOrigin.x(), 0),
                           std::max(height() - kCaptionOrigin.y(), 0)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text());
}
