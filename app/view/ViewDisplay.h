#pragma once

// The editing view's zoom, rulers and status pane, as the Weergeven
// menu's commands, the preference sheet and the command rules use them.
// The editing view implements it.
class ViewDisplay {
public:
    // The zoom step (0 .. 10) and its percentage.
    virtual int GetZoomStep() const = 0;
    virtual int GetZoomPercent() const = 0;
    // One step in or out, while a job is open and the step is not the last.
    virtual bool CanZoomIn() const = 0;
    virtual bool CanZoomOut() const = 0;
    virtual void OnZoomIn() = 0;
    virtual void OnZoomOut() = 0;

    // The user's wish for rulers, and toggling it.
    virtual bool IsRulersShown() const = 0;
    virtual void OnRuler() = 0;
    // Both rulers from the scroll position; zero scroll sizes first while
    // the layout is not valid.
    virtual void RefreshRulers() = 0;
    // Both rulers drawn again at the scroll position, after the unit
    // changed.
    virtual void RedrawRulers() = 0;
    // Zoom and paper size in status pane 2; nothing without job or size.
    virtual void UpdateStatusPageSize() = 0;
    // Both status panes from the job and unit of now: the paper size, and
    // the pointer's position in the unit chosen now, or none when
    // `newJob` (the last position belongs to another page).
    virtual void RefreshStatusTexts(bool newJob) = 0;

protected:
    ~ViewDisplay() = default;
};
