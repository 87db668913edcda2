/*
 * Starts programs detached and asks whether processes still run. For the arguments, the fixture
 * writes a small recorder program whose output file the tests read back, so what arrived is
 * compared with what was sent. The other tests cover which paths count as a program and when a
 * process counts as ended, with a zombie as the hard case.
 */
#include "platform/system/Processes.h"

#include "support/ArgumentRecorder.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::Processes;

namespace {

class ProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The folder has to exist before the recorder can be written into it.
        ASSERT_TRUE(QDir(dir_.path()).mkdir(Folder()));
        ASSERT_TRUE(ArgumentRecorder::Write(Program()));
    }
    // Blanks in the program's own path must not split it either.
    QString Folder() const { return dir_.filePath(QStringLiteral("a program folder")); }
    QString Program() const { return QDir(Folder()).filePath(QStringLiteral("record args")); }

    QTemporaryDir dir_;
};

TEST_F(ProcessesTest, EachArgumentReachesTheProgramUnchanged)
{
    // No arguments at all, then blanks, then text a shell would change: it would expand $HOME and
    // *, split at the semicolon and drop the quotes. The empty argument must arrive as one of its
    // own and not vanish.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("/photos/my album/page 1.jpg")},
        {QStringLiteral("\"quoted\" and 'single'"), QStringLiteral("$HOME; echo x | cat > y"), QString(),
         QStringLiteral("*")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
        // The cases share one output file; without this, the wait below could be met by the
        // arguments of the case before.
        QFile::remove(ArgumentRecorder::OutputFile(Folder()));
        qint64 pid = 0;
        ASSERT_TRUE(Processes::StartDetached(Program(), arguments, &pid));
        EXPECT_GT(pid, 0);
        const auto received = ArgumentRecorder::WaitForArguments(Folder());
        ASSERT_TRUE(received.has_value());
        EXPECT_EQ(*received, arguments);
    }
}

TEST_F(ProcessesTest, OnlyAnExistingProgramByAbsolutePathStarts)
{
    // Has the first line of a script but no execute permission, so it is refused for that alone.
    QFile plain(QDir(Folder()).filePath(QStringLiteral("not executable")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\n");
    plain.close();
    ASSERT_TRUE(plain.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    const QStringList refused = {
        QStringLiteral("sh"),                                   // would be looked up along PATH
        QStringLiteral("a program folder/record args"),         // relative
        QDir(Folder()).filePath(QStringLiteral("missing")),
        plain.fileName(),
        QString(),
    };
    for (const QString& program : refused) {
        SCOPED_TRACE(program.toStdString());
        // Starts at 99 to show that a refused start sets the id to 0 and does not just leave it.
        qint64 pid = 99;
        EXPECT_FALSE(Processes::StartDetached(program, {}, &pid));
        EXPECT_EQ(pid, 0);
    }
    EXPECT_FALSE(QFile::exists(ArgumentRecorder::OutputFile(Folder())));
}

TEST_F(ProcessesTest, AProgramFileIsAnExistingFileByAbsolutePath)
{
    // The current folder belongs to the whole process, so the destructor puts it back even when an
    // ASSERT leaves the test early. The old path is taken as the object is made, before the change
    // below.
    struct CurrentFolder {
        QString before = QDir::currentPath();
        ~CurrentFolder() { QDir::setCurrent(before); }
    } restore;
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    // From this current folder the relative path does name an existing file, so it is turned down
    // for being relative. The folder row exists as well but is no file.
    const struct {
        QString program;
        bool isProgram;
    } rows[] = {
        {Program(), true},
        {QStringLiteral("a program folder/record args"), false},  // found only from here
        {Folder(), false},
        {QDir(Folder()).filePath(QStringLiteral("missing")), false},
        {QString(), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Processes::IsProgramFile(row.program), row.isProgram) << row.program.toStdString();
}

TEST_F(ProcessesTest, AStartedProgramRunsUntilItEnds)
{
    // Looked up first because StartDetached takes an absolute path only.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    qint64 pid = 0;
    ASSERT_TRUE(Processes::StartDetached(sleep, {QStringLiteral("60")}, &pid));
    EXPECT_TRUE(Processes::IsRunning(pid));

    // SIGKILL cannot be caught or ignored, but the process ends a little later than the call
    // returns, hence the wait of up to ten seconds.
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    const QDeadlineTimer deadline(10000);
    while (Processes::IsRunning(pid) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(Processes::IsRunning(pid));
}

// Where nobody reaps an ended program it stays behind as a zombie, which
// signals still reach.
TEST(Processes, AnEndedButUnreapedProcessIsNotRunning)
{
    // The child leaves through _exit, which runs none of the exit handlers and flushes none of the
    // buffers it copied from the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    const QDeadlineTimer deadline(10000);
    while (Processes::IsRunning(child) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(Processes::IsRunning(child));
    // Signal 0 only checks that the process can be reached. It still can, so IsRunning must look
    // at more than that.
    EXPECT_EQ(::kill(child, 0), 0);
    // Reaps the child, which also shows that it was a zombie until now.
    EXPECT_EQ(::waitpid(child, nullptr, 0), child);
}

TEST(Processes, NoProcessIdIsNotRunning)
{
    // To kill(), 0 means the caller's own process group and -1 every process it may signal, so a
    // plain signal check would take both for running.
    EXPECT_FALSE(Processes::IsRunning(0));
    EXPECT_FALSE(Processes::IsRunning(-1));
}

}  // namespace
