// The user holds the right button on a thumbnail of the work palette and
// reads the facts of the photo, frame or page template under it until the
// button is let go, wherever that happens.

#include "PaletteFixture.h"

#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"
#include "app/palettes/CFLDlgPalettePageTemplate.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/WorkPaletteButtonRules.h"
#include "common/NumberTexts.h"
#include "common/StringTable.h"
#include "library/browsers/CFLDnfInfoWnd.h"
#include "library/browsers/CFLExifInfoWnd.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLInfoWnd.h"
#include "library/browsers/CFLPageTemplateInfoWnd.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CFLAttrPage.h"
#include "model/records/JobPaperInfo.h"
#include "platform/files/SpecialFolders.h"
#include "platform/images/ImageFileWriters.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Each test presses the right button on a list cell, reads the pop-up while the button is still
// down and then lets go. The press goes straight to the list's viewport, while the release usually
// goes through the window, so the pair also shows that the pop-up holds the mouse in between.
class InfoPopupUserPathTest : public PaletteFixture {
protected:
    // The pop-ups on screen now.
    static std::vector<CFLInfoWnd*> ShownPopups()
    {
        // A pop-up is a top-level window, so it is found among the application's windows and not
        // under the palette. Hidden ones are skipped, so a pop-up object that outlives its showing
        // does not count.
        std::vector<CFLInfoWnd*> shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* popup = dynamic_cast<CFLInfoWnd*>(top); popup && popup->isVisible())
                shown.push_back(popup);
        }
        return shown;
    }
    // The right button let go over the middle of the page view, as the
    // window system hands it over: to whoever holds the mouse.
    void ReleaseOverTheView()
    {
        // The release is given to the native window and not to a widget, because a release sent to
        // a widget would reach that widget whoever holds the mouse. The position therefore has to
        // be in the window's coordinates, which is what mapTo makes of the viewport's centre.
        QWidget* view = View()->viewport();
        QWidget* window = view->window();
        const QPoint at = view->mapTo(window, view->rect().center());
        QTest::mouseRelease(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        Settle();
    }
    // The list comes back through a pointer because the ASSERT macros need a function that returns
    // void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE; after an early return the caller's
    // pointer still has its old value.
    void ShowFramesOnTheTemplateTab(CFLThumbsListCtrl** list)
    {
        auto* templates = dynamic_cast<CFLDlgPalettePageTemplate*>(Palette()->GetTemplatePage());
        ASSERT_NE(templates, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickTab(kTemplateTab));
        const std::string frames = platform::SpecialFolders::InstallFolder() + "/PageTemplates/Frames";
        ASSERT_NO_FATAL_FAILURE(ClickFolder(templates->Controls().Tree(), frames));
        *list = templates->Controls().List();
        ASSERT_GT((*list)->model()->rowCount(), 0);
    }
};

TEST_F(InfoPopupUserPathTest, RightHoldOnAPalettePhotoShowsItsNameAndSizeUntilReleased)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    Palette()->ResizePages(320, 760);
    auto* photos = dynamic_cast<CFLDlgPaletteImages*>(Palette()->GetPhotoPage());
    ASSERT_NE(photos, nullptr);
    const std::string folder = Path("Vakantie");
    fs::create_directories(folder);
    const std::string photo = folder + "/haven.jpg";
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(kBlue));
    ASSERT_TRUE(platform::WriteJpegFile(photo, picture, 90, {}));
    CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(db, nullptr);
    ASSERT_NE(db->ImportImage(photo, 0, false), nullptr);
    photos->ShowAllPhotos();
    Settle();
    CFLThumbsListCtrl* list = photos->GetGroupView()->GetList();
    ASSERT_EQ(list->model()->rowCount(), 1);

    // Only the press is sent here. The checks that follow run with the button still held, since
    // the release is what takes the pop-up away.
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, Cell(list, 0));
    const std::vector<CFLInfoWnd*> shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    const CFLInfoWnd* popup = shown.front();
    ASSERT_NE(dynamic_cast<const CFLExifInfoWnd*>(popup), nullptr);
    ASSERT_EQ(popup->Rows().size(), 8u);
    EXPECT_EQ(popup->Rows()[0].label, LoadString(167));
    EXPECT_EQ(popup->Rows()[0].value, QStringLiteral("haven.jpg"));
    // The expected text is made from the file just written, because the length of a JPEG depends
    // on the encoder. The 64 x 48 in the next check is fixed by the picture made above.
    EXPECT_EQ(popup->Rows()[3].value, FormatFileSize(fs::file_size(photo)));
    EXPECT_EQ(popup->Rows()[4].value, QStringLiteral("64 x 48"));
    // The cell's rectangle is in viewport coordinates and the pop-up's geometry in screen
    // coordinates, so the corner is mapped to the screen before the two are compared.
    const QRect cell = list->visualRect(list->model()->index(0, 0));
    const QRect thumbnail(list->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    EXPECT_FALSE(popup->geometry().intersects(thumbnail)) << "beside the thumbnail, not over it";

    ReleaseOverTheView();
    EXPECT_TRUE(ShownPopups().empty());
    // With no grabber left, the mouse is free again; a grab that outlived the pop-up would keep
    // later clicks from the widgets under them.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(InfoPopupUserPathTest, RightHoldOnAFrameAndAPageTemplateShowsTheirSizes)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    // A page template of the job's page, saved beside the shipped frames'
    // copy the test makes.
    const std::string templates = Path("Sjablonen");
    fs::create_directories(templates);
    const std::string frames = platform::SpecialFolders::InstallFolder() + "/PageTemplates/Frames";
    // One copied frame beside one saved page template gives the folder exactly two rows, one of
    // each kind.
    fs::copy_file(frames + "/Frame-OneWindow.dnf", templates + "/Frame-OneWindow.dnf");
    const std::string folder = templates + "/Blad.PTF";
    CFLAttrPageTemplate* pageTemplate = Page()->GetAttrPage()->GetTemplateAttr();
    // The path is set before the page file is written, and the thumbnail is put into that same
    // folder afterwards.
    ASSERT_TRUE(pageTemplate->SetPath(CFLString(folder.c_str())));
    ASSERT_TRUE(Controller()->WriteCurrentJobPageFile(0, 2));
    QImage thumbnail(40, 56, QImage::Format_RGB32);
    thumbnail.fill(QColor(kGreen));
    ASSERT_TRUE(platform::WriteJpegFile(folder + "/pageThumbnail.jpg", thumbnail, 90, {}));

    auto* page = dynamic_cast<CFLDlgPalettePageTemplate*>(Palette()->GetTemplatePage());
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickTab(kTemplateTab));
    ASSERT_NO_FATAL_FAILURE(ClickFolder(page->Controls().Tree(), templates));
    CFLThumbsListCtrl* list = page->Controls().List();
    ASSERT_EQ(list->model()->rowCount(), 2);
    // The order of the two rows is not assumed. If neither is a frame the loop stops at 2 and the
    // ASSERT fails; otherwise 1 - frameRow is the template's row, so 0 gives 1 and 1 gives 0.
    int frameRow = 0;
    while (frameRow < 2 && !CFLDlgPalettePageTemplate::IsFrameFile(list->GetItemFilePath(frameRow)))
        ++frameRow;
    ASSERT_LT(frameRow, 2);

    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, Cell(list, frameRow));
    std::vector<CFLInfoWnd*> shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(dynamic_cast<CFLDnfInfoWnd*>(shown.front()), nullptr);
    // The frame is a shipped file, so only the units at the end of its values are checked and not
    // the numbers.
    EXPECT_TRUE(shown.front()->Rows()[0].value.endsWith(QStringLiteral(" pixel")));
    EXPECT_TRUE(shown.front()->Rows()[1].value.endsWith(QStringLiteral(" dpi")));
    ReleaseOverTheView();
    EXPECT_TRUE(ShownPopups().empty());

    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, Cell(list, 1 - frameRow));
    shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(dynamic_cast<CFLPageTemplateInfoWnd*>(shown.front()), nullptr);
    EXPECT_EQ(shown.front()->Rows()[0].value, QStringLiteral("210.0 mm  x  297.0 mm"));
    EXPECT_FALSE(shown.front()->Rows()[1].value.isEmpty()) << "the layout file's date";
    ReleaseOverTheView();
    EXPECT_TRUE(ShownPopups().empty());
}

TEST_F(InfoPopupUserPathTest, WithNoJobOpenTheRightPressShowsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    CFLThumbsListCtrl* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowFramesOnTheTemplateTab(&list));
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, Cell(list, 0));
    // This first press proves that the cell gives a pop-up while a job is open, so the empty
    // result further on comes from the missing job and not from a wrong cell.
    ASSERT_EQ(ShownPopups().size(), 1u) << "with the job open the frame's facts show";
    ReleaseOverTheView();

    // The new-job dialog ends without making a job: the open one is closed.
    JobMenu()->SetNewJobDialogRunner([](CFLDlgCreateNewJob&) { return true; });
    questions_.answers = {UserQuestions::kNo};
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_EQ(OpenJob(), nullptr);
    Settle();
    ASSERT_GT(list->model()->rowCount(), 0) << "the frames stay listed";
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, Cell(list, 0));
    EXPECT_TRUE(ShownPopups().empty());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // Nothing holds the mouse now, so the release can go straight to the list. It pairs with the
    // press, so the button is not left down.
    QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, Cell(list, 0));
}

}  // namespace
}  // namespace apptest
