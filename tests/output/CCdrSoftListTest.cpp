#include "output/CCdrSoftList.h"

#include "support/ScriptFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

// Puts the search path on folders of the test's own for as long as it lives.
class SearchPath {
public:
    explicit SearchPath(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~SearchPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

class CCdrSoftListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Folder(const char* name) const
    {
        const QString folder = dir_.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        return folder;
    }
    static QString MakeFile(const QString& folder, const char* name, bool executable)
    {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriteScript(path, executable)) << path.toStdString();
        return path;
    }

    QTemporaryDir dir_;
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
    MakeFile(first, "cdrecord", true);
    const SearchPath path(QStringLiteral("relative/bin:") + first + QStringLiteral("::") + second);

    const CCdrSoftList list;
    EXPECT_TRUE(list.IsFound());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->name, "Brasero");
    EXPECT_EQ(list.GetAt(0)->programPath, brasero.toStdString());
    EXPECT_EQ(list.GetAt(1)->name, "Xfburn");
    EXPECT_EQ(list.GetAt(1)->programPath, QDir(second).filePath(QStringLiteral("xfburn")).toStdString());
    EXPECT_TRUE(list.GetAt(1)->extra.empty());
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
    const SearchPath path(Folder("empty"));
    const QString program = MakeFile(Folder("programs"), "burner", true);
    CCdrSoftList list;

    EXPECT_EQ(list.AddEntry("Burner", program.toStdString() + ".missing", ""), nullptr);
    EXPECT_EQ(list.AddEntry("Burner", Folder("programs").toStdString(), ""), nullptr) << "a folder";
    EXPECT_EQ(list.AddEntry("Burner", "burner", ""), nullptr) << "a relative path";
    const CDRSOFT_INFO* added = list.AddEntry("Burner", program.toStdString(), "extra");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->extra, "extra");
    EXPECT_EQ(list.AddEntry("Burner", program.toStdString(), ""), nullptr) << "names are unique";
    EXPECT_NE(list.AddEntry("burner", program.toStdString(), ""), nullptr) << "compared with their case";
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.IsListed("Burner", -1));
    EXPECT_FALSE(list.IsListed("Burner", 0));
    EXPECT_TRUE(list.IsListed("burner", 0));
}

}  // namespace
