#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

class CFLJobController;
class CFLThumbsListCtrl;
class QKeyEvent;
class QMouseEvent;

// The page list's own input (list type 5): a page is dragged along the strip
// into a gap between two pictures, and the arrow keys step through the
// pages. The list's drag flag tells the host a page drag is under way; the
// results go out as the list's signals.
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
    // The controller whose current page the arrow keys step from; without
    // one (or its job) they do nothing.
    void SetController(const CFLJobController* controller) { controller_ = controller; }
    // The Left or Right arrow.
    void StepPage(const QKeyEvent& event);

private:
    std::vector<QRect> ItemRects() const;
    void EndDrag();

    CFLThumbsListCtrl& list_;
    const CFLJobController* controller_ = nullptr;
    QPoint pressPoint_;
    bool pressed_ = false;
};
