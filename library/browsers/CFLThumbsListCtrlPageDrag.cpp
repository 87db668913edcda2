// The page list's own input: a page is dragged along the strip into a gap
// between two pictures, and the arrow keys step through the pages.
#include "library/browsers/CFLThumbsListCtrl.h"

#include "library/browsers/PageListDrop.h"
#include "model/CFLJobController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Pixels per scroll step. A step is taken for each move event that arrives while the pointer is
// past a side edge, so a pointer held still does not scroll.
constexpr int kScrollStep = 30;
constexpr int kLeftSlack = 10;
constexpr int kBottomSlack = 5;
constexpr int kPastLastItem = 15;

}  // namespace

std::vector<QRect> CFLThumbsListCtrl::ItemRects() const
{
    // The rectangles are in viewport coordinates and shift as the strip scrolls, so they are read
    // afresh for each move and for the drop. Position i in the vector is row i.
    std::vector<QRect> rects;
    const int count = model_.rowCount();
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rects.push_back(visualRect(model_.index(i, 0)));
    return rects;
}

void CFLThumbsListCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base view goes first so that its selection is up to date: the release takes the first
    // selected index as the page dragged.
    QListView::mousePressEvent(event);
    if (!IsPageList() || event->button() != Qt::LeftButton)
        return;
    // A press on blank space leaves this false, and then no movement can start a page drag.
    pagePressed_ = indexAt(event->position().toPoint()).isValid();
    pagePressPoint_ = event->position().toPoint();
}

void CFLThumbsListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!IsPageList()) {
        QListView::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (!dragging_) {
        // The view's own drag and rubber band would fight the page drag.
        if (pagePressed_ && (event->buttons() & Qt::LeftButton)
            && (at - pagePressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            // With the mouse grabbed, moves and the release still arrive here when the pointer
            // leaves the list. EndPageDrag gives it back.
            grabMouse();
        }
        return;
    }
    const std::vector<QRect> items = ItemRects();
    if (items.size() <= 1) {
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    QScrollBar* bar = horizontalScrollBar();
    const bool scrollable = bar->maximum() > bar->minimum();
    const int right = viewport()->width();
    // In a viewport 400 wide, x from -10 to 399 counts as inside; -11 scrolls left and 400 scrolls
    // right.
    if (at.x() < -kLeftSlack || at.x() > right - 1) {
        if (!scrollable) {
            setCursor(Qt::ForbiddenCursor);
            return;
        }
        const bool left = at.x() < -kLeftSlack;
        bar->setValue(bar->value() + (left ? -kScrollStep : kScrollStep));
        viewport()->update();
        setCursor(Qt::SizeHorCursor);
        return;
    }
    // With pictures 100 high, y may run from 0 to 95. The limit to the right of the last picture
    // holds only for a strip that does not scroll.
    if (at.y() < 0 || at.y() > items.front().height() - kBottomSlack
        || (!scrollable && at.x() >= items.back().right() + kPastLastItem)) {
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    // The test point lies 5 pixels right of the pointer: at x 98 it is 103 that must fall in a gap
    // for the drop cursor to show.
    const QPoint probe(at.x() > 3 ? at.x() + 5 : at.x(), at.y());
    setCursor(indexAt(probe).isValid() ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
}

void CFLThumbsListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that never became a drag ends as an ordinary click in the base view.
    if (!IsPageList() || !dragging_) {
        pagePressed_ = false;
        QListView::mouseReleaseEvent(event);
        return;
    }
    const PageListDrop drop = PageListDrop::At(ItemRects(), viewport()->width(), event->position().toPoint());
    const int dragged = GetFirstSelectedIndex();
    // The drag ends before either signal goes out, so a receiver finds the mouse released and the
    // flags cleared.
    EndPageDrag();
    if (drop.cancelled) {
        emit FL_PageDragCancelled();
        return;
    }
    emit FL_DragEndPageList(drop.insertIndex, dragged);
    // An insert index of 3 brings row 2, the one before the gap, into view; index 0 has no such
    // row.
    if (drop.insertIndex > 0 && drop.insertIndex - 1 < model_.rowCount())
        scrollTo(model_.index(drop.insertIndex - 1, 0), QAbstractItemView::EnsureVisible);
}

void CFLThumbsListCtrl::EndPageDrag()
{
    dragging_ = false;
    pagePressed_ = false;
    releaseMouse();
    unsetCursor();
}

void CFLThumbsListCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (!IsPageList() || !arrow) {
        QListView::keyPressEvent(event);
        return;
    }
    // Without a job the arrow keys are swallowed and do not reach the base view.
    if (!jobController_ || !jobController_->HasJob())
        return;
    const int step = event->key() == Qt::Key_Left ? -1 : 1;
    // The index goes out unclamped: Left on page 0 emits -1.
    emit FL_SelchangePageList(jobController_->GetCurrentPageIndex() + step);
}
