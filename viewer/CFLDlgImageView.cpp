/*
 * Paints one or more picture slots into cells of a scroll area and lets a zoomed single picture be
 * panned. The pane keeps only entry numbers and slot pointers; each paint reads the slots afresh,
 * so the slots must outlive their stay in the list. A paint that meets a loading slot starts a
 * timer, which polls until no shown slot is loading and then asks for one more paint. Scroll
 * ranges depend on zoom, pane size and picture size, so the owner calls UpdateScrollBars after
 * changing any of these.
 */
#include "viewer/CFLDlgImageView.h"

#include "viewer/PaneGeometry.h"
#include "viewer/ViewerColours.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVariantList>

namespace flviewer {

namespace {

constexpr int kRepaintInterval = 100;
constexpr int kLineStep = 10;
constexpr int kLoadingPointSize = 20;

}  // namespace

CFLDlgImageView::CFLDlgImageView(ViewerRequests& requests, QString loadingText, QWidget* parent)
    : QAbstractScrollArea(parent), requests_(requests), loadingText_(std::move(loadingText))
{
    setObjectName(QStringLiteral("pane"));
    setFrameShape(QFrame::NoFrame);
    // The pane never keeps the keyboard focus: the strip and the window
    // take the keys.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted, through Qt's backing store.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
    UpdateScrollBars(0, 0);
    Changed();
}

void CFLDlgImageView::ClearImages()
{
    shown_.clear();
    Changed();
}

int CFLDlgImageView::AddImage(int entry, FLVIEWER_SLOT* slot)
{
    if (ShownCount() >= kMaxPictures)
        return -1;
    shown_.push_back({entry, slot});
    Changed();
    return ShownCount() - 1;
}

void CFLDlgImageView::SetImage(int i, int entry, FLVIEWER_SLOT* slot)
{
    if (i < 0 || i >= ShownCount())
        return;
    shown_[static_cast<std::size_t>(i)] = {entry, slot};
    Changed();
}

FLVIEWER_SLOT CFLDlgImageView::GetFirstImageState() const
{
    return shown_.empty() ? FLVIEWER_SLOT{FLVS_EMPTY} : ViewerRequests::Load(shown_.front().slot);
}

void CFLDlgImageView::SetZoom(int percent)
{
    zoom_ = percent;
    Changed();
}

// Runs after every change to the list or the zoom; it republishes both as dynamic properties and
// schedules a repaint, but leaves the scroll bars alone.
void CFLDlgImageView::Changed()
{
    // What the pane shows, for those who look at it from outside.
    QVariantList entries;
    for (const Shown& shown : shown_)
        entries.append(shown.entry);
    setProperty("shownEntries", entries);
    setProperty("zoom", zoom_);
    viewport()->update();
}

// Anything but one loaded picture above 100 % gets the default ranges. While the picture still
// loads its size is unknown, so the call has to be repeated once it is stored.
void CFLDlgImageView::UpdateScrollBars(int horizontal, int vertical)
{
    ScrollRanges ranges;
    if (zoom_ > 100 && shown_.size() == 1) {
        const ViewerRequests::Picture picture = requests_.Read(shown_.front().slot);
        // Room for both bars is taken off, even if just one of them turns out to be needed.
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // The pane stands on the view rectangle.
        const QSize available(width() - extent, height() - extent);
        if (!picture.image.isNull())
            ranges = ComputeScrollRanges(picture.image.size(), available, zoom_);
    }
    const auto apply = [](QScrollBar* bar, const ScrollRange& range, int position) {
        // The range goes in before the value, because Qt clamps the value to it: position 500 with
        // a maximum of 300 becomes 300.
        bar->setRange(0, range.max);
        bar->setPageStep(range.page);
        bar->setValue(position);
    };
    apply(horizontalScrollBar(), ranges.horizontal, horizontal);
    apply(verticalScrollBar(), ranges.vertical, vertical);
    ShowHandIfScrollable();
}

void CFLDlgImageView::ShowHandIfScrollable()
{
    if (IsScrollable())
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->unsetCursor();
}

int CFLDlgImageView::ScrollX() const
{
    return horizontalScrollBar()->value();
}

int CFLDlgImageView::ScrollY() const
{
    return verticalScrollBar()->value();
}

bool CFLDlgImageView::IsScrollable() const
{
    return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void CFLDlgImageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The size of one picture at 100 %, for the loaders' display copies.
    requests_.SetDisplayCell(size());
}

void CFLDlgImageView::paintEvent(QPaintEvent*)
{
    // Counted up again by DrawLoading, so after the paint it tells whether a loading text is on
    // the screen.
    repaintNeeded_ = 0;
    QPainter painter(viewport());
    const int count = ShownCount();
    const int cells = CellCount(count);
    const int zoom = DrawnZoom(zoom_, cells);
    bool reported = false;
    bool failed = false;
    for (int i = 0; i < cells; ++i) {
        // A cell beyond the last picture keeps this empty Picture, and DrawCell still fills its
        // background; the viewport is opaque, so an unfilled cell would show stale pixels.
        ViewerRequests::Picture picture;
        if (i < count) {
            FLVIEWER_SLOT* slot = shown_[static_cast<std::size_t>(i)].slot;
            picture = requests_.Read(slot);
            if (picture.state == FLVS_NOMEMORY || picture.state == FLVS_QUIET) {
                // Only the paint that turns the state into 3 reports it.
                const FLVIEWER_SLOT was = requests_.MarkPainted(slot);
                reported = reported || was == FLVS_NOMEMORY;
                failed = failed || was == FLVS_NOMEMORY || was == FLVS_QUIET;
            }
        }
        DrawCell(painter, picture, GetCellRect(viewport()->rect(), count, i), zoom);
    }
    // Sent once after the loop, however many cells failed, and not at all for failures already
    // painted.
    if (failed)
        emit loadFailed(reported ? 0 : -1);
}

void CFLDlgImageView::DrawCell(QPainter& painter, const ViewerRequests::Picture& picture, const QRect& cell,
                               int zoom)
{
    painter.fillRect(cell, kViewerBackground);
    if (picture.state == FLVS_LOADING) {
        DrawLoading(painter, cell);
        return;
    }
    const int scale = CellScale(picture.image.size(), cell.size(), zoom);
    if (scale <= 0)
        return;
    const QSize drawn = DrawnSize(picture.image.size(), scale);
    if (drawn.isEmpty())
        return;
    // The picture's top left corner in the viewport: its offset within the cell, shifted left and
    // up by the scroll position.
    const QPoint origin = cell.topLeft() + DrawnOffset(drawn, cell.size()) - QPoint(ScrollX(), ScrollY());
    const QRect target(origin, drawn);
    const QRect visible = target & cell;
    if (visible.isEmpty())
        return;
    // A display copy of exactly the drawn size is copied pixel for pixel, without the cost of
    // scaling. Subtracting the origin turns the visible part into the copy's own coordinates.
    if (picture.display.size() == drawn) {
        painter.drawImage(visible.topLeft(), picture.display, visible.translated(-origin));
        return;
    }
    // Only the part inside the cell is scaled.
    const double sx = double(picture.image.width()) / drawn.width();
    const double sy = double(picture.image.height()) / drawn.height();
    // A picture 4000 wide drawn 1000 wide has sx 4, so a visible part starting 100 from the origin
    // and 500 wide reads 2000 source pixels from x 400.
    const QRectF source((visible.x() - origin.x()) * sx, (visible.y() - origin.y()) * sy, visible.width() * sx,
                        visible.height() * sy);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(visible), picture.image, source);
    painter.restore();
}

void CFLDlgImageView::DrawLoading(QPainter& painter, const QRect& cell)
{
    // Starting a running timer would begin its interval anew, and frequent paints could then hold
    // off the poll.
    if (!repaintTimer_.isActive())
        repaintTimer_.start(kRepaintInterval, this);
    ++repaintNeeded_;
    QFont font(QStringLiteral("Sans Serif"), kLoadingPointSize);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(cell, Qt::AlignCenter, loadingText_);
}

void CFLDlgImageView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != repaintTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // One slot still loading keeps the timer going without a repaint from here.
    for (const Shown& shown : shown_) {
        if (ViewerRequests::Load(shown.slot) == FLVS_LOADING)
            return;
    }
    repaintTimer_.stop();
    // The paint clears the loading text; should a slot be loading again by then, DrawLoading
    // restarts the timer.
    if (repaintNeeded_ > 0)
        viewport()->update();
}

// DrawCell works the scroll position into the origin, so a scroll repaints the viewport instead of
// shifting its pixels.
void CFLDlgImageView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void CFLDlgImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !IsScrollable())
        return;
    panStart_ = event->position().toPoint();
    panScrollStart_ = QPoint(ScrollX(), ScrollY());
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void CFLDlgImageView::mouseMoveEvent(QMouseEvent* event)
{
    // (-1, -1) means that no pan is under way; a press inside the viewport cannot have that
    // position.
    if (panStart_ == QPoint(-1, -1))
        return;
    // The picture follows the mouse.
    const QPoint moved = panStart_ - event->position().toPoint();
    // Measured from the press, not from the last move: pressed at x 300 with scroll position 50, a
    // move to 280 gives 50 + 20 = 70. The scroll bar clamps what goes past its range.
    horizontalScrollBar()->setValue(panScrollStart_.x() + moved.x());
    verticalScrollBar()->setValue(panScrollStart_.y() + moved.y());
}

void CFLDlgImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || panStart_ == QPoint(-1, -1))
        return;
    // Ends the pan; the open hand comes back if the picture can still be scrolled.
    panStart_ = QPoint(-1, -1);
    ShowHandIfScrollable();
}

}  // namespace flviewer
