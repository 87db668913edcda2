/*
 * Checks how the paper manager fills its standard papers and limits from a catalogue in the
 * install folder, and its user papers from registry values that it can also write. The fixture
 * redirects the install folder, the registry files and the storage registration, which are shared
 * by the whole process, and puts them back or clears them afterwards. LoadPaperInfo goes through
 * both sources, LoadCustomPapers through the registry alone. In the stored values the fields are
 * separated by a backslash and the letter n, two characters, not by a line break.
 */
#include "model/CFLPaperInfoMgr.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "platform/system/Registry.h"
#include "storage/XmlStorageServices.h"
#include "XmlTestSupport.h"
#include "support/StandardRegistry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char kCatalogue[] =
    "<paperSets widthMin=\"1000\" widthMax=\"5000\" heightMin=\"1200\" heightMax=\"6000\">"
    "<paperInfo><paperId>2</paperId><paperName>A4</paperName><sizeX>2100</sizeX><sizeY>2970</sizeY>"
    "<unitType>1</unitType><windowsPaperId>9</windowsPaperId><obdiPaperId>-1</obdiPaperId>"
    "<printDpi>360</printDpi></paperInfo>"
    "<paperInfo><paperId>7</paperId><paperName>Letter</paperName><sizeX>2159</sizeX><sizeY>2794</sizeY>"
    "<windowsPaperId>1</windowsPaperId><obdiPaperId>3</obdiPaperId><printDpi>360</printDpi></paperInfo>"
    "</paperSets>";

// The unit type is left as constructed. That suits Letter, which has no unitType in the catalogue;
// for A4 and A5 the tests set it to 1 on the result.
CFLPaperInfo Paper(int id, const std::string& name, int x, int y, int windowsId, int driverId, int dpi)
{
    CFLPaperInfo paper;
    paper.SetPaperId(id);
    paper.SetPaperName(name);
    paper.SetSizeX(x);
    paper.SetSizeY(y);
    paper.SetWindowsPaperId(windowsId);
    paper.SetObdiPaperId(driverId);
    paper.SetPrintDpi(dpi);
    return paper;
}

// Each test gets its own settings files and install folder, the XML storage
// registered, and a fresh manager.
class PaperInfoMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        savedInstallDir_ = qgetenv("FOLIMO_INSTALL_DIR");
        // qgetenv answers an empty array for an unset variable as well as for an empty one, so
        // this flag decides in TearDown between restoring and unsetting.
        hadInstallDir_ = qEnvironmentVariableIsSet("FOLIMO_INSTALL_DIR");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("install"))));
        UseInstallFolder(Path("install"));
        platform::Registry::OpenDefault(QString::fromStdString(Path("settings/user.json")),
                                        QString::fromStdString(Path("settings/machine.json")));
        CFLStorageServices::Register(&storage_);
        mgr_ = CFLPaperInfoMgr::GetInstance();
        ASSERT_NE(mgr_, nullptr);
    }

    void TearDown() override
    {
        EXPECT_EQ(CFLPaperInfoMgr::DestroyInstance(), 1);
        // storage_ is a member of the fixture and dies with it, so a registration left in place
        // would point at a destroyed object.
        CFLStorageServices::Register(nullptr);
        fltest::ReopenStandardRegistry();
        if (hadInstallDir_)
            qputenv("FOLIMO_INSTALL_DIR", savedInstallDir_);
        else
            qunsetenv("FOLIMO_INSTALL_DIR");
    }

    std::string Path(const char* relative) const
    {
        return dir_.filePath(QString::fromUtf8(relative)).toStdString();
    }
    static void UseInstallFolder(const std::string& folder)
    {
        qputenv("FOLIMO_INSTALL_DIR", QByteArray::fromStdString(folder));
    }
    void WriteCatalogue(const std::string& content)
    {
        ASSERT_TRUE(WriteWholeFile(Path("install/paperSets.xml"), content));
    }
    // The stored user papers: NUM and the values "1", "2", ...
    static void StoreValues(int count, const std::vector<std::string>& values)
    {
        // NUM is set apart from the number of values, so a test can store a count that disagrees
        // with them. Values with higher numbers from an earlier call are not removed.
        ASSERT_TRUE(SetCustomPaperSizeCount(count));
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_TRUE(SetCustomPaperSize(static_cast<int>(i) + 1, values[i]));
    }
    static platform::RegType CountType()
    {
        return platform::Registry::Default().ValueType(platform::RegHive::User, RegKeyPath("CustomPaperSize"),
                                                       "NUM");
    }

    QTemporaryDir dir_;
    XmlStorageServices storage_;
    CFLPaperInfoMgr* mgr_ = nullptr;

private:
    QByteArray savedInstallDir_;
    bool hadInstallDir_ = false;
};

TEST_F(PaperInfoMgrTest, TheShippedCatalogueGivesRealPapers)
{
    // Reads the catalogue of the source tree instead of the empty temporary folder, so the test
    // depends on that file keeping A5 as its first paper.
    UseInstallFolder(FOLIMO_SOURCE_DIR "/resources");
    EXPECT_EQ(mgr_->LoadPaperInfo(), 1);
    ASSERT_GE(mgr_->standardPapers.size(), 2u);
    CFLPaperInfo a5 = Paper(1, "A5", 1480, 2100, 11, -1, 360);
    a5.SetUnitType(1);
    EXPECT_EQ(mgr_->standardPapers[0], a5);
    bool hasA4 = false;
    for (const CFLPaperInfo& paper : mgr_->standardPapers)
        hasA4 = hasA4 || (paper.GetPaperName() == "A4" && paper.GetSizeX() == 2100 && paper.GetSizeY() == 2970);
    EXPECT_TRUE(hasA4);
    EXPECT_EQ(mgr_->limits, PaperLimits());
    EXPECT_TRUE(mgr_->customPapers.empty());
}

TEST_F(PaperInfoMgrTest, ACatalogueGivesItsPapersLimitsAndThenTheUserPapers)
{
    WriteCatalogue(kCatalogue);
    // The fields are in the order of Paper's arguments: id, name, width, height, Windows id,
    // driver id and DPI. Sizes are stored with decimals but held as whole numbers, so 3000.000000
    // comes back as 3000.
    StoreValues(1, {"1\\nPoster\\n3000.000000\\n4000.000000\\n-1\\n-1\\n180\\n"});

    EXPECT_EQ(mgr_->LoadPaperInfo(), 1);
    ASSERT_EQ(mgr_->standardPapers.size(), 2u);
    CFLPaperInfo a4 = Paper(2, "A4", 2100, 2970, 9, -1, 360);
    a4.SetUnitType(1);
    EXPECT_EQ(mgr_->standardPapers[0], a4);
    EXPECT_EQ(mgr_->standardPapers[1], Paper(7, "Letter", 2159, 2794, 1, 3, 360));
    EXPECT_EQ(mgr_->limits, (PaperLimits{1000, 5000, 1200, 6000}));
    ASSERT_EQ(mgr_->customPapers.size(), 1u);
    EXPECT_EQ(mgr_->customPapers[0], Paper(1, "Poster", 3000, 4000, -1, -1, 180));
}

TEST_F(PaperInfoMgrTest, AFailedReadLeavesNoStandardPapersAndTheDefaultLimits)
{
    // LoadPaperInfo answers 0 in all rows, but a failed catalogue does not stop it from reading
    // the user papers; only with no file does it return before them.
    const struct {
        const char* what;
        const char* catalogue;  // NULL: no file
        bool registerStorage;
        int answer;
        bool userPapersRead;
    } rows[] = {
        {"no file", nullptr, true, 0, false},
        {"not XML", "<paperSets widthMin=\"1000\"", true, 0, true},
        // Parsed, so the reader gives limits, but there is no paper to use them with.
        {"no papers", "<paperSets widthMin=\"1000\" widthMax=\"5000\"/>", true, 0, true},
        {"no storage", kCatalogue, false, 0, true},
    };
    StoreValues(1, {"1\\nPoster\\n3000.000000\\n4000.000000\\n-1\\n-1\\n180\\n"});
    for (const auto& row : rows) {
        QFile::remove(QString::fromStdString(Path("install/paperSets.xml")));
        if (row.catalogue)
            WriteCatalogue(row.catalogue);
        CFLStorageServices::Register(row.registerStorage ? &storage_ : nullptr);
        // What an earlier reading left must not survive a failed one.
        mgr_->standardPapers.push_back(Paper(9, "stale", 1, 1, 1, 1, 1));
        mgr_->limits.widthMin = 1;
        // Papers read in an earlier row would otherwise be counted as read in this one.
        mgr_->ClearCustomPapers();

        EXPECT_EQ(mgr_->LoadPaperInfo(), row.answer) << row.what;
        EXPECT_TRUE(mgr_->standardPapers.empty()) << row.what;
        EXPECT_EQ(mgr_->limits, PaperLimits()) << row.what;
        EXPECT_EQ(mgr_->customPapers.size(), row.userPapersRead ? 1u : 0u) << row.what;
    }
}

TEST_F(PaperInfoMgrTest, AStoredUserPaperGivesTheFieldsBeforeTheFirstBrokenOne)
{
    // A field is taken only when its separator follows: without the last one the 360 is dropped
    // and the DPI stays 0. An empty number ends the reading, so in the third row the height stays
    // 0 although 2970 is stored, and the paper is kept all the same. Numbers are read from the
    // front: " 12abc" gives 12, "2100,5" gives 2100, "-7.9" gives -7, "none" gives 0, and
    // 99999999999 is held at INT32_MAX.
    const struct {
        const char* what;
        const char* stored;
        CFLPaperInfo paper;
    } rows[] = {
        {"complete, sizes with six decimals", "3\\nA4 wide\\n2100.000000\\n2970.000000\\n-1\\n-1\\n360\\n",
         Paper(3, "A4 wide", 2100, 2970, -1, -1, 360)},
        {"last field without separator", "3\\nA4 wide\\n2100.000000\\n2970.000000\\n-1\\n-1\\n360",
         Paper(3, "A4 wide", 2100, 2970, -1, -1, 0)},
        {"empty width", "3\\nA4 wide\\n\\n2970.000000\\n-1\\n-1\\n360\\n", Paper(3, "A4 wide", 0, 0, 0, 0, 0)},
        {"no separator at all", "3", Paper(0, "", 0, 0, 0, 0, 0)},
        {"numbers with trailing text", " 12abc\\nX\\n2100,5\\n-7.9\\nnone\\n99999999999\\n360\\n",
         Paper(12, "X", 2100, -7, 0, INT32_MAX, 360)},
        {"a real line break is part of the name", "4\\nline\none\\n1\\n2\\n3\\n4\\n5\\n",
         Paper(4, "line\none", 1, 2, 3, 4, 5)},
    };
    for (const auto& row : rows) {
        StoreValues(1, {row.stored});
        EXPECT_EQ(mgr_->LoadCustomPapers(), 1) << row.what;
        ASSERT_EQ(mgr_->customPapers.size(), 1u) << row.what;
        EXPECT_EQ(mgr_->customPapers[0], row.paper) << row.what;
    }
}

TEST_F(PaperInfoMgrTest, AnEmptyOrMissingValueEndsTheUserPapers)
{
    const std::string first = "1\\nFirst\\n3000.000000\\n4000.000000\\n-1\\n-1\\n180\\n";
    const std::string third = "3\\nThird\\n3000.000000\\n4000.000000\\n-1\\n-1\\n180\\n";

    // The empty second value ends the list at one paper, although NUM is 3 and the third value is
    // complete.
    StoreValues(3, {first, "", third});
    EXPECT_EQ(mgr_->LoadCustomPapers(), 1);
    ASSERT_EQ(mgr_->customPapers.size(), 1u);
    EXPECT_EQ(mgr_->customPapers[0].GetPaperName(), "First");

    // Value "2" never written.
    ASSERT_TRUE(platform::Registry::Default().DeleteValue(platform::RegHive::User, RegKeyPath("CustomPaperSize"),
                                                          "2"));
    EXPECT_EQ(mgr_->LoadCustomPapers(), 1);
    EXPECT_EQ(mgr_->customPapers.size(), 1u);

    // NUM bounds the list even when more values are stored.
    StoreValues(2, {first, first, third});
    EXPECT_EQ(mgr_->LoadCustomPapers(), 1);
    // Both papers have id 1: duplicates are kept, and value 3 lies past the count of 2.
    EXPECT_EQ(mgr_->customPapers.size(), 2u);
}

TEST_F(PaperInfoMgrTest, AMissingCountIsWrittenAsZero)
{
    // A complete paper is stored but no NUM, so the empty list below shows that the count decides
    // and values are not searched for.
    ASSERT_TRUE(SetCustomPaperSize(1, "1\\nFirst\\n3000.000000\\n4000.000000\\n-1\\n-1\\n180\\n"));
    ASSERT_EQ(CountType(), platform::RegType::None);
    mgr_->customPapers.push_back(Paper(9, "stale", 1, 1, 1, 1, 1));

    EXPECT_EQ(mgr_->LoadCustomPapers(), 1);
    EXPECT_TRUE(mgr_->customPapers.empty());
    EXPECT_EQ(CountType(), platform::RegType::Dword);
    EXPECT_EQ(GetCustomPaperSizeCount(), 0);
}

TEST_F(PaperInfoMgrTest, StoredPapersReadBackAsTheyWere)
{
    // The second name puts its own backslash before the separator, giving backslash, backslash, n.
    // The first match for the separator begins at the second backslash, so the name keeps its own.
    // The third name holds UTF-8 bytes beyond ASCII.
    const std::vector<CFLPaperInfo> papers = {
        Paper(1, "Poster 30 x 40", 3000, 4000, -1, -1, 180),
        Paper(2, "Ends in a backslash \\", 2032, 9144, -1, -1, 360),
        Paper(3, "Kaart \xC3\xA9\xC3\xA9n", 1480, 1050, 11, 4, 360),
    };
    for (std::size_t i = 0; i < papers.size(); ++i)
        ASSERT_TRUE(CFLPaperInfoMgr::StoreCustomPaper(static_cast<int>(i) + 1, papers[i]));
    ASSERT_TRUE(CFLPaperInfoMgr::StoreCustomPaperCount(static_cast<int>(papers.size())));

    std::string stored;
    // Pins the stored form itself; a writer and a reader that changed together would still pass
    // the round trip below.
    ASSERT_TRUE(GetCustomPaperSize(1, &stored));
    EXPECT_EQ(stored, "1\\nPoster 30 x 40\\n3000.000000\\n4000.000000\\n-1\\n-1\\n180\\n");

    EXPECT_EQ(mgr_->LoadCustomPapers(), 1);
    EXPECT_EQ(mgr_->customPapers, papers);
}

TEST_F(PaperInfoMgrTest, TheWriterRefusesANameThatWouldNotReadBack)
{
    const std::string kept = "1\\nKept\\n3000.000000\\n4000.000000\\n-1\\n-1\\n180\\n";
    StoreValues(1, {kept});
    // A name ending in the separator would leave an empty field behind it: "A4" would be the name,
    // the empty field the width, and reading would end there with both sizes 0.
    const struct {
        const char* what;
        int index;
        const char* name;
    } rows[] = {
        // Read back, "Wide" would become the width and every later field shift.
        {"separator in the name", 1, "A4 \\n Wide"},
        {"separator at the end of the name", 1, "A4\\n"},
        {"empty name", 1, ""},
        {"index below 1", 0, "A4"},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(CFLPaperInfoMgr::StoreCustomPaper(row.index, Paper(1, row.name, 2100, 2970, -1, -1, 360)))
            << row.what;
        std::string stored;
        ASSERT_TRUE(GetCustomPaperSize(1, &stored));
        EXPECT_EQ(stored, kept) << row.what;
    }
    // Index 2 has no value yet, so here the refusal must not create one; the rows above had an
    // existing value to protect.
    EXPECT_FALSE(CFLPaperInfoMgr::StoreCustomPaper(2, Paper(2, "A4 \\n Wide", 2100, 2970, -1, -1, 360)));
    std::string second;
    EXPECT_FALSE(GetCustomPaperSize(2, &second));
    EXPECT_FALSE(CFLPaperInfoMgr::StoreCustomPaperCount(-1));
    EXPECT_EQ(GetCustomPaperSizeCount(), 1);
}

TEST_F(PaperInfoMgrTest, TheInstanceIsMadeOnceAndForgottenWhenDestroyed)
{
    EXPECT_EQ(CFLPaperInfoMgr::GetInstance(), mgr_);
    mgr_->standardPapers.push_back(Paper(1, "A4", 2100, 2970, 9, -1, 360));
    EXPECT_EQ(CFLPaperInfoMgr::DestroyInstance(), 1);
    // A new manager is told by its empty contents, not by its address, since the allocator may
    // hand out the same address again. It also gives TearDown an instance to destroy.
    mgr_ = CFLPaperInfoMgr::GetInstance();
    ASSERT_NE(mgr_, nullptr);
    EXPECT_TRUE(mgr_->standardPapers.empty());
    EXPECT_EQ(mgr_->limits, PaperLimits());
}

}  // namespace
