/*
 * Saves jobs to a real temporary folder, reopens them and checks that nothing was lost and nothing
 * else was touched. Content is compared through the text of Describe, files through the names and
 * bytes FolderBytes collects, so a test usually takes one of these before a step and again after
 * it. Besides plain saves the tests cover saving under a new name, templates, page copies, odd
 * file names and failures that must leave the old state. Most start from MakeSavedJob, whose three
 * pages and file names the expected values depend on.
 */
#include "JobMgrFixture.h"

#include <sys/stat.h>

using namespace jobmgrtest;

namespace {

// Identifies the file behind a path, so a test can tell a replaced file from one rewritten in
// place. Gives 0 when the path cannot be examined.
ino_t Inode(const std::string& path)
{
    // The word struct is needed, because stat is also the name of the function called on the next
    // line.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

class JobMgrRoundTripTest : public JobMgrFixture {};

// The reference text is taken after the save, not before: saving itself changes the paths from the
// library to the job's own copies. Closing in between makes sure that the second text comes from
// disk.
TEST_F(JobMgrRoundTripTest, ASavedJobReopensFieldByField)
{
    MakeEmptyJob("Zomer", 3);
    FillThreePages();
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    // The fake counts calls of DeleteMovedSources, so 1 means the manager reported one landed
    // save.
    EXPECT_EQ(db_.landedSaves, 1);
    // After the save the job refers to its own copies of the outside files.
    const std::string saved = Describe(*OpenJob());
    EXPECT_EQ(saved.find(library_), std::string::npos) << saved;
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Zomer"));
    EXPECT_EQ(db_.committed, JobFolder("Zomer") + "/ImageContents");

    ASSERT_EQ(mgr_->CloseJob(controller_, true, true), kJobMgrOk);
    EXPECT_FALSE(mgr_->HasJob(controller_));
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_EQ(Describe(*OpenJob()), saved);
    // FillThreePages left page 1 selected; index 0 here would mean that the current page was not
    // carried over.
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 1);
    EXPECT_EQ(controller_->GetCurrentPage(), OpenJob()->GetPage(1));
    EXPECT_FALSE(mgr_->IsModified(controller_));

    // Keys are paths relative to the job folder. Pages 0 and 2 share one outside background yet
    // each gets its own copy, hence both bg.jpg and bg(1).jpg.
    const auto files = FolderBytes(JobFolder("Zomer"));
    for (const char* expected :
         {"Zomer.JOF", "PageContents/000.JPF/pageInfo.JLX", "PageContents/000.JPF/pageThumbnail.jpg",
          "PageContents/000.JPF/star.png", "PageContents/001.JPF/pageInfo.JLX", "PageContents/001.JPF/frame.dnf",
          "PageContents/002.JPF/pageThumbnail.jpg", "PageContents/MasterContents/bg.jpg",
          "PageContents/MasterContents/bg(1).jpg", "ImageContents/imageinfo.xml"})
        EXPECT_TRUE(files.count(expected)) << expected;
    // The thumbnail's name with a tilde must not remain in the saved folder.
    EXPECT_EQ(files.count("PageContents/000.JPF/~pageThumbnail.jpg"), 0u);
    // Nothing of the save is left beside the job folder.
    EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
    // The reopened job is edited in a working copy of its own.
    const std::string work = OpenJob()->GetWorkFolder();
    // Edits made after opening must not reach the saved files until the next save, so the two
    // folders have to differ.
    EXPECT_NE(work, JobFolder("Zomer"));
    EXPECT_TRUE(fs::is_directory(work + "/PageContents/002.JPF"));
}

// Hard links serve as witnesses. A link keeps the old file's data reachable after its name is
// given to a new file; had the save written into the old file, the change would show through the
// link.
TEST_F(JobMgrRoundTripTest, ASaveWritesNewFilesAndNeverIntoTheOldOnes)
{
    MakeSavedJob();
    const std::string jobFile = JobFile("Zomer");
    const std::string pageFile = JobFolder("Zomer") + "/PageContents/000.JPF/pageInfo.JLX";
    const std::string thumbnail = JobFolder("Zomer") + "/PageContents/000.JPF/pageThumbnail.jpg";
    const std::string index = JobFolder("Zomer") + "/ImageContents/imageinfo.xml";
    // Keyed by link path and numbered by the map's size before each insertion: link0 is the job
    // file, link1 the page file, link2 the thumbnail and link3 the image index. The checks at the
    // end rely on this order.
    std::map<std::string, std::string> before;
    for (const std::string& file : {jobFile, pageFile, thumbnail, index}) {
        const std::string link = root_ + "/link" + std::to_string(before.size());
        fs::create_hard_link(file, link);
        before[link] = ReadFile(link);
    }
    OpenJob()->SetComment("anders");
    Owned extra;
    extra.push_back(Figure({100, 100, 2000, 2000}));
    Place(*OpenJob()->GetPage(0), std::move(extra));
    // The link holds the old inode in use, so the new job file cannot be given the same number by
    // chance.
    const ino_t jobFileInode = Inode(jobFile);

    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    for (const auto& [link, bytes] : before)
        EXPECT_EQ(ReadFile(link), bytes) << link;
    // The first key is link0, the job file. Its bytes must differ because the comment was changed
    // to "anders".
    EXPECT_NE(ReadFile(jobFile), before.begin()->second);
    EXPECT_NE(Inode(jobFile), jobFileInode);
    // Here link2 still stands for the old thumbnail, so different inodes show that the thumbnail
    // was replaced, not overwritten.
    EXPECT_NE(Inode(thumbnail), Inode(root_ + "/link2"));
}

// Goes through the deletion twice: first closing without a save, after which folder and page are
// back on reopening, then with a save, which removes both for good.
TEST_F(JobMgrRoundTripTest, ADeletedPageGoesFromTheFolderOnlyWhenSaved)
{
    MakeSavedJob();
    const std::string folder = JobFolder("Zomer") + "/PageContents";
    ASSERT_EQ(controller_->DeletePage(2), kCmdOk);
    ASSERT_EQ(mgr_->CloseJob(controller_, true, true), kJobMgrOk);
    EXPECT_TRUE(fs::exists(folder + "/002.JPF"));
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    // The first deletion lived only in the open job, so the job file still lists all three pages.
    EXPECT_EQ(PageCount(), 3);

    ASSERT_EQ(controller_->DeletePage(2), kCmdOk);
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_FALSE(fs::exists(folder + "/002.JPF"));
    // Its background copy goes with it; page 0's stays.
    EXPECT_FALSE(fs::exists(folder + "/MasterContents/bg(1).jpg"));
    EXPECT_TRUE(fs::exists(folder + "/MasterContents/bg.jpg"));
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_EQ(PageCount(), 2);
}

TEST_F(JobMgrRoundTripTest, SaveAsFillsTheNewFolderAndLeavesTheOldOneAsItWas)
{
    MakeSavedJob();
    const std::string before = Describe(*OpenJob());
    const auto oldFiles = FolderBytes(JobFolder("Zomer"));
    // Lies only in the working copy, as a photo added but not yet saved. It must arrive in the new
    // folder while the old one stays without it.
    const std::string pending = OpenJob()->GetWorkFolder() + std::string("/ImageContents/photo.jpg");
    WritePicture(pending, QColor(1, 2, 3));

    // Only carries the new name and comment; the open job takes them over and stays the open job,
    // so a local object is enough.
    CFLAttrJob target(jobs_.c_str(), "Herfst", 0);
    target.SetComment("nieuw");
    ASSERT_TRUE(mgr_->CopyJobForSaveAs(OpenJob(), &target));
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);

    // Compares names and bytes, so an added, missing or altered file in the old folder would fail
    // here.
    EXPECT_EQ(FolderBytes(JobFolder("Zomer")), oldFiles);
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Herfst"));
    const auto newFiles = FolderBytes(JobFolder("Herfst"));
    for (const char* expected : {"Herfst.JOF", "PageContents/000.JPF/pageInfo.JLX",
                                 "PageContents/002.JPF/pageThumbnail.jpg", "PageContents/001.JPF/frame.dnf",
                                 "PageContents/MasterContents/bg.jpg", "ImageContents/photo.jpg"})
        EXPECT_TRUE(newFiles.count(expected)) << expected;

    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Herfst").c_str(), false), kJobMgrOk);
    // Only the name and the comment may differ. The rest can be compared as it stands because
    // Describe gives paths in the job folder as <job>/..., without the folder's name. If the
    // heading is not found, replace throws, so a change to the format of Describe has to be made
    // here too.
    std::string expected = before;
    expected.replace(expected.find("job Zomer comment eerste\r\ntweede"),
                     std::string("job Zomer comment eerste\r\ntweede").size(), "job Herfst comment nieuw");
    EXPECT_EQ(Describe(*OpenJob()), expected);
}

TEST_F(JobMgrRoundTripTest, AFailedCopyForSaveAsLeavesTheJobWhereItWas)
{
    MakeSavedJob();
    CFLAttrJob target(jobs_.c_str(), "Herfst", 0);
    target.SetComment("nieuw");
    // The fake then answers false before copying any image. The job's folder, name and comment and
    // the database folder must all be as they were, and no half-made target may remain.
    db_.failCopy = true;
    EXPECT_FALSE(mgr_->CopyJobForSaveAs(OpenJob(), &target));
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Zomer"));
    EXPECT_STREQ(OpenJob()->GetJobName(), "Zomer");
    EXPECT_STREQ(OpenJob()->GetComment(), "eerste\r\ntweede");
    EXPECT_EQ(db_.committed, JobFolder("Zomer") + "/ImageContents");
    EXPECT_FALSE(fs::exists(JobFolder("Herfst")));
}

TEST_F(JobMgrRoundTripTest, ASaveAsWhoseSaveFailsIsPutBackOnTheOldFolder)
{
    MakeSavedJob();
    // Put straight into the saved folder, so the copy for the new name has an image file to carry
    // and the undo has one to preserve.
    WriteFile(JobFolder("Zomer") + "/ImageContents/photo.jpg", "photo bytes");
    const auto oldFiles = FolderBytes(JobFolder("Zomer"));
    CFLAttrJob target(jobs_.c_str(), "Herfst", 0);
    target.SetComment("nieuw");
    // Filled by CopyJobForSaveAs with what RevertSaveAs needs to go back. It also notes whether
    // the new folder was made by the copy, which is the case here as Herfst did not exist.
    SaveAsOrigin origin;
    ASSERT_TRUE(mgr_->CopyJobForSaveAs(OpenJob(), &target, &origin));
    EXPECT_TRUE(origin.newFolderMade);
    // Set after the copy, so the copy succeeds and the failure comes in the save itself, when the
    // staged folder is to be swapped in.
    mgr_->failSwap = true;
    ASSERT_NE(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    mgr_->RevertSaveAs(OpenJob(), origin);

    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Zomer"));
    EXPECT_STREQ(OpenJob()->GetJobFilePath(), JobFile("Zomer").c_str());
    EXPECT_STREQ(OpenJob()->GetComment(), "eerste\r\ntweede");
    EXPECT_EQ(db_.committed, JobFolder("Zomer") + "/ImageContents");
    EXPECT_FALSE(fs::exists(JobFolder("Herfst")));
    EXPECT_EQ(FolderBytes(JobFolder("Zomer")), oldFiles);
    // The next save goes to the old folder again.
    mgr_->failSwap = false;
    // A save that works after the undo shows that the job is usable again, and the single entry
    // shows that neither Herfst nor a staging folder was left behind.
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
}

TEST_F(JobMgrRoundTripTest, AJobMadeFromASavedSetTemplate)
{
    MakeSavedJob();
    const std::string templateFolder = root_ + "/Templates/Bruiloft.STF";
    // The template path decides where the save goes. The file inside takes the folder's stem, so
    // Bruiloft.STF holds Bruiloft.TOF, and the page folders and files have template extensions:
    // PTF and TLX instead of JPF and JLX.
    OpenJob()->GetTemplateAttr()->SetPath(CFLString(templateFolder.c_str()));
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveSetTemplate, &owner_), kJobMgrOk);
    const auto templateFiles = FolderBytes(templateFolder);
    for (const char* expected : {"Bruiloft.TOF", "PageContents/000.PTF/pageInfo.TLX",
                                 "PageContents/002.PTF/pageThumbnail.jpg", "PageContents/MasterContents/bg.jpg"})
        EXPECT_TRUE(templateFiles.count(expected)) << expected;
    EXPECT_EQ(Entries(root_ + "/Templates"), std::vector<std::string>{"Bruiloft.STF"});

    auto job = std::make_unique<CFLAttrJob>(jobs_.c_str(), "Feest", 1);
    job->GetTemplateAttr()->SetPath(CFLString(templateFolder.c_str()));
    // The manager takes ownership of the record, so the test asks OpenJob for it afterwards.
    ASSERT_TRUE(mgr_->CreateJobFromTemplate(controller_, std::move(job)));
    ASSERT_TRUE(mgr_->HasJob(controller_));
    CFLAttrJob* made = OpenJob();
    EXPECT_EQ(made->GetOpenMode(), 4);
    EXPECT_EQ(made->GetJobFolder(), JobFolder("Feest"));
    ASSERT_EQ(made->GetPageCount(), 3);
    // Stored paths are relative and use backslashes, while the same file is found on disk with
    // forward slashes, as in the list below.
    EXPECT_EQ(made->GetPageAttr(0)->GetBackground()->imgPath, "PageContents\\MasterContents\\bg.jpg");
    const auto files = FolderBytes(JobFolder("Feest"));
    for (const char* expected : {"Feest.JOF", "PageContents/000.JPF/pageInfo.JLX",
                                 "PageContents/000.JPF/pageThumbnail.jpg", "PageContents/001.JPF/frame.dnf",
                                 "PageContents/MasterContents/bg.jpg"})
        EXPECT_TRUE(files.count(expected)) << expected;
    // The template is read, never written.
    EXPECT_EQ(FolderBytes(templateFolder), templateFiles);
}

TEST_F(JobMgrRoundTripTest, APageTemplateSavedAndAppliedBringsItsBackgroundIntoTheJob)
{
    MakeSavedJob();
    const std::string templateFolder = root_ + "/Templates/Blad.PTF";
    OpenJob()->GetPageAttr(0)->GetTemplateAttr()->SetPath(CFLString(templateFolder.c_str()));
    ASSERT_EQ(mgr_->SavePage(controller_, 0, kJobSavePageTemplate), kJobMgrOk);
    // A page template has its page file and thumbnail at the top of its folder; only the
    // background lies deeper, in PageContents/MasterContents.
    const auto templateFiles = FolderBytes(templateFolder);
    for (const char* expected : {"Blad.TLX", "pageThumbnail.jpg", "PageContents/MasterContents/bg.jpg"})
        EXPECT_TRUE(templateFiles.count(expected)) << expected;

    CFLPage* page = OpenJob()->GetPage(1);
    ASSERT_TRUE(mgr_->ApplyPageTemplate(controller_, (templateFolder + "/Blad.TLX").c_str(), page));
    // Until the save the page points straight into the template folder. It had a colour background
    // before, so the path can only have come from the template.
    EXPECT_EQ(page->GetAttrPage()->GetBackground()->imgPath, templateFolder + "/PageContents/MasterContents/bg.jpg");
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    // Pages 0 and 2 already hold bg.jpg and bg(1).jpg, so the next free name is bg(2).jpg.
    EXPECT_EQ(page->GetAttrPage()->GetBackground()->imgPath, "PageContents\\MasterContents\\bg(2).jpg");
    EXPECT_TRUE(fs::exists(JobFolder("Zomer") + "/PageContents/MasterContents/bg(2).jpg"));
}

// Outside files whose names the job's files cannot carry: a background and
// a layout-frame file named with a backslash (unpacked from an archive made
// on Windows), clip art named in Latin-1. The job saves, names each under a
// safe name of its own, and reopened finds them all.
TEST_F(JobMgrRoundTripTest, FilesWhoseNamesTheJobCannotCarryEnterUnderSafeNames)
{
    MakeEmptyJob("Zomer", 1);
    // The literal holds a single backslash, which is an ordinary character in a file name here but
    // a separator in the paths a job stores.
    const std::string background = library_ + "/achter\\grond.jpg";
    // E9 is é in Latin-1 and on its own not valid UTF-8. The escape ends before the r, as that is
    // no hexadecimal digit; a letter from a to f after it would be taken into the number.
    const std::string star = library_ + "/st\xE9r.png";
    const std::string frameFile = library_ + "/lijst\\1.dnf";
    fs::copy_file(library_ + "/bg.jpg", background);
    fs::copy_file(library_ + "/star.png", star);
    fs::copy_file(library_ + "/frame.dnf", frameFile);
    CFLAttrJob* job = OpenJob();
    auto clipart = std::make_unique<CFLTrackerClipartFrame>(3000, 9000, 7000, 14000);
    clipart->SetItem(std::make_unique<CFLItemClipart>(nullptr, star.c_str()));
    const std::vector<PhotoWindowRect> windows{{1000, 1000, 9000, 12000, 0}};
    auto layoutFrame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, 21000, 29700, &windows);
    layoutFrame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, frameFile.c_str()));
    Owned items;
    items.push_back(std::move(layoutFrame));
    items.push_back(std::move(clipart));
    Place(*job->GetPage(0), std::move(items));
    const BgInfo image = ImageBackground(background);
    job->GetPageAttr(0)->SetBackground(&image);

    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    // The backslash became an underscore, and the open job already uses the new name before it is
    // reopened.
    EXPECT_EQ(job->GetPageAttr(0)->GetBackground()->imgPath, "PageContents\\MasterContents\\achter_grond.jpg");
    const std::string saved = Describe(*OpenJob());
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    const std::string reopened = Describe(*OpenJob());
    EXPECT_EQ(reopened, saved);
    // The clip art keeps its letter, now as the UTF-8 pair C3 A9, while the frame file gets an
    // underscore for its backslash: lijst_1.dnf.
    for (const char* name : {"<job>/PageContents/000.JPF/st\xC3\xA9r.png", "<job>/PageContents/000.JPF/lijst_1.dnf"})
        EXPECT_NE(reopened.find(name), std::string::npos) << name << "\n" << reopened;
    EXPECT_EQ(OpenJob()->GetPageAttr(0)->GetBackground()->imgPath, "PageContents\\MasterContents\\achter_grond.jpg");
    const auto files = FolderBytes(JobFolder("Zomer"));
    for (const char* expected : {"PageContents/MasterContents/achter_grond.jpg", "PageContents/000.JPF/st\xC3\xA9r.png",
                                 "PageContents/000.JPF/lijst_1.dnf"})
        EXPECT_TRUE(files.count(expected)) << expected;
    EXPECT_TRUE(fs::exists(background)) << "the outside file stays";
}

TEST_F(JobMgrRoundTripTest, AJobWithoutPagesAnswers31AndWritesNothing)
{
    auto* job = new CFLAttrJob(jobs_.c_str(), "Leeg", 0);
    ASSERT_TRUE(mgr_->CreateEmptyJob(controller_, job));
    // The empty job has only its working copy, so the refusal must leave the jobs folder without
    // any entry.
    EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrNoPages);
    EXPECT_TRUE(Entries(jobs_).empty());
    // The database may already be set to the job's folder, because the fake merely stores the
    // path; it makes the folder on Save or when it copies files.
    EXPECT_EQ(db_.committed, JobFolder("Leeg") + "/ImageContents");
}

TEST_F(JobMgrRoundTripTest, CreateJobWritesTheNewJobAndReopensItFromItsWorkingCopy)
{
    auto job = std::make_unique<CFLAttrJob>(jobs_.c_str(), "Nieuw", 1);
    const JobPaperInfo paper{21000, 29700, "A4", kPaperPortrait, kViewDoublePage, 2};
    job->SetPaperInfo(&paper);
    // The page count is set on the record beforehand. CreateJob makes the pages and writes them
    // itself, so no SaveJob follows before the files are checked.
    job->SetPageCount(3);
    ASSERT_TRUE(mgr_->CreateJob(controller_, std::move(job)));
    ASSERT_EQ(PageCount(), 3);
    EXPECT_NE(std::string(OpenJob()->GetWorkFolder()), JobFolder("Nieuw"));
    const auto files = FolderBytes(JobFolder("Nieuw"));
    for (const char* expected : {"Nieuw.JOF", "PageContents/000.JPF/pageInfo.JLX", "PageContents/002.JPF/pageInfo.JLX",
                                 "PageContents/001.JPF/pageThumbnail.jpg"})
        EXPECT_TRUE(files.count(expected)) << expected;
}

TEST_F(JobMgrRoundTripTest, CopyPageGivesTheCopyAFolderAndItsOwnBackgroundAtTheNextSave)
{
    MakeSavedJob();
    // With -1 as the target the copy lands after the last page, at index 3.
    ASSERT_TRUE(mgr_->CopyPage(controller_, 0, -1));
    ASSERT_EQ(PageCount(), 4);
    CFLAttrPage* copy = OpenJob()->GetPageAttr(3);
    EXPECT_STREQ(copy->GetXmlFilePath(), "PageContents\\003.JPF\\pageInfo.JLX");
    // Before the save the copy still refers to page 0's background, by its full path in the job
    // folder. The save then gives it a file of its own, bg(2).jpg, as the first two names are
    // taken.
    EXPECT_EQ(copy->GetBackground()->imgPath, JobFolder("Zomer") + "/PageContents/MasterContents/bg.jpg");
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_EQ(copy->GetBackground()->imgPath, "PageContents\\MasterContents\\bg(2).jpg");
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    ASSERT_EQ(PageCount(), 4);
    const std::string text = Describe(*OpenJob());
    // Star.png belonged to page 0's clip art; its copy must lie in the new page's folder and not
    // refer back to 000.JPF.
    EXPECT_NE(text.find("<job>/PageContents/003.JPF/star.png"), std::string::npos) << text;
}
