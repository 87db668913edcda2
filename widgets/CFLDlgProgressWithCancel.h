#pragma once

#include "widgets/CFLDlgSaveProgress.h"

#include <atomic>

class QPushButton;

// The progress window with a "Stoppen" button. The button and Escape set the
// cancel flag, which the owner reads between units of work; the window stays
// open. The flag is set once and never cleared. The owner sets the caption.
class CFLDlgProgressWithCancel : public CFLDlgSaveProgress {
    Q_OBJECT

public:
    explicit CFLDlgProgressWithCancel(QWidget* parent = nullptr);
    ~CFLDlgProgressWithCancel() override;

    // Sets the cancel flag and disables the button, so it cannot be pressed
    // a second time.
    void OnCancel();
    // Any thread may ask: work on a worker reads it between its steps.
    bool IsCancelled() const { return cancelled_.load(); }
    QPushButton* StopButton() const { return stop_; }

protected:
    void reject() override;

private:
    QPushButton* stop_;
    std::atomic<bool> cancelled_{false};
};
