#include "platform/system/SingleInstance.h"

#include "platform/PlatformLog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

namespace {

constexpr char kActivateRequest[] = "activate\n";
constexpr char kAcknowledge[] = "ok\n";
// A request is one short line; a peer sending more without a line end is
// not one of ours.
constexpr qint64 kMaxRequestBytes = 64;

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder) : name_(name), folder_(folder)
{
}

SingleInstance::~SingleInstance() = default;

// The runtime folder is the user's own, but the temporary folder it may fall
// back to is shared: the user id in the name keeps two users apart either way.
QString SingleInstance::BasePath() const
{
    QString folder = folder_;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name_ + QLatin1Char('-') + QString::number(::getuid()));
}

bool SingleInstance::TryAcquire()
{
    return IsHolder() || TakeLock(0);
}

bool SingleInstance::WaitForHolderToEnd(int timeoutMs)
{
    return IsHolder() || TakeLock(timeoutMs);
}

bool SingleInstance::TakeLock(int timeoutMs)
{
    const QString base = BasePath();
    QDir().mkpath(QFileInfo(base).absolutePath());
    auto lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // Only the death of its holder makes a lock stale, never its age: a copy
    // that runs for weeks keeps its lock.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(timeoutMs)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        qCWarning(lcPlatform) << "single instance: cannot make the lock file" << base << "- running unguarded";
        return true;
    }
    lock_ = std::move(lock);
    Listen();
    return true;
}

bool SingleInstance::IsHolder() const
{
    return lock_ && lock_->isLocked();
}

// Without a listening socket this copy still runs; a second start then gets
// no answer and says that a copy is running.
void SingleInstance::Listen()
{
    const QString socketPath = BasePath() + QStringLiteral(".socket");
    // Holding the lock means no live holder uses the socket: one left there
    // belongs to a copy that crashed.
    QLocalServer::removeServer(socketPath);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::AnswerNewConnections);
    if (!server_->listen(socketPath)) {
        qCWarning(lcPlatform) << "single instance: cannot listen on" << socketPath << server_->errorString();
        server_.reset();
    }
}

void SingleInstance::AnswerNewConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequestBytes)
                    socket->abort();
                return;
            }
            const bool activate = socket->readLine(kMaxRequestBytes + 1) == kActivateRequest;
            if (activate)
                socket->write(kAcknowledge);
            socket->disconnectFromServer();
            if (activate)
                emit ActivateRequested();
        });
    }
}

void SingleInstance::StopAnswering()
{
    // Closing the server removes its socket: a connection is refused at once.
    server_.reset();
}

bool SingleInstance::HolderIsClosing() const
{
    // A listening socket accepts at once, even while its holder's event loop
    // is busy; only a socket that is gone refuses.
    constexpr int kConnectMs = 1000;
    QLocalSocket socket;
    socket.connectToServer(BasePath() + QStringLiteral(".socket"));
    if (socket.waitForConnected(kConnectMs))
        return false;
    return socket.error() == QLocalSocket::ServerNotFoundError
           || socket.error() == QLocalSocket::ConnectionRefusedError;
}

bool SingleInstance::AskHolderToActivate(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(BasePath() + QStringLiteral(".socket"));
    if (!socket.waitForConnected(deadline.remainingTime()))
        return false;
    socket.write(kActivateRequest);
    if (!socket.waitForBytesWritten(deadline.remainingTime()))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(deadline.remainingTime()))
            return false;
    }
    return socket.readLine(kMaxRequestBytes + 1) == kAcknowledge;
}

}  // namespace platform
