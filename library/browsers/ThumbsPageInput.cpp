/*
 * Turns the mouse and key events of a page strip into page moves and page steps. A left press on
 * an item arms a drag, the first move beyond the platform's drag distance starts it, and later
 * moves set the cursor or scroll the strip. The release works out the gap from the item
 * rectangles, ends the drag and then emits either the move or the cancellation. Cancel leaves by
 * the same way without a drop, and only disarms the press when no drag is running.
 */
#include "library/browsers/ThumbsPageInput.h"

#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/browsers/PageListDrop.h"
#include "model/CFLJobController.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

constexpr int kScrollStep = 30;
constexpr int kPastLastItem = 15;

}  // namespace

// The rectangles are in viewport coordinates and shift with every scroll, so they are asked for
// anew at each use and not kept.
std::vector<QRect> ThumbsPageInput::ItemRects() const
{
    std::vector<QRect> rects;
    const ThumbsListModel& model = list_.Model();
    const int count = model.rowCount();
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rects.push_back(list_.visualRect(model.index(i, 0)));
    return rects;
}

void ThumbsPageInput::Press(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    pressed_ = list_.indexAt(event.position().toPoint()).isValid();
    pressPoint_ = event.position().toPoint();
}

void ThumbsPageInput::Move(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (!list_.IsDragging()) {
        if (pressed_ && (event.buttons() & Qt::LeftButton)
            && (at - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            BeginDrag();
        }
        return;
    }
    const std::vector<QRect> items = ItemRects();
    if (items.size() <= 1) {
        list_.setCursor(Qt::ForbiddenCursor);
        return;
    }
    QScrollBar* bar = list_.horizontalScrollBar();
    const bool scrollable = bar->maximum() > bar->minimum();
    const int right = list_.viewport()->width();
    // The slack applies on the left only: in a viewport 400 wide, x = 399 is still inside and x =
    // 400 counts as outside.
    if (at.x() < -PageListDrop::kLeftSlack || at.x() > right - 1) {
        if (!scrollable) {
            list_.setCursor(Qt::ForbiddenCursor);
            return;
        }
        const bool left = at.x() < -PageListDrop::kLeftSlack;
        bar->setValue(bar->value() + (left ? -kScrollStep : kScrollStep));
        list_.viewport()->update();
        list_.setCursor(Qt::SizeHorCursor);
        return;
    }
    if (at.y() < 0 || at.y() > items.front().height() - PageListDrop::kBottomSlack
        || (!scrollable && at.x() >= items.back().right() + kPastLastItem)) {
        list_.setCursor(Qt::ForbiddenCursor);
        return;
    }
    // Looks a little ahead of the pointer, except at the very left: x = 3 probes 3, x = 4 probes
    // 9. Landing on an item refuses the drop, landing between items allows it.
    const QPoint probe(at.x() > 3 ? at.x() + 5 : at.x(), at.y());
    list_.setCursor(list_.indexAt(probe).isValid() ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
}

void ThumbsPageInput::Release(const QMouseEvent& event)
{
    const PageListDrop drop =
        PageListDrop::At(ItemRects(), list_.viewport()->width(), event.position().toPoint());
    const int dragged = list_.GetFirstSelectedIndex();
    // Ended before a signal goes out, so that its receiver finds the drag flag cleared and the
    // mouse released.
    EndDrag();
    if (drop.cancelled) {
        emit list_.FL_PageDragCancelled();
        return;
    }
    emit list_.FL_DragEndPageList(drop.insertIndex, dragged);
    // The insert index counts gaps: for gap 3 the item before it is row 2, and gap 0 has none. The
    // row is checked after the signal, whose receiver may have changed the model.
    if (drop.insertIndex > 0 && drop.insertIndex - 1 < list_.Model().rowCount())
        list_.scrollTo(list_.Model().index(drop.insertIndex - 1, 0), QAbstractItemView::EnsureVisible);
}

// The viewport takes the mouse: it is the widget the list's mouse events
// arrive at, so the release comes back to Release wherever it happens.
void ThumbsPageInput::BeginDrag()
{
    list_.SetDragging(true);
    list_.viewport()->grabMouse();
    window_ = list_.window();
    window_->installEventFilter(&list_);
}

void ThumbsPageInput::EndDrag()
{
    list_.SetDragging(false);
    pressed_ = false;
    // Null when the window was destroyed during the drag.
    if (window_)
        window_->removeEventFilter(&list_);
    window_ = nullptr;
    list_.viewport()->releaseMouse();
    list_.unsetCursor();
}

void ThumbsPageInput::Cancel()
{
    pressed_ = false;
    if (!list_.IsDragging())
        return;
    EndDrag();
    emit list_.FL_PageDragCancelled();
}

bool ThumbsPageInput::EndsDrag(const QObject* watched, const QEvent& event) const
{
    const QEvent::Type type = event.type();
    return list_.IsDragging() && watched == window_.data()
        && (type == QEvent::WindowBlocked || type == QEvent::WindowDeactivate);
}

void ThumbsPageInput::StepPage(const QKeyEvent& event)
{
    if (!controller_ || !controller_->HasJob())
        return;
    const int step = event.key() == Qt::Key_Left ? -1 : 1;
    // The range is left to the receiver: from page 0 the Left arrow sends -1.
    emit list_.FL_SelchangePageList(controller_->GetCurrentPageIndex() + step);
}
