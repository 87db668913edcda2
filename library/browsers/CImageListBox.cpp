/*
 * Draws a row of equal cells, each holding a scaled picture, and lets the user pick one with the
 * left button. The cell size and the items feed one wide image, which painting copies at the
 * scroll offset; while that image is missing, painting draws the visible cells itself. The cell
 * size is baked into the image, so set the size and add the items before building it. The
 * selection is not part of the image but painted with it, so changing it takes only a repaint.
 */
#include "library/browsers/CImageListBox.h"

#include "platform/gfx/Bitmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

CImageListBox::CImageListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setSingleStep(1);
}

CImageListBox::~CImageListBox() = default;

void CImageListBox::SetItemSize(int width, int height)
{
    // The cell width is a divisor in the scroll and click arithmetic, so a zero must never reach
    // it; the members start at 1 for the same reason.
    if (width * height == 0)
        return;
    cellWidth_ = std::abs(width);
    cellHeight_ = std::abs(height);
    horizontalScrollBar()->setSingleStep(cellWidth_);
    UpdateScrollRange();
}

void CImageListBox::AddItem(std::unique_ptr<ImageListItem> item)
{
    if (!item)
        return;
    items_.push_back(std::move(item));
    // Each added item puts the selection back to the first cell, so a caller's own choice has to
    // come after the last AddItem.
    selection_ = 0;
    UpdateScrollRange();
}

const ImageListItem* CImageListBox::GetItem(int index) const { return IsItem(index) ? items_[index].get() : nullptr; }

void CImageListBox::BuildStripBitmap()
{
    // Dropped first, so that leaving early below makes paintEvent draw cell by cell instead of
    // showing outdated pictures.
    strip_ = QImage();
    if (items_.empty())
        return;
    QImage strip(cellWidth_ * GetCount(), cellHeight_, QImage::Format_ARGB32_Premultiplied);
    if (strip.isNull())
        return;
    strip.fill(QColor::fromRgb(kBackground));
    QPainter painter(&strip);
    for (int k = 0; k < GetCount(); ++k)
        DrawCell(painter, k, k * cellWidth_);
    // The painter must let go of the image before the image is moved into the member.
    painter.end();
    strip_ = std::move(strip);
    viewport()->update();
}

void CImageListBox::DrawCell(QPainter& painter, int index, int x) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const gfx::Bitmap* picture = items_[index]->picture.get();
    const bool hasPicture = picture && !picture->DecodeFailed() && picture->Width() > 0 && picture->Height() > 0;
    const int w = hasPicture ? picture->Width() : 4;
    const int h = hasPicture ? picture->Height() : 3;
    const int innerWidth = cellWidth_ - 2 * kCellInset;
    const int innerHeight = cellHeight_ - 2 * kCellInset;
    // The longer side decides the scale. In a 100 x 100 cell the inner side is 96: a 192 x 96
    // picture gets scale 0.5, becomes 96 x 48 and sits 2 from the left and 26 from the top. A cell
    // without a usable picture counts as 4 x 3 and becomes a white 96 x 72.
    const double scale = h < w ? double(innerWidth) / w : double(innerHeight) / h;
    const int targetWidth = int(scale * w);
    const int targetHeight = int(scale * h);
    const QRect target(x + (cellWidth_ - targetWidth) / 2, (cellHeight_ - targetHeight) / 2, targetWidth,
                       targetHeight);
    if (hasPicture)
        painter.drawImage(target, picture->Image());
    else
        painter.fillRect(target, Qt::white);
}

void CImageListBox::SelectItem(int index, const std::string& fileName)
{
    if (index >= 0) {
        selection_ = index;
        viewport()->update();
        return;
    }
    if (fileName.empty())
        return;
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const auto& item) { return item->path == fileName; });
    // An unknown path keeps the old selection, and the strip still scrolls to that one.
    if (found != items_.end())
        selection_ = int(found - items_.begin());
    ScrollToSelection();
    viewport()->update();
}

void CImageListBox::GetSelectedItem(int* index, std::string* path, const gfx::Bitmap** picture) const
{
    // Each out pointer may be null. The index is written even when it names no item, such as -1
    // for an empty list.
    if (index)
        *index = selection_;
    if (path)
        path->clear();
    if (!IsItem(selection_))
        return;
    if (path)
        *path = items_[selection_]->path;
    if (picture)
        *picture = items_[selection_]->picture.get();
}

void CImageListBox::ScrollToSelection()
{
    // Counts whole cells only. With a 500 wide viewport, 100 wide cells and 20 items, 5 are
    // visible: selection 10 gives first cell 8 and scroll value 800, while selection 19 would give
    // 17 and is held at 16.
    const int visible = viewport()->width() / cellWidth_;
    // The last position leaves one cell of room after the last item.
    const int first = std::clamp(selection_ - visible / 2, 0, std::max(0, GetCount() - visible + 1));
    horizontalScrollBar()->setValue(cellWidth_ * first);
}

void CImageListBox::DeleteAllItems()
{
    items_.clear();
    selection_ = -1;
    strip_ = QImage();
    UpdateScrollRange();
    viewport()->update();
}

void CImageListBox::UpdateScrollRange()
{
    const int visible = viewport()->width() / cellWidth_;
    horizontalScrollBar()->setPageStep(std::max(1, visible) * cellWidth_);
    // The range is in pixels and must end where ScrollToSelection's clamp ends, or the bar would
    // cut off its value.
    horizontalScrollBar()->setRange(0, std::max(0, GetCount() - visible + 1) * cellWidth_);
}

void CImageListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CImageListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int scroll = horizontalScrollBar()->value();
    const QRect selected(selection_ * cellWidth_ - scroll, 0, cellWidth_, cellHeight_);
    // Past the last cell the box shows its background.
    painter.fillRect(viewport()->rect(), QColor::fromRgb(kBackground));
    if (!strip_.isNull()) {
        // The negative offset pushes the scrolled part out past the left edge.
        painter.drawImage(-scroll, 0, strip_);
        if (IsItem(selection_))
            painter.fillRect(selected, QColor::fromRgba(kSelectionTint));
        return;
    }
    // Without a strip every visible cell is drawn on the spot.
    if (IsItem(selection_))
        painter.fillRect(selected, QColor::fromRgb(kSelectionFill));
    // The selection fill is already down, so it shows only around the picture, whereas the strip's
    // tint lies over it.
    for (int k = 0; k < GetCount(); ++k) {
        const int x = k * cellWidth_ - scroll;
        if (x + cellWidth_ >= 0 && x <= viewport()->width())
            DrawCell(painter, k, x);
    }
}

void CImageListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Viewport position plus scroll gives the strip position: a click at 130 with scroll 250 and
    // 100 wide cells is 380, hence cell 3.
    const int index = (int(event->position().x()) + horizontalScrollBar()->value()) / cellWidth_;
    if (index >= GetCount())
        return;
    // Stored before the signal, so a handler calling GetSelectedItem gets the clicked cell.
    selection_ = index;
    viewport()->update();
    emit ItemClicked(index);
}
