// Bestand > Weergeven... and the page list's viewer button: the job's pages
// handed to a viewer that plays the library's part, its requests answered
// from any thread, its marks written back as the pages' checked flags.

#include "OutputFixture.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "model/CmdResult.h"
#include "support/ScriptedViewer.h"
#include "widgets/FLCtrlButton.h"

#include <QDirIterator>
#include <QImageReader>

#include <functional>
#include <thread>

namespace apptest {
namespace {

constexpr int kCommandViewAlbumPages = 32845;
constexpr int kProfileMissing = 20084;

// Slot values up to FLVS_QUIET are states rather than addresses, so they come back as null;
// anything above is taken as a pointer to a QImage, which stays owned by whoever filled the slot.
const QImage* Picture(FLVIEWER_SLOT slot) { return slot > FLVS_QUIET ? reinterpret_cast<const QImage*>(slot) : nullptr; }

class AlbumViewerTest : public OutputFixture {
protected:
    // Call this before the command that opens the viewer. The maker holds the script by value, so
    // each viewer made gets its own copy, but what the script captured by reference is still the
    // test's locals, which must outlive the command.
    void Play(ScriptedViewer::Script script)
    {
        Frame()->SetViewerLibraryMaker([script] { return std::make_unique<ScriptedViewer>(script); });
    }

    // Every full picture in the work folder.
    std::vector<std::string> FullPictures() const
    {
        std::vector<std::string> found;
        // The search goes down through all subfolders, so a picture counts wherever below the work
        // folder its page keeps it.
        QDirIterator it(QString::fromStdString(Path("work")), {QStringLiteral("ALVW.tif")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.push_back(it.next().toStdString());
        return found;
    }

    FLCtrlButton* ViewerButton() const
    {
        for (FLCtrlButton* button : Frame()->GetPageList()->findChildren<FLCtrlButton*>()) {
            // The button is recognised by its tooltip text, string 329; null when no button in the
            // page list carries it.
            if (button->toolTip() == LoadString(329))
                return button;
        }
        return nullptr;
    }
};

TEST_F(AlbumViewerTest, MarksBecomeTheCheckedFlagsOfThePages)
{
    StartWithThreePages();
    for (int i = 0; i < 3; ++i)
        Controller()->GetPage(i)->GetAttrPage()->SetChecked(i == 0);
    // Clearing the flag here means that a modified job after the run can only come from the marks
    // written back.
    ASSERT_TRUE(Controller()->SetModified(false));
    FLVIEWER_PARAM seen{};
    std::string title;
    std::vector<FLVIEWER_ITEM> presets;
    Play([&](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
        seen = param;
        title = param.pszTitle;
        // A copy taken before the script sets its own mark, so the checks below see what the host
        // passed in: page 3 still unmarked.
        presets = records;
        records[2].bMarked = 1;
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandViewAlbumPages));

    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0].bMarked, 1);
    EXPECT_EQ(presets[0].bMarkedOrig, 1);
    EXPECT_EQ(presets[2].bMarked, 0);
    EXPECT_EQ(seen.wKind, FLVK_PAGES);
    EXPECT_EQ(seen.wFlags, 0x16);
    EXPECT_EQ(title, "Reis");
    EXPECT_EQ(seen.bSlideShow, 0);
    EXPECT_TRUE(Controller()->GetPage(2)->GetAttrPage()->IsChecked());
    EXPECT_TRUE(Controller()->GetPage(0)->GetAttrPage()->IsChecked());
    EXPECT_TRUE(Controller()->IsModified());

    // The page list's button runs the same command; closing without a
    // change leaves the job as it was.
    ASSERT_TRUE(Controller()->SetModified(false));
    // Page 3's flag is still set from the first run and this script changes no mark, so the job
    // must stay unmodified with the flag kept.
    Play([](std::vector<FLVIEWER_ITEM>&, const FLVIEWER_PARAM&) {});
    ASSERT_NE(ViewerButton(), nullptr);
    ASSERT_TRUE(ViewerButton()->isEnabled());
    ViewerButton()->click();
    EXPECT_FALSE(Controller()->IsModified());
    EXPECT_TRUE(Controller()->GetPage(2)->GetAttrPage()->IsChecked());
    EXPECT_FALSE(View()->IsPaintingSuppressed());
    EXPECT_TRUE(Page()->AreImagesLoaded());
}

TEST_F(AlbumViewerTest, FullPicturesAreRenderedOnRequestFromAnyThreadAndGoAfterwards)
{
    StartWithThreePages();
    std::vector<std::string> duringRun;
    Play([&](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
        FLVIEWER_SLOT thumbnail = 0;
        EXPECT_EQ(AskViewerHost(param, 0, FLVR_THUMB, &thumbnail), 1);
        // A failing ASSERT inside the script leaves only the script; the command then finishes and
        // the checks after it still run.
        ASSERT_NE(Picture(thumbnail), nullptr) << "the current page's list picture, made for the viewer";
        EXPECT_EQ(Picture(thumbnail)->height(), 120);
        FLVIEWER_SLOT otherThumbnail = 0;
        EXPECT_EQ(AskViewerHost(param, 2, FLVR_THUMB, &otherThumbnail), 1);
        ASSERT_NE(Picture(otherThumbnail), nullptr) << "every page's list picture is there for the viewer";
        EXPECT_EQ(AskViewerHost(param, 2, FLVR_CLOSETHUMB, &otherThumbnail), 1);

        // A loader thread asks for page 3's full picture.
        int answer = 0;
        // The thread running the script waits in join, so the request has to be answered without
        // its help. The join also makes answer and the slot readable here without a race.
        std::thread loader([&] { answer = AskViewerHost(param, 2, FLVR_FULL, &records[2].pFull); });
        loader.join();
        EXPECT_EQ(answer, 1);
        ASSERT_NE(Picture(records[2].pFull), nullptr);
        // This is A4 at 144 dots per inch, rounded down: 210 / 25.4 * 144 = 1190.55 and 297 / 25.4
        // * 144 = 1683.78.
        EXPECT_EQ(Picture(records[2].pFull)->size(), QSize(1190, 1683));
        duringRun = FullPictures();
        ASSERT_EQ(duringRun.size(), 1u);
        EXPECT_EQ(QImageReader(QString::fromStdString(duringRun[0])).size(), QSize(1190, 1683));
        EXPECT_TRUE(ColourNear(PixelAt(*Picture(records[2].pFull), Centre(kPhotoFrame)), kYellow, 30));

        // Browsing on lets it go, keeping the file for the next showing.
        EXPECT_EQ(AskViewerHost(param, 2, FLVR_RELEASEFULL, &records[2].pFull), 1);
        EXPECT_EQ(records[2].pFull, FLVIEWER_SLOT{FLVS_EMPTY});
        EXPECT_EQ(FullPictures().size(), 1u);
        EXPECT_EQ(AskViewerHost(param, 2, FLVR_FULLAGAIN, &records[2].pFull), 1);
        EXPECT_NE(Picture(records[2].pFull), nullptr);

        // Page 2's picture, handed back at close, takes its file along.
        EXPECT_EQ(AskViewerHost(param, 1, FLVR_FULL, &records[1].pFull), 1);
        EXPECT_EQ(FullPictures().size(), 2u);
        // Closing through a copy leaves the old value standing in records[1].pFull, which gives
        // the stale slot used below. The file count falls from 2 to 1, page 3's file being the one
        // left.
        FLVIEWER_SLOT copy = records[1].pFull;
        EXPECT_EQ(AskViewerHost(param, 1, FLVR_CLOSEFULL, &copy), 1);
        EXPECT_EQ(FullPictures().size(), 1u);
        // The same picture again, through its stale slot: deleted once only.
        EXPECT_EQ(AskViewerHost(param, 1, FLVR_RELEASEFULL, &records[1].pFull), 1);

        // Three pages have indexes 0 to 2, so 3 is the first one out of range.
        EXPECT_EQ(AskViewerHost(param, 3, FLVR_FULL, &copy), 0) << "no such page";
        EXPECT_EQ(AskViewerHost(param, 0, 99, &copy), 0);
        // The thumbnail and page 3's picture stay out: the command frees them.
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandViewAlbumPages));
    EXPECT_TRUE(FullPictures().empty());
    EXPECT_TRUE(messages_.shown.empty());
    // The vector only lends a non-null address; with no run going on, the request must be turned
    // down before anything is written through it.
    EXPECT_EQ(Frame()->OnViewerRequest(0, FLVR_THUMB, &duringRun), 0) << "no run, no answer";
}

TEST_F(AlbumViewerTest, TheResolutionFollowsTheSettingAndThePaper)
{
    ASSERT_TRUE(Start());
    // Sizes are in hundredths of a millimetre. Stored values from 48 to 384 are taken, while 47
    // and 400 fall back to 144. From 48260 on, which is 19 inches, in either width or height, the
    // result is halved: 144 becomes 72 and 300 becomes 150.
    const struct {
        std::optional<std::uint32_t> stored;
        int width;
        int height;
        int expected;
    } rows[] = {
        {std::nullopt, 21000, 29700, 144}, {400u, 21000, 29700, 144}, {47u, 21000, 29700, 144},
        {48u, 21000, 29700, 48},           {384u, 21000, 29700, 384}, {std::nullopt, 48259, 48259, 144},
        {std::nullopt, 48260, 29700, 72},  {std::nullopt, 29700, 48260, 72}, {300u, 60000, 42000, 150},
    };
    for (const auto& row : rows) {
        // Without this a row with no stored value would read the one before it: the 48259 row
        // would get 384 instead of 144.
        DeleteRegKey(platform::RegHive::User, kRegRootPath);
        if (row.stored) {
            ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "AlbumViewerResolution", *row.stored));
        }
        auto job = std::make_unique<CFLAttrJob>();
        job->InsertPage(std::make_unique<CFLPage>(), -1);
        JobPaperInfo paper;
        paper.width = row.width;
        paper.height = row.height;
        job->SetPaperInfo(&paper);
        ASSERT_TRUE(Controller()->OpenJob(std::move(job)));
        EXPECT_EQ(Frame()->GetViewerResolution(), row.expected) << row.width << " x " << row.height;
    }
}

TEST_F(AlbumViewerTest, AMissingLibraryIsReportedAndTheHistoryKept)
{
    StartWithThreePages();
    ASSERT_TRUE(Controller()->SelectAll());
    // Duplicating gives the job an undo step, which the check at the end needs to find still
    // there.
    ASSERT_EQ(Controller()->Duplicate(), kCmdOk);
    // This is the real library class, pointed at a path in the test's own folder where nothing has
    // been put.
    Frame()->SetViewerLibraryMaker(
        [this] { return std::make_unique<ViewerLibrary>(QString::fromStdString(Path("missing/libFLViewer.so"))); });
    ASSERT_TRUE(ChooseMenuItem(kCommandViewAlbumPages));
    EXPECT_EQ(messages_.shown, std::vector<QString>{QStringLiteral("Het albumweergaveprogramma kan niet worden geladen.")});
    EXPECT_GT(Controller()->GetUndoCount(), 0);
    EXPECT_FALSE(View()->IsPaintingSuppressed());
}

TEST_F(AlbumViewerTest, AMissingProfileIsToldOnceOnTheWindowThread)
{
    StartWithThreePages();
    ASSERT_TRUE(SetCmsConversion(1));
    ASSERT_TRUE(SetColorSpace(9));
    Play([&](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
        // Starting at -1, which differs from both answers used in these tests, 0 and 1, shows a
        // request that never returned an answer.
        int answers[2] = {-1, -1};
        // Each thread writes only its own answer and its own record's slot, so the two requests
        // can overlap without sharing data in the test.
        std::thread first([&] { answers[0] = AskViewerHost(param, 1, FLVR_FULL, &records[1].pFull); });
        std::thread second([&] { answers[1] = AskViewerHost(param, 2, FLVR_FULL, &records[2].pFull); });
        first.join();
        second.join();
        EXPECT_EQ(answers[0], 0);
        EXPECT_EQ(answers[1], 0);
        EXPECT_EQ(records[1].pFull, FLVIEWER_SLOT{FLVS_EMPTY});
        EXPECT_TRUE(messages_.shown.empty()) << "not from the loader threads";
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandViewAlbumPages));
    Settle();
    // Two requests failed, yet the list must hold exactly one message, and it may appear only
    // after the script has ended.
    EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(kProfileMissing)});
}

}  // namespace
}  // namespace apptest
