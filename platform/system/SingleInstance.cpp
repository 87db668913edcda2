#include "platform/system/SingleInstance.h"

#include "platform/PlatformLog.h"
#include "platform/files/PlainFile.h"
#include "platform/files/ReplacingFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <string>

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

SingleInstance::~SingleInstance()
{
    server_.reset();
    // The lock goes before the mark: a start that looks in between finds
    // the lock free or the mark still there, never a holder without it.
    lock_.reset();
    RemoveOwnClosingMark();
}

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

QString SingleInstance::ClosingMarkPath() const { return BasePath() + QStringLiteral(".closing"); }

namespace {

// What a closing mark says: the closing process, 0 when there is no mark or
// it cannot be read, and where that process's question stands (empty when
// it asks nothing). Only a plain file is a mark: a pipe or a device of that
// name (no copy makes one) would hold a start up for good, so it is opened
// without waiting, a link not followed, and read only when it proves to be a
// plain file.
struct ClosingMark {
    qint64 pid = 0;
    QRect question;
    bool asks = true;
};

// The mark is the pid on its first line and, while the closing copy shows a
// window, "left top width height" of it on the second, followed by 0 when
// the window only shows progress (a mark without it asks).
constexpr qint64 kMaxMarkBytes = 96;

ClosingMark ReadClosingMark(const QString& path)
{
    std::string text;
    if (PlainFile::Read(QFile::encodeName(path).toStdString(), kMaxMarkBytes, &text) != PlainFile::kOk || text.empty())
        return {};
    const QList<QByteArray> lines = QByteArray(text.data(), static_cast<int>(text.size())).split('\n');
    ClosingMark mark;
    bool ok = false;
    mark.pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    const QList<QByteArray> numbers = lines.value(1).simplified().split(' ');
    if (numbers.size() == 4 || numbers.size() == 5) {
        int values[4] = {};
        bool all = true;
        for (int i = 0; i < 4; ++i) {
            values[i] = numbers[i].toInt(&ok);
            all = all && ok;
        }
        if (all && values[2] > 0 && values[3] > 0)
            mark.question = QRect(values[0], values[1], values[2], values[3]);
        mark.asks = numbers.size() == 4 || numbers[4] != "0";
    }
    return mark;
}

QByteArray MarkText(const QRect& question, bool asks)
{
    QByteArray text = QByteArray::number(QCoreApplication::applicationPid());
    if (!question.isEmpty())
        text += '\n' + QByteArray::number(question.left()) + ' ' + QByteArray::number(question.top()) + ' '
                + QByteArray::number(question.width()) + ' ' + QByteArray::number(question.height())
                + (asks ? "" : " 0");
    return text + '\n';
}

}  // namespace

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
    // A mark left here names a copy that crashed while it closed.
    QFile::remove(ClosingMarkPath());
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

void SingleInstance::ResumeAnswering()
{
    if (!IsHolder())
        return;
    // Listening comes first: a start that finds the mark gone asks this copy
    // forward at once.
    if (!server_)
        Listen();
    RemoveOwnClosingMark();
}

void SingleInstance::StopAnswering()
{
    // The mark comes first: a second start whose request the closing server
    // drops unanswered then finds this copy marked when it looks again.
    if (IsHolder() && !markedClosing_)
        MarkClosing();
    // Closing the server removes its socket: a connection is refused at once,
    // and one not yet taken from the queue is dropped.
    server_.reset();
}

// Written beside and put in place whole, so a reader never sees half a
// mark; a mark in the runtime folder need not outlast a power cut, so it is
// not synced. Without it a second start takes this copy for one that runs
// and says so.
void SingleInstance::MarkClosing()
{
    const QString path = ClosingMarkPath();
    ReplacingFile mark(QFile::encodeName(path).toStdString());
    QFile written(QFile::decodeName(mark.WritePath().c_str()));
    if (mark.WritePath().empty() || !written.open(QIODevice::WriteOnly)
        || written.write(MarkText(question_, asks_)) < 0 || !written.flush()) {
        qCWarning(lcPlatform) << "single instance: cannot mark the copy as closing" << written.errorString();
        return;
    }
    written.close();
    if (!mark.CommitUnsynced()) {
        qCWarning(lcPlatform) << "single instance: cannot mark the copy as closing" << path;
        return;
    }
    markedClosing_ = true;
}

void SingleInstance::RemoveOwnClosingMark()
{
    // A later holder clears the mark as it takes the lock; by then the mark
    // may name that holder, and is left alone.
    if (markedClosing_ && ReadClosingMark(ClosingMarkPath()).pid == QCoreApplication::applicationPid())
        QFile::remove(ClosingMarkPath());
    markedClosing_ = false;
    question_ = QRect();
    asks_ = true;
}

void SingleInstance::SetClosingQuestion(const QRect& rect, bool asks)
{
    if (!markedClosing_ || (rect == question_ && (asks == asks_ || rect.isEmpty())))
        return;
    question_ = rect;
    asks_ = asks;
    MarkClosing();
}

qint64 SingleInstance::LockHolder() const
{
    qint64 holder = 0;
    QString host;
    QString application;
    if (!QLockFile(BasePath() + QStringLiteral(".lock")).getLockInfo(&holder, &host, &application))
        return 0;
    return holder;
}

bool SingleInstance::HolderIsClosing() const
{
    const qint64 holder = LockHolder();
    // No holder: it has ended since. The mark counts only for the process
    // that holds the lock now: one left by a copy that crashed while
    // closing names a process that is gone.
    return holder == 0 || ReadClosingMark(ClosingMarkPath()).pid == holder;
}

QRect SingleInstance::HolderQuestion(bool* asks) const
{
    const qint64 holder = LockHolder();
    const ClosingMark mark = ReadClosingMark(ClosingMarkPath());
    const bool current = holder > 0 && mark.pid == holder;
    if (asks)
        *asks = !current || mark.asks;
    return current ? mark.question : QRect();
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
