#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <vector>

class CFLJobController;
class CFLThumbsListCtrl;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QObject;
class QWidget;

// The page list's own input (list type 5): a page is dragged along the strip
// into a gap between two pictures, and the arrow keys step through the
// pages. The list's drag flag tells the host a page drag is under way; the
// results go out as the list's signals. While a page is dragged the list's
// viewport holds the mouse; every way out of the drag gives it back.
class ThumbsPageInput {
public:
    explicit ThumbsPageInput(CFLThumbsListCtrl& list) : list_(list) {}

    ThumbsPageInput(const ThumbsPageInput&) = delete;
    ThumbsPageInput& operator=(const ThumbsPageInput&) = delete;

    // After the view's own handling of the press.
    void Press(const QMouseEvent& event);
    // Instead of the view's own handling: its drag and rubber band would
    // fight the page drag.
    void Move(const QMouseEvent& event);
    // The release of a page drag under way.
    void Release(const QMouseEvent& event);
    // A release with no page drag under way.
    void Forget() { pressed_ = false; }
    // Escape, lost focus, a hidden list or a modal window over the list's:
    // a drag under way ends where it started.
    void Cancel();
    // Whether the event, seen by the list's filter, takes the list's window
    // away from the drag (a modal window blocks it, or it is deactivated).
    bool EndsDrag(const QObject* watched, const QEvent& event) const;
    // The controller whose current page the arrow keys step from; without
    // one (or its job) they do nothing.
    void SetController(const CFLJobController* controller) { controller_ = controller; }
    // The Left or Right arrow.
    void StepPage(const QKeyEvent& event);

private:
    std::vector<QRect> ItemRects() const;
    void BeginDrag();
    void EndDrag();

    CFLThumbsListCtrl& list_;
    const CFLJobController* controller_ = nullptr;
    QPoint pressPoint_;
    bool pressed_ = false;
    // The list's top-level window, watched while a drag is under way.
    QPointer<QWidget> window_;
};
