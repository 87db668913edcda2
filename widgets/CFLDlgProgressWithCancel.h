#pragma once

#include "widgets/CFLDlgSaveProgress.h"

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
    bool IsCancelled() const { return cancelled_; }
    QPushButton* StopButton() const { return stop_; }

protected:
    void reject() override;

private:
    QPushButton* stop_;
    bool cancelled_ = false;
};
