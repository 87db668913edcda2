#include "JobMgrFixture.h"

using namespace jobmgrtest;

// An open job whose pages are replaced by a set template in its own folder
// (open mode 2): the job folder gets the template's pages and a new job file
// in one step, or keeps every byte it had.
class JobMgrTemplateReplaceTest : public JobMgrFixture {
protected:
    void SetUp() override
    {
        JobMgrFixture::SetUp();
        // A three-page set template, then the job "Reis" of four pages with a
        // photo of its own.
        MakeSavedJob();
        templateFolder_ = root_ + "/Templates/Bruiloft.STF";
        OpenJob()->GetTemplateAttr()->SetPath(CFLString(templateFolder_.c_str()));
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveSetTemplate, &owner_), kJobMgrOk);
        MakeEmptyJob("Reis", 4);
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        WriteFile(JobFolder("Reis") + "/ImageContents/photo.jpg", "photo bytes");
        before_ = FolderBytes(JobFolder("Reis"));
        ASSERT_TRUE(before_.count("PageContents/003.JPF/pageInfo.JLX"));
    }

    bool ReplaceByTemplate()
    {
        auto job = std::make_unique<CFLAttrJob>(jobs_.c_str(), "Reis", 2);
        job->GetTemplateAttr()->SetPath(CFLString(templateFolder_.c_str()));
        return mgr_->CreateJobFromTemplate(controller_, std::move(job));
    }

    std::string templateFolder_;
    std::map<std::string, std::string> before_;
};

TEST_F(JobMgrTemplateReplaceTest, TheTemplatesPagesReplaceTheJobsPagesAndItsPhotosStay)
{
    ASSERT_TRUE(ReplaceByTemplate());
    ASSERT_EQ(PageCount(), 3);
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Reis"));
    const auto after = FolderBytes(JobFolder("Reis"));
    EXPECT_EQ(after.at("ImageContents/photo.jpg"), "photo bytes");
    EXPECT_TRUE(after.count("Reis.JOF"));
    EXPECT_TRUE(after.count("PageContents/002.JPF/pageInfo.JLX"));
    // The old fourth page would come back as a stray folder of the next open.
    for (const auto& [file, bytes] : after)
        EXPECT_NE(file.rfind("PageContents/003.JPF", 0), 0u) << file;
    EXPECT_NE(after.at("PageContents/000.JPF/pageInfo.JLX"), before_.at("PageContents/000.JPF/pageInfo.JLX"));
}

TEST_F(JobMgrTemplateReplaceTest, AFailedReplacementLeavesTheJobFolderByteIdentical)
{
    struct Case {
        const char* name;
        std::function<void()> inject;
    };
    const Case cases[] = {
        {"swap", [&] { mgr_->failSwap = true; }},
        {"page file", [&] { storage_.failPageWrite = storage_.pageWrites + 1; }},
        {"job file", [&] { storage_.failJobFile = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.inject();
        EXPECT_FALSE(ReplaceByTemplate());
        EXPECT_EQ(FolderBytes(JobFolder("Reis")), before_);
        EXPECT_EQ(Entries(jobs_), (std::vector<std::string>{"Reis.JOB", "Zomer.JOB"}));
        mgr_->failSwap = false;
        storage_.failPageWrite = -1;
        storage_.failJobFile = false;
        // The old job opens again from its file.
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Reis").c_str(), false), kJobMgrOk);
        EXPECT_EQ(PageCount(), 4);
    }
}
