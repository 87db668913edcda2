#include "EditorProcessHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The editor program in a home of its own: settings, runtime folder and
// data below a temporary folder, on the offscreen platform.
class SingleInstanceProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(QDir().mkpath(home_.filePath(QStringLiteral("runtime"))));
        ASSERT_TRUE(QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QProcessEnvironment environment = apptest::EditorProcessHome(home_, home_.filePath(QStringLiteral("runtime")));
        ASSERT_FALSE(environment.isEmpty());
        first_.setProcessEnvironment(environment);
        second_.setProcessEnvironment(environment);
    }

    void TearDown() override
    {
        for (QProcess* process : {&second_, &first_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Waits until the first copy has finished its start-up; false when it
    // ended or said nothing in time.
    bool WaitUntilFirstIsUp()
    {
        QElapsedTimer timer;
        timer.start();
        QByteArray said;
        while (timer.elapsed() < 60000 && first_.state() != QProcess::NotRunning) {
            first_.waitForReadyRead(200);
            said += first_.readAllStandardError();
            if (said.contains("start-up done"))
                return true;
        }
        return false;
    }

    QTemporaryDir home_;
    QProcess first_;
    QProcess second_;
};

TEST_F(SingleInstanceProcessTest, ASecondStartBringsTheFirstForwardAndEndsAtOnce)
{
    first_.start(QStringLiteral(FOLIMO2_PATH), {});
    ASSERT_TRUE(first_.waitForStarted(10000));
    ASSERT_TRUE(WaitUntilFirstIsUp());

    second_.start(QStringLiteral(FOLIMO2_PATH), {});
    ASSERT_TRUE(second_.waitForStarted(10000));
    // A second copy that had to say the program runs would wait for OK.
    ASSERT_TRUE(second_.waitForFinished(30000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(first_.state(), QProcess::Running);
}

}  // namespace
