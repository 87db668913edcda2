/*
 * Checks how templates of the previous program version are found and read. The path runs from the
 * root folder in the machine settings, through a category letter and paper number such as P/19, to
 * a TEMPLATE.INI whose groups list templates, and from there to a template's job file and pages.
 * The fixture calls ReadTemplateFolder before any other call on its manager, which then keeps the
 * selected group's list until Reset. The path splitter and the ini reader are also tested on their
 * own.
 */
#include "storage/previous/CPathParts.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/CTemplateManager.h"
#include "storage/previous/LegacyProfileFile.h"

#include "PreviousTreeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace previoustest;
using crafted::previous::JobFileContents;

namespace {

using Names = std::vector<std::string>;

class PreviousCatalogueTest : public PreviousTreeFixture {
protected:
    void SetUp() override
    {
        PreviousTreeFixture::SetUp();
        RecordRoot();
        ASSERT_EQ(manager_.ReadTemplateFolder(), CTemplateManager::kRootFound);
    }

    // A group "Bruiloft" of P19 listing the entries as NO_1, NO_2, ...
    void WriteGroup(const std::vector<std::string>& entries)
    {
        QByteArray ini = "[GROUPS]\r\nGROUP_1=Bruiloft\r\n[Bruiloft]\r\n";
        for (std::size_t i = 0; i < entries.size(); ++i)
            ini += "NO_" + QByteArray::number(qsizetype(i + 1)) + "=" + QByteArray::fromStdString(entries[i]) + "\r\n";
        WriteIni("P/19", ini);
    }
    static JobFileContents Pages(int count)
    {
        JobFileContents contents;
        for (int i = 1; i <= count; ++i)
            contents.pages.push_back(QStringLiteral("PAGE%1.FLD").arg(i));
        return contents;
    }

    CTemplateManager manager_;
};

TEST_F(PreviousCatalogueTest, TheRootComesFromTheMachineSettingsOnly)
{
    struct Row {
        const char* name;
        bool write;
        std::string value;
        int expected;
    };
    const Row rows[] = {
        {"recorded", true, Root(), CTemplateManager::kRootFound},
        {"empty", true, "", CTemplateManager::kRootMissing},
        {"relative to the install folder", true, "OldTemplates", CTemplateManager::kRootFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteMachineString(kPreviousVersionKey, "TEMPLATE_FOLDER", row.value);
        // A new manager for the row, so a root found in an earlier row cannot pass for this one's.
        CTemplateManager manager;
        EXPECT_EQ(manager.ReadTemplateFolder(), row.expected);
        if (row.value == "OldTemplates") {
            EXPECT_EQ(manager.GetTemplateRoot(), Path("install") + "/OldTemplates");
        }
    }
    // Another store with no such key at all.
    platform::Registry::OpenDefault(QString::fromStdString(Path("other/user.json")),
                                    QString::fromStdString(Path("other/machine.json")));
    CTemplateManager manager;
    EXPECT_EQ(manager.ReadTemplateFolder(), CTemplateManager::kRootMissing);
    EXPECT_EQ(manager.GetTemplateRoot(), "");
}

// In the literal for Üben the string is split after \xDC, because b and e are hex digits and would
// be taken into the escape.
TEST_F(PreviousCatalogueTest, GroupNamesAreReadInTheLegacyCodePage)
{
    // "Café" and "Üben" in code page 1252, a value in quotes, a section name
    // in another case, a gap after GROUP_4.
    WriteIni("P/19", "[groups]\r\nGROUP_1 = Caf\xE9 \r\ngroup_2=\"\xDC" "ben\"\r\nGROUP_3=a\\b,c%d\r\n"
                     "GROUP_4='  spaties  '\r\nGROUP_6=na het gat\r\n");
    // The old entry must be gone afterwards: the names are replaced, not added to.
    Names names{"oud"};
    ASSERT_EQ(manager_.ReadGroupNames(1, 19, &names), CTemplateManager::kOk);
    // GROUP_5 is missing, so reading stops and GROUP_6 is left out. Blanks around an unquoted
    // value are dropped, while those inside the single quotes stay.
    EXPECT_EQ(names, (Names{"Café", "Üben", "a\\b,c%d", "  spaties  "}));

    // The machine setting names another code page.
    WriteMachineDword(kRegRootPath, "LegacyCodePage", 65001);
    // 65001 is UTF-8, where é is the two bytes C3 A9. The same manager is used again, so the code
    // page must not be fixed by the first reading.
    WriteIni("P/19", "[GROUPS]\r\nGROUP_1=Caf\xC3\xA9\r\n");
    ASSERT_EQ(manager_.ReadGroupNames(1, 19, &names), CTemplateManager::kOk);
    EXPECT_EQ(names, (Names{"Café"}));
}

TEST_F(PreviousCatalogueTest, MissingIniFilesAndUnknownCategoriesGive160)
{
    WriteIni("P/19", "[GROUPS]\r\nGROUP_1=Een\r\n");
    // Made on Windows: the folder and file names differ in case.
    WriteIni("q/20", "[GROUPS]\r\nGROUP_1=Twee\r\n");
    fs::rename(Root() + "/q/20/TEMPLATE.INI", Root() + "/q/20/template.ini");
    struct Row {
        int category;
        int paper;
        int expected;
        Names names;
    };
    // Category 1 is the folder P, 2 is Q, and so on up to 9 for X; 0, 10 and -1 have no letter and
    // answer like a missing file. In the failing rows the old name must be cleared too.
    const Row rows[] = {
        {1, 19, CTemplateManager::kOk, {"Een"}},
        {2, 20, CTemplateManager::kOk, {"Twee"}},
        {1, 18, CTemplateManager::kIniMissing, {}},
        {0, 19, CTemplateManager::kIniMissing, {}},
        {10, 19, CTemplateManager::kIniMissing, {}},
        {-1, 19, CTemplateManager::kIniMissing, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.category) + "/" + std::to_string(row.paper));
        Names names{"oud"};
        EXPECT_EQ(manager_.ReadGroupNames(row.category, row.paper, &names), row.expected);
        EXPECT_EQ(names, row.names);
    }
    // A TEMPLATE.INI that cannot be read is a read error.
    fs::create_directories(Root() + "/R/19/TEMPLATE.INI");
    // A folder bearing the file's name exists but cannot be read as a file, which tells this case
    // from a missing one.
    Names names{"oud"};
    EXPECT_EQ(manager_.ReadGroupNames(3, 19, &names), CTemplateManager::kReadError);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(CTemplateManager::GetCategoryLetter(9), "X");
    EXPECT_EQ(CTemplateManager::GetCategoryLetter(10), "");
}

TEST_F(PreviousCatalogueTest, AGroupListsItsTemplatesUpToTheFirstMissingKey)
{
    WriteIni("P/19", "[Bruiloft]\r\nNO_1=P19A\r\nNO_2=P19B\r\nNO_4=P19C\r\n");
    JobFileContents first = Pages(2);
    first.texts[0] = QStringLiteral("Eerste");
    WriteTemplate("P19A", first);
    WriteTemplate("P19B", Pages(1));
    WriteTemplate("P19C", Pages(1));
    // Taken once the templates are all written and before the manager first reads them, so a
    // difference found later is the manager's doing.
    const auto before = Snapshot(Root());

    const TemplateList* list = nullptr;
    // The group is asked for in lower case although the section is Bruiloft. NO_3 is missing, so
    // P19C is not listed even though its template exists.
    ASSERT_EQ(manager_.SelectCategory(1, 19, "bruiloft", &list), CTemplateManager::kOk);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->name, "P19A");
    EXPECT_EQ((*list)[0]->text1, "Eerste");
    EXPECT_EQ((*list)[0]->text3, "Omschrijving");
    EXPECT_EQ((*list)[0]->pageCount, 2);
    EXPECT_EQ((*list)[1]->name, "P19B");

    // The list's file lies in the work folder; the old tree is left as it was.
    EXPECT_EQ((*list)[0]->thumbnailFile, V1Temp() + "/THUMNAIL.DAT");
    EXPECT_TRUE(fs::exists(V1Temp() + "/THUMNAIL.DAT"));
    EXPECT_EQ(Snapshot(Root()), before);
    std::string registered;
    ASSERT_TRUE(GetJobTempFolderEntry("0", &registered));
    EXPECT_EQ(registered, V1Temp());

    // The same group again reads nothing: the list stays even with the file gone.
    fs::remove(Root() + "/P/19/TEMPLATE.INI");
    const TemplateList* again = nullptr;
    EXPECT_EQ(manager_.SelectCategory(1, 19, "bruiloft", &again), CTemplateManager::kOk);
    EXPECT_EQ(again, list);
    EXPECT_EQ(again->size(), 2u);

    manager_.Reset();
    EXPECT_FALSE(fs::exists(V1Temp() + "/THUMNAIL.DAT"));
    // After Reset the pointer still leads to the manager's list, now empty, and the thumbnail file
    // has gone with the entries.
    EXPECT_TRUE(list->empty());
}

TEST_F(PreviousCatalogueTest, OnlyTheFirstFiftyPagesGetThumbnailPlaces)
{
    WriteGroup({"P19A"});
    WriteTemplate("P19A", Pages(60));
    const TemplateList* list = nullptr;
    ASSERT_EQ(manager_.SelectCategory(1, 19, "Bruiloft", &list), CTemplateManager::kOk);
    ASSERT_EQ(list->size(), 1u);
    // The count is not cut to kMaxThumbnailPages; only the offset and size arrays end there, so
    // the loop below must not run to pageCount.
    EXPECT_EQ((*list)[0]->pageCount, 60);
    for (int i = 0; i < TemplateEntry::kMaxThumbnailPages; ++i) {
        EXPECT_EQ((*list)[0]->pageOffsets[i], 0);
        EXPECT_EQ((*list)[0]->pageSizes[i], 0);
    }

    // Every page file must still open, the 60th too.
    fs::remove(TemplateFolder("P19A") + "/PAGE60.FLD");
    // Without Reset the held list would answer for the same group and the removed page file would
    // go unnoticed.
    manager_.Reset();
    EXPECT_EQ(manager_.SelectCategory(1, 19, "Bruiloft", &list), CTemplateManager::kPageFileMissing);
    EXPECT_TRUE(list->empty());
}

TEST_F(PreviousCatalogueTest, HostileEntryAndPageNamesNeverLeaveTheirFolders)
{
    // Outside the template tree, where a crafted name would lead.
    WriteTemplate("P19X", Pages(1));
    const auto outside = Path("secret.FLD");
    ASSERT_TRUE(testfiles::WriteFile(outside, "page"));
    struct Row {
        const char* name;
        std::string entry;
        int expected;
    };
    // One bad entry fails the whole selection and leaves the list empty. In P..X the two dots
    // stand where P19X has its paper number.
    const Row rows[] = {
        {"too short", "P1", CTemplateManager::kJobFileFailed},
        {"parent folder", "..", CTemplateManager::kJobFileFailed},
        {"separator", "P19/../../P19X", CTemplateManager::kJobFileFailed},
        {"backslash", "P\\..\\P19X", CTemplateManager::kJobFileFailed},
        {"drive", "C:P19X", CTemplateManager::kJobFileFailed},
        {"dot folders", "...", CTemplateManager::kJobFileFailed},
        {"parent as paper", "P..X", CTemplateManager::kJobFileFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteGroup({row.entry});
        // The group keeps its name from row to row, so the manager has to drop what it holds to
        // read the new entry.
        manager_.Reset();
        const TemplateList* list = nullptr;
        EXPECT_EQ(manager_.SelectCategory(1, 19, "Bruiloft", &list), row.expected);
        EXPECT_TRUE(list->empty());
        CPrintProduct product;
        EXPECT_EQ(manager_.ReadTemplateJob(row.entry, &product), CTemplateManager::kJobFileFailed);
    }

    // A page named outside its template folder counts as a missing page file.
    JobFileContents contents;
    // secret.FLD was written above so that a path leading out of the template folder has a real
    // file to find.
    contents.pages = {QStringLiteral("..\\..\\..\\..\\secret.FLD")};
    WriteTemplate("P19Y", contents);
    WriteGroup({"P19Y"});
    manager_.Reset();
    const TemplateList* list = nullptr;
    EXPECT_EQ(manager_.SelectCategory(1, 19, "Bruiloft", &list), CTemplateManager::kPageFileMissing);
}

TEST_F(PreviousCatalogueTest, ATemplatesJobFileIsReadThroughItsEntryName)
{
    JobFileContents contents = Pages(3);
    contents.kind = 1;
    WriteTemplate("P19A", contents);
    CPrintProduct product;
    ASSERT_EQ(manager_.ReadTemplateJob("P19A", &product), 0);
    EXPECT_EQ(product.GetFolder(), TemplateFolder("P19A"));
    EXPECT_EQ(product.GetKind(), 1);
    EXPECT_EQ(product.GetPageCount(), 3);
    // The same product is used again: a failed read must not leave the three pages of the earlier
    // one.
    EXPECT_EQ(manager_.ReadTemplateJob("P19Z", &product), CTemplateManager::kJobFileFailed);
    EXPECT_EQ(product.GetPageCount(), 0);
}

TEST(PathPartsTest, APathSplitsIntoFolderNameAndExtension)
{
    struct Row {
        CPathParts parts;
        std::string folder;
        std::string name;
        std::string extension;
        std::string full;
    };
    // Extra slashes where folder and name meet are dropped, so /a/b// with //x.tar.gz gives
    // /a/b/x.tar.gz; the extension starts after the last dot. The root folder stays / and gets no
    // second slash before the name.
    const Row rows[] = {
        {CPathParts("/a/b/THUMNAIL.DAT"), "/a/b", "THUMNAIL.DAT", "DAT", "/a/b/THUMNAIL.DAT"},
        {CPathParts("/a/b//", "//x.tar.gz"), "/a/b", "x.tar.gz", "gz", "/a/b/x.tar.gz"},
        {CPathParts("/", "x"), "/", "x", "", "/x"},
        {CPathParts("/file"), "/", "file", "", "/file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.full);
        EXPECT_EQ(row.parts.GetFolder(), row.folder);
        EXPECT_EQ(row.parts.GetName(), row.name);
        EXPECT_EQ(row.parts.GetExtension(), row.extension);
        EXPECT_EQ(row.parts.GetFullPath(), row.full);
    }
}

TEST(LegacyProfileFileTest, ValuesFollowTheProfileRules)
{
    LegacyProfileFile ini;
    const QByteArray longValue(1500, 'x');
    ASSERT_TRUE(ini.Parse("; comment\n[A]\nkey=first\nKEY=second\nquoted=\"x\"\"\nbare=\"\nlong=" + longValue
                              + "\nnoequals\n=nokey\n[b]\nkey=  in b  \n",
                          1252));
    struct Row {
        const char* section;
        const char* key;
        bool found;
        std::string value;
    };
    // Sections and keys match in any case, and of key and KEY the first wins. One pair of quotes
    // is taken off, so the value x" in quotes keeps its inner quote, and a lone quote stays
    // because it has no partner. A line without an equals sign gives no key, and the long value is
    // cut to kMaxValueChars.
    const Row rows[] = {
        {"a", "Key", true, "first"},
        {"A", "quoted", true, "x\""},
        {"A", "bare", true, "\""},
        {"A", "long", true, std::string(LegacyProfileFile::kMaxValueChars, 'x')},
        {"A", "noequals", false, ""},
        {"B", "key", true, "in b"},
        {"C", "key", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        std::string value;
        EXPECT_EQ(ini.GetString(row.section, row.key, &value), row.found);
        EXPECT_EQ(value, row.value);
    }
    // A key before any section belongs to none.
    ASSERT_TRUE(ini.Parse("key=loose\n", 1252));
    std::string value;
    EXPECT_FALSE(ini.GetString("", "key", &value));
}

}  // namespace
