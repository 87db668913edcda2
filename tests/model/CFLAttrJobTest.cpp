/*
 * Checks the job's attribute record: how its name, folder and file path are derived from each
 * other, which values it copies, and how it owns its pages. The naming tests run good and bad
 * paths through the constructors and setters, and expect a refused call to leave the earlier
 * values in place. The page tests insert, move and take pages by index and compare raw pointers,
 * while the job keeps ownership through unique_ptr. The template tests do the same for set and
 * page templates, which share a base type but differ in file extension, and then send one template
 * through a job to see that its fields survive.
 */
#include "model/CFLAttrJob.h"

#include "model/CFLAttrPage.h"
#include "model/CFLAttrPageTemplate.h"
#include "model/CFLPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(AttrJobNaming, AParentAndANameGiveTheJobFolderAndFile)
{
    // The parent folder may end in a slash without the result getting a double one. A dot inside
    // the name is not taken for an extension: "Trip 2026.07" becomes "Trip 2026.07.JOB" and keeps
    // its ".07".
    const struct {
        const char* parent;
        const char* name;
        const char* folder;
        const char* file;
    } rows[] = {
        {"/home/anna/Albums", "Summer", "/home/anna/Albums/Summer.JOB",
         "/home/anna/Albums/Summer.JOB/Summer.JOF"},
        {"/home/anna/Albums/", "Summer", "/home/anna/Albums/Summer.JOB",
         "/home/anna/Albums/Summer.JOB/Summer.JOF"},
        {"/Albums", "Trip 2026.07", "/Albums/Trip 2026.07.JOB", "/Albums/Trip 2026.07.JOB/Trip 2026.07.JOF"},
    };
    for (const auto& row : rows) {
        CFLAttrJob job(row.parent, row.name, 2);
        ASSERT_NE(job.GetJobName(), nullptr) << row.name;
        EXPECT_STREQ(job.GetJobName(), row.name);
        EXPECT_STREQ(job.GetJobFolder(), row.folder);
        EXPECT_STREQ(job.GetJobFilePath(), row.file);
        EXPECT_EQ(job.GetOpenMode(), 2);
    }
}

TEST(AttrJobNaming, TheNameComesFromTheFolderAndTheFileKeepsItsOwn)
{
    // The folder and the file disagree on purpose. The name is taken from "Summer.JOB", while
    // "Other.JOF" is kept as the file name.
    CFLAttrJob job("/Albums/Summer.JOB/Other.JOF", 3);
    EXPECT_STREQ(job.GetJobName(), "Summer");
    EXPECT_STREQ(job.GetJobFolder(), "/Albums/Summer.JOB");
    EXPECT_STREQ(job.GetJobFilePath(), "/Albums/Summer.JOB/Other.JOF");
    EXPECT_EQ(job.GetOpenMode(), 3);

    // A job file that names the job otherwise (a folder renamed by hand) is
    // still the file the job is saved into, in whatever folder it is saved.
    ASSERT_TRUE(job.SetJobName("Album1"));
    EXPECT_STREQ(job.GetJobFilePath(), "/Albums/Summer.JOB/Other.JOF");
    // Only the folder part of the file path follows the new folder; "Other.JOF" is carried along.
    // That lets a job be written to a staging folder and then pointed back.
    ASSERT_TRUE(job.SetJobFolder("/Albums/.Summer.JOB.folimo-staging"));
    EXPECT_STREQ(job.GetJobFilePath(), "/Albums/.Summer.JOB.folimo-staging/Other.JOF");
    ASSERT_TRUE(job.SetJobFolder("/Albums/Summer.JOB"));

    std::string parent;
    ASSERT_TRUE(job.GetParentFolder(&parent));
    EXPECT_EQ(parent, "/Albums");

    // Unlike the setters above, assigning a whole file path replaces name, folder and file name
    // together, so nothing of "Other.JOF" remains.
    EXPECT_TRUE(job.AssignJobFilePath("/Other/Winter.JOB/Winter.JOF"));
    EXPECT_STREQ(job.GetJobName(), "Winter");
    EXPECT_STREQ(job.GetJobFolder(), "/Other/Winter.JOB");
    EXPECT_STREQ(job.GetJobFilePath(), "/Other/Winter.JOB/Winter.JOF");
}

TEST(AttrJobNaming, AFilePathWithoutAJobFolderChangesNothing)
{
    CFLAttrJob job("/Albums/Summer.JOB/Summer.JOF", 0);
    // Each path lacks a usable job folder: no path at all, a bare file name, a file directly under
    // the root, a folder that is only the extension and so gives an empty name, and an empty text.
    const char* refused[] = {nullptr, "Summer.JOF", "/Summer.JOF", "/Albums/.JOB/x.JOF", ""};
    for (const char* path : refused) {
        EXPECT_FALSE(job.SetFromJobFilePath(path)) << (path ? path : "NULL");
        // Checked after every refused path, so a call that changed one field before failing would
        // show up here.
        EXPECT_STREQ(job.GetJobName(), "Summer");
        EXPECT_STREQ(job.GetJobFolder(), "/Albums/Summer.JOB");
    }
    EXPECT_FALSE(job.SetFolderAndName(nullptr, "x"));
    EXPECT_FALSE(job.SetFolderAndName("/Albums", nullptr));
    EXPECT_FALSE(job.SetFolderAndName("/Albums", ""));
    EXPECT_STREQ(job.GetJobName(), "Summer");
}

TEST(AttrJobNaming, AConstructorThatCannotNameLeavesTheNamesEmpty)
{
    // A bare file name has no folder to take a name from. The constructor cannot return a failure,
    // so the getters give NULL instead of a partly filled record.
    CFLAttrJob job("Summer.JOF", 1);
    EXPECT_EQ(job.GetJobName(), nullptr);
    EXPECT_EQ(job.GetJobFolder(), nullptr);
    EXPECT_EQ(job.GetJobFilePath(), nullptr);
    // The marker text shows that a failed GetParentFolder does not write to its output.
    std::string parent = "untouched";
    EXPECT_FALSE(job.GetParentFolder(&parent));
    EXPECT_EQ(parent, "untouched");

    // A job folder directly under the root is valid, and its parent is "/" rather than an empty
    // text.
    CFLAttrJob top("/Summer.JOB/Summer.JOF", 1);
    EXPECT_STREQ(top.GetJobFolder(), "/Summer.JOB");
    ASSERT_TRUE(top.GetParentFolder(&parent));
    EXPECT_EQ(parent, "/");
}

TEST(AttrJobFields, TextsAndRecordsAreOwnedCopies)
{
    CFLAttrJob job;
    EXPECT_EQ(job.GetComment(), nullptr);
    EXPECT_EQ(job.GetWorkFolder(), nullptr);
    EXPECT_EQ(job.GetOpenMode(), 0);

    std::string text = "Vakantie";
    EXPECT_TRUE(job.SetComment(text.c_str()));
    // Changing the source after the call proves that the job holds its own copy and not the
    // caller's pointer.
    text = "changed";
    EXPECT_STREQ(job.GetComment(), "Vakantie");
    EXPECT_FALSE(job.SetComment(nullptr));
    EXPECT_STREQ(job.GetComment(), "Vakantie") << "a refused text keeps the old one";
    EXPECT_TRUE(job.SetCustomerName("Anna"));
    EXPECT_STREQ(job.GetCustomerName(), "Anna");
    EXPECT_FALSE(job.SetWorkFolder(nullptr));
    EXPECT_TRUE(job.SetWorkFolderString("/tmp/work"));
    EXPECT_STREQ(job.GetWorkFolder(), "/tmp/work");

    // Before any paper is set, both sizes read -1, which cannot be mistaken for a real measure.
    EXPECT_EQ(job.GetPaperWidth(), -1);
    EXPECT_EQ(job.GetPaperHeight(), -1);
    FlSize size{7, 7};
    // The page is added before the paper is set, so the later size check shows that the page looks
    // the size up in its job at the time of the call and does not store it when it is added.
    CFLPage* page = job.AddPage(CFLAttrPage(), -1);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetPageSize(&size)) << "no paper yet";
    EXPECT_FALSE(job.SetPaperInfo(nullptr));
    JobPaperInfo paper;
    paper.width = 21000;
    paper.height = 29700;
    EXPECT_TRUE(job.SetPaperInfo(&paper));
    // Alters the caller's record after it was handed over; the job must still report 21000.
    paper.width = 1;
    EXPECT_EQ(job.GetPaperWidth(), 21000);
    EXPECT_EQ(job.GetPaperHeight(), 29700);
    ASSERT_TRUE(page->GetPageSize(&size)) << "a page asks the job it belongs to";
    EXPECT_EQ(size, (FlSize{21000, 29700}));
    EXPECT_FALSE(CFLPage().GetPageSize(&size)) << "a page of no job has no size";

    EXPECT_EQ(job.GetBackground(), nullptr);
    BgInfo background;
    background.bgType = kBgColor;
    EXPECT_TRUE(job.SetBackground(&background));
    ASSERT_NE(job.GetBackground(), nullptr);
    // The addresses differ while the contents are equal, so the job holds a copy that stays valid
    // when the local record goes out of scope.
    EXPECT_NE(job.GetBackground(), &background);
    EXPECT_EQ(*job.GetBackground(), background);
}

TEST(AttrJobFields, TheNewPageCountIsNotThePagesHeld)
{
    CFLAttrJob job;
    // SetPageCount only stores a number that GetNewPageCount gives back. GetPageCount counts the
    // pages really held, so 12 and 1 stand side by side.
    job.SetPageCount(12);
    job.InsertPage(std::make_unique<CFLPage>(), -1);
    EXPECT_EQ(job.GetNewPageCount(), 12);
    EXPECT_EQ(job.GetPageCount(), 1);
}

TEST(AttrJobPages, InsertAddAndIndexAccess)
{
    CFLAttrJob job;
    // The job takes ownership, and the returned raw pointer is for looking at the page only. An
    // index of -1 appends.
    CFLPage* first = job.InsertPage(std::make_unique<CFLPage>(), -1);
    CFLPage* front = job.InsertPage(std::make_unique<CFLPage>(), 0);
    ASSERT_EQ(job.GetPageCount(), 2);
    EXPECT_EQ(job.GetPage(0), front);
    EXPECT_EQ(job.GetPage(1), first);
    EXPECT_EQ(job.GetPage(2), nullptr) << "the page count is past the end";
    EXPECT_EQ(job.GetPage(-1), nullptr);
    EXPECT_EQ(job.GetPageAttr(2), nullptr);
    EXPECT_EQ(job.GetPageAttr(0), front->GetAttrPage());

    CFLAttrPage attributes;
    attributes.SetFrameCount(4);
    attributes.SetChecked(false);
    // Inserting at 1 puts the page between the two existing ones, giving front, added, first.
    CFLPage* added = job.AddPage(attributes, 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(job.GetPage(1), added);
    EXPECT_EQ(added->GetAttrPage()->GetFrameCount(), 4);
    EXPECT_FALSE(added->GetAttrPage()->IsChecked());

    // GetPageAttr gives the page's live attributes, not a copy, so the change counts in the total:
    // 3 for the front page, 4 for the added one and 0 for the page whose count was never set make
    // 7.
    job.GetPageAttr(0)->SetFrameCount(3);
    EXPECT_EQ(job.GetTotalFrameCount(), 7);

    // The deleted pages are the job's too: the sanitizers see them freed.
    job.AddDeletedPage(std::make_unique<CFLPage>());
}

TEST(AttrJobPages, PagesAreTakenAndMovedByIndex)
{
    CFLAttrJob job;
    EXPECT_EQ(job.InsertPage(nullptr, -1), nullptr);
    EXPECT_EQ(job.GetPageCount(), 0) << "no page for NULL";
    CFLPage* a = job.InsertPage(std::make_unique<CFLPage>(), -1);
    CFLPage* b = job.InsertPage(std::make_unique<CFLPage>(), -1);
    // Index 7 is far past the two pages already there. Insertion is lenient and appends, whereas
    // MovePage below refuses an index that is out of range.
    CFLPage* c = job.InsertPage(std::make_unique<CFLPage>(), 7);
    EXPECT_EQ(job.GetPages(), (std::vector<CFLPage*>{a, b, c})) << "past the end appends";
    EXPECT_EQ(c->GetAttrJob(), &job);
    EXPECT_EQ(job.IndexOfPage(c), 2);
    EXPECT_EQ(job.IndexOfPage(nullptr), -1);

    // The target is the index the page has after the move. Moving 0 to 2 turns a, b, c into b, c,
    // a, and moving 2 to 0 restores the first order.
    EXPECT_TRUE(job.MovePage(0, 2));
    EXPECT_EQ(job.GetPages(), (std::vector<CFLPage*>{b, c, a}));
    EXPECT_TRUE(job.MovePage(2, 0));
    EXPECT_EQ(job.GetPages(), (std::vector<CFLPage*>{a, b, c}));
    // With three pages the last valid index is 2, so a target equal to the page count is refused.
    EXPECT_FALSE(job.MovePage(0, 3));
    EXPECT_FALSE(job.MovePage(-1, 0));
    EXPECT_EQ(job.GetPages(), (std::vector<CFLPage*>{a, b, c})) << "a refused move changes nothing";

    EXPECT_EQ(job.TakePage(3), nullptr);
    // Taking a page passes ownership to the caller. The job closes the gap and no longer finds the
    // page by pointer.
    std::unique_ptr<CFLPage> taken = job.TakePage(1);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(job.GetPages(), (std::vector<CFLPage*>{a, c}));
    EXPECT_EQ(job.IndexOfPage(b), -1);
    // Ownership goes back to the job, but into its separate list of deleted pages, so the page
    // does not return to GetPages.
    job.AddDeletedPage(std::move(taken));
    EXPECT_EQ(job.GetDeletedPages(), std::vector<CFLPage*>{b});
}

TEST(AttrJobTemplate, TheTemplateFileIsNamedAfterItsFolder)
{
    // A trailing slash on the folder must not change the name or the file path. The last row has
    // no parent part, which makes GetParentFolder fail while the other getters still work.
    const struct {
        bool pageTemplate;
        const char* path;
        const char* name;
        const char* file;
        const char* parent;
    } rows[] = {
        {false, "/Tpl/Wedding.STF", "Wedding", "/Tpl/Wedding.STF/Wedding.TOF", "/Tpl"},
        {false, "/Tpl/Wedding.STF/", "Wedding", "/Tpl/Wedding.STF/Wedding.TOF", "/Tpl"},
        {true, "/Tpl/Page1.PTF", "Page1", "/Tpl/Page1.PTF/Page1.TLX", "/Tpl"},
        {true, "Page1.PTF", "Page1", "Page1.PTF/Page1.TLX", nullptr},
    };
    for (const auto& row : rows) {
        CFLAttrJobTemplate setTemplate;
        CFLAttrPageTemplate pageTemplate;
        // Both kinds are used through the base type, so the same calls must give ".TOF" or ".TLX"
        // depending on the object behind the reference.
        CFLAttrJobTemplate& attributes =
            row.pageTemplate ? static_cast<CFLAttrJobTemplate&>(pageTemplate) : setTemplate;
        EXPECT_TRUE(attributes.SetPath(CFLString(row.path))) << row.path;
        std::string text;
        ASSERT_TRUE(attributes.GetName(&text));
        EXPECT_EQ(text, row.name);
        ASSERT_TRUE(attributes.GetTemplateFilePath(&text)) << row.path;
        EXPECT_EQ(text, row.file);
        ASSERT_TRUE(attributes.GetPath(&text));
        // The path comes back exactly as it was set, including a trailing slash.
        EXPECT_EQ(text, row.path);
        EXPECT_EQ(attributes.GetParentFolder(&text), row.parent != nullptr) << row.path;
        // Without a parent the call has failed, so there is no result to compare.
        if (row.parent) {
            EXPECT_EQ(text, row.parent);
        }
    }
}

TEST(AttrJobTemplate, ExtensionsAndThumbnail)
{
    CFLAttrJobTemplate setTemplate;
    CFLAttrPageTemplate pageTemplate;
    std::string extension;
    std::u16string wide;
    ASSERT_TRUE(setTemplate.GetFileExtension(&extension));
    EXPECT_EQ(extension, ".TOF");
    ASSERT_TRUE(pageTemplate.GetFileExtension(&extension));
    EXPECT_EQ(extension, ".TLX");
    ASSERT_TRUE(pageTemplate.GetFileExtensionW(&wide));
    EXPECT_EQ(wide, u".TLX");

    // The three getters share this marker, so the single check after them shows that none of them
    // wrote to it on failure.
    std::string path = "untouched";
    EXPECT_FALSE(pageTemplate.GetTemplateFilePath(&path)) << "no path yet";
    EXPECT_FALSE(pageTemplate.GetPageThumbnailPath(&path));
    EXPECT_FALSE(pageTemplate.GetParentFolder(&path));
    EXPECT_EQ(path, "untouched");
    EXPECT_FALSE(pageTemplate.SetPath(CFLString()));

    // The same object now answers, so the earlier refusal of an empty path did not leave it
    // unusable.
    pageTemplate.SetPath(CFLString("/Tpl/Page1.PTF"));
    ASSERT_TRUE(pageTemplate.GetPageThumbnailPath(&path));
    EXPECT_EQ(path, "/Tpl/Page1.PTF/pageThumbnail.jpg");
}

TEST(AttrJobTemplate, AssignmentCopiesEveryField)
{
    CFLAttrJobTemplate source;
    source.SetPath(CFLString("/Tpl/Wedding.STF"));
    source.SetCustomerName(CFLString("Anna"));
    source.SetComment(CFLString("Bruiloft"));
    JobPaperInfo paper;
    paper.width = 30000;
    source.SetPaperSize(paper);
    BgInfo background;
    background.bgType = kBgColor;
    source.SetBackground(background);
    source.SetTemplateValue(7);

    CFLAttrJob job;
    // The fields make two hops, from the source into the job and from the job into a fresh
    // template, so a field dropped in either step shows up below.
    job.SetTemplateAttr(source);
    CFLAttrJobTemplate copy;
    job.CopyTemplateAttrTo(copy);
    std::string text;
    ASSERT_TRUE(copy.GetTemplateFilePath(&text));
    EXPECT_EQ(text, "/Tpl/Wedding.STF/Wedding.TOF");
    ASSERT_TRUE(copy.GetCustomerName(&text));
    EXPECT_EQ(text, "Anna");
    ASSERT_TRUE(copy.GetComment(&text));
    EXPECT_EQ(text, "Bruiloft");
    JobPaperInfo paperOut;
    ASSERT_TRUE(copy.GetPaperSize(&paperOut));
    EXPECT_EQ(paperOut, paper);
    BgInfo backgroundOut;
    ASSERT_TRUE(copy.GetBackground(&backgroundOut));
    EXPECT_EQ(backgroundOut, background);
    EXPECT_EQ(copy.GetTemplateValue(), 7);
    EXPECT_FALSE(copy.GetPaperSize(nullptr));
}

}  // namespace
