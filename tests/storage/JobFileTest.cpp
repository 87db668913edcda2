/*
 * Sends jobs through the job file writers and readers by way of real files in a temporary folder.
 * The fixture builds a filled job, picks the job or template classes from the write mode, and
 * reads the result into a fresh CFLAttrJob for comparison. Other tests skip the writer and feed
 * hand-made XML to the reader, to pin down what a failed read has already put into the record. The
 * last tests look at the folder itself, since a failed write has to leave both the old file and
 * the list of entries unchanged.
 */
#include "storage/CFLXMLJobReader.h"
#include "storage/CFLXMLJobTemplateReader.h"
#include "storage/CFLXMLJobTemplateWriter.h"
#include "storage/CFLXMLJobWriter.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/BgInfo.h"
#include "model/trackers/TrackerType.h"

#include "model/PageFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Writer = CFLXMLJobWriter;

// An unreadable file and an empty one both give an empty string.
std::string ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A short write counts as a failure. The QFile is closed when the function returns, so a reader
// that opens the path afterwards sees all the bytes.
bool WriteBytes(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// The two zeros are fixed, so the folder has three digits only for an index from 0 to 9: index 1
// gives PageContents\001.JPF.
std::string PagePath(int index, const char* file)
{
    return "PageContents\\00" + std::to_string(index) + ".JPF\\" + file;
}

// Returns a raw pointer that the tests put into an ItemArray, which is then handed to the page
// through a unique_ptr.
CFLAbstractTracker* PhotoFrame()
{
    auto* frame = new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
    frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "photo.jpg"));
    return frame;
}

// The same frame type without an item; the frame counts expected below include such frames too.
CFLAbstractTracker* EmptyPhotoFrame()
{
    return new PageTracker({0, 0, 1000, 1000}, kTrackerPhotoFrame);
}

class JobFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::string Path(const char* name) const { return QDir(dir_.path()).filePath(name).toStdString(); }

    // A job of `pages` pages with every field of the job file set: two-line
    // comment, paper, colour background, alternating check marks, stored
    // frame counts 3, 4, ..., current page 1.
    std::unique_ptr<CFLAttrJob> MakeJob(int pages, const char* name = "Zomer")
    {
        auto job = std::make_unique<CFLAttrJob>(dir_.path().toUtf8().constData(), name, 0);
        job->SetCustomerName("Jansen");
        job->SetComment("eerste regel\r\ntweede regel");
        const JobPaperInfo paper{21000, 29700, "A4", kPaperPortrait, kViewDoublePage, 2};
        job->SetPaperInfo(&paper);
        BgInfo background;
        background.bgType = kBgColor;
        background.color = {10, 20, 30};
        job->SetBackground(&background);
        for (int i = 0; i < pages; ++i) {
            // Each page is a fresh local, so no setting carries over from the previous one. With
            // -1 the pages end up in the order of the loop, which the row-by-row comparisons rely
            // on.
            CFLAttrPage page;
            EXPECT_TRUE(page.SetXmlFilePath(PagePath(i, "pageInfo.JLX").c_str()));
            EXPECT_TRUE(page.SetThumbFilePath(PagePath(i, "pageThumbnail.jpg").c_str()));
            page.SetChecked(i % 2 == 0);
            page.SetFrameCount(3 + i);
            job->AddPage(page, -1);
        }
        // With one page or none, index 1 would lie outside the job, so 0 is used.
        job->SetCurrentPageIndex(pages > 1 ? 1 : 0);
        CFLAttrJobTemplate* tpl = job->GetTemplateAttr();
        // The template has no separate name here: the round trip expects the base name of this
        // path, so Bruiloft.STF gives Bruiloft.
        tpl->SetPath(CFLString((dir_.path() + "/Bruiloft.STF").toUtf8().constData()));
        // These texts differ from the job's own, so a test can tell which side a writer took them
        // from.
        tpl->SetCustomerName(CFLString("De Vries"));
        tpl->SetComment(CFLString("sjabloon\r\nmet twee regels"));
        return job;
    }

    static bool IsTemplateMode(int mode)
    {
        return mode == Writer::kModeTemplate || mode == Writer::kModeTemplateRewrite;
    }

    // The mode decides the class as well as the argument, so a template mode cannot reach the job
    // writer through this helper.
    static bool WriteJob(CFLAttrJob* job, int mode, const std::string& path)
    {
        if (IsTemplateMode(mode))
            return CFLXMLJobTemplateWriter(path.c_str(), "UTF-8").Write(job, mode);
        return CFLXMLJobWriter(path.c_str(), "UTF-8").Write(job, mode);
    }

    // The reader is not told the mode, so the caller has to pass asTemplate to match how the file
    // was written.
    static bool ReadJob(CFLAttrJob* job, const std::string& path, bool asTemplate = false)
    {
        if (asTemplate)
            return CFLXMLJobTemplateReader(path.c_str(), false).Read(job);
        return CFLXMLJobReader(path.c_str(), false).Read(job);
    }

    // Reads a job file made from the text into a fresh job.
    bool ReadText(const std::string& xml, CFLAttrJob* job)
    {
        // Each call overwrites the same file, so a test can loop over many texts. A failed write
        // is reported on its own, and the return value speaks for the read alone.
        const std::string path = Path("crafted.JOF");
        EXPECT_TRUE(WriteBytes(path, xml));
        return ReadJob(job, path);
    }

    // Googletest makes a new fixture for each test, so each one starts with an empty folder, which
    // is removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

// The pages of a job, as the job file holds them.
struct PageRow {
    std::string xmlFilePath;
    std::string thumbFilePath;
    bool checked = false;
    int frames = 0;
    // Compares all four members, so a row differs as soon as one path, the check mark or the frame
    // count does.
    bool operator==(const PageRow&) const = default;
};

// Copies the pages into plain values in page order, so that two jobs can be compared as vectors. A
// null path becomes an empty string, because a std::string must not be built from a null pointer.
std::vector<PageRow> PagesOf(const CFLAttrJob& job)
{
    std::vector<PageRow> rows;
    for (int i = 0; i < job.GetPageCount(); ++i) {
        const CFLAttrPage* page = job.GetPageAttr(i);
        rows.push_back({page->GetXmlFilePath() ? page->GetXmlFilePath() : "",
                        page->GetThumbFilePath() ? page->GetThumbFilePath() : "", page->IsChecked(),
                        page->GetFrameCount()});
    }
    return rows;
}

// Googletest finds this by argument-dependent lookup and uses it to show rows in failure messages,
// so it has to stay in the namespace of PageRow.
void PrintTo(const PageRow& row, std::ostream* out)
{
    *out << "{" << row.xmlFilePath << ", " << row.thumbFilePath << ", " << row.checked << ", " << row.frames << "}";
}

// Takes the getter as a member pointer, so one helper serves name, customer name and comment. A
// getter that returns false fails the test but still yields the text it left behind.
std::string TemplateText(bool (CFLAttrJobTemplate::*get)(std::string*) const, CFLAttrJob& job)
{
    std::string text;
    EXPECT_TRUE((job.GetTemplateAttr()->*get)(&text));
    return text;
}

// ---- round trips

TEST_F(JobFileTest, EveryModeRoundTripsItsJob)
{
    for (int mode : {Writer::kModeJob, Writer::kModeTemplate, Writer::kModeJobRewrite, Writer::kModeTemplateRewrite}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<CFLAttrJob> job = MakeJob(3);
        // Page 0 holds a photo, an empty frame and a group of two frames;
        // page 1 has never been loaded.
        job->GetPage(0)->AddItemArray(std::make_unique<ItemArray>(
            ItemArray{PhotoFrame(), EmptyPhotoFrame(), MakeGroup({PhotoFrame(), EmptyPhotoFrame()})}));
        // Replaces the colour background from MakeJob, so the image path and its placement go
        // through the file as well.
        BgInfo image;
        image.bgType = kBgImage;
        image.imgPath = "PageContents\\MasterContents\\strand.jpg";
        image.indicate = kBgTile;
        job->SetBackground(&image);

        const std::string path = Path("job.JOF");
        ASSERT_TRUE(WriteJob(job.get(), mode, path));
        CFLAttrJob back;
        ASSERT_TRUE(ReadJob(&back, path, IsTemplateMode(mode)));

        // The two plain modes count the frames of loaded pages anew, while the two rewrite modes
        // keep the stored counts.
        const bool counted = mode == Writer::kModeJob || mode == Writer::kModeTemplate;
        const char* folder = IsTemplateMode(mode) ? ".PTF" : ".JPF";
        const char* file = IsTemplateMode(mode) ? "pageInfo.TLX" : "pageInfo.JLX";
        std::vector<PageRow> expected;
        for (int i = 0; i < 3; ++i) {
            // Template modes change the folder and page file names on the way out:
            // 000.JPF\pageInfo.JLX becomes 000.PTF\pageInfo.TLX. The thumbnail keeps its file name
            // and only moves to the other folder.
            const std::string base = "PageContents\\00" + std::to_string(i) + folder + "\\";
            expected.push_back({base + file, base + "pageThumbnail.jpg", i % 2 == 0, 3 + i});
        }
        // Page 0 has one photo frame, one empty frame and two frames inside the group, which makes
        // 4 instead of the stored 3. The group itself adds nothing. Pages 1 and 2 were not loaded
        // and keep 4 and 5.
        if (counted)
            expected[0].frames = 4;
        EXPECT_EQ(PagesOf(back), expected);
        // The job is on page 1, but only kModeJob brings that index back; the other three modes
        // give the first page.
        EXPECT_EQ(back.GetCurrentPageIndex(), mode == Writer::kModeJob ? 1 : 0);
        ASSERT_NE(back.GetPaperInfo(), nullptr);
        EXPECT_EQ(*back.GetPaperInfo(), *job->GetPaperInfo());
        ASSERT_NE(back.GetBackground(), nullptr);
        EXPECT_EQ(*back.GetBackground(), image);

        if (IsTemplateMode(mode)) {
            EXPECT_EQ(TemplateText(&CFLAttrJobTemplate::GetName, back), "Bruiloft");
            EXPECT_EQ(TemplateText(&CFLAttrJobTemplate::GetCustomerName, back), "De Vries");
            EXPECT_EQ(TemplateText(&CFLAttrJobTemplate::GetComment, back), "sjabloon\r\nmet twee regels");
            EXPECT_EQ(back.GetJobName(), nullptr) << "a template's texts stay on its template side";
        } else {
            EXPECT_STREQ(back.GetJobName(), "Zomer");
            EXPECT_STREQ(back.GetCustomerName(), "Jansen");
            EXPECT_STREQ(back.GetComment(), "eerste regel\r\ntweede regel");
        }
    }
}

// Looks at the raw text, because a round trip would still pass if writer and reader shared the
// same wrong element name.
TEST_F(JobFileTest, TheFileHasTheFormatsElementsAndSpelling)
{
    std::unique_ptr<CFLAttrJob> job = MakeJob(2);
    const std::string path = Path("job.JOF");
    ASSERT_TRUE(WriteJob(job.get(), Writer::kModeJob, path));
    const std::string text = ReadBytes(path);
    for (const char* part : {"<jof version=\"2.0\">", "<jobName>Zomer</jobName>", "<heigth>29700</heigth>",
                             "<commentLine lineNum=\"0\">eerste regel</commentLine>",
                             "<commentLine lineNum=\"1\">tweede regel</commentLine>", "<bgInfo bgType=\"0\">",
                             "<red>10</red>", "numOfPages=\"2\"", "currentPageIndex=\"1\"",
                             "<xmlFilePath>PageContents\\001.JPF\\pageInfo.JLX</xmlFilePath>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(JobFileTest, CommentsSplitAndJoinOnCarriageReturnLineFeedOnly)
{
    // A break at the end makes one more, empty line, so it has to survive: "een\r\ntwee\r\n" is
    // three lines. A lone line feed or carriage return stays inside its line. XML parsers turn a
    // literal carriage return into a line feed, so that case also needs the writer to store it in
    // escaped form.
    const char* comments[] = {"een\r\ntwee", "een\r\ntwee\r\n", "\r\n", "", "een regel", "lf\nalleen", "cr\ralleen",
                              "  spaties  \r\n\r\nna lege regel"};
    for (const char* comment : comments) {
        std::unique_ptr<CFLAttrJob> job = MakeJob(1);
        job->SetComment(comment);
        const std::string path = Path("job.JOF");
        ASSERT_TRUE(WriteJob(job.get(), Writer::kModeJob, path));
        CFLAttrJob back;
        ASSERT_TRUE(ReadJob(&back, path));
        // An empty comment has to come back as an empty string, since EXPECT_STREQ treats null and
        // "" as different.
        EXPECT_STREQ(back.GetComment(), comment);
    }
}

TEST_F(JobFileTest, NonAsciiNamesAndCommentsRoundTrip)
{
    // The texts mix characters of two, three and four bytes in UTF-8 with & and <, which must be
    // escaped for the file to parse at all.
    std::unique_ptr<CFLAttrJob> job = MakeJob(1, "Zomer ☀ Ærø");
    job->SetCustomerName("Müller & Zoon <BV>");
    job->SetComment("Één\r\nΔύο 🙂");
    const std::string path = Path("job.JOF");
    ASSERT_TRUE(WriteJob(job.get(), Writer::kModeJob, path));
    CFLAttrJob back;
    ASSERT_TRUE(ReadJob(&back, path));
    EXPECT_STREQ(back.GetJobName(), "Zomer ☀ Ærø");
    EXPECT_STREQ(back.GetCustomerName(), "Müller & Zoon <BV>");
    EXPECT_STREQ(back.GetComment(), "Één\r\nΔύο 🙂");
}

// No background is set, which the file records as type -1. Reading gives a BgInfo of type kBgNone,
// not a null pointer, and the pages behind that element are still read.
TEST_F(JobFileTest, AJobWithoutBackgroundKeepsItsPages)
{
    auto job = std::make_unique<CFLAttrJob>(dir_.path().toUtf8().constData(), "Kaal", 0);
    job->SetComment("");
    for (int i = 0; i < 2; ++i) {
        CFLAttrPage page;
        page.SetXmlFilePath(PagePath(i, "pageInfo.JLX").c_str());
        job->AddPage(page, -1);
    }
    const std::string path = Path("job.JOF");
    ASSERT_TRUE(WriteJob(job.get(), Writer::kModeJobRewrite, path));
    EXPECT_NE(ReadBytes(path).find("<bgInfo bgType=\"-1\">"), std::string::npos);

    CFLAttrJob back;
    ASSERT_TRUE(ReadJob(&back, path));
    EXPECT_EQ(back.GetPageCount(), 2);
    ASSERT_NE(back.GetBackground(), nullptr);
    EXPECT_EQ(back.GetBackground()->bgType, kBgNone);
}

// Leaving the element out gives the same result as writing type -1. The bare pageInfo elements
// show that a page without paths still counts as a page.
TEST_F(JobFileTest, AFileWithoutBgInfoReadsAsNoBackground)
{
    CFLAttrJob back;
    EXPECT_TRUE(ReadText("<jof><jobInfo><jobName>Oud</jobName><commentInfo/></jobInfo>"
                         "<pagesInfo><pageInfo/><pageInfo/></pagesInfo></jof>",
                         &back));
    EXPECT_EQ(back.GetPageCount(), 2);
    ASSERT_NE(back.GetBackground(), nullptr);
    EXPECT_EQ(back.GetBackground()->bgType, kBgNone);
}

TEST_F(JobFileTest, AColourBackgroundKeepsItsColourOnlyWhenWhole)
{
    struct Case {
        const char* color;
        ColorRGB expected;
    };
    // The colour is taken over as a whole or not at all: with blue missing, red 10 and green 20
    // are dropped and the default colour stays. The read succeeds and the type remains kBgColor in
    // each case.
    const Case cases[] = {
        {"<color><red>10</red><green>20</green><blue>30</blue></color>", ColorRGB{10, 20, 30}},
        {"", BgInfo().color},
        {"<color><red>10</red><green>20</green></color>", BgInfo().color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        CFLAttrJob back;
        EXPECT_TRUE(ReadText(std::string("<jof><jobInfo><jobName>Kleur</jobName><commentInfo/>"
                                         "<bgInfo bgType=\"0\">")
                                 + c.color + "</bgInfo></jobInfo><pagesInfo/></jof>",
                             &back));
        ASSERT_NE(back.GetBackground(), nullptr);
        EXPECT_EQ(back.GetBackground()->bgType, kBgColor);
        EXPECT_EQ(back.GetBackground()->color, c.expected);
    }
}

// The format spells the element "heigth", and correcting that in the reader would lose the height
// of existing files. The usual spelling is ignored without failing the read, so the height stays 0
// while the width is still taken.
TEST_F(JobFileTest, OnlyTheFilesOwnSpellingOfThePaperHeightIsRead)
{
    for (const char* tag : {"heigth", "height"}) {
        SCOPED_TRACE(tag);
        CFLAttrJob back;
        EXPECT_TRUE(ReadText(std::string("<jof><jobInfo><jobName>Papier</jobName><commentInfo/><paperInfo>"
                                         "<sizeInfo><width>21000</width><")
                                 + tag + ">29700</" + tag + "></sizeInfo></paperInfo></jobInfo><pagesInfo/></jof>",
                             &back));
        ASSERT_NE(back.GetPaperInfo(), nullptr);
        EXPECT_EQ(back.GetPaperInfo()->width, 21000);
        EXPECT_EQ(back.GetPaperInfo()->height, std::string(tag) == "heigth" ? 29700 : 0);
    }
}

TEST_F(JobFileTest, APageOverALimitKeepsEveryPageAndItsFrames)
{
    std::unique_ptr<CFLAttrJob> job = MakeJob(3);
    auto* crowded = new ItemArray;
    // Odd indexes get a photo and even ones stay empty, 13 of each, and all 26 are expected in the
    // count.
    for (int i = 0; i < 26; ++i)
        crowded->push_back(i % 2 ? PhotoFrame() : EmptyPhotoFrame());
    job->GetPage(0)->AddItemArray(std::unique_ptr<ItemArray>(crowded));
    job->GetPage(1)->AddItemArray(std::make_unique<ItemArray>(ItemArray{PhotoFrame()}));

    const std::string path = Path("job.JOF");
    ASSERT_TRUE(WriteJob(job.get(), Writer::kModeJob, path));
    CFLAttrJob back;
    ASSERT_TRUE(ReadJob(&back, path));
    ASSERT_EQ(back.GetPageCount(), 3);
    // The stored counts were 3, 4 and 5. Pages 0 and 1 now have frames of their own, so 26 and 1
    // replace the first two, and the untouched page 2 keeps 5. The crowded page must not stop the
    // pages after it from being written.
    EXPECT_EQ(back.GetPageAttr(0)->GetFrameCount(), 26);
    EXPECT_EQ(back.GetPageAttr(1)->GetFrameCount(), 1);
    EXPECT_EQ(back.GetPageAttr(2)->GetFrameCount(), 5);
}

// The pages element has to be written even when it holds nothing, because a file without it fails
// to read.
TEST_F(JobFileTest, AJobWithoutPagesReadsBackWithoutPages)
{
    std::unique_ptr<CFLAttrJob> job = MakeJob(0);
    const std::string path = Path("job.JOF");
    ASSERT_TRUE(WriteJob(job.get(), Writer::kModeJob, path));
    EXPECT_NE(ReadBytes(path).find("numOfPages=\"0\""), std::string::npos);
    CFLAttrJob back;
    ASSERT_TRUE(ReadJob(&back, path));
    EXPECT_EQ(back.GetPageCount(), 0);
}

// ---- hostile and damaged files

// A file of two pages in which one piece is replaced.
std::string Crafted(const std::string& jobName = "<jobName>Zomer</jobName>",
                    const std::string& comment =
                        "<commentInfo><commentLine lineNum=\"0\">c</commentLine></commentInfo>",
                    const std::string& secondPath = "PageContents\\001.JPF\\pageInfo.JLX",
                    const std::string& pagesAttributes = "currentPageIndex=\"1\"", bool withPages = true)
{
    // The background is the same in each crafted file. Passing an empty jobName or comment leaves
    // that whole element out, which is how the missing-part cases are made.
    std::string text = "<jof><jobInfo>" + jobName + "<customerName>K</customerName>" + comment +
                       "<bgInfo bgType=\"0\"><color><red>1</red><green>2</green><blue>3</blue></color></bgInfo>"
                       "</jobInfo>";
    // Without pages the whole element is absent, and secondPath and pagesAttributes are then
    // unused.
    if (withPages)
        text += "<pagesInfo " + pagesAttributes +
                "><pageInfo><xmlFilePath>PageContents\\000.JPF\\pageInfo.JLX</xmlFilePath></pageInfo>"
                "<pageInfo><xmlFilePath>" + secondPath + "</xmlFilePath><numOfFrames>2</numOfFrames></pageInfo>"
                "</pagesInfo>";
    return text + "</jof>";
}

// One bad path makes the read return false, yet the good page is in the record. A false result
// therefore does not mean that the job was left empty.
TEST_F(JobFileTest, APageWithAPathOutsideItsFolderIsRefusedAndTheOthersKept)
{
    const char* paths[] = {"..\\..\\home\\user\\Documents", "/etc/passwd", "C:\\Windows\\pageInfo.JLX",
                           "PageContents\\..\\..\\x.JPF\\pageInfo.JLX", "PageContents\\001.JPF\\deep\\pageInfo.JLX",
                           "Elders\\001.JPF\\pageInfo.JLX"};
    for (const char* path : paths) {
        CFLAttrJob back;
        EXPECT_FALSE(ReadText(Crafted("<jobName>Zomer</jobName>",
                                      "<commentInfo/>", path),
                              &back))
            << path;
        ASSERT_EQ(back.GetPageCount(), 1) << path;
        EXPECT_STREQ(back.GetPageAttr(0)->GetXmlFilePath(), "PageContents\\000.JPF\\pageInfo.JLX");
    }
    // The thumbnail path is held to the folder rule as well. Name and comment are present here, so
    // the path alone makes the read fail, and its page is dropped.
    CFLAttrJob thumb;
    EXPECT_FALSE(ReadText("<jof><jobInfo><jobName>Z</jobName><commentInfo/></jobInfo><pagesInfo><pageInfo>"
                          "<thumbFilePath>../../../tmp/x.jpg</thumbFilePath></pageInfo></pagesInfo></jof>",
                          &thumb));
    EXPECT_EQ(thumb.GetPageCount(), 0);
}

TEST_F(JobFileTest, ANameThatIsNoFolderNameFailsTheRead)
{
    for (const char* name : {"../../etc", "a/b", "a\\b", ".", "..", ""}) {
        // Both readers refuse the same names, so the check has to hold for the template side too.
        for (bool asTemplate : {false, true}) {
            CFLAttrJob back;
            const std::string path = Path("crafted.JOF");
            ASSERT_TRUE(WriteBytes(path, Crafted(std::string("<jobName>") + name + "</jobName>")));
            EXPECT_FALSE(ReadJob(&back, path, asTemplate)) << name;
            EXPECT_EQ(back.GetPageCount(), 0) << "nothing after the name is taken over";
            EXPECT_EQ(back.GetJobName(), nullptr);
            // A job name that was refused must not end up on the template side either.
            EXPECT_EQ(TemplateText(&CFLAttrJobTemplate::GetName, back), "");
        }
    }
}

TEST_F(JobFileTest, AMissingPartFailsTheReadAfterTheStepsBeforeIt)
{
    struct Case {
        const char* what;
        std::string xml;
        bool nameTaken;
        int pages;
    };
    // The rows follow the order of the read: the name comes first, then the comment, then the
    // pages. Without commentInfo the name is already set but no page is read, and without jobInfo
    // the page in the file is not read either.
    const Case cases[] = {
        {"jobName", Crafted(""), false, 0},
        {"commentInfo", Crafted("<jobName>Zomer</jobName>", ""), true, 0},
        {"pagesInfo", Crafted("<jobName>Zomer</jobName>", "<commentInfo/>", "", "", false), true, 0},
        {"jobInfo", "<jof><pagesInfo><pageInfo/></pagesInfo></jof>", false, 0},
    };
    for (const Case& c : cases) {
        CFLAttrJob back;
        EXPECT_FALSE(ReadText(c.xml, &back)) << c.what;
        EXPECT_EQ(back.GetJobName() != nullptr, c.nameTaken) << c.what;
        EXPECT_EQ(back.GetPageCount(), c.pages) << c.what;
    }
}

// Here the record keeps all its old values, unlike a file that parses but lacks a part, where
// earlier steps have already changed it. Parsing must therefore be finished before the first field
// is touched.
TEST_F(JobFileTest, AFileThatDoesNotParseLeavesTheRecordAsItWas)
{
    std::unique_ptr<CFLAttrJob> job = MakeJob(2);
    for (const char* xml : {"", "<jof><jobInfo>", "niet eens xml"}) {
        EXPECT_FALSE(ReadText(xml, job.get())) << xml;
        EXPECT_STREQ(job->GetJobName(), "Zomer");
        EXPECT_STREQ(job->GetComment(), "eerste regel\r\ntweede regel");
        EXPECT_EQ(job->GetPageCount(), 2);
        EXPECT_EQ(job->GetCurrentPageIndex(), 1);
    }
    // A file that does not exist fails like one that cannot be parsed.
    EXPECT_FALSE(ReadJob(job.get(), Path("missing.JOF")));
    EXPECT_FALSE(CFLXMLJobReader(Path("job.JOF").c_str(), false).Read(nullptr));
}

TEST_F(JobFileTest, ACurrentPageOutsideThePagesReadGivesTheFirst)
{
    // The crafted file has two pages, so only 0 and 1 are valid. An index of 2, a negative or far
    // too large one, text that is no number and a missing attribute all give 0, and the read still
    // succeeds.
    const struct {
        const char* attributes;
        short expected;
    } cases[] = {
        {"currentPageIndex=\"1\"", 1},  {"currentPageIndex=\"2\"", 0},     {"currentPageIndex=\"-1\"", 0},
        {"currentPageIndex=\"70000\"", 0}, {"currentPageIndex=\"x\"", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        CFLAttrJob back;
        EXPECT_TRUE(ReadText(Crafted("<jobName>Zomer</jobName>", "<commentInfo/>",
                                     "PageContents\\001.JPF\\pageInfo.JLX", c.attributes),
                             &back))
            << c.attributes;
        EXPECT_EQ(back.GetCurrentPageIndex(), c.expected) << c.attributes;
    }
}

// ---- failed writes

TEST_F(JobFileTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    const std::string path = Path("job.JOF");
    ASSERT_TRUE(WriteJob(MakeJob(2).get(), Writer::kModeJob, path));
    const std::string before = ReadBytes(path);
    // Hidden entries are listed as well, so a temporary file left behind by a failed write would
    // show up whatever its name.
    const QStringList entries = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    struct Case {
        const char* what;
        std::unique_ptr<CFLAttrJob> job;
        int mode;
    };
    // Filled with push_back because Case holds a unique_ptr, and an initializer list would have to
    // copy its elements.
    std::vector<Case> cases;
    cases.push_back({"no name", std::make_unique<CFLAttrJob>(), Writer::kModeJob});
    // The value 1 is none of the modes the writer accepts.
    cases.push_back({"unknown mode", MakeJob(1), 1});
    std::unique_ptr<CFLAttrJob> farPage = MakeJob(1);
    CFLAttrPage far;
    // The page itself takes this path, so the refusal has to come from the writer. The valid page
    // added before it shows that one bad page is enough to fail the whole write.
    ASSERT_TRUE(far.SetXmlFilePath("Elders\\000.JPF\\pageInfo.JLX"));
    farPage->AddPage(far, -1);
    cases.push_back({"page outside PageContents", std::move(farPage), Writer::kModeJobRewrite});
    std::unique_ptr<CFLAttrJob> unnamedTemplate = MakeJob(1);
    // The template's name comes from its path, so clearing the path leaves it without a name.
    unnamedTemplate->GetTemplateAttr()->SetPath(CFLString());
    cases.push_back({"template without name", std::move(unnamedTemplate), Writer::kModeTemplate});

    // All cases aim at the same existing file, so its bytes and the folder listing are checked
    // again after each failure.
    for (Case& c : cases) {
        EXPECT_FALSE(WriteJob(c.job.get(), c.mode, path)) << c.what;
        EXPECT_EQ(ReadBytes(path), before) << c.what;
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries)
            << c.what;
    }
    EXPECT_FALSE(CFLXMLJobWriter(path.c_str(), "UTF-8").Write(nullptr, Writer::kModeJob));
}

TEST_F(JobFileTest, AWriteOntoAFolderFailsAndLeavesIt)
{
    // The inner folder shows whether the target was kept, since removing taken.JOF and making it
    // again would lose it.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("taken.JOF/inside"));
    const std::string path = Path("taken.JOF");
    EXPECT_FALSE(WriteJob(MakeJob(1).get(), Writer::kModeJob, path));
    EXPECT_TRUE(QDir(QString::fromStdString(path)).exists("inside"));
    // Only the folder may remain, so the failed write has to clear away whatever it created beside
    // it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"taken.JOF"});
}

}  // namespace
