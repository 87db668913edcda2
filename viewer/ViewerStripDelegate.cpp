/*
 * Paints the cells of the thumbnail strip. Qt calls paint, which passes the row on to be drawn in
 * layers: frame and background, then picture and mark, then caption, so later layers lie over
 * earlier ones. Drawing a cell may ask the host for its thumbnail through thumbSlot_, but the full
 * picture's slot is only looked at, never filled from here. An entry without a thumbnail still
 * gets its frame and caption.
 */
#include "viewer/ViewerStripDelegate.h"

#include "viewer/PaneGeometry.h"
#include "viewer/ViewerColours.h"
#include "viewer/ViewerRequests.h"

#include <QPainter>

namespace flviewer {

namespace {

constexpr int kBoxSide = 120;
constexpr QPoint kBoxOffset{12, 6};
constexpr int kCaptionTop = 129;
constexpr int kCaptionBoxHeight = 16;
// A picture whose full picture failed shows through at this opacity.
constexpr qreal kFailedOpacity = 0.3;
// Puts the mark up and left of the picture's corner: for a picture filling the box at (12, 6) it
// starts at (-4, -10), partly outside the cell.
constexpr QPoint kMarkOffset{-16, -16};

}  // namespace

ViewerStripDelegate::ViewerStripDelegate(ViewerRequests& requests, std::function<FLVIEWER_SLOT*(int)> thumbSlot,
                                         QObject* parent)
    : QStyledItemDelegate(parent), requests_(requests), thumbSlot_(std::move(thumbSlot))
{
}

QSize ViewerStripDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return OnMeasureItem();
}

void ViewerStripDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    OnDrawItem(*painter, option, index.row());
}

void ViewerStripDelegate::OnDrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const
{
    // Painting never changes the current picture: the selection does.
    if (requests_.IsValid(index))
        DrawThumbnailItem(painter, option, index);
}

void ViewerStripDelegate::DrawThumbnailItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const
{
    const QRect cell = option.rect;
    painter.save();
    // The mark reaches over the cell's edge; it is cut there as each cell is
    // drawn on its own.
    painter.setClipRect(cell, Qt::IntersectClip);
    // The caption is measured with option.font, so the painter must draw with the same font for
    // box and text to agree.
    painter.setFont(option.font);
    DrawThumbnailFrame(painter, option, cell);
    DrawThumbnailImage(painter, index, cell);
    DrawThumbnailCaption(painter, option, index, cell);
    painter.restore();
}

void ViewerStripDelegate::DrawThumbnailFrame(QPainter& painter, const QStyleOptionViewItem& option,
                                             const QRect& cell) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter.fillRect(cell, selected ? kViewerSelection : kViewerBackground);
    const QColor highlight = option.palette.color(QPalette::Light);
    const QColor shadow = option.palette.color(QPalette::Dark);
    const int left = cell.x();
    const int top = cell.y();
    // right and bottom lie one past the cell, while a QRect made of two points includes both,
    // hence the - 1 below. In a 144 by 151 cell at (0, 0) the top line covers x 1 to 143 and the
    // right line y 1 to 150, so each corner pixel is painted by one line only.
    const int right = cell.x() + cell.width();
    const int bottom = cell.y() + cell.height();
    // Highlight along the top and down the left, shadow along the bottom and
    // up the right; each line stops one pixel short of its end.
    painter.fillRect(QRect(QPoint(left + 1, top), QPoint(right - 1, top)), highlight);
    painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom - 2)), highlight);
    painter.fillRect(QRect(QPoint(left, bottom - 1), QPoint(right - 2, bottom - 1)), shadow);
    painter.fillRect(QRect(QPoint(right - 1, top + 1), QPoint(right - 1, bottom - 1)), shadow);
}

void ViewerStripDelegate::DrawThumbnailImage(QPainter& painter, int index, const QRect& cell) const
{
    const FLVIEWER_SLOT* slot = thumbSlot_(index);
    if (!slot)
        return;
    // Read gives a shallow copy, so a release on another thread cannot take the pixels away during
    // the drawing.
    const ViewerRequests::Picture picture = requests_.Read(slot);
    if (!ViewerRequests::HoldsPicture(picture.state))
        return;
    const QSize fitted = FitIntoBox(kBoxSide, kBoxSide, picture.image.width(), picture.image.height());
    if (fitted.isEmpty())
        return;
    // Centres the picture in the box: a fitted size of 120 by 80 lands at (12, 26) within the
    // cell.
    const QRect target(cell.topLeft() + kBoxOffset
                           + QPoint((kBoxSide - fitted.width()) / 2, (kBoxSide - fitted.height()) / 2),
                       fitted);
    int fullRequest = FLVR_FULL;
    const FLVIEWER_SLOT* full = requests_.SlotFor(index, &fullRequest);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(full && ViewerRequests::Load(full) == FLVS_FAILED ? kFailedOpacity : 1.0);
    painter.drawImage(target, picture.image);
    // Restores the full opacity first, so the mark is not dimmed along with a failed picture.
    painter.restore();
    if (!markedIcon_.isNull() && requests_.IsMarked(index))
        painter.drawImage(target.topLeft() + kMarkOffset, markedIcon_);
}

void ViewerStripDelegate::DrawThumbnailCaption(QPainter& painter, const QStyleOptionViewItem& option, int index,
                                               const QRect& cell) const
{
    const QString caption = requests_.Caption(index);
    const QFontMetrics metrics(option.font);
    const int boxWidth = CaptionBoxWidth(metrics.horizontalAdvance(caption));
    const QRect box(cell.x() + (kCellWidth - boxWidth) / 2, cell.y() + kCaptionTop, boxWidth, kCaptionBoxHeight);
    painter.save();
    painter.fillRect(box, Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    // drawRect's outline reaches one pixel beyond the given width and height, so the rectangle is
    // shrunk to keep the border inside the white box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(caption, Qt::ElideRight, boxWidth));
    painter.restore();
}

}  // namespace flviewer
