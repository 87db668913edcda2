#pragma once

#include <QMessageBox>
#include <QRect>
#include <QTimer>

namespace platform {
class SingleInstance;
}

// Waits for the copy before this start to end while that copy closes. A
// close usually ends within a second, so the wait is silent at first; a
// copy that takes longer, or that asks the user a question before it ends,
// is explained in a box that stands clear of that question and goes by itself
// as soon as the copy has ended and this start holds the lock, or the copy
// runs again; the user may stop waiting. Until then this start holds no lock
// and shows no other window, so a further start meanwhile waits likewise, and
// whichever takes the lock first is the one that runs.
class ClosingCopyWait : public QMessageBox {
    Q_OBJECT

public:
    enum class Outcome {
        // This start holds the lock: start-up goes on.
        Holding,
        // Another copy runs: the one before, its close cancelled, or a start
        // that took the lock first.
        OtherCopyRuns,
        // The user stopped waiting.
        Cancelled,
    };

    // How often the wait looks at the closing copy: often enough that the
    // program seems to start as that copy ends, and that a cancelled close
    // brings it forward at once; a look reads two small files.
    static constexpr int kLookIntervalMs = 100;

    explicit ClosingCopyWait(platform::SingleInstance& instance, QWidget* parent = nullptr);

    // Waits without a word for up to `silentMs`, or until the closing copy
    // asks a question, then shows the box until one of the outcomes.
    Outcome Run(int silentMs);

    // Where a window of `size` stands beside `question`, clear of it and
    // within `screen` where there is room: right of it, left, below or
    // above, in that order; else where it covers the least of it.
    static QPoint PlaceBeside(const QSize& size, const QRect& question, const QRect& screen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The outcome once decided; Cancelled while the copy still closes.
    bool Decided();
    void Look();
    // Says whether the copy waits for an answer or saves, and keeps clear
    // of its window; `justShown`: the box has just come up.
    void FollowQuestion(bool justShown);

    platform::SingleInstance& instance_;
    QTimer look_;
    QRect question_;
    // Whether the closing copy's window asks, or shows its save at work.
    bool asks_ = true;
    Outcome outcome_ = Outcome::Cancelled;
};
