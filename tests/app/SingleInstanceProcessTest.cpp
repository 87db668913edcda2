#include "common/RegistryAccess.h"
#include "platform/system/Registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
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
        for (const char* folder : {"config", "data", "cache", "runtime"})
            ASSERT_TRUE(QDir().mkpath(home_.filePath(QString::fromLatin1(folder))));
        ASSERT_TRUE(QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The start dialog would wait for a user.
        platform::Registry settings(home_.filePath(QStringLiteral("config/folimo/registry.json")), QString());
        ASSERT_TRUE(settings.SetDword(platform::RegHive::User, RegKeyPath("PrefGeneral"), "DISPLAY_SPLASH", 0));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The first copy says when it is up.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("folimo.app.info=true"));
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
