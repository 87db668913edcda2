/*
 * Checks a combo box of recent folders against stored values, with the settings and the desktop's
 * folders kept apart from the real user's. Each test stores values or makes folders first and
 * calls InitList afterwards, which builds the entries from what it finds at that moment. Items
 * shows everything in the box, while Paths shows the recent folders alone, so the two together
 * tell recent entries from fixed ones. Changes to the box reach the settings through
 * SaveRecentList, and the last two tests look at what it writes and what it leaves alone.
 */
#include "library/browsers/CFLCmbRecent.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"

#include "common/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::RegHive;

// The kinds are indexes into kKeys below, so numbers and names have to keep the same order.
constexpr int kPhotos = 0;
constexpr int kClipart = 1;
constexpr int kPageTemplates = 2;
constexpr int kSelectJob = 3;
constexpr int kSelectTemplate = 4;

const char* const kKeys[] = {"PaletteImage", "PaletteClipart", "PaletteTemplate", "SelectJob", "SelectTemplate"};

// Own settings, and the desktop's folders in a temporary home of their own.
class CmbRecentTest : public TestSettings {
protected:
    // The folder file is complete and closed before XDG_CONFIG_HOME points to it. It names Desk,
    // Docs and Pics but makes none of them; a test makes the ones it wants with MakeFolders.
    void SetUp() override
    {
        TestSettings::SetUp();
        ASSERT_TRUE(home_.isValid());
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        const QString config = home_.filePath(QStringLiteral("config"));
        ASSERT_TRUE(QDir().mkpath(config));
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // In each line %1 becomes the temporary home, giving for instance a desktop folder of
        // <home>/Desk.
        for (const char* line : {"XDG_DESKTOP_DIR=\"%1/Desk\"\n", "XDG_DOCUMENTS_DIR=\"%1/Docs\"\n",
                                 "XDG_PICTURES_DIR=\"%1/Pics\"\n"})
            dirs.write(QString::fromLatin1(line).arg(home_.path()).toUtf8());
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        TestSettings::TearDown();
    }

    QString Home(const char* relative) const { return home_.filePath(QString::fromUtf8(relative)); }
    void MakeFolders(std::initializer_list<const char*> names) const
    {
        for (const char* name : names)
            ASSERT_TRUE(QDir().mkpath(Home(name)));
    }
    static std::vector<QString> Items(const QComboBox& combo)
    {
        std::vector<QString> items;
        for (int i = 0; i < combo.count(); ++i)
            items.push_back(combo.itemText(i));
        return items;
    }
    static std::vector<QString> Paths(const CFLCmbRecent& combo)
    {
        std::vector<QString> paths;
        for (const RecentFolderEntry& entry : combo.RecentEntries())
            paths.push_back(entry.path);
        return paths;
    }
    // The position in the list is the index stored under, so an empty string leaves a gap at that
    // place.
    static void Store(int kind, std::vector<std::string> values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_TRUE(SaveRecentFolder(kind, static_cast<int>(i), values[i]));
    }
    // Looks in the registry itself, because an empty value and an absent one are different results
    // for these tests. The index counts from 0 and the value names from 1: index 4 is "Recent5".
    static bool HasValue(int kind, int index)
    {
        return platform::Registry::Default().ValueType(RegHive::User, RegKeyPath(kKeys[kind]),
                                                       "Recent" + std::to_string(index + 1))
               == platform::RegType::String;
    }

    QTemporaryDir home_;
    QByteArray oldConfig_;
};

TEST_F(CmbRecentTest, DisplayTextIsTheLastPartOfThePath)
{
    EXPECT_EQ(CFLCmbRecent::DisplayText(QStringLiteral("/home/an/Foto's/2004")), QStringLiteral("2004"));
    // A path that ends in a slash has no text after its last one and is shown whole, as is a name
    // without a slash.
    EXPECT_EQ(CFLCmbRecent::DisplayText(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(CFLCmbRecent::DisplayText(QStringLiteral("/media/")), QStringLiteral("/media/"));
    EXPECT_EQ(CFLCmbRecent::DisplayText(QStringLiteral("Album")), QStringLiteral("Album"));
}

TEST_F(CmbRecentTest, StoredFoldersComeFirstAndEmptyValuesGiveNoEntries)
{
    // The gaps at index 1 and 3 are skipped, so /b/Winter, stored third, becomes the second entry.
    Store(kClipart, {"/a/Zomer", "", "/b/Winter", ""});
    CFLCmbRecent combo;
    EXPECT_EQ(combo.InitList(kClipart), 1);
    EXPECT_EQ(Items(combo), (std::vector<QString>{QStringLiteral("Zomer"), QStringLiteral("Winter")}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.GetSelectedFolder(), QStringLiteral("/a/Zomer"));
    EXPECT_EQ(combo.itemData(1).toString(), QStringLiteral("/b/Winter"));
    // With nothing selected, the box gives an empty folder and not the first one.
    combo.setCurrentIndex(-1);
    EXPECT_TRUE(combo.GetSelectedFolder().isEmpty());

    CFLCmbRecent nothing;
    nothing.InitList(kSelectJob);
    EXPECT_EQ(nothing.count(), 0);
    EXPECT_TRUE(nothing.GetSelectedFolder().isEmpty());
}

TEST_F(CmbRecentTest, AddingMovesAnExactMatchToTheTopAndKeepsFive)
{
    CFLCmbRecent combo;
    combo.InitList(kClipart);
    for (const char* path : {"/f/1", "/f/2", "/f/3", "/f/4", "/f/5"})
        combo.AddRecentFolder(kClipart, QString::fromLatin1(path));
    // The five additions give 5, 4, 3, 2, 1. Adding 3 again takes it from the middle to the top
    // without a second copy: 3, 5, 4, 2, 1. Nothing drops out, as the count stays five.
    combo.AddRecentFolder(kClipart, QStringLiteral("/f/3"));
    EXPECT_EQ(Paths(combo), (std::vector<QString>{QStringLiteral("/f/3"), QStringLiteral("/f/5"), QStringLiteral("/f/4"),
                                                  QStringLiteral("/f/2"), QStringLiteral("/f/1")}));
    // Linux names differ by case: another folder.
    combo.AddRecentFolder(kClipart, QStringLiteral("/F/3"));
    // As a sixth folder, /F/3 pushes out the oldest, /f/1.
    EXPECT_EQ(Paths(combo), (std::vector<QString>{QStringLiteral("/F/3"), QStringLiteral("/f/3"), QStringLiteral("/f/5"),
                                                  QStringLiteral("/f/4"), QStringLiteral("/f/2")}));
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.GetSelectedFolder(), QStringLiteral("/F/3"));
}

TEST_F(CmbRecentTest, PhotoListsEndWithTheDesktopFoldersThatExistAndTheComputer)
{
    // Docs is named in the folder file but not made, so the list has no entry for it.
    MakeFolders({"Desk", "Pics"});
    Store(kPhotos, {"/p/Vakantie"});
    CFLCmbRecent combo;
    combo.InitList(kPhotos);
    EXPECT_EQ(Items(combo), (std::vector<QString>{QStringLiteral("Vakantie"), LoadString(145), LoadString(147),
                                                  LoadString(148)}));
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.GetSelectedFolder(), Home("Pics"));
    combo.setCurrentIndex(3);
    EXPECT_TRUE(combo.GetSelectedFolder().isEmpty()) << "Deze computer has no path";

    // The fixed entries follow the recent ones after an addition too.
    combo.AddRecentFolder(kPhotos, QStringLiteral("/p/Kerst"));
    // Two recent folders followed by the three fixed entries, which start at index 2.
    EXPECT_EQ(Items(combo).size(), 5u);
    EXPECT_EQ(combo.itemText(2), LoadString(145));
    EXPECT_EQ(combo.itemText(4), LoadString(148));

    // A fixed entry cannot be deleted; a recent one can.
    combo.DeleteEntry(3);
    // Index 3 is a fixed entry, so the count stays at five.
    EXPECT_EQ(combo.count(), 5);
    combo.DeleteEntry(0);
    EXPECT_EQ(combo.count(), 4);
    // After the first entry is deleted, nothing is selected; the next one does not take its place.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(Paths(combo), (std::vector<QString>{QStringLiteral("/p/Vakantie")}));
}

TEST_F(CmbRecentTest, TemplateListsOfferTheShippedAndTheUsersTemplates)
{
    MakeFolders({"Docs"});
    // Only the setting is written. The folder itself is not made, and its entry is still expected.
    WriteMachineString(kRegRootPath, "PAGETEMPLATE_FOLDER", Home("Shipped/Page").toStdString());
    CFLCmbRecent pages;
    pages.InitList(kPageTemplates);
    EXPECT_EQ(Items(pages), (std::vector<QString>{LoadString(1861), LoadString(1862)}));
    pages.setCurrentIndex(1);
    EXPECT_EQ(pages.GetSelectedFolder(), Home("Docs") + QStringLiteral("/Folimo2/Template/Page Template"));
    pages.AddRecentFolder(kPageTemplates, QStringLiteral("/t/Mine"));
    EXPECT_EQ(Items(pages), (std::vector<QString>{QStringLiteral("Mine"), LoadString(1861), LoadString(1862)}));

    // Without a shipped folder only the user's, which is made for sets.
    CFLCmbRecent sets;
    sets.InitList(kSelectTemplate);
    EXPECT_EQ(Items(sets), (std::vector<QString>{LoadString(1913)}));
    // InitList made this folder for the set templates. The list of page templates above offered
    // its own user folder without making it.
    EXPECT_TRUE(QDir(Home("Docs/Folimo2/Template/Set Template")).exists());
    EXPECT_FALSE(QDir(Home("Docs/Folimo2/Template/Page Template")).exists());

    // Without a documents folder, no user entry at all.
    ASSERT_TRUE(QDir(Home("Docs")).removeRecursively());
    CFLCmbRecent none;
    none.InitList(kSelectTemplate);
    EXPECT_EQ(none.count(), 0);
}

TEST_F(CmbRecentTest, SavingWritesTheListNewestFirstAndClearsTheRest)
{
    Store(kSelectJob, {"/j/1", "/j/2", "/j/3"});
    ASSERT_TRUE(SetThumbSize(kPhotos, 2));
    Store(kPhotos, {"/p/1", "/p/2"});

    CFLCmbRecent jobs;
    jobs.InitList(kSelectJob);
    // Removes /j/2, after which /j/3 moves from the third stored value to the second.
    jobs.DeleteEntry(1);
    jobs.SaveRecentList(kSelectJob);
    std::string value;
    ASSERT_TRUE(LoadRecentFolder(kSelectJob, 1, &value));
    EXPECT_EQ(value, "/j/3");
    // Only three values were ever stored, so "Recent5" exists because saving wrote it. The places
    // after the last folder are filled with empty strings.
    ASSERT_TRUE(HasValue(kSelectJob, 4)) << "kind 3 keeps all five values";
    EXPECT_TRUE(LoadRecentFolder(kSelectJob, 2, &value));
    EXPECT_EQ(value, "");

    CFLCmbRecent photos;
    photos.InitList(kPhotos);
    photos.DeleteEntry(0);
    // Index 0 again, since the second folder moved up when the first was deleted.
    photos.DeleteEntry(0);
    photos.SaveRecentList(kPhotos);
    // Kind 0 differs from the job list: saving it empty writes no blank values and leaves no key
    // at all.
    EXPECT_FALSE(platform::Registry::Default().KeyExists(RegHive::User, RegKeyPath(kKeys[kPhotos])))
        << "an empty list of kind 0 leaves the key to the owner's ThumbSize";
}

TEST_F(CmbRecentTest, AListThatWasNeverLoadedSavesNothing)
{
    for (const int kind : {kPhotos, kPageTemplates, kSelectTemplate}) {
        Store(kind, {"/keep/1", "/keep/2"});
        // InitList is left out on purpose. The box is empty, and writing that out would wipe the
        // two stored folders.
        CFLCmbRecent stopped;
        stopped.SaveRecentList(kind);
        std::string value;
        ASSERT_TRUE(LoadRecentFolder(kind, 1, &value)) << kind;
        // Index 1 is the second value; it must still be there after the save.
        EXPECT_EQ(value, "/keep/2") << kind;
    }
}

}  // namespace
