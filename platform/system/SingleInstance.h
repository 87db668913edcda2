#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

// One running copy per user: a lock file named after the program in the
// user's runtime folder, whose holder listens on a local socket of the same
// name. A lock left by a process that is gone is taken over, so a crashed copy
// never blocks the next start. The holder answers requests in its event loop
// until it starts to close; from then on it keeps the lock but no longer
// listens, and a mark beside the lock names it as closing, so that a second
// start can tell a copy that is going from one that runs without its socket
// (its listen failed, or the socket file was removed). The mark names the
// closing process: it counts only while that process holds the lock, so a
// copy that crashed while closing misleads no later start. While the closing
// copy asks the user something, its mark also says where that question
// stands on the screen, so that a waiting start can keep its own box clear
// of it. Each object is used on one thread.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString& name, const QString& folder = QString());
    ~SingleInstance() override;

    // True when this process may run: it now holds the lock and listens, or
    // the lock file cannot be made at all (no copy can hold it then, and the
    // user must still be able to start the program). False when another
    // running copy holds it.
    bool TryAcquire();
    bool IsHolder() const;
    // Waits up to `timeoutMs` for the running copy to end and release its
    // lock; true when this process then holds it and listens.
    bool WaitForHolderToEnd(int timeoutMs);
    // True when the copy that holds the lock has marked itself as closing,
    // or no copy holds it any more (it has ended since); false for a copy
    // that runs, whether it listens or not.
    bool HolderIsClosing() const;
    // Where the closing holder's question stands on the screen; empty when
    // it asks nothing, or runs, or no copy holds the lock. *asks (may be
    // NULL) says whether that window waits for an answer, or only shows
    // the holder at work (its save's progress).
    QRect HolderQuestion(bool* asks = nullptr) const;
    // Asks the holder to bring its front window forward; false when it did
    // not answer within `timeoutMs`, at once when no copy listens.
    bool AskHolderToActivate(int timeoutMs = 2000);
    // The holder closes: it marks itself as closing, answers no more
    // requests, and keeps the lock until it is destroyed.
    void StopAnswering();
    // The holder no longer closes (the user cancelled the close): it answers
    // again and withdraws its mark, so that a start waiting for it to end
    // asks it forward instead.
    void ResumeAnswering();
    // The closing holder shows a window standing at `rect`, or (empty) none
    // any more: a question when `asks`, else its work's progress. Its mark
    // says so to waiting starts.
    void SetClosingQuestion(const QRect& rect, bool asks = true);

signals:
    // The holder got a request from a second start.
    void ActivateRequested();

private:
    QString BasePath() const;
    QString ClosingMarkPath() const;
    bool TakeLock(int timeoutMs);
    // The pid the lock file names; 0 when no copy holds it or it cannot be
    // read.
    qint64 LockHolder() const;
    void Listen();
    void AnswerNewConnections();
    void MarkClosing();
    void RemoveOwnClosingMark();

    QString name_;
    QString folder_;
    bool markedClosing_ = false;
    QRect question_;
    bool asks_ = true;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform
