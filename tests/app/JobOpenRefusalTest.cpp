/*
 * Opens spoiled copies of a saved job while another job is open, and checks that the one message
 * shown names the right file and reason and that the open job is untouched. SetUp makes both jobs
 * and keeps the bytes of Zomer's folder in zomer_. Each test then makes a copy with SpoiledCopy,
 * tries to open it through a menu command and compares job, title and folder with that state.
 */
#include "AppFixture.h"

#include "support/FileBytes.h"

#include <filesystem>
#include <functional>
#include <map>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Every entry below the folder with the bytes of its files.
std::map<std::string, std::string> FolderBytes(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // A folder gets the text "folder" as its value, so an empty folder that appears or vanishes
    // also changes the map.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? testfiles::ReadFile(entry.path()) : std::string("folder");
    return files;
}

// Two saved jobs, "Bron" and the open "Zomer"; copies of Bron are spoiled in
// the ways a job from elsewhere, or a damaged disk, may be.
class JobOpenRefusalTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        // The job made last stays open, so Zomer must come second.
        for (const char* name : {"Bron", "Zomer"}) {
            AnswerNewJob(QString::fromUtf8(name), true, 2);
            ASSERT_TRUE(Frame()->Commands().Run(kCommandNewJob));
        }
        ExpectZomerOpen();
        zomer_ = FolderBytes(JobFolder("Zomer"));
    }

    // A copy of Bron under `name`, its job file renamed to match, then
    // spoiled; answers the job file's path.
    std::string SpoiledCopy(const std::string& name, const std::function<void(const std::string&)>& spoil)
    {
        // The copy does not overwrite, so a name can be used once per test.
        fs::copy(JobFolder("Bron"), JobFolder(name), fs::copy_options::recursive);
        fs::rename(JobFolder(name) + "/Bron.JOF", JobFile(name));
        spoil(JobFolder(name));
        return JobFile(name);
    }

    static void EditFile(const std::string& path, const std::string& from, const std::string& to)
    {
        std::string text = testfiles::ReadFile(path);
        ASSERT_NE(text.find(from), std::string::npos) << from;
        // The search goes on behind the inserted text. In the Doctype row the new text itself ends
        // in "<jof"; searching from `at` again would find it without end.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        ASSERT_TRUE(testfiles::WriteFile(path, text));
    }

    void ExpectZomerOpen()
    {
        const CFLAttrJob* job = OpenJob();
        ASSERT_NE(job, nullptr);
        EXPECT_STREQ(job->GetJobName(), "Zomer");
        EXPECT_EQ(job->GetPageCount(), 2);
        EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zomer - Orbeck Folimo"));
    }

    std::map<std::string, std::string> zomer_;
};

TEST_F(JobOpenRefusalTest, EachRefusedOpenSaysWhyAndKeepsTheOpenJob)
{
    // Bad contents of the job file give 38002, a missing page folder 38003 and a missing job file
    // 38004.
    const struct {
        const char* name;
        std::function<void(const std::string&)> spoil;
        int reason;
    } rows[] = {
        {"Leeg", [](const std::string& f) { ASSERT_TRUE(testfiles::WriteFile(f + "/Leeg.JOF", "")); }, 38002},
        {"Kapot", [](const std::string& f) { ASSERT_TRUE(testfiles::WriteFile(f + "/Kapot.JOF", "<jof><jobInfo>")); },
         38002},
        {"Doctype",
         [](const std::string& f) {
             EditFile(f + "/Doctype.JOF", "<jof", "<!DOCTYPE jof [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>\n<jof");
         },
         38002},
        {"Ontsnapt",
         [](const std::string& f) { EditFile(f + "/Ontsnapt.JOF", "PageContents\\000.JPF", "..\\..\\Zomer.JOB\\PageContents\\000.JPF"); },
         38002},
        {"Zonderpaginas", [](const std::string& f) { fs::remove_all(f + "/PageContents"); }, 38003},
        {"Zondertaak", [](const std::string& f) { fs::remove(f + "/Zondertaak.JOF"); }, 38004},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string jobFile = SpoiledCopy(row.name, row.spoil);
        messages_.shown.clear();
        // The chooser refers to this row's jobFile, so each row sets its own before the command
        // runs.
        JobMenu()->SetJobFileChooser([&](QWidget*) { return jobFile; });
        ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
        EXPECT_TRUE(messages_.ShowedOnlyAbout(jobFile, row.reason)) << messages_.shown.size();
        ExpectZomerOpen();
        EXPECT_EQ(FolderBytes(JobFolder("Zomer")), zomer_);
    }
    // The asked questions are not cleared between rows, so this covers all of them.
    EXPECT_TRUE(questions_.asked.empty());
}

TEST_F(JobOpenRefusalTest, ARecentJobThatCannotBeOpenedSaysWhyAndStaysInTheList)
{
    const std::string jobFile = SpoiledCopy("Kapot", [](const std::string& f) {
        ASSERT_TRUE(testfiles::WriteFile(f + "/Kapot.JOF", "<jof><jobInfo>"));
    });
    // Listed by hand, the spoiled job becomes the entry that kCommandFirstRecentJob opens.
    Frame()->AddToRecentFileList(QString::fromStdString(jobFile));
    messages_.shown.clear();
    ASSERT_TRUE(ChooseMenuItem(kCommandFirstRecentJob));
    EXPECT_TRUE(messages_.ShowedOnlyAbout(jobFile, 38002));
    ExpectZomerOpen();
    EXPECT_EQ(FolderBytes(JobFolder("Zomer")), zomer_);
    EXPECT_EQ(Frame()->GetRecentFiles().value(0).toStdString(), jobFile);
}

}  // namespace
}  // namespace apptest
