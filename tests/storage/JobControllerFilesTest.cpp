/*
 * Runs the job controller's file operations against real files in a temporary folder, with the XML
 * storage registered as the service that does the work. The fixture keeps the job folder and job
 * file paths, builds a two-page job and opens it; tests write parts of it and read them back into
 * separate records or pages. Contents are compared as text descriptions of the page items. Tests
 * of refused calls check the false answer and also that the disk and the target objects stay as
 * they were. Tests that change the root folder must set all three path members again before
 * opening the job.
 */
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLStorageServices.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/JobPaperInfo.h"
#include "storage/JobFolderPaths.h"
#include "storage/XmlStorageServices.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "../model/ModelFixture.h"
#include "XmlTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ToMultiByte fills the string behind the pointer, which gives Describe bytes it can stream.
std::string Text(const CFLString& text)
{
    std::string bytes;
    text.ToMultiByte(&bytes);
    return bytes;
}

// What a page file keeps of the items used here, one line per tracker.
std::string Describe(CFLPage& page)
{
    // The array is only looked at here; nothing in it is freed.
    ItemArray* items = nullptr;
    // Two pages without a current array get the same text and so compare equal. Where items must
    // be present, a test has to check ItemCount as well.
    if (!page.GetCurrentItemArray(&items) || !items)
        return "no array";
    std::ostringstream out;
    for (CFLAbstractTracker* tracker : *items) {
        out << "type " << tracker->GetTypeCode() << " kind " << tracker->GetItemKind();
        // An attribute is printed only if the tracker answers for it, so one that is lost in
        // storage shortens the line and fails the comparison. The rectangle, fill and text parts
        // all work this way.
        if (FlRect r; tracker->GetRect(&r))
            out << " rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        // The fixture's first figure has needFill 1 and colour 10, 20, 30, which prints as "fill 1
        // 10/20/30".
        if (FillAttr fill; tracker->GetFill(&fill))
            out << " fill " << int(fill.needFill) << " " << fill.color.red << "/" << fill.color.green << "/"
                << fill.color.blue;
        // The pointer is tested besides the result 1, because the text is dereferenced next. Line
        // breaks are not escaped: the frame on the fixture's second page runs over two output
        // lines, which makes no difference when whole strings are compared.
        if (CFLString* text = nullptr; tracker->GetText(&text) == 1 && text)
            out << " text [" << Text(*text) << "]";
        out << "\n";
    }
    return out.str();
}

// Gives 0 both for a page without a current array and for an empty array, so a result of 0 does
// not tell the two apart.
std::size_t ItemCount(CFLPage& page)
{
    ItemArray* items = nullptr;
    return page.GetCurrentItemArray(&items) && items ? items->size() : 0;
}

// Returns a bare pointer that has no owner yet. Callers place it directly in an ItemArray, which
// is then handed to the page.
CFLAbstractTracker* Figure(const FlRect& r, int kind, const ColorRGB& colour)
{
    auto* figure = new CFLTrackerFigure(r.left, r.top, r.right, r.bottom);
    figure->SetItem(std::make_unique<CFLItemFigure>(kind));
    figure->SetFill(FillAttr{1, colour});
    return figure;
}

// Returns a bare pointer on the same terms as Figure. SetText receives the unique_ptr by name and
// without std::move, so it takes it by reference.
CFLAbstractTracker* TextFrame(const FlRect& r, const char* text)
{
    auto* frame = new CFLTrackerTextFrame(r.left, r.top, r.right, r.bottom);
    frame->SetItem(std::make_unique<CFLItemText>());
    auto content = std::make_unique<CFLString>(text);
    frame->SetText(content);
    return frame;
}

// Builds the path as a page record stores it: relative to the job folder and with backslashes.
// Index 1 gives PageContents\001.JPF\pageInfo.JLX, which tests look for on disk with forward
// slashes. The fixed "00" prefix makes three digits for 0 to 9 only; 10 would give 0010.
std::string StoredPagePath(int index)
{
    return "PageContents\\00" + std::to_string(index) + ".JPF\\pageInfo.JLX";
}

// False for a folder, and also for a link whose target does not exist, because QFileInfo follows
// links.
bool IsFile(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isFile();
}

}  // namespace

// The XML storage registered, and a job Zomer of two A4 pages, each holding
// a figure and a text frame, under a temporary folder. Nothing of the job
// folder exists on disk until a test writes it.
class JobControllerFilesTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // Registers the address of a fixture member, so the registration has to be withdrawn in
        // TearDown while that member still exists.
        CFLStorageServices::Register(&storage_);
        root_ = dir_.path().toStdString();
        // These paths must agree with the ones the job forms from root_ and the name "Zomer";
        // MakeJob passes the same two values.
        jobFolder_ = root_ + "/Zomer.JOB";
        jobFile_ = jobFolder_ + "/Zomer.JOF";
    }

    void TearDown() override
    {
        // Also runs after the test that has already registered null itself, so a second withdrawal
        // must do no harm.
        CFLStorageServices::Register(nullptr);
        ModelFixture::TearDown();
    }

    // The job's attributes, not yet open.
    std::unique_ptr<CFLAttrJob> MakeJob() const
    {
        // Reads root_ at the time of the call. A test that wants the job elsewhere must change
        // root_ before it calls MakeJob or OpenJob.
        auto job = std::make_unique<CFLAttrJob>(root_.c_str(), "Zomer", 0);
        // A4 measures 210 by 297 mm, so the sizes here are in hundredths of a millimetre.
        const JobPaperInfo paper{21000, 29700, "A4", kPaperPortrait, kViewDoublePage, 2};
        job->SetPaperInfo(&paper);
        for (int i = 0; i < 2; ++i) {
            CFLAttrPage attributes;
            // EXPECT and not ASSERT: a fatal assertion can only stand in a function that returns
            // void, and this one returns the job.
            EXPECT_TRUE(attributes.SetXmlFilePath(StoredPagePath(i).c_str()));
            // With -1 the pages end up in loop order; tests rely on page i carrying
            // StoredPagePath(i).
            CFLPage* page = job->AddPage(attributes, -1);
            // The two pages differ in figure position, kind, colour, frame height and text, so
            // that swapped pages show up. The last colour part is 30 on the first page and 31 on
            // the second, the figure's left edge 1000 and 1001.
            const ColorRGB colour{10, 20, std::int16_t(30 + i)};
            page->AddItemArray(std::make_unique<ItemArray>(ItemArray{
                Figure({1000 + i, 2000, 6000, 9000}, i == 0 ? kItemRectangle : kItemOval, colour),
                TextFrame({3000, 3000, 12000, 8000 + i}, i == 0 ? "eerste blad" : "tweede\nblad")}));
        }
        return job;
    }

    void OpenJob() { ASSERT_TRUE(controller_->OpenJob(MakeJob())); }

    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

    // Must outlive its registration, which is why it is a member and not a local of SetUp.
    XmlStorageServices storage_;
    // Removes the folder and what the tests left in it when the fixture is destroyed.
    QTemporaryDir dir_;
    std::string root_;
    std::string jobFolder_;
    std::string jobFile_;
};

// Reading back takes two steps: the job file yields the page count, paper and page paths, after
// which each page's items are read from its own file.
TEST_F(JobControllerFilesTest, AJobWrittenThroughTheControllerReadsBackPageByPage)
{
    OpenJob();
    // The page folders do not exist yet: writing a page makes them.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(controller_->WriteCurrentJobPageFile(i, 0)) << i;
    ASSERT_TRUE(controller_->WriteCurrentJobFile(0));
    EXPECT_TRUE(IsFile(jobFile_));
    EXPECT_TRUE(IsFile(jobFolder_ + "/PageContents/000.JPF/pageInfo.JLX"));
    EXPECT_TRUE(IsFile(jobFolder_ + "/PageContents/001.JPF/pageInfo.JLX"));

    // Made from the job file's path so that the record has a job folder. Page paths are relative
    // to that folder, and reading a page for a record without one answers false.
    CFLAttrJob back(jobFile_.c_str(), 0);
    ASSERT_TRUE(controller_->ReadJobFile(jobFile_.c_str(), &back));
    ASSERT_EQ(back.GetPageCount(), 2);
    ASSERT_NE(back.GetPaperInfo(), nullptr);
    EXPECT_EQ(*back.GetPaperInfo(), *controller_->GetAttrJob()->GetPaperInfo());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.GetPageAttr(i)->GetXmlFilePath(), StoredPagePath(i));
        ASSERT_TRUE(controller_->ReadJobPageFileOfJob(&back, i));
        const std::string expected = Describe(*controller_->GetPage(i));
        // Needed next to the comparison of descriptions, which two pages without items would pass
        // as well.
        EXPECT_EQ(ItemCount(*back.GetPage(i)), 2u);
        EXPECT_EQ(Describe(*back.GetPage(i)), expected);
    }
    // Shows that the descriptions tell the two pages apart; without this, the equalities above
    // would say little.
    EXPECT_NE(Describe(*back.GetPage(0)), Describe(*back.GetPage(1)));
}

// A page that holds nothing but its stored path is filled from the open job's folder, and a page
// of the open job can be read again in place.
TEST_F(JobControllerFilesTest, TheOpenJobsPagesReadFromItsFolder)
{
    OpenJob();
    ASSERT_TRUE(controller_->WriteCurrentJobPageFile(1, 0));
    const std::string expected = Describe(*controller_->GetPage(1));
    CFLPage fresh;
    ASSERT_TRUE(fresh.GetAttrPage()->SetXmlFilePath(StoredPagePath(1).c_str()));
    ASSERT_TRUE(controller_->ReadJobPageFile(&fresh));
    EXPECT_EQ(Describe(fresh), expected);
    EXPECT_TRUE(controller_->ReadJobPageFileAt(1));
    // Still two items and not four: reading replaces the page's items and does not add to them.
    EXPECT_EQ(ItemCount(*controller_->GetPage(1)), 2u);
}

// Only the first page is written, so the second has a valid path but no file on disk. It is tried
// by index and by pointer, as these are separate entry points.
TEST_F(JobControllerFilesTest, AMissingPageFileReadsFalseAndLeavesThePage)
{
    OpenJob();
    ASSERT_TRUE(controller_->WriteCurrentJobPageFile(0, 0));
    CFLPage* second = controller_->GetPage(1);
    const std::string before = Describe(*second);
    EXPECT_FALSE(controller_->ReadJobPageFileAt(1));
    EXPECT_FALSE(controller_->ReadJobPageFile(second));
    EXPECT_EQ(Describe(*second), before);
    // The page that was written does read, so the refusals above come from the absent file and not
    // from the setup.
    EXPECT_TRUE(controller_->ReadJobPageFileAt(0));
}

TEST_F(JobControllerFilesTest, JobFileTypesWriteTheirFileAndNoOtherTypeWritesAnything)
{
    struct Row {
        int type;
        bool written;
        bool asTemplate;
    };
    // Types 0 and 5 write the job file, 2 and 6 the template file. The others write neither,
    // including -1 and 7 just outside the range.
    const Row rows[] = {{0, true, false},  {5, true, false},  {2, true, true},  {6, true, true},
                        {1, false, false}, {3, false, false}, {4, false, false}, {-1, false, false},
                        {7, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        RestartController();
        // Each row gets a folder of its own, so that a file written for an earlier row cannot
        // affect the checks of this one. It is removed at the end of the round.
        QTemporaryDir scratch;
        root_ = scratch.path().toStdString();
        jobFolder_ = root_ + "/Zomer.JOB";
        jobFile_ = jobFolder_ + "/Zomer.JOF";
        // Both folders are made beforehand, so that the check on refused types lists a folder that
        // exists and is empty.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(jobFolder_)));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("Bruiloft.STF"))));
        OpenJob();
        CFLAttrJobTemplate* tpl = controller_->GetAttrJob()->GetTemplateAttr();
        // The template file's name follows from this folder: Bruiloft.STF leads to Bruiloft.TOF
        // inside it.
        tpl->SetPath(CFLString(Path("Bruiloft.STF").c_str()));
        tpl->SetCustomerName(CFLString("De Vries"));

        EXPECT_EQ(controller_->WriteCurrentJobFile(row.type), row.written);
        const std::string templateFile = Path("Bruiloft.STF/Bruiloft.TOF");
        // Both targets are checked for every row, so a template type that also wrote the job file
        // would fail here.
        EXPECT_EQ(IsFile(jobFile_), row.written && !row.asTemplate);
        EXPECT_EQ(IsFile(templateFile), row.written && row.asTemplate);
        if (!row.written) {
            EXPECT_TRUE(FolderEntries(QString::fromStdString(jobFolder_)).isEmpty());
            EXPECT_TRUE(FolderEntries(QString::fromStdString(Path("Bruiloft.STF"))).isEmpty());
        } else if (row.asTemplate) {
            // Needs no job folder, unlike the record used for reading pages, because the template
            // file is named by its full path.
            CFLAttrJob back;
            ASSERT_TRUE(controller_->ReadJobTemplateFile(templateFile.c_str(), &back));
            EXPECT_EQ(back.GetPageCount(), 2);
            std::string customer;
            EXPECT_TRUE(back.GetTemplateAttr()->GetCustomerName(&customer));
            EXPECT_EQ(customer, "De Vries");
        } else {
            CFLAttrJob back(jobFile_.c_str(), 0);
            ASSERT_TRUE(controller_->ReadJobFile(jobFile_.c_str(), &back));
            EXPECT_EQ(back.GetPageCount(), 2);
        }
    }
}

TEST_F(JobControllerFilesTest, PageTemplatesAreWrittenAtTheirTemplatePathWithItsFoldersMade)
{
    for (int type : {2, 3}) {
        SCOPED_TRACE(type);
        RestartController();
        OpenJob();
        // The type is part of the path because both rounds share the temporary folder; otherwise
        // the file from type 2 could pass for the one from type 3. None of these folders exists
        // before the write.
        const std::string folder = Path("Sjablonen/" + std::to_string(type) + "/Blad.PTF");
        CFLPage* page = controller_->GetPage(0);
        page->GetAttrPage()->GetTemplateAttr()->SetPath(CFLString(folder.c_str()));
        const std::string file = folder + "/Blad.TLX";

        ASSERT_TRUE(controller_->WriteCurrentJobPageFile(0, type));
        EXPECT_TRUE(IsFile(file));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(jobFolder_))) << "nothing goes to the job folder";

        CFLPage withoutItems;
        // The last argument decides whether the items are loaded: the same file gives 0 items with
        // false and the full page with true.
        ASSERT_TRUE(controller_->ReadJobPageTemplateFile(file.c_str(), &withoutItems, false));
        EXPECT_EQ(ItemCount(withoutItems), 0u);
        CFLPage withItems;
        ASSERT_TRUE(controller_->ReadJobPageTemplateFile(file.c_str(), &withItems, true));
        EXPECT_EQ(Describe(withItems), Describe(*page));
    }
}

TEST_F(JobControllerFilesTest, AnUnknownPageTypeWritesNothing)
{
    OpenJob();
    // The page has a usable template path, so the refusals below depend on the type alone. Types 5
    // and 6 are included because they are valid for job files but not for pages.
    controller_->GetPage(0)->GetAttrPage()->GetTemplateAttr()->SetPath(CFLString(Path("Blad.PTF").c_str()));
    for (int type : {-1, 4, 5, 6}) {
        EXPECT_FALSE(controller_->WriteCurrentJobPageFile(0, type)) << type;
        EXPECT_TRUE(FolderEntries(dir_.path()).isEmpty()) << type;
    }
}

// A page path that leads out of the job folder, lexically or through a link
// inside it, is neither written nor read; the file planted outside stays as
// it was and is not read.
TEST_F(JobControllerFilesTest, APagePathLeavingTheJobFolderIsRefused)
{
    // The row functions capture nothing and get the folders through this struct.
    struct Folders {
        std::string root;
        std::string job;
        std::string In(const std::string& relative) const { return root + "/" + relative; }
    };
    struct Row {
        const char* name;
        // Sets the first page's path; the native file it would reach.
        std::function<std::string(const Folders&, CFLAttrPage&)> aim;
    };
    // The first two paths are already refused by SetXmlFilePath. The other two are well formed and
    // accepted there; only the link on disk leads outside, so the refusal must come when the file
    // is written or read.
    const Row rows[] = {
        {"parent folder",
         [](const Folders& t, CFLAttrPage& page) {
             EXPECT_FALSE(page.SetXmlFilePath("..\\x.JPF\\pageInfo.JLX"));
             return t.In("x.JPF/pageInfo.JLX");
         }},
        {"absolute path",
         [](const Folders& t, CFLAttrPage& page) {
             const std::string target = t.In("y.JPF/pageInfo.JLX");
             EXPECT_FALSE(page.SetXmlFilePath(target.c_str()));
             return target;
         }},
        {"link to a folder outside",
         [](const Folders& t, CFLAttrPage& page) {
             EXPECT_TRUE(QDir().mkpath(QString::fromStdString(t.In("outside"))));
             EXPECT_TRUE(QDir().mkpath(QString::fromStdString(t.job + "/PageContents")));
             // QFile::link takes the target first and the name of the link second.
             EXPECT_TRUE(QFile::link(QString::fromStdString(t.In("outside")),
                                     QString::fromStdString(t.job + "/PageContents/000.JPF")));
             EXPECT_TRUE(page.SetXmlFilePath(StoredPagePath(0).c_str()));
             return t.In("outside/pageInfo.JLX");
         }},
        {"link to a page file outside",
         [](const Folders& t, CFLAttrPage& page) {
             EXPECT_TRUE(QDir().mkpath(QString::fromStdString(t.In("elsewhere"))));
             EXPECT_TRUE(QDir().mkpath(QString::fromStdString(t.job + "/PageContents/000.JPF")));
             // The target does not exist yet. A write that followed the link would create it,
             // which the IsFile check in the loop below would notice.
             EXPECT_TRUE(QFile::link(QString::fromStdString(t.In("elsewhere/pageInfo.JLX")),
                                     QString::fromStdString(t.job + "/PageContents/000.JPF/pageInfo.JLX")));
             EXPECT_TRUE(page.SetXmlFilePath(StoredPagePath(0).c_str()));
             return t.In("elsewhere/pageInfo.JLX");
         }},
    };
    // A real page file to plant outside, so that a read that went there
    // would succeed.
    OpenJob();
    ASSERT_TRUE(controller_->WriteCurrentJobPageFile(1, 0));
    // Taken before the loop, because each round starts by removing the job folder.
    const std::string pageBytes = ReadWholeFile(jobFolder_ + "/PageContents/001.JPF/pageInfo.JLX");
    ASSERT_FALSE(pageBytes.empty());

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RestartController();
        // Clears the folder or link an earlier row left at 000.JPF, so that the next row can put
        // its own there. The call also succeeds if the folder does not exist.
        ASSERT_TRUE(QDir(QString::fromStdString(jobFolder_)).removeRecursively());
        auto attributes = std::make_unique<CFLAttrJob>(root_.c_str(), "Zomer", 0);
        // Plain pointers to the job and its page are kept because ownership moves to the
        // controller in OpenJob, while the page's path is set only afterwards.
        CFLAttrJob* job = attributes.get();
        CFLPage* page = job->AddPage(CFLAttrPage(), -1);
        page->AddItemArray(
            std::make_unique<ItemArray>(ItemArray{Figure({0, 0, 100, 100}, kItemRectangle, ColorRGB{1, 2, 3})}));
        ASSERT_TRUE(controller_->OpenJob(std::move(attributes)));
        const std::string outside = row.aim(Folders{root_, jobFolder_}, *page->GetAttrPage());

        // Types 0 and 1 both write a page into the job folder, so both have to refuse.
        EXPECT_FALSE(controller_->WriteCurrentJobPageFile(0, 0));
        EXPECT_FALSE(controller_->WriteCurrentJobPageFile(0, 1));
        // Must come before the file is planted below, after which it does exist.
        EXPECT_FALSE(IsFile(outside));

        ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(outside)).path()));
        ASSERT_TRUE(WriteWholeFile(outside, pageBytes));
        EXPECT_FALSE(controller_->ReadJobPageFileAt(0));
        EXPECT_FALSE(controller_->ReadJobPageFileOfJob(job, 0));
        // The planted file holds two items and this page one figure, so a count of 1 shows that
        // nothing was read from outside.
        EXPECT_EQ(ItemCount(*page), 1u);
        EXPECT_EQ(ReadWholeFile(outside), pageBytes);
    }
}

TEST_F(JobControllerFilesTest, WithoutStorageEveryFileOperationAnswersFalse)
{
    OpenJob();
    // The files are written while the storage is still registered, so the reads below have
    // something to find and their false answers come from the lack of storage.
    ASSERT_TRUE(controller_->WriteCurrentJobPageFile(0, 0));
    ASSERT_TRUE(controller_->WriteCurrentJobFile(0));
    const std::string pageFile = jobFolder_ + "/PageContents/000.JPF/pageInfo.JLX";
    // Gives the template write a target. The write calls use the second page because it has no
    // file yet, so any folder they made would be noticed at the end.
    controller_->GetPage(1)->GetAttrPage()->GetTemplateAttr()->SetPath(CFLString(Path("Blad.PTF").c_str()));
    CFLStorageServices::Register(nullptr);

    CFLAttrJob back(jobFile_.c_str(), 0);
    CFLPage page;
    // The lambdas capture by reference and run only in the loop below, after the job file's bytes
    // have been taken for comparison.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls{
        {"ReadJobFile", [&] { return controller_->ReadJobFile(jobFile_.c_str(), &back); }},
        {"ReadJobTemplateFile", [&] { return controller_->ReadJobTemplateFile(jobFile_.c_str(), &back); }},
        {"ReadJobPageTemplateFile",
         [&] { return controller_->ReadJobPageTemplateFile(pageFile.c_str(), &page, true); }},
        {"ReadJobPageFile", [&] { return controller_->ReadJobPageFile(controller_->GetPage(0)); }},
        {"ReadJobPageFileAt", [&] { return controller_->ReadJobPageFileAt(0); }},
        {"ReadJobPageFileOfJob",
         [&] { return controller_->ReadJobPageFileOfJob(controller_->GetAttrJob(), 0); }},
        {"WriteCurrentJobFile", [&] { return controller_->WriteCurrentJobFile(0); }},
        {"WriteCurrentJobPageFile job page", [&] { return controller_->WriteCurrentJobPageFile(1, 0); }},
        {"WriteCurrentJobPageFile template", [&] { return controller_->WriteCurrentJobPageFile(1, 2); }},
    };
    const std::string jobBytes = ReadWholeFile(jobFile_);
    for (const auto& [name, call] : calls)
        EXPECT_FALSE(call()) << name;
    EXPECT_EQ(back.GetPageCount(), 0);
    EXPECT_EQ(ItemCount(page), 0u);
    EXPECT_EQ(ReadWholeFile(jobFile_), jobBytes);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(jobFolder_ + "/PageContents/001.JPF")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("Blad.PTF"))));
}

TEST_F(JobControllerFilesTest, MissingArgumentsJobOrPageAnswerFalse)
{
    OpenJob();
    // Valid files are present on disk, so that each false answer comes from the argument under
    // test.
    ASSERT_TRUE(controller_->WriteCurrentJobPageFile(0, 0));
    ASSERT_TRUE(controller_->WriteCurrentJobFile(0));
    const std::string pageFile = jobFolder_ + "/PageContents/000.JPF/pageInfo.JLX";
    CFLAttrJob* open = controller_->GetAttrJob();
    CFLAttrJob record;
    CFLPage page;
    CFLPage withoutPath;
    // With two pages, -1 and 2 are the nearest indexes outside the range. The calls run after the
    // table is built, so they see the page that is added to record further down.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls{
        {"ReadJobFile no path", [&] { return controller_->ReadJobFile(nullptr, &record); }},
        {"ReadJobFile no record", [&] { return controller_->ReadJobFile(jobFile_.c_str(), nullptr); }},
        {"ReadJobFile missing file", [&] { return controller_->ReadJobFile(Path("no.JOF").c_str(), &record); }},
        {"ReadJobTemplateFile no path", [&] { return controller_->ReadJobTemplateFile(nullptr, &record); }},
        {"ReadJobTemplateFile no record", [&] { return controller_->ReadJobTemplateFile(jobFile_.c_str(), nullptr); }},
        {"ReadJobPageTemplateFile no path", [&] { return controller_->ReadJobPageTemplateFile(nullptr, &page, true); }},
        {"ReadJobPageTemplateFile no page",
         [&] { return controller_->ReadJobPageTemplateFile(pageFile.c_str(), nullptr, true); }},
        {"ReadJobPageTemplateFile missing file",
         [&] { return controller_->ReadJobPageTemplateFile(Path("no.TLX").c_str(), &page, true); }},
        {"ReadJobPageFile no page", [&] { return controller_->ReadJobPageFile(nullptr); }},
        {"ReadJobPageFile page without path", [&] { return controller_->ReadJobPageFile(&withoutPath); }},
        {"ReadJobPageFileAt -1", [&] { return controller_->ReadJobPageFileAt(-1); }},
        {"ReadJobPageFileAt 2", [&] { return controller_->ReadJobPageFileAt(2); }},
        {"ReadJobPageFileOfJob no record", [&] { return controller_->ReadJobPageFileOfJob(nullptr, 0); }},
        {"ReadJobPageFileOfJob 2", [&] { return controller_->ReadJobPageFileOfJob(open, 2); }},
        {"ReadJobPageFileOfJob record without folder", [&] { return controller_->ReadJobPageFileOfJob(&record, 0); }},
        {"WriteJobFile no record", [&] { return controller_->WriteJobFile(nullptr, 0); }},
        {"WriteJobFile record without folder", [&] { return controller_->WriteJobFile(&record, 0); }},
        {"WriteJobFile template without path", [&] { return controller_->WriteJobFile(open, 2); }},
        {"WriteJobPageFile no record", [&] { return controller_->WriteJobPageFile(nullptr, 0, 0); }},
        {"WriteJobPageFile -1", [&] { return controller_->WriteJobPageFile(open, -1, 0); }},
        {"WriteJobPageFile 2", [&] { return controller_->WriteJobPageFile(open, 2, 0); }},
        {"WriteJobPageFile template without path", [&] { return controller_->WriteJobPageFile(open, 0, 2); }},
        {"WriteCurrentJobPageFile 2", [&] { return controller_->WriteCurrentJobPageFile(2, 0); }},
    };
    // A record without job folder whose page names a file that exists in the
    // open job's folder: it must not be taken from there.
    CFLAttrPage attributes;
    ASSERT_TRUE(attributes.SetXmlFilePath(StoredPagePath(0).c_str()));
    record.AddPage(attributes, -1);
    // Listed before the calls and compared afterwards, to show that the refused writes added
    // nothing to the temporary folder.
    const QStringList before = FolderEntries(dir_.path());
    for (const auto& [name, call] : calls)
        EXPECT_FALSE(call()) << name;
    EXPECT_EQ(ItemCount(page), 0u);
    EXPECT_EQ(ItemCount(*record.GetPage(0)), 0u);
    EXPECT_EQ(FolderEntries(dir_.path()), before);
}

TEST_F(JobControllerFilesTest, WithoutOpenJobTheOpenJobsOperationsAnswerFalse)
{
    OpenJob();
    ASSERT_TRUE(controller_->WriteCurrentJobPageFile(0, 0));
    const std::string pageFile = jobFolder_ + "/PageContents/000.JPF/pageInfo.JLX";
    // A second record for the same folder, separate from the one the controller gives up on
    // closing.
    std::unique_ptr<CFLAttrJob> closed(MakeJob());
    ASSERT_TRUE(controller_->CloseJob());

    CFLPage page;
    // The page's path leads to a file that was written above, so only the lack of an open job
    // makes the reads fail.
    ASSERT_TRUE(page.GetAttrPage()->SetXmlFilePath(StoredPagePath(0).c_str()));
    EXPECT_FALSE(controller_->ReadJobPageTemplateFile(pageFile.c_str(), &page, true));
    EXPECT_FALSE(controller_->ReadJobPageFile(&page));
    EXPECT_FALSE(controller_->ReadJobPageFileAt(0));
    EXPECT_FALSE(controller_->WriteCurrentJobFile(0));
    EXPECT_FALSE(controller_->WriteCurrentJobPageFile(1, 0));
    EXPECT_EQ(ItemCount(page), 0u);
    EXPECT_FALSE(IsFile(jobFile_));
    // A job that is not open is read and written by its record.
    EXPECT_TRUE(controller_->ReadJobPageFileOfJob(closed.get(), 0));
    // The refused write above made no file for the second page, so the one found next comes from
    // this call. Type 1 uses the same page path as type 0.
    EXPECT_TRUE(controller_->WriteJobPageFile(closed.get(), 1, 1));
    EXPECT_TRUE(IsFile(jobFolder_ + "/PageContents/001.JPF/pageInfo.JLX"));
}

// ---- job folder paths

TEST_F(JobControllerFilesTest, JobFolderPathsStayInsideTheOpenJobsFolder)
{
    struct Row {
        const char* name;
        bool ok;
        std::string expected;  // relative to the job folder; "" for the folder itself
    };
    // A null name stands for the folder itself, and backslashes become forward slashes. In
    // "PageContents\..\..\strand.jpg" one step down is followed by two up, which ends above the
    // job folder. Names that start at a root or a drive are refused too.
    const Row rows[] = {
        {nullptr, true, ""},
        {"", true, ""},
        {"strand.jpg", true, "/strand.jpg"},
        {"PageContents\\MasterContents\\strand.jpg", true, "/PageContents/MasterContents/strand.jpg"},
        {"..\\strand.jpg", false, ""},
        {"PageContents\\..\\..\\strand.jpg", false, ""},
        {"/etc/passwd", false, ""},
        {"\\strand.jpg", false, ""},
        {"C:\\strand.jpg", false, ""},
    };
    // A marker value that shows a refused call leaves the output string alone. It is set again for
    // each row, because an accepted row overwrites it.
    const std::string untouched = "untouched";
    std::string out = untouched;
    EXPECT_FALSE(MakeJobFolderPath(controller_->GetAttrJob(), &out, nullptr)) << "no open job";
    EXPECT_EQ(out, untouched);
    // An open job that has no folder is a case of its own, next to no open job and a job with a
    // folder.
    ASSERT_TRUE(controller_->OpenJob(std::make_unique<CFLAttrJob>()));
    EXPECT_FALSE(MakeJobFolderPath(controller_->GetAttrJob(), &out, "strand.jpg")) << "a job without folder";
    EXPECT_EQ(out, untouched);
    ASSERT_TRUE(controller_->CloseJob());

    OpenJob();
    EXPECT_FALSE(MakeJobFolderPath(controller_->GetAttrJob(), nullptr, "strand.jpg"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name ? row.name : "NULL");
        out = untouched;
        EXPECT_EQ(MakeJobFolderPath(controller_->GetAttrJob(), &out, row.name), row.ok);
        EXPECT_EQ(out, row.ok ? jobFolder_ + row.expected : untouched);
    }
    // A link inside the folder that leads out of it is refused too.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(jobFolder_)));
    // The link points to the temporary folder, which is the parent of the job folder. The name
    // "Out\strand.jpg" looks as if it stays inside, so the link itself has to be resolved to
    // refuse it.
    ASSERT_TRUE(QFile::link(dir_.path(), QString::fromStdString(jobFolder_ + "/Out")));
    EXPECT_FALSE(MakeJobFolderPath(controller_->GetAttrJob(), &out, "Out\\strand.jpg"));
}

TEST_F(JobControllerFilesTest, JobFileExistsOnlyForFiles)
{
    ASSERT_TRUE(WriteWholeFile(Path("page.JLX"), "x"));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("folder.JPF"))));
    ASSERT_TRUE(QFile::link(QString::fromStdString(Path("page.JLX")), QString::fromStdString(Path("link.JLX"))));
    // The target is never created, which leaves a link that exists but leads nowhere.
    ASSERT_TRUE(QFile::link(QString::fromStdString(Path("gone.JLX")), QString::fromStdString(Path("dangling.JLX"))));
    struct Row {
        const char* name;
        std::string path;
        bool exists;
    };
    const std::vector<Row> rows{
        {"file", Path("page.JLX"), true},
        {"link to a file", Path("link.JLX"), true},
        {"missing", Path("gone.JLX"), false},
        {"dangling link", Path("dangling.JLX"), false},
        {"folder", Path("folder.JPF"), false},
        {"empty", "", false},
    };
    for (const Row& row : rows) {
        // The free function and the storage's own method must agree on every row.
        EXPECT_EQ(JobFileExists(row.path.c_str()), row.exists) << row.name;
        EXPECT_EQ(storage_.FileExists(row.path), row.exists) << row.name;
    }
    // Only the free function is tried with null, as the table already gives both an empty path.
    EXPECT_FALSE(JobFileExists(nullptr));
}
