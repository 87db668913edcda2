#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

// One running copy per user: a lock file named after the program in the
// user's runtime folder, whose holder listens on a local socket of the same
// name. A lock left by a process that is gone is taken over, so a crashed copy
// never blocks the next start. The holder answers requests in its event loop.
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
    // Asks the holder to bring its front window forward; false when it did
    // not answer within `timeoutMs`.
    bool AskHolderToActivate(int timeoutMs = 2000);

signals:
    // The holder got a request from a second start.
    void ActivateRequested();

private:
    QString BasePath() const;
    void Listen();
    void AnswerNewConnections();

    QString name_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform
