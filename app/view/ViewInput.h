#pragma once

#include "platform/FlGeometry.h"

#include <QString>
#include <Qt>

#include <functional>
#include <optional>

class CFLJobController;
class CFolimoView;
class CMainFrame;
class QMenu;
class QMimeData;
class QPoint;

// The editing view's mouse and keyboard: every button, move and key goes to
// the job controller in page units, except the presses that move or resize
// the in-place editor's frame; right-button releases open the context menus.
// Points are device pixels of the view's client area; key flags those of the
// modes (ModeInput.h).
class ViewInput {
public:
    // Shows a context menu at a screen position; the user's choice runs its
    // command.
    using ContextMenuRunner = std::function<void(QMenu& menu, const QPoint& screenPos)>;

    // The modes are `controller`'s, which outlives the view.
    ViewInput(CFolimoView& view, CMainFrame& frame, CFLJobController& controller);

    void SetContextMenuRunner(ContextMenuRunner runner) { runContextMenu_ = std::move(runner); }

    void OnLButtonDown(unsigned flags, const QPoint& point);
    void OnLButtonUp(unsigned flags, const QPoint& point);
    void OnLButtonDblClk(unsigned flags, const QPoint& point);
    void OnRButtonDown(unsigned flags, const QPoint& point);
    void OnRButtonUp(unsigned flags, const QPoint& point, const QPoint& screenPos);
    void OnMouseMove(unsigned flags, const QPoint& point);
    // A key going down or up; false for a key the modes are not given.
    bool OnKey(bool down, unsigned virtualKey, unsigned flags);
    // Ends a drag the window can no longer finish.
    void OnKillFocus();
    // Whether the mode is in the middle of a drag the mouse started.
    bool IsDragging() const;
    // A drop of the palette's marker goes to the frame's palette insertion
    // at the page point; anything else does nothing.
    void OnDrop(const QMimeData* data, Qt::DropAction action, const QPoint& point);

    // Pane 1's text for a page point: the position in the unit the user
    // chose, empty off the page.
    static QString PositionText(const FlPoint& pagePoint, const FlSize& pageSize, int unitType);
    // Pane 1 again for the pointer's last page point, in the unit chosen
    // now; or, when `forget`, empty until the pointer moves over the view.
    void RefreshPosition(bool forget);

private:
    void EndFrameTracking(const QPoint& point);
    void ShowPositionInStatusBar(const FlPoint& pagePoint);

    CFolimoView& view_;
    CMainFrame& frame_;
    CFLJobController& controller_;
    ContextMenuRunner runContextMenu_;
    // A press on the editor's frame that leaves it unchanged is handed on
    // as an ordinary click when released.
    FlPoint framePress_;
    unsigned framePressFlags_ = 0;
    std::optional<FlPoint> lastPosition_;
};
