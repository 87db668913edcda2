/*
 * Checks what the preference functions answer and what they leave in the settings store: the
 * default for a missing value, whether reading it writes that default back, how numbers and texts
 * are converted, and which calls are refused. A test goes through a getter or setter and often
 * looks at the raw value under the expected key as well, so a wrong key, name or type shows even
 * when getter and setter agree with each other. Two tables run one sequence of checks over many
 * preferences, and the other tests each cover a narrower rule. Order matters within a test,
 * because a read may itself write.
 */
#include "common/Preferences.h"

#include "common/CRegKeyReader.h"
#include "common/RegistryAccess.h"
#include "TestSettings.h"

#include <QLocale>

#include <functional>

using platform::RegHive;
using platform::RegType;

namespace {

// Adds nothing to TestSettings; the derived name only gives these tests a suite of their own.
class Preferences : public TestSettings {};

// Goes through RegKeyPath, so the raw queries use a full path while the tables hold just the short
// subkey.
std::string Key(const char* subkey)
{
    return RegKeyPath(subkey);
}

// One DWORD preference: where it lives, what a clean store answers, whether
// that answer is written back, and a value that the setter stores.
struct NumberRow {
    // Shown by SCOPED_TRACE, so that a failure inside the shared loop tells which row it came
    // from.
    const char* name;
    const char* subkey;
    const char* value;
    // A std::function takes a plain function as well as a lambda that converts a bool or fills in
    // a fixed list number or key.
    std::function<int()> get;
    std::function<bool(int)> set;
    int missing;
    // True when the getter, on finding nothing, stores its default; the raw value must then exist
    // after the first read.
    bool writtenBack;
    // Differs from missing in each row, so a setter that stores nothing cannot pass unnoticed.
    int other;
};

TEST_F(Preferences, NumbersAnswerTheirDefaultAndStoreWhatIsSet)
{
    // Thumbnail lists 0, 1 and 2 belong to the image, clipart and template palettes. The list
    // style has no default of its own: the caller passes one, and the 7 shows that it comes back
    // as given when nothing is stored.
    const NumberRow rows[] = {
        {"grid visible", "MainWnd", "VisibleGrid", [] { return IsGridVisible() ? 1 : 0; },
         [](int v) { return SetGridVisible(v != 0); }, 0, false, 1},
        {"splash", "PrefGeneral", "DISPLAY_SPLASH", GetDisplaySplash, SetDisplaySplash, 1, true, 0},
        {"empty group message", "PrefGeneral", "DISPLAY_MES_EMPTY_IG", GetDisplayEmptyGroupMessage,
         SetDisplayEmptyGroupMessage, 1, true, 0},
        {"auto rotate", "PrefGeneral", "AUTOROTATE", GetAutoRotate, SetAutoRotate, 0, true, 1},
        {"unit", "PrefUnitGrid", "UNIT_TYPE", GetUnitType, SetUnitType, 0, true, 1},
        {"cd write used", "PrefCdWrite", "USED", GetCdWriteUsed, SetCdWriteUsed, 0, false, 1},
        {"colour space", "PrefCMS", "COLOR_SPACE", GetColorSpace, SetColorSpace, 1, true, 2},
        {"colour space without profile", "PrefCMS", "COLOR_SPACE_NO_PROFILE", GetColorSpaceNoProfile,
         SetColorSpaceNoProfile, 1, true, 3},
        {"colour conversion", "PrefCMS", "CMS_CONV", GetCmsConversion, SetCmsConversion, 1, true, 0},
        {"custom paper count", "CustomPaperSize", "NUM", GetCustomPaperSizeCount, SetCustomPaperSizeCount,
         0, true, 4},
        {"export select app", "Export", "SelectApp", GetExportSelectApp, SetExportSelectApp, 0, false, 1},
        {"image palette thumbs", "PaletteImage", "ThumbSize", [] { return GetThumbSize(0); },
         [](int v) { return SetThumbSize(0, v); }, 0, true, 96},
        {"clipart palette thumbs", "PaletteClipart", "ThumbSize", [] { return GetThumbSize(1); },
         [](int v) { return SetThumbSize(1, v); }, 0, true, 64},
        {"template palette thumbs", "PaletteTemplate", "ThumbSize", [] { return GetThumbSize(2); },
         [](int v) { return SetThumbSize(2, v); }, 0, true, 128},
        {"list style", "SelectJob", "ListStyle", [] { return LoadListStyle(Key("SelectJob"), 7); },
         [](int v) { return SaveListStyle(Key("SelectJob"), v); }, 7, false, 0},
    };
    for (const NumberRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share subkeys, so each one starts without user settings; otherwise a value written
        // for one row could be found by the next, which expects it to be missing.
        Store().DeleteKey(RegHive::User, "SOFTWARE");
        // This read has to come before the raw query, because it is the step that may write the
        // default back.
        EXPECT_EQ(row.get(), row.missing);
        // No row has 12345 as its default, so a query that reports success without filling in the
        // number is caught.
        std::uint32_t stored = 12345;
        const bool present = Store().QueryDword(RegHive::User, Key(row.subkey), row.value, &stored);
        EXPECT_EQ(present, row.writtenBack);
        // Only rows with a write-back have a number to compare: for "splash" it must be 1, while
        // "grid visible" has left nothing in the store.
        if (present) {
            EXPECT_EQ(stored, static_cast<std::uint32_t>(row.missing));
        }

        EXPECT_TRUE(row.set(row.other));
        EXPECT_EQ(row.get(), row.other);
        // The getter alone would also be satisfied if both functions used the same wrong place;
        // the raw query ties the setter to the subkey and value name of the row.
        EXPECT_TRUE(Store().QueryDword(RegHive::User, Key(row.subkey), row.value, &stored));
        EXPECT_EQ(stored, static_cast<std::uint32_t>(row.other));
    }
}

// Has no column for a default: a missing text has to answer false and an empty string in each row.
struct TextRow {
    const char* name;
    const char* subkey;
    const char* value;
    std::function<bool(std::string*)> get;
    std::function<bool(const std::string&)> set;
};

TEST_F(Preferences, TextsAreEmptyWhenMissingAndStoreWhatIsSet)
{
    // Recent folders are indexed from 0 but named from 1: list 3 with index 4 is "Recent5" under
    // SelectJob, and list 0 with index 0 is "Recent1" under PaletteImage. A custom paper uses its
    // number unchanged as the value name.
    const TextRow rows[] = {
        {"cd application", "PrefCdWrite", "APPLICATION", GetCdWriteApplication, SetCdWriteApplication},
        {"cd others", "PrefCdWrite", "OTHERS", GetCdWriteOthers, SetCdWriteOthers},
        {"monitor profile", "PrefCMS", "MONITOR_PROFILE", GetMonitorProfile, SetMonitorProfile},
        {"custom paper 2", "CustomPaperSize", "2", [](std::string* o) { return GetCustomPaperSize(2, o); },
         [](const std::string& v) { return SetCustomPaperSize(2, v); }},
        {"last folder", "FreeMount", "LastFolder",
         [](std::string* o) { return LoadLastFolder(Key("FreeMount"), o); },
         [](const std::string& v) { return SaveLastFolder(Key("FreeMount"), v); }},
        {"recent job folder 5", "SelectJob", "Recent5",
         [](std::string* o) { return LoadRecentFolder(3, 4, o); },
         [](const std::string& v) { return SaveRecentFolder(3, 4, v); }},
        {"recent image folder 1", "PaletteImage", "Recent1",
         [](std::string* o) { return LoadRecentFolder(0, 0, o); },
         [](const std::string& v) { return SaveRecentFolder(0, 0, v); }},
        {"user string", "ExportMovie", "EXPORT_FOLDER",
         [](std::string* o) { return ReadUserString(Key("ExportMovie"), "EXPORT_FOLDER", o); },
         [](const std::string& v) { return WriteUserString(Key("ExportMovie"), "EXPORT_FOLDER", v); }},
    };
    // The store is not cleared between rows, so each row needs a subkey and value name that no
    // other row uses.
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting with text in the variable shows that a failed read empties it instead of
        // leaving the old content.
        std::string text = "stale";
        EXPECT_FALSE(row.get(&text));
        EXPECT_EQ(text, "");
        // The space and the apostrophe have to come back unchanged, since folder names can contain
        // both.
        EXPECT_TRUE(row.set("/home/anna/Foto's 2024"));
        EXPECT_TRUE(row.get(&text));
        EXPECT_EQ(text, "/home/anna/Foto's 2024");
        EXPECT_EQ(Store().ValueType(RegHive::User, Key(row.subkey), row.value), RegType::String);
    }
}

TEST_F(Preferences, AFirstColourManagementReadWritesAllThreeValues)
{
    // Leaves CMS_CONV missing. Reading that one value then sets the whole group to its defaults,
    // so the 3 stored here has become 1 by the time the loop looks.
    ASSERT_TRUE(SetColorSpace(3));
    EXPECT_EQ(GetCmsConversion(), 1);
    std::uint32_t value = 0;
    for (const char* name : {"CMS_CONV", "COLOR_SPACE", "COLOR_SPACE_NO_PROFILE"}) {
        EXPECT_TRUE(Store().QueryDword(RegHive::User, Key("PrefCMS"), name, &value)) << name;
        EXPECT_EQ(value, 1u) << name;
    }
}

TEST_F(Preferences, TheUnitFallsBackToTheInstalledOneAndKeepsIt)
{
    // With no user value, the machine-wide unit is used in place of the plain default 0, and the
    // getter copies it to the user's key.
    WriteMachineDword(kRegRootPath, "UNIT_TYPE", 1);
    EXPECT_EQ(GetUnitType(), 1);
    std::uint32_t stored = 0;
    EXPECT_TRUE(Store().QueryDword(RegHive::User, Key("PrefUnitGrid"), "UNIT_TYPE", &stored));
    EXPECT_EQ(stored, 1u);
}

TEST_F(Preferences, ListStylesAreZeroOrOne)
{
    // Written directly, because SaveListStyle would not let a 2 through. Loading and saving treat
    // it differently: a stored 2 loads as 1, while saving 2 stores 0.
    ASSERT_TRUE(WriteRegDword(RegHive::User, Key("SelectTemplate"), "ListStyle", 2));
    EXPECT_EQ(LoadListStyle(Key("SelectTemplate"), 0), 1);
    EXPECT_TRUE(SaveListStyle(Key("SelectTemplate"), 2));
    std::uint32_t stored = 9;
    EXPECT_TRUE(ReadRegDword(RegHive::User, Key("SelectTemplate"), "ListStyle", &stored));
    EXPECT_EQ(stored, 0u);
}

TEST_F(Preferences, GridSizesAreWrittenInTheCLocaleAndReadWithEitherSeparator)
{
    // Holds the default locale of the moment, which must be put back because it applies to the
    // whole process and so to later tests.
    const QLocale saved;
    // Dutch has a decimal comma, so a setter that followed the default locale would store
    // "12,500000" here.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_TRUE(SetGridSizeMm(12.5));
    QLocale::setDefault(saved);
    std::string text;
    EXPECT_TRUE(ReadRegString(RegHive::User, Key("PrefUnitGrid"), "GRID_SIZE_MM", &text));
    EXPECT_EQ(text, "12.500000");
    EXPECT_DOUBLE_EQ(GetGridSizeMm(), 12.5);

    // Reading takes the number at the start: leading spaces and trailing text are skipped, and a
    // comma counts as a point. Text that gives no usable number, such as "abc", "nan" or nothing
    // at all, falls back to 10 mm.
    const struct {
        const char* text;
        double mm;
    } rows[] = {{"12,500000", 12.5}, {" 7.25", 7.25}, {"3.5mm", 3.5}, {"abc", 10.0}, {"", 10.0},
                {"nan", 10.0}};
    for (const auto& row : rows) {
        ASSERT_TRUE(WriteRegString(RegHive::User, Key("PrefUnitGrid"), "GRID_SIZE_MM", row.text));
        EXPECT_DOUBLE_EQ(GetGridSizeMm(), row.mm) << row.text;
    }
    // The inch size has its own value and default: the "nan" left in the millimetre text by the
    // last row does not affect it.
    EXPECT_DOUBLE_EQ(GetGridSizeIn(), 0.5);
    EXPECT_TRUE(SetGridSizeIn(0.25));
    EXPECT_DOUBLE_EQ(GetGridSizeIn(), 0.25);
}

TEST_F(Preferences, TheGridStepInInchesFollowsTheUnit)
{
    // Units 1 and 2 convert the millimetre size, so 20 mm gives 20 * 0.03937008 = 0.7874016 inch;
    // unit 0 takes the inch size as it is. Nothing is stored at first, hence the 10 mm in the
    // first check.
    SetUnitType(1);
    EXPECT_DOUBLE_EQ(GetGridSizeInches(), 10 * 0.03937008);
    SetGridSizeMm(20);
    EXPECT_DOUBLE_EQ(GetGridSizeInches(), 20 * 0.03937008);
    SetUnitType(0);
    EXPECT_DOUBLE_EQ(GetGridSizeInches(), 0.5);
    SetUnitType(2);
    EXPECT_DOUBLE_EQ(GetGridSizeInches(), 20 * 0.03937008);
    // With unit 2 a missing millimetre size gives 0, unlike unit 1 above, where it counted as 10
    // mm.
    Store().DeleteValue(RegHive::User, Key("PrefUnitGrid"), "GRID_SIZE_MM");
    EXPECT_DOUBLE_EQ(GetGridSizeInches(), 0.0);
}

TEST_F(Preferences, OutOfRangeListsAndIndexesTouchNothing)
{
    // The thumbnail lists run from 0 to 2, so 3 and -1 lie just outside at either end.
    EXPECT_EQ(GetThumbSize(3), 0);
    EXPECT_EQ(GetThumbSize(-1), 0);
    EXPECT_FALSE(SetThumbSize(3, 5));
    std::string text = "stale";
    EXPECT_FALSE(LoadRecentFolder(5, 0, &text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(SaveRecentFolder(0, 5, "/x"));
    // GetThumbSize writes a default back for a valid list, so an absent tree shows that bad
    // numbers are turned away before anything is stored.
    EXPECT_FALSE(Store().KeyExists(RegHive::User, "SOFTWARE"));
}

TEST_F(Preferences, ColourProfilesOfTheWorkingSpacesAreBuiltIn)
{
    // With conversion off the check succeeds even for colour space 9; once conversion is on, the
    // same 9 fails.
    ASSERT_TRUE(SetCmsConversion(0));
    ASSERT_TRUE(SetColorSpace(9));
    EXPECT_TRUE(CheckColorProfileInstalled());
    ASSERT_TRUE(SetCmsConversion(1));
    EXPECT_FALSE(CheckColorProfileInstalled());
    // These four answer true although the test sets up no profile for them; 4 is the first number
    // past the range.
    for (int space : {0, 1, 2, 3})
        EXPECT_TRUE(IsColorProfileInstalled(space)) << space;
    EXPECT_FALSE(IsColorProfileInstalled(4));
}

TEST_F(Preferences, TheSystemVersionComesFromTheMachineSettings)
{
    // The 7 must not survive the failed read: the output is set to 0.
    std::uint32_t version = 7;
    EXPECT_FALSE(GetSystemVersion(&version));
    EXPECT_EQ(version, 0u);
    WriteMachineDword(kRegRootPath, "SYSTEMVERSION", 200);
    EXPECT_TRUE(GetSystemVersion(&version));
    EXPECT_EQ(version, 200u);
}

TEST_F(Preferences, ThePrimitivesRefuseTheOtherType)
{
    // The digit is stored as text. The number read does not convert it, but fails and sets its
    // output to 0.
    ASSERT_TRUE(WriteRegString(RegHive::User, Key("PrefGeneral"), "AUTOROTATE", "1"));
    std::uint32_t number = 5;
    EXPECT_FALSE(ReadRegDword(RegHive::User, Key("PrefGeneral"), "AUTOROTATE", &number));
    EXPECT_EQ(number, 0u);
    ASSERT_TRUE(WriteRegDword(RegHive::User, Key("PrefGeneral"), "WORK_FOLDER", 1));
    std::string text = "stale";
    EXPECT_FALSE(ReadRegString(RegHive::User, Key("PrefGeneral"), "WORK_FOLDER", &text));
    EXPECT_EQ(text, "");
    // The machine hive is refused for writing here, which is why other tests fill it through
    // WriteMachineDword.
    EXPECT_FALSE(WriteRegDword(RegHive::Machine, kRegRootPath, "UNIT_TYPE", 1));

    EXPECT_TRUE(DeleteRegKey(RegHive::User, Key("PrefGeneral")));
    // The key is already gone, and deleting a missing key counts as a failure.
    EXPECT_FALSE(DeleteRegKey(RegHive::User, Key("PrefGeneral")));
}

TEST_F(Preferences, TheKeyReaderReadsOnlyValuesOfTheAskedType)
{
    CRegKeyReader reader;
    EXPECT_FALSE(reader.Open(RegHive::User, Key("PrefCdWrite")));
    EXPECT_EQ(reader.GetLastError(), CRegKeyReader::kFileNotFound);

    // One number and one text under the same key let each query be tried on a value of the other
    // type.
    ASSERT_TRUE(SetCdWriteUsed(1));
    ASSERT_TRUE(SetCdWriteOthers("/usr/bin/brasero"));
    ASSERT_TRUE(reader.Open(RegHive::User, Key("PrefCdWrite")));
    EXPECT_EQ(reader.GetLastError(), CRegKeyReader::kSuccess);
    std::uint32_t number = 0;
    std::string text;
    EXPECT_TRUE(reader.QueryDword(&number, "USED"));
    EXPECT_EQ(number, 1u);
    EXPECT_FALSE(reader.QueryString(&text, "USED"));
    EXPECT_TRUE(reader.QueryString(&text, "OTHERS"));
    EXPECT_EQ(text, "/usr/bin/brasero");
    EXPECT_FALSE(reader.QueryDword(&number, "OTHERS"));
    // A closed reader answers false even for a value it could read just before.
    reader.Close();
    EXPECT_FALSE(reader.QueryDword(&number, "USED"));
}

TEST_F(Preferences, SettingsSurviveAReopenOfTheStore)
{
    ASSERT_TRUE(SetAutoRotate(1));
    ASSERT_TRUE(SetGridSizeIn(0.75));
    // Both values differ from their defaults of 0 and 0.5, so a store that lost them on reopening
    // would be noticed.
    Reopen();
    EXPECT_EQ(GetAutoRotate(), 1);
    EXPECT_DOUBLE_EQ(GetGridSizeIn(), 0.75);
}

}  // namespace
