/*
 * Drives the running editor through its menu to check what a save leaves on the disk when a file
 * cannot be written or when the photo list was damaged. A job is built through the fixture, then
 * either a recorder refuses chosen disk syncs during Save, or the job is closed and its
 * imageinfo.xml rewritten by hand before it is opened again. Results are read from three sides:
 * the bytes in the job folder, the photo database and the messages shown. The message list is
 * shared by all steps of a test, so it is cleared before a step whose messages are counted.
 */
#include "AppFixture.h"

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/GroupRecord.h"
#include "support/FileBytes.h"
#include "support/RecordingDiskSync.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Matches by prefix at position 0, so "Zomer.JOF.part" with anything after it counts for
// "Zomer.JOF", while "~Zomer.JOF.part" does not.
bool IsTemporaryFileOf(const std::string& path, const std::string& name)
{
    const std::string file = fs::path(path).filename().string();
    return file.rfind(name + ".part", 0) == 0;
}

// A file a save writes, as its writer makes it (a whole folder staged) or
// as the save puts it on the disk (a save in place, which syncs what its
// writers wrote under their final names).
bool IsWrittenFileOf(const std::string& path, const std::string& name)
{
    return IsTemporaryFileOf(path, name) || fs::path(path).filename() == name;
}

// Below the folder a save writes into beside the job.
bool InTheSavesFolder(const std::string& path)
{
    // Looks anywhere in the path, so files in deeper folders, such as a page's, count as well.
    return path.find(".folimo-staging") != std::string::npos || path.find(".folimo-update") != std::string::npos;
}

// The helpers return void because gtest's fatal assertions can only be used in functions that do.
class SaveWithoutLossTest : public AppFixture {
protected:
    // The job "Zomer" of three pages saved once with a photo, then given a
    // second photo and a change, so that the next save writes every kind of
    // file a job holds.
    void StartWithEditedJob()
    {
        ASSERT_TRUE(Start());
        AnswerNewJob(QStringLiteral("Zomer"), true, 3);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        ImportPhoto("eerste.jpg", Qt::red);
        MarkModified();
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        // Shows that the first save went through, so the second photo is the one the next save has
        // to add.
        ASSERT_FALSE(Controller()->IsModified());
        ImportPhoto("tweede.jpg", Qt::blue);
        ASSERT_TRUE(Controller()->SetModified(true));
    }

    void ImportPhoto(const std::string& name, QColor colour)
    {
        const std::string source = Path("Photos/") + name;
        fs::create_directories(fs::path(source).parent_path());
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(source), "JPG"));
        CFLFolderTreeDB* imageDb = app_->Session()->GetImageDB();
        ASSERT_NE(imageDb, nullptr);
        // An empty id is taken as a failed import.
        ASSERT_FALSE(imageDb->AddImageFile(source).id.empty());
    }

    // Called after changing the photo database directly, so that Save has a modified job to write.
    static void MarkModified() { ASSERT_TRUE(Controller()->SetModified(true)); }
};

// Runs the whole cycle once per kind of file: build the job, refuse that file, compare the
// folders, then save again without the refusal.
TEST_F(SaveWithoutLossTest, AFileThatCannotBeWrittenFailsTheSaveAndLeavesTheJobAsItWas)
{
    struct Row {
        const char* kind;
        std::function<bool(const std::string& path)> matches;
    };
    const std::vector<Row> rows{
        {"job file", [](const std::string& path) { return IsWrittenFileOf(path, "Zomer.JOF"); }},
        {"page file", [](const std::string& path) { return IsWrittenFileOf(path, "pageInfo.JLX"); }},
        {"page picture",
         [](const std::string& path) {
             // The picture is accepted under two base names: the one with the tilde only as a
             // ".part" file, the plain one as a ".part" file or under its final name.
             return IsTemporaryFileOf(path, "~pageThumbnail.jpg") || IsWrittenFileOf(path, "pageThumbnail.jpg");
         }},
        {"imageinfo.xml", [](const std::string& path) { return IsWrittenFileOf(path, "imageinfo.xml"); }},
        {"groupinfo.xml", [](const std::string& path) { return IsWrittenFileOf(path, "groupinfo.xml"); }},
        {"a photo",
         [](const std::string& path) {
             // The XML files in the same folder are excluded because they have rows of their own.
             return path.find("/ImageContents/") != std::string::npos && path.find(".xml") == std::string::npos;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        StartWithEditedJob();
        // Taken after the edit but before the refused save, so it holds the job as first saved,
        // with one photo.
        const auto before = testfiles::FolderBytes(JobFolder("Zomer"));
        // Covers the parent folder too, which would show a staging folder left next to the job.
        const auto besideBefore = testfiles::FolderBytes(Jobs());
        messages_.shown.clear();
        {
            // The block ends the recorder's life before the second save below, which is expected
            // to succeed.
            RecordingDiskSync sync;
            sync.fails = [&](const RecordingDiskSync::Call& call) {
                // The folder check limits the refusal to the save's own files; a file of the same
                // name synced elsewhere goes through.
                return call.kind == "data" && InTheSavesFolder(call.path) && row.matches(call.path);
            };
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            // Runs the same condition over the recorded calls. Without it, a row whose pattern
            // matched no file would not show that its refusal was ever reached.
            EXPECT_TRUE(std::any_of(sync.calls.begin(), sync.calls.end(), sync.fails)) << "the file was written";
        }
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(Controller()->IsModified());
        EXPECT_EQ(testfiles::FolderBytes(JobFolder("Zomer")), before);
        EXPECT_EQ(testfiles::FolderBytes(Jobs()), besideBefore) << "nothing left beside the job";

        // The failure was the file's alone: the next save writes it.
        messages_.shown.clear();
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_FALSE(Controller()->IsModified());
        Quit();
        // Each row makes a job called "Zomer" again, so the folder is emptied once the editor has
        // quit.
        fs::remove_all(Jobs());
        fs::create_directories(Jobs());
    }
}

// The save that failed had written the photo list, which clears the pending
// marks: the photo it left out is still found in the work copy by the next
// save. A save whose photo list changed with no photo pending copies none.
TEST_F(SaveWithoutLossTest, APhotoASaveLeftOutIsInTheJobAfterTheNextSaveAndNoneIsCopiedWhenNonePends)
{
    StartWithEditedJob();
    CFLFolderTreeDB* imageDb = app_->Session()->GetImageDB();
    ImageInfoRecord added;
    // The newest photo is last in the list: with two photos the count is 2 and the index 1. The
    // name check below confirms it.
    ASSERT_TRUE(imageDb->GetImageInfoCopy(&added, imageDb->GetImageCount(0) - 1, 0));
    ASSERT_EQ(added.displayName, "tweede.jpg");
    // Takes the stored path by value because it changes the separators: "a\b.jpg" in folder "f"
    // becomes "f/a/b.jpg".
    const auto inFolder = [](const std::string& folder, std::string stored) {
        std::replace(stored.begin(), stored.end(), '\\', '/');
        return folder + "/" + stored;
    };
    const std::string work = imageDb->GetWorkImageContentsFolder();
    const std::string job = JobFolder("Zomer") + "/ImageContents";
    {
        RecordingDiskSync sync;
        // Refuses the job file and lets the photo list through, which brings about the state
        // described above the test.
        sync.fails = [](const RecordingDiskSync::Call& call) {
            return call.kind == "data" && InTheSavesFolder(call.path) && IsWrittenFileOf(call.path, "Zomer.JOF");
        };
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    }
    ASSERT_EQ(messages_.shown.size(), 1u) << "the save failed";
    ASSERT_FALSE(fs::exists(inFolder(job, added.originalPath)));

    messages_.shown.clear();
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    // Comparing bytes with the work copy shows that the files are complete, not merely present.
    for (const std::string* name : {&added.thumbnailPath, &added.editThumbnailPath, &added.originalPath}) {
        ASSERT_TRUE(fs::is_regular_file(inFolder(job, *name))) << *name;
        EXPECT_EQ(testfiles::ReadFile(inFolder(job, *name)), testfiles::ReadFile(inFolder(work, *name))) << *name;
    }

    // A new group changes the photo list without adding a photo.
    ASSERT_GE(imageDb->AddGroup("Strand"), 0);
    MarkModified();
    // No refusal is set here; the recorder only notes which files the save syncs.
    RecordingDiskSync sync;
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(Controller()->IsModified());
    const std::vector<std::string> written = sync.PathsOf("data");
    // Checked first, because the loop below would also pass if the save had written nothing.
    EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                            [](const std::string& path) { return IsWrittenFileOf(path, "groupinfo.xml"); }))
        << "the photo list was saved";
    for (const std::string& path : written)
        EXPECT_FALSE(path.find("/ImageContents/") != std::string::npos && path.find(".xml") == std::string::npos)
            << path;
}

TEST_F(SaveWithoutLossTest, PhotoRecordsSharingAnIdAreRepairedSavedAndToldOnce)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Zomer"), true, 3);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ImportPhoto("strand.jpg", Qt::yellow);
    MarkModified();
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    // The editor must be closed before the file is changed, so that the next start reads the
    // altered list.
    Quit();
    // Another program wrote the one record six times.
    const std::string index = JobFolder("Zomer") + "/ImageContents/imageinfo.xml";
    std::string text = testfiles::ReadFile(index);
    // The trailing space keeps the search from stopping at the enclosing imageInfoDB element.
    const std::size_t begin = text.find("<imageInfo ");
    const std::size_t end = text.find("</imageInfo>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string record = text.substr(begin, end + std::string("</imageInfo>").size() - begin);
    std::string six;
    for (int i = 0; i < 6; ++i)
        six += record;
    // Puts six copies where the one record stood, all with the same id.
    text.replace(begin, record.size(), six);
    ASSERT_TRUE(testfiles::WriteFile(index, text));

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
    ASSERT_NE(OpenJob(), nullptr);
    // Six clashing records must still give a single message.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].contains(QStringLiteral("hersteld"))) << messages_.shown[0].toStdString();
    CFLFolderTreeDB* imageDb = app_->Session()->GetImageDB();
    EXPECT_EQ(imageDb->GetImageCount(0), 6);
    EXPECT_EQ(imageDb->GetImageCount(GroupRecord::kTreeId), 6) << "each keeps its groups";
    // The repair is a change of the job: Save is offered and keeps it.
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();

    // A separate database object reads the job folder, so the checks see what was saved and not
    // what the editor held in memory.
    CFLFolderTreeDB saved;
    ASSERT_TRUE(saved.SetImageContentsFolder(JobFolder("Zomer")));
    ASSERT_TRUE(saved.Load());
    ASSERT_EQ(saved.GetImageCount(0), 6);
    // A set drops duplicates, so its size is 6 only if all six ids differ.
    std::set<std::string> ids;
    for (int i = 0; i < 6; ++i)
        ids.insert(saved.GetImageInfo(i, 0)->id);
    EXPECT_EQ(ids.size(), 6u);

    // Opening the job again must be silent and leave Save disabled, which shows that the repair
    // was stored and is not repeated.
    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(app_->Session()->GetImageDB()->GetImageCount(0), 6);
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandSave));
}

// One record's id emptied, another's attribute name damaged by a flipped
// byte, and a record naming no photo file added: the two photos keep their
// records under new ids, in their groups, and the next save keeps them;
// only the record without a photo is left out, and the notice says so.
TEST_F(SaveWithoutLossTest, PhotoRecordsWithoutAUsableIdKeepTheirPhotosAndOnlyOneWithoutAPhotoIsLeftOut)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Zomer"), true, 3);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ImportPhoto("strand.jpg", Qt::yellow);
    ImportPhoto("duin.jpg", Qt::green);
    ImportPhoto("zee.jpg", Qt::blue);
    MarkModified();
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    const std::string index = JobFolder("Zomer") + "/ImageContents/imageinfo.xml";
    std::string text = testfiles::ReadFile(index);
    const std::size_t first = text.find("<imageInfo id=\"");
    ASSERT_NE(first, std::string::npos);
    const std::size_t value = first + std::string("<imageInfo id=\"").size();
    // Erases up to the closing quote, so id="abc" becomes id="".
    text.erase(value, text.find('"', value) - value);
    // Searching on from the emptied value passes the first record and finds the second.
    const std::size_t second = text.find("<imageInfo id=\"", value);
    ASSERT_NE(second, std::string::npos);
    // Offset 12 is the "d" of "id" (the "<" is 0, the space 10), so the attribute becomes "i4" and
    // the record has no id under its proper name.
    text[second + 12] = '4';
    // Neither added record names a photo file. The first has an id and is kept; the second has
    // none and is dropped.
    text.insert(text.find("</imageInfoDB>"),
                "<imageInfo id=\"ghost\" occupied=\"0\" rotate=\"0\"><imageDisplayName>ghost.jpg</imageDisplayName>"
                "</imageInfo>\n"
                "<imageInfo occupied=\"0\" rotate=\"0\"><imageDisplayName>leeg.jpg</imageDisplayName></imageInfo>\n");
    ASSERT_TRUE(testfiles::WriteFile(index, text));

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
    ASSERT_NE(OpenJob(), nullptr);
    ASSERT_EQ(messages_.shown.size(), 1u);
    // The two are the emptied and the damaged record; the one left out is "leeg.jpg".
    EXPECT_TRUE(messages_.shown[0].contains(QStringLiteral("nieuwe id gekregen: 2."))) << messages_.shown[0].toStdString();
    EXPECT_TRUE(messages_.shown[0].contains(QStringLiteral("geen fotobestand noemen zijn weggelaten: 1.")))
        << messages_.shown[0].toStdString();
    CFLFolderTreeDB* imageDb = app_->Session()->GetImageDB();
    EXPECT_EQ(imageDb->GetImageCount(0), 4) << "three photos and the record with an id";
    // One less than the full list, because the "ghost" record is not counted in this group.
    EXPECT_EQ(imageDb->GetImageCount(GroupRecord::kTreeId), 3) << "each photo keeps its groups";
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();

    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
    EXPECT_TRUE(messages_.shown.empty());
    imageDb = app_->Session()->GetImageDB();
    ASSERT_EQ(imageDb->GetImageCount(0), 4);
    std::set<std::string> originals;
    for (int i = 0; i < 4; ++i)
        originals.insert(imageDb->GetImageInfo(i, 0)->originalPath);
    // Goes from the files on disk to the records, so a photo whose record was lost is noticed even
    // when the counts agree.
    for (const auto& entry : fs::directory_iterator(JobFolder("Zomer") + "/ImageContents/Originals")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(originals.begin(), originals.end(),
                                [&](const std::string& original) { return original.find(name) != std::string::npos; }))
            << name << " has a record";
    }
}

}  // namespace
}  // namespace apptest
