#pragma once

// What the new-job dialog asks of the main window's panes before CD or movie
// work begins: no job shows anywhere. The main window implements it.
class NewJobPanes {
public:
    // Empties the page list, shows the work palette's explorer, disables the
    // tool buttons and resets the title.
    virtual void ShowNoJob() = 0;
    virtual void ResetTitle() = 0;

protected:
    ~NewJobPanes() = default;
};
