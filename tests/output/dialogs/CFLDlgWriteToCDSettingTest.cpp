/*
 * Runs the CD writing dialog on a temporary folder that holds a tiny player, with invented volumes
 * and a harmless program to burn with. SetUp builds the folder, MakeDialog points a dialog at it,
 * and a test then adds photos and previews, burns or closes. The outcome is read from the staged
 * folder work/Player, the recorded messages, the paths given to the desktop opener and the state
 * of the buttons. The burning program is a stored preference outside the dialog, so it is chosen
 * before burning and cleared in TearDown.
 */
#include "output/dialogs/cd/CFLDlgWriteToCDSetting.h"

#include "common/Preferences.h"
#include "output/OutputStringIds.h"
#include "output/dialogs/cd/CFLPgCdOption.h"
#include "platform/files/DesktopOpen.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ArgumentRecorder.h"
#include "support/FakeMoviePlayback.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/UserServiceDoubles.h"
#include "widgets/CFLDlgAddFileProgress.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

constexpr std::uint64_t kMiB = 1024 * 1024;

// Owns the folder, the volumes and the playbacks that a dialog is given. Dialogs are locals of the
// tests, so they are gone before these members are destroyed.
class CFLDlgWriteToCDSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(WriteFile(Path("cdr/Player/index.html"), "<html></html>"));
        ASSERT_TRUE(WriteFile(Path("cdr/Player/System/LIBS/MENUSKIN.CST"), "Title=#010203\n"));
        for (const char* track : {"BGM_A.MP3", "BGM_B.MP3", "BGM_C.MP3"})
            ASSERT_TRUE(WriteFile(Path("cdr/Player/System/LIBS/COMMON/MEDIAS/") + track, track));
        // Only the parent folder is made. work/Player has to be absent at the start, because
        // several tests take its existence as the sign that something was staged.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("work"))));
        // 1024 MiB free is enough for the largest case here: 150 MiB for the player plus about 500
        // MiB of originals. A test about another limit is thus not stopped by the space check
        // first.
        volumes_.Add(dir_.path().toStdString(), "ext4", "/dev/test", 1024 * kMiB);
        platform::DesktopOpen::SetOpener([this](const std::string& path) {
            opened_.push_back(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener captures this fixture and is set for the whole program, so it must be taken
        // away before the fixture goes. The three preferences would likewise reach the next test.
        platform::DesktopOpen::SetOpener({});
        SetCdWriteUsed(0);
        SetCdWriteApplication("");
        SetCdWriteOthers("");
    }

    std::string Path(const std::string& relative) const
    {
        return dir_.filePath(QString::fromStdString(relative)).toStdString();
    }

    std::unique_ptr<CFLDlgWriteToCDSetting> MakeDialog()
    {
        // The setters have to run before anything is staged, because they replace the folders and
        // the volumes the dialog works with. The first folder is the player to copy from, the
        // second the one to build.
        auto dialog = std::make_unique<CFLDlgWriteToCDSetting>(nullptr, 0, nullptr, [this] { return playbacks_.Make(); });
        dialog->SetStagingFolders(Path("cdr/Player"), Path("work/Player"));
        dialog->SetVolumes(&volumes_);
        return dialog;
    }

    std::string Photo(const std::string& relative)
    {
        const std::string path = Path(relative);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // A real JPEG, since staging has to decode it. The check is an EXPECT because the ASSERT
        // macros return without a value and cannot be used in a function that returns a path.
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
        return path;
    }

    void ChooseProgram()
    {
        // The program must exist as a file, or burning is refused. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_TRUE(ArgumentRecorder::Write(QString::fromStdString(Path("burner"))));
        // The number selects which preference counts: with 1 the path from SetCdWriteOthers is
        // used, with 0 the one from SetCdWriteApplication.
        SetCdWriteUsed(1);
        SetCdWriteOthers(Path("burner"));
    }

    static void BurnOriginals(CFLDlgWriteToCDSetting& dialog)
    {
        dialog.OptionPage()->findChild<QRadioButton*>(QStringLiteral("1340"))->click();
    }

    static bool ButtonsEnabled(const CFLDlgWriteToCDSetting& dialog)
    {
        // The buttons for preview, burn and close. Staging disables them, so one that is still
        // disabled means the dialog was not given back to the user.
        for (const char* id : {"1100", "1", "2"}) {
            if (!dialog.findChild<QPushButton*>(QLatin1String(id))->isEnabled())
                return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    FakeVolumes volumes_;
    FakeMoviePlaybacks playbacks_;
    std::vector<std::string> opened_;
    fltest::RecordedMessages messages_;
};

TEST_F(CFLDlgWriteToCDSettingTest, TheSpaceCheckAsksRoomForThePlayerAndTheOriginalsWhenTheyGoToo)
{
    // Not a picture: the space check looks at the size alone, so the contents do not matter.
    ASSERT_TRUE(WriteFile(Path("photos/big.jpg"), std::string(3 * kMiB, 'x')));
    auto dialog = MakeDialog();
    dialog->AddPhotoPath(Path("photos/big.jpg"));
    ASSERT_EQ(dialog->GetTotalSize(), 3 * kMiB);
    // The player takes 150 MiB and the originals add their own 3 MiB, which makes 153. Exactly
    // that much is enough and one byte less is not, so the bound itself belongs to the accepted
    // side.
    struct Case {
        std::uint64_t free;
        bool originals;
        bool expected;
    } cases[] = {
        {150 * kMiB, false, true},
        {150 * kMiB - 1, false, false},
        {153 * kMiB, true, true},
        {153 * kMiB - 1, true, false},
    };
    for (const Case& c : cases) {
        FakeVolumes volumes;
        volumes.Add(dir_.path().toStdString(), "ext4", "/dev/test", c.free);
        dialog->SetVolumes(&volumes);
        EXPECT_EQ(dialog->CheckWorkSpace(c.originals), c.expected) << c.free << " free, originals " << c.originals;
    }
}

TEST_F(CFLDlgWriteToCDSettingTest, PreviewOpensTheStagedPageAndGivesTheButtonsBack)
{
    auto dialog = MakeDialog();
    dialog->AddPhotoPath(Photo("photos/one.jpg"));
    dialog->findChild<QPushButton*>(QStringLiteral("1100"))->click();
    // The page opened is the staged copy under work, not the player it was copied from.
    ASSERT_EQ(opened_, std::vector<std::string>{Path("work/Player/index.html")});
    // The converted picture keeps the base name but gets its extension in capitals: one.jpg
    // becomes one.JPG. On a file system that tells case apart, the page finds it only under that
    // name.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path("work/Player/VGA/one.JPG"))));
    EXPECT_TRUE(ButtonsEnabled(*dialog));
    EXPECT_TRUE(messages_.shown.empty());

    // The browser may still show it: closing keeps the staged CD.
    dialog->findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path("work/Player/index.html"))));
}

TEST_F(CFLDlgWriteToCDSettingTest, APreviewTheDesktopCannotOpenIsToldAndTheButtonsComeBack)
{
    // Replaces the opener from SetUp by one that reports failure; the staging before it still
    // succeeds.
    platform::DesktopOpen::SetOpener([](const std::string&) { return false; });
    auto dialog = MakeDialog();
    dialog->OnPreview();
    EXPECT_TRUE(messages_.Showed(kStringCdPreviewNotOpened));
    EXPECT_TRUE(ButtonsEnabled(*dialog));
}

TEST_F(CFLDlgWriteToCDSettingTest, BurningWithAChosenProgramStagesTheOriginalsUnderUniqueNames)
{
    ChooseProgram();
    auto dialog = MakeDialog();
    dialog->AddPhotoPath(Photo("a/IMG.jpg"));
    dialog->AddPhotoPath(Photo("b/IMG.jpg"));
    BurnOriginals(*dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(messages_.shown.empty());
    // Two photos of one name from different folders: the first keeps IMG.jpg and the second
    // becomes IMG(1).jpg, so neither overwrites the other. Equal bytes show that an original is
    // copied and not encoded again, and the converted picture carries the same number.
    EXPECT_EQ(ReadFile(Path("work/Player/PHOTO/IMG.jpg")), ReadFile(Path("a/IMG.jpg")));
    EXPECT_EQ(ReadFile(Path("work/Player/PHOTO/IMG(1).jpg")), ReadFile(Path("b/IMG.jpg")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path("work/Player/VGA/IMG(1).JPG"))));
}

TEST_F(CFLDlgWriteToCDSettingTest, BurningWithoutAUsableProgramTellsSoAndStagesNothing)
{
    // The used number decides which of the two preferences receives the program; the other is
    // emptied, so a leftover value cannot satisfy the check.
    struct Case {
        const char* name;
        int used;
        std::string program;
    } cases[] = {
        {"nothing chosen", 0, ""},
        {"the old system writing", 0, "XP CD-Writing Operation"},
        {"a deleted program", 1, Path("gone/burner")},
    };
    for (const Case& c : cases) {
        SetCdWriteUsed(c.used);
        SetCdWriteApplication(c.used == 0 ? c.program : "");
        SetCdWriteOthers(c.used == 1 ? c.program : "");
        messages_.shown.clear();
        auto dialog = MakeDialog();
        dialog->OnBurn();
        EXPECT_TRUE(messages_.Showed(kStringNoCdWritingProgram)) << c.name;
        EXPECT_NE(dialog->result(), QDialog::Accepted) << c.name;
        // The program is checked before staging begins, so a refusal leaves no folder behind.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("work/Player")))) << c.name;
    }
}

TEST_F(CFLDlgWriteToCDSettingTest, AGroupWithoutPhotosStagesNoPictures)
{
    ChooseProgram();
    auto dialog = MakeDialog();
    ASSERT_EQ(dialog->GetPhotoCount(), 0);
    dialog->OnBurn();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(QDir(QString::fromStdString(Path("work/Player/VGA"))).isEmpty());
    // The script has to hold an empty list, not lack one. The text includes the line break and the
    // four spaces, so a change in how the list is laid out fails here as well.
    EXPECT_NE(ReadFile(Path("work/Player/System/LIBS/SHOW.JS")).find("\"photos\": [\n    ]"), std::string::npos)
        << ReadFile(Path("work/Player/System/LIBS/SHOW.JS"));
}

TEST_F(CFLDlgWriteToCDSettingTest, AStoppedStagingLeavesTheDialogOpenWithItsButtons)
{
    ChooseProgram();
    auto dialog = MakeDialog();
    // From 0 through 300 makes 301 photos. The same path counts again each time, and no such file
    // exists, so it is the number alone that stops the staging.
    for (int i = 0; i <= 300; ++i)
        dialog->AddPhotoPath(Path("photos/none.jpg"));
    dialog->OnBurn();
    EXPECT_TRUE(messages_.Showed(kStringCdTooManyPhotos));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(ButtonsEnabled(*dialog));
}

TEST_F(CFLDlgWriteToCDSettingTest, StoppingTheConversionRemovesTheFolderAndGivesTheButtonsBack)
{
    ChooseProgram();
    auto dialog = MakeDialog();
    dialog->AddPhotoPath(Photo("photos/one.jpg"));
    dialog->AddPhotoPath(Photo("photos/two.jpg"));
    // The user presses "Stoppen" as soon as the progress window lets events in.
    QTimer::singleShot(0, dialog.get(), [] {
        // The zero timer waits until OnBurn lets events in, which is when the progress window is
        // up. That window is not reachable through the dialog, so it is sought among the visible
        // top level windows. With the dialog as context, the call is dropped if the dialog goes
        // first.
        CFLDlgAddFileProgress* progress = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* shown = dynamic_cast<CFLDlgAddFileProgress*>(window); shown && shown->isVisible())
                progress = shown;
        }
        // Leaves only the callback. The burn would then run to its end, and the checks after
        // OnBurn fail too.
        ASSERT_NE(progress, nullptr);
        progress->StopButton()->click();
    });
    dialog->OnBurn();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("work/Player"))));
    EXPECT_TRUE(ButtonsEnabled(*dialog));
}

TEST_F(CFLDlgWriteToCDSettingTest, OriginalsOverTheDiscsCapacityAreRefused)
{
    ChooseProgram();
    // The size is worked out in whole numbers: 50005 * 1048576 / 100 is 524340428.8, and adding 99
    // before the division rounds it up to 524340429 bytes, the first whole size above 500.05 MiB.
    QFile big(QString::fromStdString(Path("photos/big.jpg")));
    QDir().mkpath(QString::fromStdString(Path("photos")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sparse: the size without the blocks.
    ASSERT_TRUE(big.resize(static_cast<qint64>((50005 * kMiB + 99) / 100)));
    big.close();
    auto dialog = MakeDialog();
    dialog->AddPhotoPath(Path("photos/big.jpg"));
    BurnOriginals(*dialog);
    dialog->OnBurn();
    EXPECT_TRUE(messages_.Showed(kStringCdTooFull));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // The originals are refused before the first one is copied, so their folder is not even made.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("work/Player/PHOTO"))));
}

TEST_F(CFLDlgWriteToCDSettingTest, AUserFolderOfTheStagingNameIsNamedAndKept)
{
    ChooseProgram();
    // A folder with the staging name that the program did not make. It must be recognised as
    // foreign from what is on the disk.
    ASSERT_TRUE(WriteFile(Path("work/Player/mine.txt"), "mine"));
    auto dialog = MakeDialog();
    EXPECT_FALSE(dialog->ClearPlayerStaging());
    dialog->OnBurn();
    // One message for two attempts: the direct ClearPlayerStaging only returns false, and it is
    // OnBurn that tells the user.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0],
              LoadString(kStringCdFolderNotOurs).arg(QString::fromStdString(Path("work/Player"))));
    EXPECT_EQ(ReadFile(Path("work/Player/mine.txt")), "mine");
    EXPECT_TRUE(ButtonsEnabled(*dialog));
    // Closing leaves it too.
    dialog->OnClose();
    EXPECT_EQ(ReadFile(Path("work/Player/mine.txt")), "mine");
}

TEST_F(CFLDlgWriteToCDSettingTest, ClosingWithoutAPreviewRemovesTheStaging)
{
    ChooseProgram();
    auto dialog = MakeDialog();
    dialog->OnBurn();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(Path("work/Player"))));
    // This dialog has staged nothing itself, so it has to recognise the folder of the first one by
    // its contents. That is the counterpart of the user's folder, which closing must leave alone.
    auto second = MakeDialog();
    second->OnClose();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("work/Player"))));
}

}  // namespace
