#include "platform/system/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <unistd.h>

using platform::SingleInstance;

namespace {

constexpr char kName[] = "ORBECK_FOLIMO2";
constexpr int kWaitMs = 10000;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Folder() const { return dir_.path(); }
    QString SocketPath() const
    {
        return Folder() + QStringLiteral("/%1-%2.socket").arg(QString::fromLatin1(kName)).arg(::getuid());
    }

    // Another copy of the program, started as its own process; holds the
    // lock once it said "held".
    std::unique_ptr<QProcess> StartHolder()
    {
        auto holder = std::make_unique<QProcess>();
        holder->start(QStringLiteral(FL_SINGLE_INSTANCE_HOLDER), {QString::fromLatin1(kName), Folder()});
        if (!holder->waitForStarted(kWaitMs))
            return nullptr;
        return holder;
    }
    static QByteArray NextLine(QProcess& process)
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(kWaitMs))
                return QByteArray();
        }
        return process.readLine().trimmed();
    }

    // A second start asks from its own thread, so that a holder in this
    // process can answer in this thread's event loop meanwhile.
    bool AskFromAnotherStart()
    {
        auto answer = std::async(std::launch::async, [this] {
            SingleInstance second(QString::fromLatin1(kName), Folder());
            return second.AskHolderToActivate(kWaitMs);
        });
        while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return answer.get();
    }

    QTemporaryDir dir_;
};

TEST_F(SingleInstanceTest, ASecondStartIsRefusedAndTheHolderIsAsked)
{
    auto holder = StartHolder();
    ASSERT_TRUE(holder);
    ASSERT_EQ(NextLine(*holder), "held");

    SingleInstance second(QString::fromLatin1(kName), Folder());
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.IsHolder());
    EXPECT_FALSE(second.HolderIsClosing());
    EXPECT_TRUE(second.AskHolderToActivate(kWaitMs));
    EXPECT_EQ(NextLine(*holder), "activated");

    holder->closeWriteChannel();
    EXPECT_TRUE(holder->waitForFinished(kWaitMs));
}

// A copy that is closing answers no more; a second start learns so at once,
// waits for the copy to end and then holds the lock and answers itself. One
// that waits less than the close takes is refused.
TEST_F(SingleInstanceTest, ASecondStartWaitsForAClosingCopyToEnd)
{
    for (const int waitMs : {100, kWaitMs}) {
        SCOPED_TRACE(waitMs);
        auto holder = StartHolder();
        ASSERT_TRUE(holder);
        ASSERT_EQ(NextLine(*holder), "held");
        holder->write("close\n");
        ASSERT_EQ(NextLine(*holder), "closing");

        SingleInstance next(QString::fromLatin1(kName), Folder());
        ASSERT_FALSE(next.TryAcquire());
        EXPECT_TRUE(next.HolderIsClosing());
        QElapsedTimer asked;
        asked.start();
        EXPECT_FALSE(next.AskHolderToActivate(kWaitMs));
        EXPECT_LT(asked.elapsed(), kWaitMs / 2) << "no answer was waited for";
        const bool waited = next.WaitForHolderToEnd(waitMs);
        EXPECT_EQ(waited, waitMs == kWaitMs);
        EXPECT_EQ(next.IsHolder(), waited);
        ASSERT_TRUE(holder->waitForFinished(kWaitMs));
        if (!waited)
            continue;
        int requests = 0;
        QObject::connect(&next, &SingleInstance::ActivateRequested, [&requests] { ++requests; });
        EXPECT_TRUE(AskFromAnotherStart());
        EXPECT_EQ(requests, 1);
    }
}

// A crashed copy leaves its lock file and its socket behind, and one that
// crashed while closing its mark as well; none of them may block the next
// start, the next holder must be reachable, and it is not taken for a copy
// that is closing.
TEST_F(SingleInstanceTest, TheLockIsTakenOverWhenItsHolderIsGone)
{
    const struct {
        const char* what;
        bool closing;
        bool killed;
    } rows[] = {{"ended", false, false}, {"killed", false, true}, {"killed while closing", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto holder = StartHolder();
        ASSERT_TRUE(holder);
        ASSERT_EQ(NextLine(*holder), "held");
        SingleInstance next(QString::fromLatin1(kName), Folder());
        ASSERT_FALSE(next.TryAcquire());
        if (row.closing) {
            holder->write("close\n");
            ASSERT_EQ(NextLine(*holder), "closing");
        }

        if (row.killed)
            holder->kill();
        else
            holder->closeWriteChannel();
        ASSERT_TRUE(holder->waitForFinished(kWaitMs));
        EXPECT_EQ(holder->exitStatus(), row.killed ? QProcess::CrashExit : QProcess::NormalExit);

        ASSERT_TRUE(next.TryAcquire());
        EXPECT_TRUE(next.IsHolder());
        SingleInstance third(QString::fromLatin1(kName), Folder());
        EXPECT_FALSE(third.TryAcquire());
        EXPECT_FALSE(third.HolderIsClosing());
        int requests = 0;
        QObject::connect(&next, &SingleInstance::ActivateRequested, [&requests] { ++requests; });
        EXPECT_TRUE(AskFromAnotherStart());
        EXPECT_EQ(requests, 1);
    }
}

// A second start that cannot ask the holder learns so at once and does not
// take it for a copy that is closing until it has marked itself so: a copy
// whose socket is gone (its listen failed, or the file was removed) still
// runs; a request made while the copy's event loop is busy just before its
// close is dropped with the socket rather than left to run out its time.
TEST_F(SingleInstanceTest, AHolderThatCannotBeAskedIsTakenForAClosingOneOnlyOnceItSaysSo)
{
    const struct {
        const char* what;
        bool socketRemoved;
    } rows[] = {{"socket removed", true}, {"asked while busy just before the close", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto holder = StartHolder();
        ASSERT_TRUE(holder);
        ASSERT_EQ(NextLine(*holder), "held");
        if (row.socketRemoved) {
            ASSERT_TRUE(QFile::remove(SocketPath()));
        } else {
            holder->write("busy-close\n");
            ASSERT_EQ(NextLine(*holder), "busy");
        }

        SingleInstance next(QString::fromLatin1(kName), Folder());
        ASSERT_FALSE(next.TryAcquire());
        EXPECT_FALSE(next.HolderIsClosing());
        QElapsedTimer asked;
        asked.start();
        EXPECT_FALSE(next.AskHolderToActivate(kWaitMs));
        EXPECT_LT(asked.elapsed(), kWaitMs / 2) << "the request ran out its time";
        if (row.socketRemoved) {
            EXPECT_FALSE(next.HolderIsClosing());
            EXPECT_EQ(holder->state(), QProcess::Running);
            holder->write("close\n");
        }
        ASSERT_EQ(NextLine(*holder), "closing");
        EXPECT_TRUE(next.HolderIsClosing());
        EXPECT_TRUE(next.WaitForHolderToEnd(kWaitMs));
        EXPECT_TRUE(holder->waitForFinished(kWaitMs));
    }
}

TEST_F(SingleInstanceTest, TheLockIsFreeAgainAfterItsHolderInThisProcessEnds)
{
    auto first = std::make_unique<SingleInstance>(QString::fromLatin1(kName), Folder());
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire());
    SingleInstance second(QString::fromLatin1(kName), Folder());
    EXPECT_FALSE(second.TryAcquire());
    // Another program's name is another lock.
    SingleInstance other(QStringLiteral("ORBECK_OTHER"), Folder());
    EXPECT_TRUE(other.TryAcquire());

    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(SingleInstanceTest, AFolderWhereNoLockCanBeMadeDoesNotStopTheProgram)
{
    QFile blocker(Folder() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SingleInstance first(QString::fromLatin1(kName), Folder() + QStringLiteral("/file/below"));
    EXPECT_TRUE(first.TryAcquire());
    EXPECT_FALSE(first.IsHolder());
}

TEST_F(SingleInstanceTest, AskingFailsWithoutAnAnsweringHolder)
{
    SingleInstance nobody(QString::fromLatin1(kName), Folder());
    EXPECT_FALSE(nobody.AskHolderToActivate(200));

    // A holder whose event loop does not run cannot answer: the asker gives
    // up at its time-out instead of waiting forever.
    SingleInstance busy(QString::fromLatin1(kName), Folder());
    ASSERT_TRUE(busy.TryAcquire());
    SingleInstance second(QString::fromLatin1(kName), Folder());
    EXPECT_FALSE(second.AskHolderToActivate(200));
}

// The closing holder's question, as a waiting start reads it: only while
// the holder is closing, each place it reports, and none once it asks
// nothing, runs again or has ended.
TEST_F(SingleInstanceTest, AWaitingStartReadsWhereTheClosingHoldersQuestionStands)
{
    const QRect asked(649, 446, 284, 86);
    auto holder = std::make_unique<SingleInstance>(QString::fromLatin1(kName), Folder());
    SingleInstance start(QString::fromLatin1(kName), Folder());
    ASSERT_TRUE(holder->TryAcquire());
    holder->SetClosingQuestion(asked);
    EXPECT_TRUE(start.HolderQuestion().isEmpty()) << "a copy that runs asks nothing";

    holder->StopAnswering();
    EXPECT_TRUE(start.HolderQuestion().isEmpty());
    holder->SetClosingQuestion(asked);
    EXPECT_EQ(start.HolderQuestion(), asked);
    EXPECT_TRUE(start.HolderIsClosing());
    const QRect moved(-300, 20, 284, 86);
    holder->SetClosingQuestion(moved);
    EXPECT_EQ(start.HolderQuestion(), moved);
    bool asks = false;
    EXPECT_EQ(start.HolderQuestion(&asks), moved);
    EXPECT_TRUE(asks);
    // The same window showing the save's progress asks nothing.
    holder->SetClosingQuestion(moved, false);
    EXPECT_EQ(start.HolderQuestion(&asks), moved);
    EXPECT_FALSE(asks);
    holder->SetClosingQuestion(moved);
    EXPECT_EQ(start.HolderQuestion(&asks), moved);
    EXPECT_TRUE(asks);
    holder->SetClosingQuestion(QRect());
    EXPECT_TRUE(start.HolderQuestion().isEmpty());
    EXPECT_TRUE(start.HolderIsClosing());

    holder->SetClosingQuestion(asked);
    holder->ResumeAnswering();
    EXPECT_TRUE(start.HolderQuestion().isEmpty());
    EXPECT_FALSE(start.HolderIsClosing());

    holder->StopAnswering();
    holder->SetClosingQuestion(asked);
    holder.reset();
    EXPECT_TRUE(start.HolderQuestion().isEmpty());
}

}  // namespace
