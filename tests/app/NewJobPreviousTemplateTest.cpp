#include "AppFixture.h"

#include "library/selection/TemplateChoice.h"
#include "library/selection/TemplateSelection.h"
#include "storage/JobFolderStaging.h"
#include "storage/previous/PreviousVersionSettings.h"

#include "support/CraftedInputs.h"
#include "support/FileBytes.h"

#include <filesystem>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using crafted::previous::JobFileContents;

// The new-job dialog over a template tree of the previous version, recorded
// in the machine settings as its installer did.
class NewJobPreviousTemplateTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        const QString machine = dir_->filePath(QStringLiteral("settings/machine.json"));
        {
            // The writer lives in a block of its own, so it is gone before OpenDefault opens the
            // same file as the program's settings.
            platform::Registry writer(machine, QString());
            ASSERT_TRUE(writer.SetString(platform::RegHive::User, kPreviousVersionKey, "TEMPLATE_FOLDER", Root()));
        }
        platform::Registry::OpenDefault(dir_->filePath(QStringLiteral("settings/user.json")), machine);
    }
    void TearDown() override
    {
        // The runner is set through a free function and not on a dialog, so it would outlast this
        // test if it were not taken away here.
        SetTemplateSelectionRunner({});
        AppFixture::TearDown();
    }

    std::string Root() const { return Path("old"); }
    std::string TemplateFolder(const std::string& entry) const
    {
        // Entry "P10A" lies in P/10/P10A under the root: its first character, its next two, then
        // the whole name. An empty entry makes substr(1, 2) throw.
        return Root() + "/" + entry.substr(0, 1) + "/" + entry.substr(1, 2) + "/" + entry;
    }
    void WriteTemplate(const std::string& entry, const JobFileContents& contents)
    {
        const std::string folder = TemplateFolder(entry);
        ASSERT_TRUE(testfiles::WriteFile(folder + "/FOLIMO.JOF", crafted::previous::JobFile(contents).bytes.toStdString()));
        for (const QString& page : contents.pages)
            ASSERT_TRUE(testfiles::WriteFile(folder + "/" + page.toStdString(),
                                             crafted::previous::PageFile({}).bytes.toStdString()));
    }
    // Makes a job named "Oud" from the previous-version entry through the
    // dialog; true when the dialog ended.
    bool MakeFrom(const std::string& entry)
    {
        // The entry is captured by value, since the runner stays set after MakeFrom returns, until
        // the next call or TearDown.
        SetTemplateSelectionRunner([entry](QWidget*, TemplateChoice* choice) {
            choice->oldVersion = 1;
            choice->name = entry;
            return 1;
        });
        CFLDlgCreateNewJob dialog(Frame(), *Controller(),
                                  app_->GetDocument()->GetJobMgr(), Frame()->GetJobOwner(), Frame());
        dialog.SetJobType(CFLDlgCreateNewJob::kJobSetTemplate);
        dialog.SetJobName(QStringLiteral("Oud"));
        dialog.SetFolder(QString::fromStdString(Jobs()));
        // accept() is called without the dialog being run, so its result and IsCreated() can be
        // read on the next lines.
        dialog.accept();
        created_ = dialog.IsCreated();
        return dialog.result() == QDialog::Accepted;
    }

    bool created_ = false;
};

TEST_F(NewJobPreviousTemplateTest, TheTemplatesPaperAndPagesMakeTheJob)
{
    // The seventh and eighth layout numbers come back ten times as large: 2100 and 2970 give 21000
    // x 29700. Rows one and three store the same sides and the same 1 in third place, yet row
    // three must end as landscape, 29700 x 21000.
    const struct {
        const char* what;
        std::int32_t kind;
        std::array<std::int32_t, 16> layout;
        JobPaperInfo paper;
    } rows[] = {
        {"portrait A4", 0, {19, 0, 1, 1, 0, 0, 2100, 2970}, {21000, 29700, "A4", kPaperPortrait, kViewSinglePage, 0}},
        {"landscape, sides stored the other way", 0, {22, 0, 0, 1, 0, 0, 2970, 2100},
         {29700, 21000, "Groot Formaat", kPaperLandscape, kViewSinglePage, 0}},
        // Kind 1 on paper 18 reads the orientation code the other way round.
        {"kind 1 on paper 18", 1, {18, 0, 1, 1, 0, 0, 2100, 2970},
         {29700, 21000, "24 x 36 inch", kPaperLandscape, kViewSinglePage, 0}},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The entries are P10A, P11A and P12A, but the job is named "Oud" each time, so from the
        // second row on the job is made where one of that name was made before.
        const std::string entry = "P1" + std::to_string(n++) + "A";
        JobFileContents contents;
        contents.kind = row.kind;
        contents.layout = row.layout;
        contents.pages = {QStringLiteral("PAGE1.FLD"), QStringLiteral("PAGE2.FLD")};
        WriteTemplate(entry, contents);
        messages_.shown.clear();
        questions_.answers = {UserQuestions::kOk};
        ASSERT_TRUE(MakeFrom(entry));
        EXPECT_TRUE(created_);
        EXPECT_TRUE(messages_.shown.empty());
        const CFLAttrJob* job = OpenJob();
        ASSERT_NE(job, nullptr);
        ASSERT_NE(job->GetPaperInfo(), nullptr);
        EXPECT_EQ(*job->GetPaperInfo(), row.paper);
        EXPECT_EQ(job->GetPageCount(), 2);
        EXPECT_TRUE(fs::is_regular_file(JobFile("Oud")));
    }
}

TEST_F(NewJobPreviousTemplateTest, ATemplateThatCannotBeReadIsToldBeforeAnythingIsMade)
{
    JobFileContents contents;
    contents.pages = {QStringLiteral("PAGE1.FLD")};
    WriteTemplate("P19A", contents);
    fs::create_directories(TemplateFolder("P19B"));
    const struct {
        const char* what;
        std::string entry;
    } rows[] = {
        {"no job file", "P19B"},
        {"no such template", "P19C"},
        {"a name leading out of the tree", "../P19A"},
    };
    // An existing job of the name stays as it is.
    fs::create_directories(JobFolder("Oud"));
    // This file is the marker: had the existing job folder been replaced or emptied, it would be
    // missing or different below.
    testfiles::WriteFile(JobFolder("Oud") + "/eigen.txt", "van de gebruiker");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        messages_.shown.clear();
        questions_.answers = {UserQuestions::kOk};
        EXPECT_FALSE(MakeFrom(row.entry));
        EXPECT_FALSE(created_);
        EXPECT_TRUE(messages_.Showed(61711));
        // Exactly one message, so the refusal is not followed by a second one about the job. The
        // count holds per row because the list is cleared at the top of the loop.
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(testfiles::ReadFile(JobFolder("Oud") + "/eigen.txt"), "van de gebruiker");
        EXPECT_FALSE(fs::exists(JobFolderStaging::ReplacedPathFor(JobFolder("Oud"))));
    }
}

}  // namespace
}  // namespace apptest
