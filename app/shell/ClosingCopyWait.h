#pragma once

#include <QMessageBox>
#include <QTimer>

namespace platform {
class SingleInstance;
}

// Shown to a start that finds the copy before it still closing after its
// silent wait. It says so, and goes by itself as soon as that copy has ended
// and this start holds the lock; the user may stop waiting. Until then this
// start holds no lock and shows no other window, so a further start meanwhile
// waits likewise, and whichever takes the lock first is the one that runs.
class ClosingCopyWait : public QMessageBox {
    Q_OBJECT

public:
    enum class Outcome {
        // This start holds the lock: start-up goes on.
        Holding,
        // Another start took the lock first and runs.
        OtherCopyRuns,
        // The user stopped waiting.
        Cancelled,
    };

    explicit ClosingCopyWait(platform::SingleInstance& instance, QWidget* parent = nullptr);

    // Shows the box until one of the outcomes.
    Outcome Run();

private:
    void Look();

    platform::SingleInstance& instance_;
    QTimer look_;
    Outcome outcome_ = Outcome::Cancelled;
};
