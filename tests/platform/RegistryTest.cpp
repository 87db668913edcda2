/*
 * Stores typed values under backslash-separated keys in two JSON files, a user hive that can be
 * written and a machine hive that can only be read. Each change goes to the file as it is made,
 * with no separate save, so several tests open a second store on the same path to see what was
 * kept. Much of the rest is about files that go wrong or change: a save that fails, damaged
 * content, and another store writing in between. The fixture gives each test its own paths in a
 * temporary folder.
 */
#include "platform/system/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using platform::RegHive;
using platform::Registry;
using platform::RegType;

namespace {

// The tests never create this key first: setting a value makes the path to it.
const std::string kKey = "SOFTWARE\\Orbeck\\Orbeck Folimo\\PrefGeneral";

// Tells whether the path still names the same file; 0 stands for no file.
ino_t InodeOf(const QString& file)
{
    struct stat status {};
    return ::stat(file.toStdString().c_str(), &status) == 0 ? status.st_ino : 0;
}

class RegistryTest : public ::testing::Test {
protected:
    // The "user" folder does not exist at first. A store makes it when it writes, while tests that
    // write the file themselves must make it beforehand.
    QString UserFile() const { return dir_.filePath(QStringLiteral("user/registry.json")); }
    QString MachineFile() const { return dir_.filePath(QStringLiteral("machine.json")); }

    // The machine hive is read-only through the store, so tests write it as
    // another store's user hive.
    void WriteMachine(const std::string& key, const std::string& name, std::uint32_t value)
    {
        // The path that is the machine file elsewhere is given as the user file here, which makes
        // it writable; this writer needs no machine file.
        Registry writer(MachineFile(), QString());
        ASSERT_TRUE(writer.SetDword(RegHive::User, key, name, value));
    }

    QTemporaryDir dir_;
};

TEST_F(RegistryTest, KeepsTheTypeOfEachValue)
{
    Registry registry(UserFile(), MachineFile());
    ASSERT_TRUE(registry.SetDword(RegHive::User, kKey, "DISPLAY_SPLASH", 7));
    ASSERT_TRUE(registry.SetString(RegHive::User, kKey, "WORK_FOLDER", "/tmp/w"));

    // Starting values that no write uses, so a query of the wrong type can be seen to leave its
    // output alone.
    std::uint32_t number = 99;
    std::string text = "unchanged";
    EXPECT_FALSE(registry.QueryString(RegHive::User, kKey, "DISPLAY_SPLASH", &text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(registry.QueryDword(RegHive::User, kKey, "WORK_FOLDER", &number));
    EXPECT_EQ(number, 99u);

    EXPECT_TRUE(registry.QueryDword(RegHive::User, kKey, "DISPLAY_SPLASH", &number));
    EXPECT_EQ(number, 7u);
    EXPECT_TRUE(registry.QueryString(RegHive::User, kKey, "WORK_FOLDER", &text));
    EXPECT_EQ(text, "/tmp/w");
    EXPECT_EQ(registry.ValueType(RegHive::User, kKey, "DISPLAY_SPLASH"), RegType::Dword);
    EXPECT_EQ(registry.ValueType(RegHive::User, kKey, "WORK_FOLDER"), RegType::String);
    EXPECT_EQ(registry.ValueType(RegHive::User, kKey, "MISSING"), RegType::None);

    // Writing the other type replaces the value and its type.
    ASSERT_TRUE(registry.SetString(RegHive::User, kKey, "DISPLAY_SPLASH", "1"));
    // A name holds one value of one type: the text "1" is not read back as a number.
    EXPECT_FALSE(registry.QueryDword(RegHive::User, kKey, "DISPLAY_SPLASH", &number));
}

TEST_F(RegistryTest, NamesAndKeysIgnoreCaseAndKeepTheirSpelling)
{
    {
        Registry registry(UserFile(), MachineFile());
        ASSERT_TRUE(registry.SetDword(RegHive::User, kKey, "AutoRotate", 1));
        std::uint32_t value = 0;
        // The key differs in case and ends in a backslash, and the name differs in case; both must
        // still be found.
        EXPECT_TRUE(registry.QueryDword(RegHive::User, "software\\orbeck\\ORBECK FOLIMO\\prefgeneral\\",
                                        "AUTOROTATE", &value));
        EXPECT_EQ(value, 1u);
    }
    QFile file(UserFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Ignoring case is for looking up only: the file must keep the spelling of the write.
    EXPECT_TRUE(text.contains("\"AutoRotate\""));
    // Four backslashes in the source are two in the file, as JSON writes each backslash of a key
    // doubled.
    EXPECT_TRUE(text.contains("Orbeck Folimo\\\\PrefGeneral"));
}

TEST_F(RegistryTest, TheEmptyNameIsTheDefaultValue)
{
    Registry registry(UserFile(), MachineFile());
    ASSERT_TRUE(registry.SetString(RegHive::User, kKey, "", "default text"));
    std::string text;
    EXPECT_TRUE(registry.QueryString(RegHive::User, kKey, "", &text));
    EXPECT_EQ(text, "default text");
    // A name that is not there must not fall back to the default value.
    EXPECT_FALSE(registry.QueryString(RegHive::User, kKey, "other", &text));
}

TEST_F(RegistryTest, ValuesSurviveAReopen)
{
    {
        // The inner block closes this store, so the reopened one can know the values from the file
        // alone.
        Registry registry(UserFile(), MachineFile());
        // The largest 32-bit number, 2^32 - 1; kept as a signed 32-bit number it would turn into
        // -1.
        ASSERT_TRUE(registry.SetDword(RegHive::User, kKey, "DWORD", 4294967295u));
        // A euro sign in UTF-8, quotes and a line break, the last two of which JSON must escape.
        ASSERT_TRUE(registry.SetString(RegHive::User, kKey, "TEXT", "Foto's \xE2\x82\xAC \"quoted\"\n2"));
        // A key without values has to be stored for itself, as no value in the file would bring it
        // back.
        ASSERT_TRUE(registry.CreateKey(RegHive::User, kKey + "\\Empty"));
    }
    Registry reopened(UserFile(), MachineFile());
    std::uint32_t number = 0;
    std::string text;
    EXPECT_TRUE(reopened.QueryDword(RegHive::User, kKey, "DWORD", &number));
    EXPECT_EQ(number, 4294967295u);
    EXPECT_TRUE(reopened.QueryString(RegHive::User, kKey, "TEXT", &text));
    EXPECT_EQ(text, "Foto's \xE2\x82\xAC \"quoted\"\n2");
    EXPECT_TRUE(reopened.KeyExists(RegHive::User, kKey + "\\Empty"));
}

TEST_F(RegistryTest, TheMachineHiveIsReadOnly)
{
    WriteMachine("SOFTWARE\\Orbeck\\Orbeck Folimo", "UNIT_TYPE", 1);
    Registry registry(UserFile(), MachineFile());
    std::uint32_t unit = 0;
    EXPECT_TRUE(registry.QueryDword(RegHive::Machine, "SOFTWARE\\Orbeck\\Orbeck Folimo", "UNIT_TYPE", &unit));
    EXPECT_EQ(unit, 1u);
    // The hives are separate: a value of the machine is not found through the user hive.
    EXPECT_FALSE(registry.QueryDword(RegHive::User, "SOFTWARE\\Orbeck\\Orbeck Folimo", "UNIT_TYPE", &unit));

    EXPECT_FALSE(registry.SetDword(RegHive::Machine, "SOFTWARE\\Orbeck\\Orbeck Folimo", "UNIT_TYPE", 0));
    // Refused for a new key as well, not just where a value would be replaced.
    EXPECT_FALSE(registry.SetString(RegHive::Machine, "K", "N", "v"));
    EXPECT_FALSE(registry.DeleteKey(RegHive::Machine, "SOFTWARE\\Orbeck\\Orbeck Folimo"));
    // The value is still there after the refused set and the refused delete.
    EXPECT_TRUE(registry.QueryDword(RegHive::Machine, "SOFTWARE\\Orbeck\\Orbeck Folimo", "UNIT_TYPE", &unit));
}

TEST_F(RegistryTest, DeletingAKeyTakesItsValuesAndSubkeys)
{
    Registry registry(UserFile(), MachineFile());
    ASSERT_TRUE(registry.SetDword(RegHive::User, "A\\B", "x", 1));
    ASSERT_TRUE(registry.SetDword(RegHive::User, "A\\B\\C", "y", 2));
    // "A\BC" starts with the letters of "A\B" but is no subkey of it. A delete that compared plain
    // prefixes, without the backslash, would take it too.
    ASSERT_TRUE(registry.SetDword(RegHive::User, "A\\BC", "z", 3));
    // Nothing was set in "A" itself; it exists as the parent of the keys below it.
    EXPECT_TRUE(registry.KeyExists(RegHive::User, "A"));

    EXPECT_TRUE(registry.DeleteKey(RegHive::User, "a\\b"));
    EXPECT_FALSE(registry.KeyExists(RegHive::User, "A\\B"));
    EXPECT_FALSE(registry.KeyExists(RegHive::User, "A\\B\\C"));
    EXPECT_TRUE(registry.KeyExists(RegHive::User, "A\\BC"));
    // The key is gone by now, and deleting what is not there answers false.
    EXPECT_FALSE(registry.DeleteKey(RegHive::User, "A\\B"));

    // Shows that the delete reached the file and not just the open store.
    Registry reopened(UserFile(), MachineFile());
    EXPECT_FALSE(reopened.KeyExists(RegHive::User, "A\\B\\C"));
    EXPECT_TRUE(reopened.KeyExists(RegHive::User, "A\\BC"));
}

// Windows store their places again as they close: a value set as it is
// stored must not cost a write of the file, and any real change must.
TEST_F(RegistryTest, OnlyAValueThatChangesWritesTheFile)
{
    Registry registry(UserFile(), MachineFile());
    ASSERT_TRUE(registry.SetDword(RegHive::User, kKey, "Width", 320));
    ASSERT_TRUE(registry.SetString(RegHive::User, kKey, "Position", "40,30,940,680"));
    struct Row {
        const char* what;
        std::function<bool()> set;
        bool writes;
    };
    // The order counts, as each row works on what the rows before it left: Width goes from 320 to
    // 321 and then to the text "321". The last row sets 0, so a new name must be written even with
    // a value that looks like nothing.
    const Row rows[] = {
        {"the same number", [&] { return registry.SetDword(RegHive::User, kKey, "Width", 320); }, false},
        {"the same text", [&] { return registry.SetString(RegHive::User, kKey, "Position", "40,30,940,680"); }, false},
        {"another number", [&] { return registry.SetDword(RegHive::User, kKey, "Width", 321); }, true},
        {"the number as text", [&] { return registry.SetString(RegHive::User, kKey, "Width", "321"); }, true},
        {"a new name", [&] { return registry.SetDword(RegHive::User, kKey, "Height", 0); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Taken anew for each row, because the file system may give the number of a replaced file
        // to a later one; only the files just before and after one set can be compared.
        const ino_t before = InodeOf(UserFile());
        ASSERT_TRUE(row.set());
        // Every write puts a new file in the old one's place.
        EXPECT_EQ(InodeOf(UserFile()) != before, row.writes);
    }
    Registry reopened(UserFile(), MachineFile());
    std::string width;
    EXPECT_TRUE(reopened.QueryString(RegHive::User, kKey, "Width", &width));
    EXPECT_EQ(width, "321");
}

TEST_F(RegistryTest, AFailedSaveChangesNothing)
{
    // /dev/null is a device and not a folder, so no file can be made below it, whatever rights the
    // test runs with.
    Registry registry(QStringLiteral("/dev/null/registry.json"), MachineFile());
    EXPECT_FALSE(registry.SetDword(RegHive::User, kKey, "X", 1));
    std::uint32_t value = 0;
    // The value must not stay in memory either, or the store would show what was never saved.
    EXPECT_FALSE(registry.QueryDword(RegHive::User, kKey, "X", &value));
}

TEST_F(RegistryTest, ADamagedFileIsKeptAsideAndReadsEmpty)
{
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("user"))));
    QFile broken(UserFile());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();

    Registry registry(UserFile(), MachineFile());
    EXPECT_FALSE(registry.KeyExists(RegHive::User, kKey));
    // The unreadable content is kept under a second name, which leaves the store free to write the
    // file again below.
    EXPECT_TRUE(QFile::exists(UserFile() + QStringLiteral(".damaged")));
    EXPECT_TRUE(registry.SetDword(RegHive::User, kKey, "X", 1));
}

TEST_F(RegistryTest, EveryDamagedFileIsKeptAndNoneIsEverOverwritten)
{
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("user"))));
    // ASSERT returns from the function it stands in, so a failure here leaves only the lambda,
    // which must return void. The file is closed at its end, before a store opens it.
    const auto damage = [this](const QByteArray& content) {
        QFile broken(UserFile());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(content);
    };
    // A file that cannot be opened reads as empty, so the comparison with the expected text fails.
    const auto read = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };

    damage("{ first damage");
    {
        // Opened and closed without a write, to meet the damage for the first time.
        Registry registry(UserFile(), MachineFile());
    }
    // Started again before anything was written: the same damage, no new copy.
    {
        Registry registry(UserFile(), MachineFile());
        EXPECT_TRUE(registry.SetDword(RegHive::User, kKey, "X", 1));
    }
    EXPECT_FALSE(QFile::exists(UserFile() + QStringLiteral(".damaged.1")));
    damage("{ second damage");
    {
        Registry registry(UserFile(), MachineFile());
        EXPECT_TRUE(registry.SetDword(RegHive::User, kKey, "X", 2));
    }
    // The first copy keeps its name and text; the second damage goes to the next free name.
    EXPECT_EQ(read(UserFile() + QStringLiteral(".damaged")), "{ first damage");
    EXPECT_EQ(read(UserFile() + QStringLiteral(".damaged.1")), "{ second damage");

    // No free name for a copy: the damaged file stays and nothing is written.
    for (int i = 2; i < 10; ++i) {
        // With the two copies above, this takes the names up to ".damaged.9", after which the
        // store is expected to give up.
        QFile other(UserFile() + QStringLiteral(".damaged.%1").arg(i));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("other");
    }
    damage("{ third damage");
    Registry registry(UserFile(), MachineFile());
    // The write is refused because it would destroy the only copy of the third damage.
    EXPECT_FALSE(registry.SetDword(RegHive::User, kKey, "X", 3));
    EXPECT_EQ(read(UserFile()), "{ third damage");
}

TEST_F(RegistryTest, TheDefaultStoreCanBeReopenedOnOtherFiles)
{
    Registry::OpenDefault(UserFile(), MachineFile());
    ASSERT_TRUE(Registry::Default().SetDword(RegHive::User, kKey, "X", 5));
    // The same paths again: the value must come through the newly opened store.
    Registry::OpenDefault(UserFile(), MachineFile());
    std::uint32_t value = 0;
    EXPECT_TRUE(Registry::Default().QueryDword(RegHive::User, kKey, "X", &value));
    EXPECT_EQ(value, 5u);
}

TEST_F(RegistryTest, TwoStoresOnOneFileKeepEachOthersWrites)
{
    // Stays open through the whole test, so it holds values older than what the other store
    // writes.
    Registry editor(UserFile(), MachineFile());
    ASSERT_TRUE(editor.SetString(RegHive::User, kKey, "LastFolder", "/photos"));
    // The viewer library opens its own store meanwhile and writes.
    {
        Registry viewer(UserFile(), MachineFile());
        ASSERT_TRUE(viewer.SetDword(RegHive::User, kKey, "WndState", 1));
    }
    std::uint32_t state = 0;
    // The query must look at the file again, since the value was written after this store was
    // opened.
    EXPECT_TRUE(editor.QueryDword(RegHive::User, kKey, "WndState", &state));
    EXPECT_EQ(state, 1u);

    // The editor's next write keeps the other store's value.
    ASSERT_TRUE(editor.SetDword(RegHive::User, kKey, "ListStyle", 0));
    // A third store knows only the file, and must find the values of both others there. Had the
    // editor written out just what it knew from its own sets, WndState would be lost.
    Registry reader(UserFile(), MachineFile());
    EXPECT_TRUE(reader.QueryDword(RegHive::User, kKey, "WndState", &state));
    std::string folder;
    EXPECT_TRUE(reader.QueryString(RegHive::User, kKey, "LastFolder", &folder));
    EXPECT_EQ(folder, "/photos");

    // A file removed behind the store's back reads as empty, not as its old values.
    ASSERT_TRUE(QFile::remove(UserFile()));
    EXPECT_FALSE(editor.QueryDword(RegHive::User, kKey, "WndState", &state));
}

TEST(RegistryFiles, TheStandardFilesFollowTheConfigAndInstallFolders)
{
    // Only the ends are compared, because the folders before them depend on where the test runs.
    EXPECT_TRUE(Registry::StandardUserFile().endsWith(QStringLiteral("/folimo/registry.json")));
    EXPECT_TRUE(Registry::StandardMachineFile().endsWith(QStringLiteral("/registry.json")));
}

}  // namespace
