/*
 * Damages a saved job on disk and checks how the program opens, edits and saves it. The fixture
 * makes two jobs through the menus; each test copies the first, spoils the copy's page files or
 * one of its photo lists, and opens it from the menu. Folder snapshots taken before the opening
 * are compared after the save, to prove the spoiled data was left alone. A test that reopens its
 * copy goes through the second job first, so the copy is loaded anew. The message list must be
 * empty before a checked opening, because the checks count what was shown.
 */
#include "ViewFixture.h"

#include "app/commands/EditCommandIds.h"
#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "support/FileBytes.h"

#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandDeletePage = 32806;
constexpr int kCommandDesignBackground = 178;
constexpr int kCommandNextPage = 32839;

// String table ids of the reasons; ExpectOpenWithoutThirdPage loads the text and looks for it
// behind "Pagina 3: ".
constexpr int kMissing = 38103;
constexpr int kEmpty = 38104;
constexpr int kDamaged = 38105;
constexpr int kOutsideTheJob = 38106;

// Every entry at and below `path`: a file's bytes, a link's target, or
// "folder"; links are not followed.
std::map<std::string, std::string> TreeBytes(const fs::path& path)
{
    std::map<std::string, std::string> entries;
    const auto describe = [](const fs::path& at) {
        // symlink_status looks at the link itself; status would describe the target, and a link
        // replaced by a copy of its target would go unnoticed.
        const fs::file_status status = fs::symlink_status(at);
        if (fs::is_symlink(status))
            return "link " + fs::read_symlink(at).string();
        return fs::is_directory(status) ? std::string("folder") : testfiles::ReadFile(at);
    };
    // With the error code a path that cannot be reached gives an empty map instead of an
    // exception.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        return entries;
    // The root gets an entry of its own because it need not be a folder: for "Inweg" the map is
    // just "." with the text "in the way".
    entries["."] = describe(path);
    if (!fs::is_directory(fs::symlink_status(path)))
        return entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        entries[entry.path().lexically_relative(path).string()] = describe(entry.path());
    return entries;
}

// Two saved jobs: the five-page "Bron", copies of which get a spoiled third
// page, and the two-page "Zomer", which is open between the steps.
class UnreadablePageTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_TRUE(Start());
        SetViewSize(kViewSize);
        AnswerNewJob(QStringLiteral("Bron"), true, 5);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_EQ(OpenJob()->GetPageCount(), 5);
        // Taken while Bron is the open job, since PageFile asks the open job. Kept relative to the
        // job folder, so it fits every copy made under another name.
        thirdPageFile_ = PageFile(JobFolder("Bron"), 2).lexically_relative(JobFolder("Bron"));
        AnswerNewJob(QStringLiteral("Zomer"), true, 2);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        // An absolute path, unlike thirdPageFile_: the "Buiten" row links to it from another job's
        // folder. Zomer is made last and so stays open when a test begins.
        zomerPageFile_ = PageFile(JobFolder("Zomer"), 0);
    }

    // The page file of page `index` of the open job, in `jobFolder`.
    fs::path PageFile(const std::string& jobFolder, int index) const
    {
        std::string stored;
        std::string file;
        EXPECT_TRUE(OpenJob()->GetPageAttr(index)->GetJobXmlFilePath(&stored)
                    && StoredPathToNative(jobFolder, stored, &file));
        return file;
    }

    // A copy of Bron under `name`, its third page's file spoiled.
    std::string SpoiledCopy(const std::string& name, const std::function<void(const fs::path&)>& spoil)
    {
        // Works on the files on disk, so Bron must have been saved and the copy must not exist
        // yet.
        fs::copy(JobFolder("Bron"), JobFolder(name), fs::copy_options::recursive);
        // The copied job file still has Bron's name; it has to be where JobFile(name) will look
        // for it.
        fs::rename(JobFolder(name) + "/Bron.JOF", JobFile(name));
        spoil(fs::path(JobFolder(name)) / thirdPageFile_);
        return JobFile(name);
    }

    fs::path ThirdPageFolder(const std::string& name) const
    {
        return (fs::path(JobFolder(name)) / thirdPageFile_).parent_path();
    }

    void OpenFromMenu(const std::string& jobFile)
    {
        // The chooser holds its own copy of the path, so it does not depend on the caller's
        // string.
        JobMenu()->SetJobFileChooser([jobFile](QWidget*) { return jobFile; });
        ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    }

    // The job is open with page 3 unreadable, and one message said so and why.
    void ExpectOpenWithoutThirdPage(const std::string& jobFile, int reason)
    {
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(OpenJob()->GetJobFilePath(), jobFile);
        ASSERT_EQ(OpenJob()->GetPageCount(), 5);
        // Index 2 is page 3 in the message: indexes count from 0, page numbers from 1.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(OpenJob()->GetPageAttr(i)->IsUnreadable(), i == 2) << i;
        // Exactly one, so a caller must have cleared the messages of earlier steps.
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(messages_.shown.front().contains(QStringLiteral("Pagina 3: ") + LoadString(reason)))
            << messages_.shown.front().toStdString();
        EXPECT_FALSE(messages_.shown.front().contains(QStringLiteral("Pagina 1")));
        // Emptied here so that a caller can go on to check that a save shows nothing.
        messages_.shown.clear();
    }

    std::size_t ItemCount(int index) const
    {
        // Stays null when the page hands out no array, which then counts as 0 items.
        ItemArray* items = nullptr;
        Controller()->GetPage(index)->GetCurrentItemArray(&items);
        return items ? items->size() : 0;
    }

    void GoToPage(int index)
    {
        ASSERT_TRUE(Controller()->SelectPage(static_cast<short>(index)));
        // Delivers the posted layouts and paints, so that mouse input that follows meets the new
        // page.
        Settle();
    }

    // One way to spoil a page file: the name serves as the copy's job name and in the failure
    // trace, and the reason is the one the message must give.
    struct Spoil {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        int reason;
    };

    // The order matters: other tests take the truncated file, "Afgebroken", as Spoils()[2], so new
    // rows belong at the end.
    std::vector<Spoil> Spoils() const
    {
        // A local copy for the lambda to capture by value, so the row does not hold on to the
        // fixture.
        const fs::path outside = zomerPageFile_;
        return {
            {"Ontbreekt", [](const fs::path& file) { fs::remove(file); }, kMissing},
            {"Leeg", [](const fs::path& file) { ASSERT_TRUE(testfiles::WriteFile(file, "")); }, kEmpty},
            {"Afgebroken",
             [](const fs::path& file) {
                 // Keeps the first half, rounded down: of 1001 bytes, 500 remain, and the closing
                 // tags are gone.
                 const std::string text = testfiles::ReadFile(file);
                 ASSERT_TRUE(testfiles::WriteFile(file, text.substr(0, text.size() / 2)));
             },
             kDamaged},
            {"Doctype",
             [](const fs::path& file) {
                 std::string text = testfiles::ReadFile(file);
                 // A doctype may only follow the XML declaration. With "?>" at offset 36 the
                 // insertion is at 38; without a declaration it goes at 0.
                 const std::size_t declaration = text.find("?>");
                 const std::size_t root = declaration == std::string::npos ? 0 : declaration + 2;
                 text.insert(root, "\n<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>");
                 ASSERT_TRUE(testfiles::WriteFile(file, text));
             },
             kDamaged},
            {"Inweg",
             [](const fs::path& file) {
                 // A plain file takes the name of the page's folder, so the path to the page file
                 // leads through something that is not a folder.
                 fs::remove_all(file.parent_path());
                 ASSERT_TRUE(testfiles::WriteFile(file.parent_path(), "in the way"));
             },
             kMissing},
            // Another job's page, a good page file, reached by a link.
            {"Buiten",
             [outside](const fs::path& file) {
                 // The name must be free first: create_symlink fails on an existing file.
                 fs::remove(file);
                 fs::create_symlink(outside, file);
             },
             kOutsideTheJob},
        };
    }

    fs::path thirdPageFile_;
    fs::path zomerPageFile_;
};

// The other pages are edited and saved as always; the spoiled page's folder
// is kept as it was, and the job opens the same way again.
TEST_F(UnreadablePageTest, AJobOpensWithItsReadablePagesAndASaveKeepsTheUnreadableOne)
{
    for (const Spoil& row : Spoils()) {
        SCOPED_TRACE(row.name);
        const std::string jobFile = SpoiledCopy(row.name, row.spoil);
        // Taken after the spoiling and before the opening, so a change made by either the opening
        // or the save would show.
        const auto spoiled = TreeBytes(ThirdPageFolder(row.name));
        messages_.shown.clear();
        OpenFromMenu(jobFile);
        ExpectOpenWithoutThirdPage(jobFile, row.reason);
        std::vector<std::size_t> counts;
        for (int i : {0, 1, 3, 4}) {
            GoToPage(i);
            counts.push_back(ItemCount(i));
            DrawRectangle();
            EXPECT_EQ(ItemCount(i), counts.back() + 1) << i;
        }
        // The unreadable page takes nothing from the mouse.
        GoToPage(2);
        DrawRectangle();
        EXPECT_EQ(ItemCount(2), 0u);
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_EQ(TreeBytes(ThirdPageFolder(row.name)), spoiled);

        // Opening the other job closes this one; the next opening then has to read what the save
        // wrote.
        OpenFromMenu(JobFile("Zomer"));
        OpenFromMenu(jobFile);
        ExpectOpenWithoutThirdPage(jobFile, row.reason);
        // counts has no entry for the unreadable page, so it needs its own index: page index 3 is
        // compared with counts[2].
        std::size_t at = 0;
        for (int i : {0, 1, 3, 4})
            EXPECT_EQ(ItemCount(i), counts[at++] + 1) << i;
        EXPECT_EQ(TreeBytes(ThirdPageFolder(row.name)), spoiled);
        OpenFromMenu(JobFile("Zomer"));
    }
    // Neither opening, saving nor switching jobs put a question to the user in any row.
    EXPECT_TRUE(questions_.asked.empty());
}

TEST_F(UnreadablePageTest, TheUnreadablePageCanBeDeletedWithItsFolder)
{
    const std::string jobFile = SpoiledCopy("Afgebroken", Spoils()[2].spoil);
    OpenFromMenu(jobFile);
    ExpectOpenWithoutThirdPage(jobFile, kDamaged);
    GoToPage(2);
    // Queued before the command, which asks for confirmation while it runs.
    questions_.answers = {UserQuestions::kYes};
    ASSERT_TRUE(ChooseMenuItem(kCommandDeletePage));
    EXPECT_EQ(questions_.asked.size(), 1u);
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    // Checked only after the save; the test makes no claim about the folder between deletion and
    // save.
    EXPECT_FALSE(fs::exists(ThirdPageFolder("Afgebroken")));

    OpenFromMenu(JobFile("Zomer"));
    messages_.shown.clear();
    OpenFromMenu(jobFile);
    // With the unreadable page gone there is nothing left to report, and four of the five pages
    // remain.
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 4);
}

TEST_F(UnreadablePageTest, AJobNoPageOfWhichCanBeReadIsRefused)
{
    fs::copy(JobFolder("Bron"), JobFolder("Niets"), fs::copy_options::recursive);
    fs::rename(JobFolder("Niets") + "/Bron.JOF", JobFile("Niets"));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(JobFolder("Niets") + "/PageContents")) {
        // Matches on the file name alone, so each file of that name is emptied, whichever page
        // folder below PageContents it is in.
        if (entry.path().filename() == thirdPageFile_.filename()) {
            ASSERT_TRUE(testfiles::WriteFile(entry.path(), ""));
        }
    }
    messages_.shown.clear();
    OpenFromMenu(JobFile("Niets"));
    EXPECT_TRUE(messages_.ShowedOnlyAbout(JobFile("Niets"), 38003));
    // The refused opening leaves the job that was open before in place.
    EXPECT_STREQ(OpenJob()->GetJobName(), "Zomer");
}

// A photo list that cannot be read costs the list: the job opens with its
// pages, no photo is added or deleted, and a save keeps both files.
TEST_F(UnreadablePageTest, AnUnreadablePhotoListOpensTheJobAndASaveKeepsItsFiles)
{
    for (const char* spoiled : {"imageinfo.xml", "groupinfo.xml"}) {
        SCOPED_TRACE(spoiled);
        // The first letter keeps the two copies apart: "Fotoi" for imageinfo.xml and "Fotog" for
        // groupinfo.xml.
        const std::string name = std::string("Foto") + spoiled[0];
        // The empty function leaves the pages intact; only the copying and renaming are wanted
        // here.
        const std::string jobFile = SpoiledCopy(name, [](const fs::path&) {});
        const fs::path contents = fs::path(JobFolder(name)) / "ImageContents";
        ASSERT_TRUE(fs::is_regular_file(contents / "imageinfo.xml"));
        ASSERT_TRUE(fs::is_regular_file(contents / "groupinfo.xml"));
        // Breaks off inside an attribute, so the text is not well-formed XML. The same text serves
        // for both files.
        ASSERT_TRUE(testfiles::WriteFile(contents / spoiled, "<imageInfo><image id="));
        const auto files = TreeBytes(contents);
        messages_.shown.clear();
        OpenFromMenu(jobFile);
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_EQ(OpenJob()->GetJobFilePath(), jobFile);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown.front(), LoadString(38109));
        messages_.shown.clear();
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->GetGroupCount(), 0);
        const std::string photo = Path("geel.jpg");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        ASSERT_TRUE(picture.save(QString::fromStdString(photo), "JPG"));
        // The photo itself is a valid JPEG, so the refusal comes from the state of the list.
        EXPECT_EQ(db->ImportImage(photo, 0, false), nullptr);

        GoToPage(0);
        const std::size_t before = ItemCount(0);
        // Gives the save a real change to write, which the reopening below looks for.
        DrawRectangle();
        ASSERT_EQ(ItemCount(0), before + 1);
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_EQ(TreeBytes(contents), files);

        OpenFromMenu(JobFile("Zomer"));
        EXPECT_GT(db->GetGroupCount(), 0) << "the next job has its groups";
        messages_.shown.clear();
        OpenFromMenu(jobFile);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(ItemCount(0), before + 1);
        OpenFromMenu(JobFile("Zomer"));
    }
}

// Adds what the user sees to the fixture: whether menu items are enabled, and the notice drawn in
// the view.
class UnreadablePageUserPathTest : public UnreadablePageTest {
protected:
    // Whether the menu shows the command's item enabled once its menu opens.
    bool Enabled(int id) const
    {
        QAction* action = FindMenuItem(*Frame()->menuBar(), id);
        EXPECT_NE(action, nullptr) << id;
        if (!action)
            return false;
        OpenMenuOf(*action);
        return action->isEnabled();
    }

    // Pixels of the notice's colour the view shows.
    int NoticePixels() const
    {
        View()->viewport()->repaint();
        const QImage shown = View()->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // Counts clearly red pixels: (220, 30, 30) passes, while white and grey fail on
                // green and blue.
                count += qRed(pixel) > 100 && qGreen(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
            }
        }
        return count;
    }
};

// From the recent list into a job whose third page cannot be read, through
// that page and on to the fourth, which is edited and saved.
TEST_F(UnreadablePageUserPathTest, AJobWithAnUnreadablePageIsOpenedFromTheRecentListEditedAndSaved)
{
    const std::string jobFile = SpoiledCopy("Afgebroken", Spoils()[2].spoil);
    const auto spoiled = TreeBytes(ThirdPageFolder("Afgebroken"));
    // Puts the copy at the head of the recent list, where the command below picks it up.
    Frame()->AddToRecentFileList(QString::fromStdString(jobFile));
    messages_.shown.clear();
    ASSERT_TRUE(ChooseMenuItem(kCommandFirstRecentJob));
    ExpectOpenWithoutThirdPage(jobFile, kDamaged);
    ASSERT_EQ(Controller()->GetCurrentPageIndex(), 0);
    // A readable page must give 0, otherwise the count above 0 on the unreadable page would prove
    // nothing.
    EXPECT_EQ(NoticePixels(), 0);

    ASSERT_TRUE(ChooseMenuItem(kCommandNextPage));
    ASSERT_TRUE(ChooseMenuItem(kCommandNextPage));
    Settle();
    ASSERT_EQ(Controller()->GetCurrentPageIndex(), 2);
    EXPECT_GT(NoticePixels(), 0);
    // Drawing, selecting, pasting and changing the background all need a page that was read. Two
    // of these commands are checked again on the fourth page, to show that they come back.
    for (int id : {editcmd::kRectangleMode, editcmd::kTextMode, editcmd::kSelectAll, editcmd::kPaste,
                   editcmd::kAddFrame, editcmd::kVerticalGuide, kCommandDesignBackground})
        EXPECT_FALSE(Enabled(id)) << id;

    ASSERT_TRUE(ChooseMenuItem(kCommandNextPage));
    Settle();
    ASSERT_EQ(Controller()->GetCurrentPageIndex(), 3);
    EXPECT_EQ(NoticePixels(), 0);
    EXPECT_TRUE(Enabled(editcmd::kRectangleMode));
    EXPECT_TRUE(Enabled(kCommandDesignBackground));
    const std::size_t before = ItemCount(3);
    DrawRectangle();
    ASSERT_EQ(ItemCount(3), before + 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());

    OpenFromMenu(JobFile("Zomer"));
    OpenFromMenu(jobFile);
    ExpectOpenWithoutThirdPage(jobFile, kDamaged);
    EXPECT_EQ(ItemCount(3), before + 1);
    EXPECT_EQ(TreeBytes(ThirdPageFolder("Afgebroken")), spoiled);
}

}  // namespace
}  // namespace apptest
