/*
 * Checks how the list of disc burning programs fills itself from the search path and takes display
 * names from desktop files. Detection happens in the constructor, so a test first lays out its
 * folders, files and environment and only then builds a list. SearchPath changes PATH alone;
 * UseTestFolders also redirects the data folders, for the tests that care about names. Entries can
 * be added by hand too, under the rules for path and name tested here.
 */
#include "output/CCdrSoftList.h"

#include "support/ScopedEnvironment.h"
#include "support/ScriptFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the search path on folders of the test's own for as long as it lives.
class SearchPath {
public:
    // The initialiser reads the old value before the body overwrites it. Create this before the
    // list, whose constructor searches PATH.
    explicit SearchPath(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~SearchPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

class CCdrSoftListTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test works with an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Folder(const char* name) const
    {
        const QString folder = dir_.filePath(QString::fromLatin1(name));
        // mkpath also succeeds on a folder that exists, so tests may ask for the same name
        // repeatedly.
        QDir().mkpath(folder);
        return folder;
    }
    static QString MakeFile(const QString& folder, const char* name, bool executable)
    {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        // EXPECT and not ASSERT, since ASSERT returns without a value and would not compile in a
        // function that returns one.
        EXPECT_TRUE(WriteScript(path, executable)) << path.toStdString();
        return path;
    }

    // A desktop file in the application folder of the fake data folders.
    QString Desktop(const char* file, const QByteArray& text)
    {
        const QString path = QDir(Folder("share/applications")).filePath(QString::fromLatin1(file));
        // Creates the parent of the full path, so the file name may itself contain subfolders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The file is flushed and closed when out goes out of scope, before the caller can build a
        // list that reads it.
        out.write(text);
        return path;
    }
    // The search path and the desktop's data folders on the test's own.
    void UseTestFolders()
    {
        environment_.Set("PATH", Folder("bin"));
        // An empty folder, so that desktop files of the user running the tests cannot supply a
        // name.
        environment_.Set("XDG_DATA_HOME", Folder("home-share"));
        environment_.Set("XDG_DATA_DIRS", Folder("share"));
    }
    static std::vector<std::string> Names(const CCdrSoftList& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetAt(i)->name);
        return names;
    }

    // Members are destroyed in reverse order, so the folders outlive the environment object that
    // points at them.
    QTemporaryDir dir_;
    ScopedEnvironment environment_;
};

TEST_F(CCdrSoftListTest, DetectionListsTheKnownExecutablesOfTheSearchPathInTheirOrder)
{
    const QString first = Folder("bin one");
    const QString second = Folder("bin two");
    // Only executable regular files count: a data file and a folder of a
    // known name are passed over, and the next folder's executable is found.
    MakeFile(first, "xfburn", false);
    MakeFile(second, "xfburn", true);
    QDir(first).mkdir(QStringLiteral("k3b"));
    const QString brasero = MakeFile(second, "brasero", true);
    // Executable but not among the known programs, so it must not raise the count to 3.
    MakeFile(first, "cdrecord", true);
    // Besides the two real folders, whose names contain a blank, the path has a relative entry and
    // an empty one between the double colon. Neither may add a program or stop the search from
    // reaching the second folder.
    const SearchPath path(QStringLiteral("relative/bin:") + first + QStringLiteral("::") + second);

    const CCdrSoftList list;
    EXPECT_TRUE(list.IsFound());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->name, "Brasero");
    EXPECT_EQ(list.GetAt(0)->programPath, brasero.toStdString());
    EXPECT_EQ(list.GetAt(1)->name, "Xfburn");
    EXPECT_EQ(list.GetAt(1)->programPath, QDir(second).filePath(QStringLiteral("xfburn")).toStdString());
    EXPECT_TRUE(list.GetAt(1)->extra.empty());
    // Both the index just past the end and a negative one give null.
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST_F(CCdrSoftListTest, NothingInstalledLeavesTheListEmptyAndNotFound)
{
    const SearchPath path(Folder("empty"));
    const CCdrSoftList list;
    EXPECT_FALSE(list.IsFound());
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(CCdrSoftListTest, AnEntryNeedsAnExistingFileAndAName)
{
    // With nothing to detect, the list starts empty and the final count of 2 comes from AddEntry
    // alone.
    const SearchPath path(Folder("empty"));
    const QString program = MakeFile(Folder("programs"), "burner", true);
    CCdrSoftList list;

    EXPECT_EQ(list.AddEntry("Burner", program.toStdString() + ".missing", ""), nullptr);
    EXPECT_EQ(list.AddEntry("Burner", Folder("programs").toStdString(), ""), nullptr) << "a folder";
    EXPECT_EQ(list.AddEntry("Burner", "burner", ""), nullptr) << "a relative path";
    const CDRSOFT_INFO* added = list.AddEntry("Burner", program.toStdString(), "extra");
    // Guards the dereference that follows; a refused entry is reported as null.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->extra, "extra");
    EXPECT_EQ(list.AddEntry("Burner", program.toStdString(), ""), nullptr) << "names are unique";
    EXPECT_NE(list.AddEntry("burner", program.toStdString(), ""), nullptr) << "compared with their case";
    EXPECT_EQ(list.GetCount(), 2);
    // The second argument is an index left out of the comparison, with -1 leaving out none. Entry
    // 0 is "Burner", so skipping 0 hides that name but still finds "burner" at 1.
    EXPECT_TRUE(list.IsListed("Burner", -1));
    EXPECT_FALSE(list.IsListed("Burner", 0));
    EXPECT_TRUE(list.IsListed("burner", 0));
}

TEST_F(CCdrSoftListTest, NamesComeFromTheDesktopFilesInTheUsersLanguage)
{
    UseTestFolders();
    const QString k3b = MakeFile(Folder("bin"), "k3b", true);
    MakeFile(Folder("bin"), "brasero", true);
    MakeFile(Folder("bin"), "xfburn", true);
    // The file name carries a reverse domain prefix and must still be matched to k3b. Its Name[nl]
    // has no country, yet serves the locale nl_NL.
    Desktop("org.kde.k3b.desktop", "[Desktop Entry]\nName=K3b\nName[nl]=K3b schijfbrander\nExec=k3b %U\n");
    Desktop("brasero.desktop", "[Desktop Entry]\nName=Brasero Disc Burner\n");
    // xfburn has no desktop file and keeps its fixed name.

    const CCdrSoftList dutch(QStringLiteral("nl_NL"));
    // The translated names do not change the order, which stays that of the programs.
    EXPECT_EQ(Names(dutch), (std::vector<std::string>{"Brasero Disc Burner", "K3b schijfbrander", "Xfburn"}));
    EXPECT_EQ(dutch.GetAt(1)->programPath, k3b.toStdString());
    EXPECT_TRUE(dutch.IsFound());
    // There is no German name in the file, so the plain Name is used and not the Dutch one.
    const CCdrSoftList german(QStringLiteral("de_DE"));
    EXPECT_EQ(german.GetAt(1)->name, "K3b");
}

TEST_F(CCdrSoftListTest, ADesktopFileWithoutANameGivesTheFixedName)
{
    UseTestFolders();
    MakeFile(Folder("bin"), "k3b", true);
    MakeFile(Folder("bin"), "brasero", true);
    // Has a desktop file with a proper name below, but is not executable, so that name must not
    // show up.
    MakeFile(Folder("bin"), "xfburn", false);
    // One Name stands before any group and the other in an action's group; neither is the name of
    // the program.
    Desktop("k3b.desktop", "Name=Outside any group\n[Desktop Action Burn]\nName=Burn\n");
    // The group header lacks its closing bracket and Name has no value, so nothing usable can be
    // read.
    Desktop("org.gnome.Brasero.desktop", "\x01\x02garbage\n[Desktop Entry\nName\n");
    Desktop("xfburn.desktop", "[Desktop Entry]\nName=Not executable\n");

    const CCdrSoftList list(QStringLiteral("nl_NL"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Brasero", "K3b"})) << "a data file is no program";
}

TEST_F(CCdrSoftListTest, ASecondProgramGivingAListedNameIsLeftOut)
{
    UseTestFolders();
    const QString brasero = MakeFile(Folder("bin"), "brasero", true);
    MakeFile(Folder("bin"), "k3b", true);
    MakeFile(Folder("bin"), "xfburn", true);
    // Brasero comes before K3b in the list's order, so it keeps "Burner" and K3b is dropped.
    // Xfburn's "burner" differs in case and counts as another name.
    Desktop("brasero.desktop", "[Desktop Entry]\nName=Burner\n");
    Desktop("k3b.desktop", "[Desktop Entry]\nName=Burner\n");
    Desktop("xfburn.desktop", "[Desktop Entry]\nName=burner\n");

    const CCdrSoftList list(QStringLiteral("C"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Burner", "burner"}));
    EXPECT_EQ(list.GetAt(0)->programPath, brasero.toStdString());
}

}  // namespace
