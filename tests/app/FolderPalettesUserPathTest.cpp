// The user puts clip art and a layout frame on the page from the work
// palette's tabs, with the mouse, and finds the folders again after a
// restart.

#include "PaletteFixture.h"

#include "app/menus/CFLBitmapButton.h"
#include "app/palettes/CFLDlgPaletteClipart.h"
#include "app/palettes/CFLDlgPalettePageTemplate.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/WorkPaletteButtonRules.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "model/items/CFLItemImage.h"
#include "platform/files/SpecialFolders.h"

#include "support/FileBytes.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Fixture with a clip-art folder on disk that the machine settings already name before a test
// starts the program. Each test calls StartWithJob itself, so the files and the setting from SetUp
// are in place by then.
class FolderPalettesUserPathTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        clipart_ = Path("Clipart");
        // One picture lies in the top folder and two in Natuur. The row counts in the tests, 1 for
        // the top folder and 2 for Natuur, follow from this list, so a picture added here changes
        // them.
        for (const char* name : {"Zon.png", "Natuur/Blad.png", "Natuur/Bloem.png"}) {
            QImage picture(40, 30, QImage::Format_ARGB32);
            picture.fill(QColor(kBlue));
            // QImage::save does not create folders, so the parent has to exist first. For
            // Natuur/Bloem.png the folder is already there and create_directories leaves it alone.
            fs::create_directories(fs::path(clipart_ + "/" + name).parent_path());
            ASSERT_TRUE(picture.save(QString::fromStdString(clipart_ + "/" + name)));
        }
        WriteMachineString("CLIPART_FOLDER", clipart_);
    }

    // A return other than 1 is reported as a failure, but the test goes on with whatever count
    // holds, which is 0 if the call did not fill it in.
    int Count(int kind) const
    {
        int count = 0;
        EXPECT_EQ(Controller()->CountItems(kind, &count), 1);
        return count;
    }

    // Gives an empty string when the tracker's item is not an image or has no path. The null check
    // comes first because a std::string must not be built from a null pointer.
    static std::string ImagePath(CFLAbstractTracker* tracker)
    {
        CFLAbstractItem* item = nullptr;
        tracker->GetItem(&item);
        auto* image = dynamic_cast<CFLItemImage*>(item);
        return image && image->GetFilePath() ? image->GetFilePath() : "";
    }

    std::string clipart_;
};

// A new job refreshes the clip-art tab from the folder its tree shows: the
// top folder's pictures are there, and clicking it keeps them.
TEST_F(FolderPalettesUserPathTest, TheTopClipartFolderShowsItsPicturesInANewJob)
{
    // An ASSERT inside a helper only leaves that helper. The macro around the call ends the test
    // too, so the lines below never run on a program that did not start.
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    auto* cliparts = dynamic_cast<CFLDlgPaletteClipart*>(Palette()->GetClipartPage());
    ASSERT_NE(cliparts, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickTab(kClipartTab));
    CFLThumbsListCtrl* list = cliparts->Controls().List();
    QString selected;
    ASSERT_GT(cliparts->Controls().Tree()->GetSelectedPath(&selected), 0);
    EXPECT_EQ(selected.toStdString(), clipart_);
    // The two pictures in Natuur are not counted here: the list shows the selected folder itself,
    // without its subfolders.
    EXPECT_EQ(list->model()->rowCount(), 1) << "Zon.png";
    ASSERT_NO_FATAL_FAILURE(ClickFolder(cliparts->Controls().Tree(), clipart_ + "/Natuur"));
    EXPECT_EQ(list->model()->rowCount(), 2);
    // Going away and back makes the count run 1, 2, 1, which a list that was filled only once
    // could not show.
    ASSERT_NO_FATAL_FAILURE(ClickFolder(cliparts->Controls().Tree(), clipart_));
    EXPECT_EQ(list->model()->rowCount(), 1);
}

// One long run in which each step builds on the one before: the clipart count goes 1, 2 and stays
// 2 after Replace, then one frame is added, and the same numbers must come back after the restart.
TEST_F(FolderPalettesUserPathTest, ClipartAndALayoutFrameGoOnThePageAndTheirFoldersComeBack)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    ASSERT_NE(Palette(), nullptr);
    auto* cliparts = dynamic_cast<CFLDlgPaletteClipart*>(Palette()->GetClipartPage());
    auto* templates = dynamic_cast<CFLDlgPalettePageTemplate*>(Palette()->GetTemplatePage());
    ASSERT_TRUE(cliparts && templates);

    ASSERT_NO_FATAL_FAILURE(ClickTab(kClipartTab));
    ASSERT_TRUE(cliparts->isVisible());
    CFLThumbsListCtrl* list = cliparts->Controls().List();
    ASSERT_NO_FATAL_FAILURE(ClickFolder(cliparts->Controls().Tree(), clipart_ + "/Natuur"));
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Opening a folder chooses no thumbnail, so there is nothing to insert until the click below.
    EXPECT_FALSE(Palette()->GetInsertButton()->isEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(list, 0));
    ASSERT_TRUE(Palette()->GetInsertButton()->isEnabled());
    QTest::mouseClick(Palette()->GetInsertButton(), Qt::LeftButton);
    EXPECT_EQ(Count(kItemClipart), 1);

    // A double-click inserts what it hits.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(list, 1));
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(list, 1));
    // The event is built by hand with its local and global position. sendEvent delivers it at once
    // and does not take ownership, so it can live on the stack and is handled before the release.
    // The whole series of clicks may add just one item, from 1 to 2.
    QMouseEvent twice(QEvent::MouseButtonDblClick, Cell(list, 1), list->viewport()->mapToGlobal(Cell(list, 1)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &twice);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(list, 1));
    EXPECT_EQ(Count(kItemClipart), 2);

    // Replace puts the chosen clipart into the selected one.
    ItemArray selected;
    // The trackers are fetched before Replace, so that the path check further down looks at the
    // item that was already on the page and not at a new one.
    Controller()->GetSelectedItems(&selected);
    ASSERT_EQ(selected.size(), 1u) << "the inserted clipart is selected";
    // Cell 0 differs from cell 1, which the double-click inserted. Choosing the same cell again
    // would leave the path check unable to tell whether Replace did anything.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(list, 0));
    ASSERT_TRUE(Palette()->GetReplaceButton()->isEnabled());
    QTest::mouseClick(Palette()->GetReplaceButton(), Qt::LeftButton);
    EXPECT_EQ(Count(kItemClipart), 2);
    EXPECT_EQ(ImagePath(selected[0]), clipart_ + "/Natuur/Blad.png");

    // A layout frame from the shipped frames.
    const std::string frames = platform::SpecialFolders::InstallFolder() + "/PageTemplates/Frames";
    ASSERT_NO_FATAL_FAILURE(ClickTab(kTemplateTab));
    CFLThumbsListCtrl* templateList = templates->Controls().List();
    ASSERT_NO_FATAL_FAILURE(ClickFolder(templates->Controls().Tree(), frames));
    // The number belongs to the frames folder of the installation, not to files made by this test,
    // so adding or removing a frame there means changing it here.
    ASSERT_EQ(templateList->model()->rowCount(), 3);
    QTest::mouseClick(templateList->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(templateList, 0));
    ASSERT_TRUE(Palette()->GetInsertButton()->isEnabled());
    QTest::mouseClick(Palette()->GetInsertButton(), Qt::LeftButton);
    EXPECT_EQ(Count(kItemLayoutFrame), 1);

    // The job keeps the items, and the folders that gave something head the
    // recent lists after a restart.
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(Count(kItemClipart), 2);
    EXPECT_EQ(Count(kItemLayoutFrame), 1);
    ASSERT_NE(Palette(), nullptr);
    // The page pointers from before Quit belong to the earlier run, so both are fetched again from
    // the new palette.
    cliparts = dynamic_cast<CFLDlgPaletteClipart*>(Palette()->GetClipartPage());
    templates = dynamic_cast<CFLDlgPalettePageTemplate*>(Palette()->GetTemplatePage());
    ASSERT_TRUE(cliparts && templates);
    ASSERT_GT(cliparts->Controls().Combo()->count(), 0);
    // The head of the list is Natuur, the folder the pictures were inserted from, and not the top
    // folder named in the settings.
    EXPECT_EQ(cliparts->Controls().Combo()->itemData(0).toString().toStdString(), clipart_ + "/Natuur");
    ASSERT_GT(templates->Controls().Combo()->count(), 0);
    EXPECT_EQ(templates->Controls().Combo()->itemData(0).toString().toStdString(), frames);
}

}  // namespace
}  // namespace apptest
