#pragma once

// What the work-palette bar asks of the pane it hosts when it changes size.
class WorkPaletteSizing {
public:
    virtual ~WorkPaletteSizing() = default;
    virtual void ResizePages(int width, int height) = 0;
};
