#include "output/CFLORPLayoutAgent.h"

#include "OutsideProgramFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

constexpr char kKey[] = "SOFTWARE\\Orbeck Quendal";
constexpr char kValue[] = "AppPath";

class CFLORPLayoutAgentTest : public OutsideProgramFixture {
protected:
    // Hides the fixture's function of the same name, so the qualified call is needed to reach the
    // one with three arguments.
    void Install() { OutsideProgramFixture::Install(kKey, kValue, "ORPLayout.exe"); }
    std::string ProgramPath() const { return ProgramFolder().toStdString() + "/ORPLayout.exe"; }
};

TEST_F(CFLORPLayoutAgentTest, TheProgramIsInstalledWhileItsRegisteredFileExists)
{
    CFLORPLayoutAgent agent;
    // A leftover value shows that the path is cleared when no folder is registered.
    std::string path = "stale";
    agent.GetProgramPath(&path);
    EXPECT_EQ(path, "");
    EXPECT_FALSE(agent.IsInstalled());

    Install();
    agent.GetProgramPath(&path);
    EXPECT_EQ(path, ProgramPath());
    EXPECT_TRUE(agent.IsInstalled());

    // The same agent is asked again after the file is gone, so an answer kept from the earlier
    // call would fail.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ProgramPath())));
    EXPECT_FALSE(agent.IsInstalled());
}

TEST_F(CFLORPLayoutAgentTest, AFolderInTheProgramsPlaceIsNoProgram)
{
    Install();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ProgramPath())));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(ProgramPath())));
    EXPECT_FALSE(CFLORPLayoutAgent().IsInstalled());
}

TEST_F(CFLORPLayoutAgentTest, ARelativeFolderIsNotAnInstallation)
{
    Install();
    // Replaces only the registered folder; the program that Install() put in place is still there
    // to be found.
    WriteMachineString(kKey, kValue, "Outside Program");
    // From the folder that holds it, the relative folder would be found.
    struct CurrentFolder {
        QString before = QDir::currentPath();
        // The destructor also runs when an ASSERT leaves the test early, so later tests keep their
        // current folder.
        ~CurrentFolder() { QDir::setCurrent(before); }
    } restore;
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Temp())));
    EXPECT_FALSE(CFLORPLayoutAgent().IsInstalled());
    EXPECT_FALSE(CFLORPLayoutAgent().Launch("/photos/page 1.jpg"));
    EXPECT_FALSE(QFile::exists(ArgumentRecorder::OutputFile(ProgramFolder())));
}

TEST_F(CFLORPLayoutAgentTest, TheFileReachesTheProgramAsItsOneArgument)
{
    Install();
    // Blanks and quotes must arrive unsplit and unchanged. An empty file name still starts the
    // program, but with no argument instead of an empty one.
    const struct {
        std::string file;
        QStringList expected;
    } cases[] = {
        {"/photos/my album/page \"1\".jpg", {QStringLiteral("/photos/my album/page \"1\".jpg")}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears the previous row's record, which could otherwise be taken for this row's.
        QFile::remove(ArgumentRecorder::OutputFile(ProgramFolder()));
        ASSERT_TRUE(CFLORPLayoutAgent().Launch(c.file));
        const auto received = ReceivedArguments();
        ASSERT_TRUE(received.has_value());
        EXPECT_EQ(*received, c.expected);
    }
}

TEST_F(CFLORPLayoutAgentTest, NothingStartsWhenTheProgramCannotBeFound)
{
    EXPECT_FALSE(CFLORPLayoutAgent().Launch("/photos/page.jpg"));

    // Now the folder is registered but the file is missing, unlike the first check, where nothing
    // is registered.
    Install();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ProgramPath())));
    EXPECT_FALSE(CFLORPLayoutAgent().Launch("/photos/page.jpg"));
}

}  // namespace
