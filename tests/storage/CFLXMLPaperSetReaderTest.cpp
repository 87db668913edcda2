/*
 * Checks how an XML paper catalogue becomes a list of CFLPaperInfo and a set of size limits, first
 * with small files in a temporary folder, then with the shipped catalogue. Paper builds the XML of
 * one paper and Expected the object it should give, with matching defaults, so a test names only
 * what differs. The fixture's Read runs a fresh reader over the content, while papers_ and limits_
 * keep their values from one read to the next within a test. That is how the tests see what a read
 * replaces and what it leaves alone.
 */
#include "storage/CFLXMLPaperSetReader.h"
#include "common/InstallFolders.h"
#include "XmlTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A null unitType or printDpi leaves the whole element out. The name goes in unescaped, so it must
// be valid XML text; the DOCTYPE row below uses this to pass an entity reference.
std::string Paper(int id, const std::string& name, int x, int y, const char* unitType = "1",
                  const char* printDpi = "360")
{
    std::string xml = "<paperInfo><paperId>" + std::to_string(id) + "</paperId><paperName>" + name +
                      "</paperName><sizeX>" + std::to_string(x) + "</sizeX><sizeY>" +
                      std::to_string(y) + "</sizeY>";
    if (unitType)
        xml += "<unitType>" + std::string(unitType) + "</unitType>";
    xml += "<windowsPaperId>9</windowsPaperId><obdiPaperId>-1</obdiPaperId>";
    if (printDpi)
        xml += "<printDpi>" + std::string(printDpi) + "</printDpi>";
    return xml + "</paperInfo>";
}

CFLPaperInfo Expected(int id, const std::string& name, int x, int y, int unitType = 1,
                      int printDpi = 360)
{
    CFLPaperInfo paper;
    paper.SetPaperId(id);
    paper.SetPaperName(name);
    paper.SetSizeX(x);
    paper.SetSizeY(y);
    paper.SetUnitType(unitType);
    // This id and the next are the fixed values that Paper writes, so the two helpers must change
    // together.
    paper.SetWindowsPaperId(9);
    paper.SetObdiPaperId(-1);
    paper.SetPrintDpi(printDpi);
    return paper;
}

class CFLXMLPaperSetReaderTest : public ::testing::Test {
protected:
    // Writes the file and reads it into papers_ and limits_.
    int Read(const std::string& content, bool wantLimits = true)
    {
        const std::string path = dir_.path().toStdString() + "/paperSets.xml";
        EXPECT_TRUE(WriteWholeFile(path, content));
        CFLXMLPaperSetReader reader(path.c_str(), false);
        return reader.ReadPaperSets(&papers_, wantLimits ? &limits_ : nullptr);
    }

    QTemporaryDir dir_;
    std::vector<CFLPaperInfo> papers_;
    PaperLimits limits_;
};

TEST_F(CFLXMLPaperSetReaderTest, PapersKeepTheOrderOfTheFile)
{
    // Paper 2 sits inside a group element, so papers below another element count too. The ids 3,
    // 1, 2 show that the list follows the document and is not sorted.
    EXPECT_EQ(Read("<paperSets widthMin='1000' widthMax='5000' heightMin='1100' heightMax='6000'>" +
                   Paper(3, "Zo\xC3\xAB", 2100, 2970) + Paper(1, "A5", 1480, 2100, "0", "180") +
                   "<group>" + Paper(2, "deep", 10, 20) + "</group></paperSets>"),
              1);
    EXPECT_EQ(papers_, (std::vector<CFLPaperInfo>{Expected(3, "Zo\xC3\xAB", 2100, 2970),
                                                  Expected(1, "A5", 1480, 2100, 0, 180),
                                                  Expected(2, "deep", 10, 20)}));
    EXPECT_EQ(limits_, (PaperLimits{1000, 5000, 1100, 6000}));
}

TEST_F(CFLXMLPaperSetReaderTest, APaperWithoutUnitTypeHasUnitType0)
{
    // The list starts with another paper to show that a successful read replaces the contents and
    // does not append.
    papers_ = {Expected(9, "old", 1, 1)};
    EXPECT_EQ(Read("<p>" + Paper(1, "A4", 2100, 2970, nullptr) + "</p>"), 1);
    EXPECT_EQ(papers_, std::vector<CFLPaperInfo>{Expected(1, "A4", 2100, 2970, 0)});
}

TEST_F(CFLXMLPaperSetReaderTest, AnIncompletePaperEndsTheReading)
{
    // Paper 3 has no printDpi, so reading stops there: papers 1 and 2 are kept, the complete paper
    // 4 is not reached, and the result is still 1.
    EXPECT_EQ(Read("<p>" + Paper(1, "a", 1, 2) + Paper(2, "b", 3, 4) +
                   Paper(3, "c", 5, 6, "1", nullptr) + Paper(4, "d", 7, 8) + "</p>"),
              1);
    EXPECT_EQ(papers_, (std::vector<CFLPaperInfo>{Expected(1, "a", 1, 2), Expected(2, "b", 3, 4)}));

    // A first paper that is incomplete gives nothing, even with complete
    // papers after it; the caller's list stays.
    const std::vector<CFLPaperInfo> before = papers_;
    EXPECT_EQ(Read("<p><paperInfo><paperId>1</paperId></paperInfo>" + Paper(2, "b", 3, 4) + "</p>"),
              0);
    EXPECT_EQ(papers_, before);
}

TEST_F(CFLXMLPaperSetReaderTest, AFileWithoutPapersOrUnparsableChangesNoList)
{
    const std::vector<CFLPaperInfo> before{Expected(5, "kept", 1, 1)};
    struct Row {
        const char* name;
        std::string content;
    };
    const Row rows[] = {
        {"no papers", "<paperSets widthMin='3000'/>"},
        {"not well-formed", "<paperSets>" + Paper(1, "a", 1, 2)},
        {"a DOCTYPE", "<!DOCTYPE p [<!ENTITY e 'x'>]><p>" + Paper(1, "&e;", 1, 2) + "</p>"},
        {"empty", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both are set afresh for each row, so that nothing one read did can show up in the next.
        papers_ = before;
        limits_ = PaperLimits{};
        EXPECT_EQ(Read(row.content), 0);
        EXPECT_EQ(papers_, before);
    }
    // The unparsable ones leave the limits alone too.
    EXPECT_EQ(limits_, PaperLimits{});
}

TEST_F(CFLXMLPaperSetReaderTest, NoLimitsKeepTheDefaults)
{
    EXPECT_EQ(Read("<paperSets>" + Paper(1, "a", 1, 2) + "</paperSets>"), 1);
    EXPECT_EQ(limits_, (PaperLimits{2032, 9144, 2032, 9144}));
}

TEST_F(CFLXMLPaperSetReaderTest, BadLimitsKeepTheCallersValues)
{
    const PaperLimits callers{2032, 9144, 2032, 9144};
    struct Row {
        const char* name;
        const char* attributes;
        PaperLimits expected;
    };
    // Each attribute is judged alone first, then each pair. In the negative row -5 is dropped and
    // 2032 stays, while 5000 is taken. A pair whose minimum ends above its maximum falls back
    // whole: 5000 over 4000 restores 2032 and 9144, but the heights 2500 and 8000 stand. The check
    // uses the caller's value for a missing attribute, so 9500 fails against 9144 and a maximum of
    // 2000 against 2032. Leading digits are enough, so 2100mm gives 2100, whereas x1 gives
    // nothing.
    const Row rows[] = {
        {"all given", "widthMin='1000' widthMax='2000' heightMin='3000' heightMax='4000'",
         {1000, 2000, 3000, 4000}},
        {"zeros", "widthMin='0' widthMax='0' heightMin='0' heightMax='0'", callers},
        {"negative", "widthMin='-5' widthMax='5000' heightMin='-1' heightMax='-1'",
         {2032, 5000, 2032, 9144}},
        {"not numbers", "widthMin='abc' widthMax='' heightMin='x1' heightMax='4000'",
         {2032, 9144, 2032, 4000}},
        {"overflowing", "widthMin='99999999999' widthMax='99999999999' heightMin='3000'",
         {2032, 9144, 3000, 9144}},
        {"a minimum above its maximum", "widthMin='5000' widthMax='4000' heightMin='2500' heightMax='8000'",
         {2032, 9144, 2500, 8000}},
        {"a minimum above the caller's maximum", "widthMin='9500' heightMax='2000'", callers},
        {"equal bounds", "widthMin='3000' widthMax='3000'", {3000, 3000, 2032, 9144}},
        {"with a unit", "widthMin='2100mm'", {2100, 9144, 2032, 9144}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fallback is whatever the limits held on entry, so they must be reset before each
        // read.
        limits_ = callers;
        EXPECT_EQ(Read(std::string("<paperSets ") + row.attributes + ">" + Paper(1, "a", 1, 2) +
                       "</paperSets>"),
                  1);
        EXPECT_EQ(limits_, row.expected);
    }
}

TEST_F(CFLXMLPaperSetReaderTest, LimitsAreReadOnlyWhenAskedForAndPapersEitherWay)
{
    // None of these values equals the 1000 in the file, so a write to the limits would show.
    limits_ = PaperLimits{1, 2, 3, 4};
    EXPECT_EQ(Read("<paperSets widthMin='1000'>" + Paper(1, "a", 1, 2) + "</paperSets>", false), 1);
    EXPECT_EQ(limits_, (PaperLimits{1, 2, 3, 4}));
    EXPECT_EQ(papers_.size(), 1u);

    CFLXMLPaperSetReader reader("/nonexistent/paperSets.xml", false);
    EXPECT_EQ(reader.ReadPaperSets(nullptr, &limits_), 0);
}

// The catalogue we ship, as the program finds it in its install folder, and
// its source.
TEST(ShippedPaperSets, HoldsTheStandardPapersWithRealSizes)
{
    std::string folder;
    // Both paths are not needed if this fails: the first is built from the folder, so the test
    // stops here.
    ASSERT_TRUE(GetSysFolder(&folder));
    for (const std::string& path :
         {folder + "/paperSets.xml", std::string(FOLIMO_SOURCE_DIR) + "/resources/paperSets.xml"}) {
        SCOPED_TRACE(path);
        std::vector<CFLPaperInfo> papers;
        // Starting from 1 everywhere, the expected limits can only have come from the file.
        PaperLimits limits{1, 1, 1, 1};
        CFLXMLPaperSetReader reader(path.c_str(), false);
        ASSERT_EQ(reader.ReadPaperSets(&papers, &limits), 1);
        EXPECT_EQ(limits, (PaperLimits{2032, 9144, 2032, 9144}));

        struct Size {
            const char* name;
            int x, y, unitType;
        };
        // Sizes are in tenths of a millimetre for both unit types: A4 at 2100 by 2970 is 210 by
        // 297 mm, and Letter at 2159 by 2794 is 8.5 by 11 inches. The order counts, because the
        // ids must run from 1 in the same order.
        const Size sizes[] = {
            {"A5", 1480, 2100, 1},         {"A4", 2100, 2970, 1},        {"A3", 2970, 4200, 1},
            {"A2", 4200, 5940, 1},         {"B5", 1760, 2500, 1},        {"B4", 2500, 3530, 1},
            {"Letter", 2159, 2794, 0},     {"Legal", 2159, 3556, 0},     {"Tabloid", 2794, 4318, 0},
            {"10 x 15 cm", 1000, 1500, 1}, {"13 x 18 cm", 1300, 1800, 1}, {"15 x 20 cm", 1500, 2000, 1},
            {"20 x 25 cm", 2000, 2500, 1}, {"20 x 30 cm", 2000, 3000, 1},
        };
        // This must stop the test on a mismatch, since the loop indexes sizes by the position in
        // papers.
        ASSERT_EQ(papers.size(), std::size(sizes));
        for (std::size_t i = 0; i < papers.size(); ++i) {
            const CFLPaperInfo& paper = papers[i];
            SCOPED_TRACE(paper.GetPaperName());
            EXPECT_EQ(paper.GetPaperId(), int(i) + 1);
            EXPECT_EQ(paper.GetPaperName(), sizes[i].name);
            EXPECT_EQ(paper.GetSizeX(), sizes[i].x);
            EXPECT_EQ(paper.GetSizeY(), sizes[i].y);
            EXPECT_EQ(paper.GetUnitType(), sizes[i].unitType);
            EXPECT_EQ(paper.GetObdiPaperId(), -1);
            // Larger than A3 (by area) prints at 180 dpi.
            const bool aboveA3 = std::int64_t(paper.GetSizeX()) * paper.GetSizeY() > 4200LL * 2970;
            // A3 is not larger than itself and stays at 360. Tabloid is longer than A3 but smaller
            // in area, 12064492 against 12474000, so it is 360 too; of these papers only A2 gets
            // 180.
            EXPECT_EQ(paper.GetPrintDpi(), aboveA3 ? 180 : 360);
        }
    }
}

}  // namespace
