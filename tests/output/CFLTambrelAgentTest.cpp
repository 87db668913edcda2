/*
 * Checks how this agent finds its program through a registered folder, hands it an entry file as a
 * single prefixed argument, and tells whether the started program still runs. Most tests use the
 * fixture's recording program and read back what it received. The last one writes its own script,
 * which waits until the test lets it end, so that both running and ended can be observed without
 * depending on timing.
 */
#include "output/CFLTambrelAgent.h"

#include "OutsideProgramFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr char kKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\GalleyonEX.exe";
constexpr char kValue[] = "Path";

class CFLTambrelAgentTest : public OutsideProgramFixture {
protected:
    void Install() { OutsideProgramFixture::Install(kKey, kValue, "GalleyonEX.exe"); }
};

TEST_F(CFLTambrelAgentTest, TheProgramPathIsTheRegisteredFolderAndTheProgramName)
{
    std::string path = "stale";
    CFLTambrelAgent().GetProgramPath(&path);
    EXPECT_EQ(path, "");

    Install();
    CFLTambrelAgent().GetProgramPath(&path);
    EXPECT_EQ(path, ProgramFolder().toStdString() + "/GalleyonEX.exe");
}

TEST_F(CFLTambrelAgentTest, TheProgramIsInstalledOnlyAsAFileAtAnAbsolutePath)
{
    const QString program = QDir(ProgramFolder()).filePath(QStringLiteral("GalleyonEX.exe"));
    // The rows build on each other, so their order matters. The first needs an empty registration.
    // The third changes only the registered folder and relies on the file from the second. The
    // last installs again to get the absolute folder back before it swaps the file for a folder.
    struct Row {
        const char* what;
        std::function<void()> arrange;
        bool installed;
    };
    const Row rows[] = {
        {"no registered folder", [] {}, false},
        {"the file present", [&] { Install(); }, true},
        {"a relative folder", [&] { WriteMachineString(kKey, kValue, "Outside Program"); }, false},
        {"a folder in the program's place",
         [&] {
             Install();
             // A failed ASSERT leaves only this lambda; the loop still goes on to its own check.
             ASSERT_TRUE(QFile::remove(program));
             ASSERT_TRUE(QDir().mkdir(program));
         },
         false},
    };
    // From the folder that holds it, the relative folder would be found.
    struct CurrentFolder {
        QString before = QDir::currentPath();
        ~CurrentFolder() { QDir::setCurrent(before); }
    } restore;
    // Comes after restore has noted the old folder, which its destructor sets again on any way out
    // of the test.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Temp())));
    for (const Row& row : rows) {
        row.arrange();
        EXPECT_EQ(CFLTambrelAgent().IsInstalled(), row.installed) << row.what;
    }
}

TEST_F(CFLTambrelAgentTest, TheEntryFileReachesTheProgramAsOneArgument)
{
    Install();
    // Only passed as text and not created on disk. The entry path is 1 + 300 + 11 = 312
    // characters, or 317 with the /WP2= prefix.
    const std::string longFolder(300, 'g');
    // Prefix and path must arrive as one argument despite blanks and quotes. An empty entry gives
    // no argument at all, not a bare prefix.
    const struct {
        std::string entry;
        QStringList expected;
    } cases[] = {
        {"/work folder/Gyex/entry \"1\".ini", {QStringLiteral("/WP2=/work folder/Gyex/entry \"1\".ini")}},
        // Longer than a fixed command-line buffer would hold.
        {"/" + longFolder + "/Gyex/e.ini",
         {QStringLiteral("/WP2=/") + QString::fromStdString(longFolder) + QStringLiteral("/Gyex/e.ini")}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Without this, a record left by the previous row could pass for the new one.
        QFile::remove(ArgumentRecorder::OutputFile(ProgramFolder()));
        ASSERT_TRUE(CFLTambrelAgent().Launch(c.entry));
        const auto received = ReceivedArguments();
        ASSERT_TRUE(received.has_value());
        EXPECT_EQ(*received, c.expected);
    }
}

TEST_F(CFLTambrelAgentTest, NothingStartsWhenTheProgramCannotBeFound)
{
    EXPECT_FALSE(CFLTambrelAgent().Launch("/work/Gyex/entry.ini"));

    Install();
    ASSERT_TRUE(QFile::remove(QDir(ProgramFolder()).filePath(QStringLiteral("GalleyonEX.exe"))));
    EXPECT_FALSE(CFLTambrelAgent().Launch("/work/Gyex/entry.ini"));
}

// The work folder's entry files must stay while the proof program reads them.
TEST_F(CFLTambrelAgentTest, TheStartedProofProgramIsKnownToRunUntilItEnds)
{
    // Install() is not used here because the program has to keep running until told to stop, so
    // folder, file and registration are made by hand.
    ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
    const QString program = QDir(ProgramFolder()).filePath(QStringLiteral("GalleyonEX.exe"));
    const QString gate = QDir(ProgramFolder()).filePath(QStringLiteral("gate"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Polls for a file named gate beside the script and ends once it exists.
    script.write("#!/bin/sh\nwhile [ ! -e \"$(dirname \"$0\")/gate\" ]; do sleep 0.05; done\n");
    // Writes out the buffered text before the script is started.
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    WriteMachineString(kKey, kValue, ProgramFolder().toStdString());

    ASSERT_TRUE(CFLTambrelAgent().Launch("/work/Gyex/entry.ini"));
    // The gate does not exist yet, so the script cannot have ended. The call is static and must
    // still know the process although the agent that launched it was a temporary.
    EXPECT_TRUE(CFLTambrelAgent::IsRunning());

    QFile open(gate);
    // Creating the file is enough; the script tests only that it exists.
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.close();
    // The script may sleep another 0.05 seconds before it sees the gate, so the test polls for up
    // to 10 seconds. If time runs out, the check after the loop fails.
    const QDeadlineTimer deadline(10000);
    while (CFLTambrelAgent::IsRunning() && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(CFLTambrelAgent::IsRunning());
}

}  // namespace
