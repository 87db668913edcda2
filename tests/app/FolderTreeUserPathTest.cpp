// The folder trees of the work palette in the running program: a mounted
// volume of the test's own under "Deze computer", opened and browsed with the
// keyboard, folders made on disk meanwhile after F5, and a page template made
// meanwhile kept out of the template tab's tree.

#include "PaletteFixture.h"

#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPaletteImagesTypeTree.h"
#include "app/palettes/CFLDlgPalettePageTemplate.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/WorkPaletteButtonRules.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "platform/images/ImageFileWriters.h"
#include "widgets/FLCtrlButton.h"

#include "support/TreeItemTexts.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Fixture in which a plain folder plays the part of a mounted volume. The tree control takes its
// volumes from a replaceable source, which is set here for the length of one test.
class FolderTreeUserPathTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        usb_ = Path("media/USB");
        fs::create_directories(usb_ + "/Fotos");
        // The test waits for exactly these three photos to appear in the list.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(Qt::blue);
            ASSERT_TRUE(platform::WriteJpegFile(usb_ + "/Fotos/" + name, image, 90, {}));
        }
        volumes_ = {{QString::fromStdString(usb_), QStringLiteral("MIJN USB")}};
        // The source is set on the class, not on one tree, and it reads volumes_ through this. It
        // must therefore be in place before the program starts and be gone before the fixture is
        // destroyed.
        CFLFolderTreeCtrl::SetVolumeSource([this] { return volumes_; });
    }
    void TearDown() override
    {
        // The base goes first, so the volume list can still be asked for while it tears down; only
        // then is the source emptied.
        PaletteFixture::TearDown();
        CFLFolderTreeCtrl::SetVolumeSource({});
    }

    // Right opens the selected folder, Down steps to its first child.
    static void OpenAndStepIn(CFLFolderTreeCtrl* tree)
    {
        // On an item that is already open, Right can move into its first child. The Down below
        // would then go one step too far, so the key is sent only to a closed item.
        if (!tree->currentItem()->isExpanded())
            QTest::keyClick(tree, Qt::Key_Right);
        // Down reaches the first child only when the item is open; from a closed one it would go
        // to the next item at the same level or higher.
        ASSERT_TRUE(tree->currentItem()->isExpanded());
        QTest::keyClick(tree, Qt::Key_Down);
    }

    std::string usb_;
    std::vector<platform::MountedVolume> volumes_;
};

TEST_F(FolderTreeUserPathTest, AMountedVolumeIsBrowsedAndTheTreesFollowTheDisk)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    ASSERT_NE(Palette(), nullptr);
    auto* photos = dynamic_cast<CFLDlgPaletteImages*>(Palette()->GetPhotoPage());
    ASSERT_NE(photos, nullptr);
    Palette()->ResizePages(320, 760);
    Settle();

    // Verkenner, from the view button's menu.
    QTest::mouseClick(photos->GetButton(photos->GetViewType() == PhotoPalettePage::kGroupView
                                            ? CFLDlgPaletteImages::kGroupMenuButton
                                            : CFLDlgPaletteImages::kTreeMenuButton),
                      Qt::LeftButton);
    ASSERT_TRUE(photos->GetViewMenu()->isVisible());
    photos->GetViewAction(CFLDlgPaletteImages::kTreeViewCommand)->trigger();
    // Triggering an action from code does not close its menu, and an open popup would catch the
    // mouse clicks meant for the tree.
    photos->GetViewMenu()->hide();
    CFLFolderTreeCtrl* tree = photos->GetTreeView()->GetTree();
    CFLThumbsListCtrl* list = photos->GetTreeView()->GetList();

    QTreeWidgetItem* computer = tree->FindMyComputerItem(false);
    ASSERT_NE(computer, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(tree, computer));
    ASSERT_EQ(tree->currentItem(), computer);
    ASSERT_NO_FATAL_FAILURE(OpenAndStepIn(tree));
    // Kept for the check after F5, which reads the children of this same item.
    QTreeWidgetItem* volume = tree->currentItem();
    EXPECT_EQ(volume->text(0), QStringLiteral("MIJN USB"));
    ASSERT_NO_FATAL_FAILURE(OpenAndStepIn(tree));
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Fotos"));
    // The thumbnails are built while events are processed, so the test waits, for at most ten
    // seconds. Three rows alone are not enough: the flag tells that their thumbnails are finished
    // too.
    EXPECT_TRUE(QTest::qWaitFor([list] {
        return list->model()->rowCount() == 3 && (list->GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt);
    }, 10000));
    EXPECT_EQ(photos->GetTreeView()->GetCurrentFolder(), usb_ + "/Fotos");

    // Made directly on disk, without telling the tree, so that F5 has to find it.
    fs::create_directories(usb_ + "/Nieuw");
    QTest::keyClick(tree, Qt::Key_F5);
    EXPECT_EQ(ChildTexts(volume), (QStringList{"Fotos", "Nieuw"}));
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Fotos")) << "the selected folder stays";
    EXPECT_EQ(list->model()->rowCount(), 3);

    // The page-template tab: a template made after its folder was opened
    // stays out of the tree.
    auto* templates = dynamic_cast<CFLDlgPalettePageTemplate*>(Palette()->GetTemplatePage());
    ASSERT_NE(templates, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickTab(kTemplateTab));
    // Oud exists before the folder is opened, because an item without children could not be
    // expanded with Right.
    fs::create_directories(Path("Sjablonen/Oud"));
    CFLFolderTreeCtrl* templateTree = templates->Controls().Tree();
    QTreeWidgetItem* folder = templateTree->SelectPath(QString::fromStdString(Path("Sjablonen")));
    ASSERT_NE(folder, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(templateTree, folder));
    ASSERT_EQ(templateTree->currentItem(), folder);
    QTest::keyClick(templateTree, Qt::Key_Right);
    ASSERT_TRUE(folder->isExpanded());
    // The template is itself a directory, so only its name sets it apart from an ordinary folder;
    // the extension is in capitals here.
    fs::create_directories(Path("Sjablonen/Tuin.PTF"));
    // An ordinary folder made at the same moment proves that F5 did read the disk again. Without
    // it, the absence of Tuin.PTF could just mean that nothing was refreshed.
    fs::create_directories(Path("Sjablonen/Nieuw"));
    QTest::keyClick(templateTree, Qt::Key_F5);
    EXPECT_EQ(ChildTexts(folder), (QStringList{"Nieuw", "Oud"}));
}

}  // namespace
}  // namespace apptest
