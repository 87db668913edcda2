// A save killed between its two renames left only the job moved aside
// (".Vlieger.JOB.folimo-old"); Nieuwe taak "Vlieger" in that folder is then
// killed in its turn, at each of its calls that change a file or a folder.
// Whatever the second crash left, the album of the first stays whole, the
// job window of the program's next run lists it, and it opens from there
// with its pages and photos.

#include "JobPhotoFiles.h"
#include "RecoveryUserPathFixture.h"

#include "library/database/CFLFolderTreeDB.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"
#include "support/FileBytes.h"
#include "support/KilledAtSystemCall.h"

#include <QImage>

#include <filesystem>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using testfiles::FolderBytes;

class NewJobKilledBesideMovedAsideTest : public RecoveryUserPathFixture {
protected:
    std::string Job() const { return store_ + "/Vlieger.JOB"; }

    // Vlieger, two pages and two photos, saved; the program ended.
    void MakeVlieger()
    {
        ASSERT_TRUE(Start());
        AnswerNewJob(QStringLiteral("Vlieger"), true, 2, store_);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        fs::create_directories(Path("disk"));
        for (int number : {1, 2}) {
            const std::string photo = Path("disk") + "/foto" + std::to_string(number) + ".jpg";
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor(90 * number, 60, 120));
            ASSERT_TRUE(platform::WriteJpegFile(photo, image, 90, {}));
            ASSERT_NE(CFLFolderTreeDB::GetInstance()->ImportImage(photo, 0, false), nullptr);
        }
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        Quit();
    }

    // Nieuwe taak "Vlieger", one page, in the job store, made by a copy of
    // the editor over this program's settings, killed at its n-th call that
    // changes a file or a folder.
    KilledAtSystemCall::Outcome MakeNewVliegerKilledAt(int n) const
    {
        return KilledAtSystemCall::RunProgram(
            {NEW_JOB_COPY_PATH, Path("settings"), RunFolder(), store_, "Vlieger"}, n);
    }
};

TEST_F(NewJobKilledBesideMovedAsideTest, TheOldAlbumIsListedAndOpensAfterAKillAtAnyCall)
{
    MakeVlieger();
    const std::string aside = JobFolderStaging::MovedAsidePathFor(Job());
    const std::string kept = KeptAlbumNames::PathFor(Job(), KeptAlbumNames::Kind::kOld, 1);
    const std::string pristine = Path("pristine.JOB");
    fs::rename(Job(), pristine);
    const auto album = FolderBytes(pristine);
    int kills = 0;
    int keptAtTheKill = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE("killed at call " + std::to_string(n));
        fs::remove_all(store_);
        fs::create_directories(store_);
        fs::copy(pristine, aside, fs::copy_options::recursive);
        const KilledAtSystemCall::Outcome outcome = MakeNewVliegerKilledAt(n);
        if (outcome == KilledAtSystemCall::Outcome::kCannotTrace)
            GTEST_SKIP() << KilledAtSystemCall::kSkipReason;
        ASSERT_NE(outcome, KilledAtSystemCall::Outcome::kFailed) << "the copy of the editor failed";
        // The album lies whole in one place: aside, or kept beside the job.
        const bool isKept = fs::exists(kept);
        keptAtTheKill += isKept ? 1 : 0;
        EXPECT_EQ(FolderBytes(isKept ? kept : aside), album);
        EXPECT_NE(fs::exists(aside), isKept);

        // The next run's job window lists it, under its own name while it
        // lies aside, and it opens whole from there.
        ASSERT_TRUE(Start());
        const QString name = isKept ? QStringLiteral("Vlieger (bewaard, vorige opslag)") : QStringLiteral("Vlieger");
        if (outcome == KilledAtSystemCall::Outcome::kFinished) {
            ASSERT_TRUE(isKept);
        }
        OpenInJobWindow(name.toStdString());
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(OpenJob()->GetPageCount(), 2);
        EXPECT_EQ(CFLFolderTreeDB::GetInstance()->GetImageCount(0), 2);
        const std::string opened = OpenJob()->GetJobFolder();
        EXPECT_TRUE(opened == Job() || opened == kept) << opened;
        EXPECT_EQ(FolderBytes(opened), album);
        ExpectEveryFileNamedAndNoOther(opened + "/ImageContents");
        Quit();
        if (outcome == KilledAtSystemCall::Outcome::kFinished)
            break;
        ++kills;
        ASSERT_LT(kills, 2000);
    }
    // The kills met both sides of the keeping.
    EXPECT_GT(keptAtTheKill, 0);
    EXPECT_LT(keptAtTheKill, kills + 1);
}

}  // namespace
}  // namespace apptest
