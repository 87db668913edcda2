// The clip-art and page-template tabs on their own: which files they list,
// their tree, recent folders and size slider, and what they keep in the
// settings.

#include "AppFixture.h"

#include "app/palettes/CFLDlgPaletteClipart.h"
#include "app/palettes/CFLDlgPalettePageTemplate.h"
#include "common/Preferences.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "platform/system/Registry.h"
#include "platform/files/SpecialFolders.h"

#include "support/FileBytes.h"
#include "support/FourChannelJpeg.h"
#include "support/PngBuilder.h"
#include "support/TempTree.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <filesystem>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// A complete 2 x 2 PNG of the bit depth and colour type, written the way
// the format allows it (Qt's writer picks its own depths).
std::string Png(int depth, int colourType)
{
    testfiles::PngBuilder png;
    png.Header(2, 2, depth, colourType);
    // A palette image needs its colour table before the pixels. It has three bytes for each of the
    // 2^depth entries: 768 bytes at depth 8, 48 at depth 4.
    if (colourType == 3)
        png.Chunk("PLTE", QByteArray(3 * (1 << depth), '\x40'));
    return png.Pixels().Bytes().toStdString();
}

std::string Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::string ColourJpeg()
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return Encoded(image, "JPG");
}

// A colour JPEG whose header runs past the first read: comment segments of
// the largest size sit between the start marker and the frame.
std::string LongHeaderJpeg()
{
    const std::string jpeg = ColourJpeg();
    std::string comments;
    // The length field FF FF counts its own two bytes, which leaves 0xFFFF - 2 = 65533 bytes of
    // text. With the marker a segment takes 0x10001 bytes, and three of them push the frame header
    // back by 196611 bytes. They go in after the two bytes of the start marker.
    for (int i = 0; i < 3; ++i)
        comments += std::string("\xFF\xFE\xFF\xFF", 4) + std::string(0xFFFF - 2, 'c');
    return jpeg.substr(0, 2) + comments + jpeg.substr(2);
}

// A complete RGBA PNG of a few megabytes, held in a private chunk.
std::string LargePng()
{
    testfiles::PngBuilder png;
    // 3 << 20 is 3145728 bytes. The chunk stands before the pixels, so the picture data comes only
    // after it.
    png.Header(2, 2).Chunk("zzLg", QByteArray(3 << 20, 'z'));
    return png.Pixels().Bytes().toStdString();
}

// The 8-bit grey format is written as a JPEG with a single channel, which the clip-art filter
// refuses.
std::string GreyJpeg()
{
    QImage image(16, 12, QImage::Format_Grayscale8);
    image.fill(128);
    return Encoded(image, "JPG");
}

std::string FourChannelJpeg(const TempTree& disk, bool ycck)
{
    const std::string path = disk.At(ycck ? "made/ycck.jpg" : "made/cmyk.jpg");
    // The picture is made in a folder of its own, apart from the clips folder that the test fills,
    // and handed back as bytes like the other samples.
    fs::create_directories(disk.At("made"));
    return WriteFourChannelJpeg(path, ycck) ? testfiles::ReadFile(path) : std::string();
}

// The events a real double-click brings, the second press included (the
// test library's double-click leaves it out, and a list takes a double-click
// only on the item it was pressed on).
void DoubleClick(QWidget* widget, const QPoint& point)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
    QMouseEvent twice(QEvent::MouseButtonDblClick, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Delivered directly and not queued, so what the double-click sets off has happened before the
    // release is sent.
    QApplication::sendEvent(widget, &twice);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
}

// A file counts as clip art when its name ending is accepted and its content is a complete picture
// in colour with 8 bits per channel or palette index. Each row breaks or bends one of these. The
// ending only lets a file in for inspection: a PNG named .jpg still passes, while a JPEG named
// .gif does not.
TEST(ClipartFiles, TheNameAndTheHeaderDecide)
{
    TempTree disk;
    const std::string jpeg = ColourJpeg();
    const std::string rgba = Png(8, 6);
    // The lengths are chosen at the edges. 64 bytes after the end of a JPEG are tolerated and 65
    // are not. The header that never ends is cut after the start marker and the three comments, at
    // 3 * 0x10001 + 2 bytes, and gets an end marker, so a proper ending does not make up for the
    // missing frame header. The truncated PNG loses its last 12 bytes, the size of the closing
    // IEND chunk.
    const struct {
        const char* name;
        std::string bytes;
        bool clipart;
    } rows[] = {
        {"Logo.JPG", jpeg, true},
        {"photo.jpeg", jpeg, true},
        {"photo.jpe", jpeg, true},
        {"logo.jpg.bak", jpeg, false},
        {"logo.gif", jpeg, false},
        {"logo.wmf", jpeg, false},
        {"logo.emf", jpeg, false},
        {"palette256.png", Png(8, 3), true},
        {"rgb.png", Png(8, 2), true},
        {"rgba.PNG", rgba, true},
        {"png-inside.jpg", rgba, true},
        {"grey.jpg", GreyJpeg(), false},
        {"cmyk.jpg", FourChannelJpeg(disk, false), false},
        {"ycck.jpg", FourChannelJpeg(disk, true), false},
        {"grey.png", Png(8, 0), false},
        {"grey-alpha.png", Png(8, 4), false},
        {"one-bit.png", Png(1, 3), false},
        {"four-bit.png", Png(4, 3), false},
        {"sixteen-bit.png", Png(16, 6), false},
        {"sixteen-bit-rgb.png", Png(16, 2), false},
        {"truncated.jpg", jpeg.substr(0, jpeg.size() * 2 / 3), false},
        {"padded.jpg", jpeg + std::string(64, '\0'), true},
        {"padded-too-far.jpg", jpeg + std::string(65, '\0'), false},
        {"long-header.jpg", LongHeaderJpeg(), true},
        {"header-never-ends.jpg", LongHeaderJpeg().substr(0, 3 * 0x10001 + 2) + "\xFF\xD9", false},
        {"large.png", LargePng(), true},
        {"large-truncated.png", LargePng().substr(0, (3 << 20) + 40), false},
        {"truncated.png", rgba.substr(0, rgba.size() - 12), false},
        {"text.jpg", "not a picture at all", false},
        {"empty.png", "", false},
    };
    for (const auto& row : rows) {
        const std::string path = disk.At(std::string("clips/") + row.name);
        ASSERT_TRUE(testfiles::WriteFile(path, row.bytes)) << row.name;
        EXPECT_EQ(CFLDlgPaletteClipart::IsClipartFile(QString::fromStdString(path)), row.clipart) << row.name;
    }
    // The made PNGs are real pictures, so only the filter refuses them.
    for (const char* made : {"four-bit.png", "grey.png", "sixteen-bit.png", "palette256.png"})
        EXPECT_FALSE(QImage(disk.QAt(std::string("clips/") + made)).isNull()) << made;
    // A file that does not exist is answered with false like any other refusal.
    EXPECT_FALSE(CFLDlgPaletteClipart::IsClipartFile(disk.QAt("clips/missing.jpg")));
}

// The order ignores case, as A.png comes before b.png. The picture in Sub is left out because the
// scan does not go into subfolders, and broken.png because its content is no picture.
TEST(ClipartFiles, AScanListsTheFolderItselfSortedByName)
{
    TempTree disk;
    const std::string png = Png(8, 6);
    for (const char* name : {"b.png", "A.png", "c.png", "Sub/inner.png"})
        ASSERT_TRUE(testfiles::WriteFile(disk.At(std::string("clips/") + name), png));
    ASSERT_TRUE(testfiles::WriteFile(disk.At("clips/broken.png"), "nothing"));
    QStringList files;
    EXPECT_TRUE(CFLDlgPaletteClipart::ScanFolder(disk.QAt("clips"), &files));
    EXPECT_EQ(files, (QStringList{disk.QAt("clips/A.png"), disk.QAt("clips/b.png"), disk.QAt("clips/c.png")}));

    // Emptied so that the last check can show that the failed scans added nothing.
    files.clear();
    EXPECT_FALSE(CFLDlgPaletteClipart::ScanFolder(disk.QAt("clips/Sub/none"), &files));
    EXPECT_FALSE(CFLDlgPaletteClipart::ScanFolder(disk.QAt("missing"), &files));
    EXPECT_TRUE(files.isEmpty());
}

// Ties the test to the folder delivered with the program: three pictures at the top and two in
// Natuur. Adding or removing clip art there means changing these counts.
TEST(ClipartFiles, TheShippedClipartIsListed)
{
    const QString shipped = QString::fromStdString(platform::SpecialFolders::InstallFolder() + "/Clipart");
    QStringList files;
    EXPECT_TRUE(CFLDlgPaletteClipart::ScanFolder(shipped, &files));
    EXPECT_EQ(files.size(), 3);
    files.clear();
    EXPECT_TRUE(CFLDlgPaletteClipart::ScanFolder(shipped + "/Natuur", &files));
    EXPECT_EQ(files.size(), 2);
}

// A page template is a folder ending in .PTF and is listed by its thumbnail, while a layout frame
// is a .dnf file and is listed itself. Endings and the thumbnail's name match in any case, and the
// path keeps the spelling found on disk. A .STF folder, a .PTF folder without a thumbnail and a
// folder named just .PTF give nothing.
TEST(TemplateFiles, PageTemplatesAndLayoutFramesAreListed)
{
    TempTree disk;
    const struct {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> listed;
    } rows[] = {
        {"show set",
         {"Garden.PTF/pageThumbnail.jpg", "Garden.PTF/Garden.TLX", "Frame1.dnf", "Frame2.DNF",
          "Album.STF/pageThumbnail.jpg", "notes.txt"},
         {"Frame1.dnf", "Frame2.DNF", "Garden.PTF/pageThumbnail.jpg"}},
        {"lower-case folder", {"winter.ptf/pageThumbnail.jpg"}, {"winter.ptf/pageThumbnail.jpg"}},
        {"thumbnail spelt on Windows", {"Old.PTF/PAGETHUMBNAIL.JPG"}, {"Old.PTF/PAGETHUMBNAIL.JPG"}},
        {"no thumbnail", {"Bare.PTF/Bare.TLX"}, {}},
        {"bare ending", {".PTF/pageThumbnail.jpg", "frame.dnf.old"}, {}},
    };
    for (const auto& row : rows) {
        const std::string folder = std::string("t/") + row.name;
        disk.Folder(folder);
        for (const std::string& file : row.files)
            disk.File(folder + "/" + file);
        QStringList listed;
        // The result says whether anything was listed: an existing folder without templates gives
        // false.
        EXPECT_EQ(CFLDlgPalettePageTemplate::ScanFolder(disk.QAt(folder), &listed), !row.listed.empty()) << row.name;
        QStringList expected;
        for (const std::string& file : row.listed)
            expected << disk.QAt(folder + "/" + file);
        EXPECT_EQ(listed, expected) << row.name;
    }

    QStringList files;
    // The trailing slash must not show up as a double slash in the path that is added.
    EXPECT_TRUE(CFLDlgPalettePageTemplate::AddTemplateFolder(disk.QAt("t/show set/Garden.PTF/"), &files));
    EXPECT_EQ(files, QStringList{disk.QAt("t/show set/Garden.PTF/pageThumbnail.jpg")});
}

// A clip-art folder named by the machine settings, with pictures in it.
class ClipartPageTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        clipart_ = Path("Clipart");
        // The pictures and the setting have to be in place before a test builds its page, because
        // the page lists the folder while it is constructed. The names are out of order on purpose
        // of the sorting, and Natuur holds one picture for the tests that change folder.
        for (const char* name : {"Ster.png", "Zon.png", "Ballon.png", "Natuur/Blad.png"})
            ASSERT_TRUE(testfiles::WriteFile(clipart_ + "/" + name, Png(8, 6)));
        ASSERT_TRUE(testfiles::WriteFile(clipart_ + "/leesmij.txt", "tekst"));
        // A folder without pictures, for the test that empties the list.
        fs::create_directories(clipart_ + "/Leeg");
        WriteMachineString("CLIPART_FOLDER", clipart_);
    }
    static QStringList Names(const QStringList& paths)
    {
        QStringList names;
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        return names;
    }
    // Selects through the selection model and not with the mouse. Each row is added to the
    // selection in its turn, so the page may report several steps on the way.
    static void Select(CFLThumbsListCtrl* list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (const int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
    }

    std::string clipart_;
};

TEST_F(ClipartPageTest, TheClipartFolderIsTheSelectedRootAndItsPicturesAreListed)
{
    CFLDlgPaletteClipart page;
    FolderPaletteControls& controls = page.Controls();
    ASSERT_EQ(controls.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(controls.Tree()->topLevelItem(0)->text(0), QStringLiteral("Clipart"));
    QString selected;
    // A result above zero means that a folder is selected; with nothing selected the tree answers
    // -1, as the template page shows.
    ASSERT_GT(controls.Tree()->GetSelectedPath(&selected), 0);
    EXPECT_EQ(selected.toStdString(), clipart_);
    EXPECT_EQ(controls.CurrentFolder().toStdString(), clipart_);
    EXPECT_EQ(Names(controls.List()->FileNames(0)), (QStringList{"Ballon.png", "Ster.png", "Zon.png"}));
    EXPECT_EQ(controls.List()->model()->rowCount(), 3);
    EXPECT_EQ(controls.List()->GetListType(), 3);
    EXPECT_TRUE(controls.Slider()->isEnabled());
    // The combo box shows no entry: the folder came from the tree and not from the recent folders.
    EXPECT_EQ(controls.Combo()->currentIndex(), -1);

    // The page reports each selection, and hands the files over in list order.
    QSignalSpy selections(&page, &PalettePage::selectionChanged);
    Select(controls.List(), {2, 0});
    ASSERT_FALSE(selections.isEmpty());
    // The last report counts, since clearing and adding rows one at a time can give several.
    EXPECT_EQ(selections.last().front().toInt(), 2);
    const std::vector<std::string> files = page.GetSelectedFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(fs::path(files[0]).filename(), "Ballon.png");
    EXPECT_EQ(fs::path(files[1]).filename(), "Zon.png");

    // A folder without clip art empties the list and the slider goes off; the
    // dropped selection is reported.
    selections.clear();
    // SelectPath finds the tree item for the folder, and SelectFolderItem makes it the chosen one,
    // which refills the list.
    controls.Tree()->SelectFolderItem(controls.Tree()->SelectPath(QString::fromStdString(clipart_ + "/Leeg")));
    EXPECT_EQ(controls.List()->model()->rowCount(), 0);
    EXPECT_FALSE(controls.Slider()->isEnabled());
    ASSERT_FALSE(selections.isEmpty());
    EXPECT_EQ(selections.last().front().toInt(), 0);
    EXPECT_TRUE(page.GetSelectedFiles().empty());

    controls.Tree()->SelectFolderItem(controls.Tree()->SelectPath(QString::fromStdString(clipart_ + "/Natuur")));
    EXPECT_EQ(Names(controls.List()->FileNames(0)), QStringList{"Blad.png"});
}

TEST_F(ClipartPageTest, ADoubleClickAsksForAnInsertion)
{
    CFLDlgPaletteClipart page;
    page.resize(300, 600);
    page.show();
    CFLThumbsListCtrl* list = page.Controls().List();
    // The cell's place on the screen is asked for below, so the window has to be shown and laid
    // out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy inserts(&page, &PalettePage::doubleClicked);
    // Row 1 is Ster.png: the list is sorted as Ballon, Ster, Zon.
    const QRect cell = list->visualRect(list->model()->index(1, 0));
    ASSERT_TRUE(cell.isValid());
    DoubleClick(list->viewport(), cell.center());
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(fs::path(page.GetSelectedFiles().at(0)).filename(), "Ster.png");
}

TEST_F(ClipartPageTest, SliderMovesWithinTheDelayReloadOnceAtTheLastSize)
{
    // Stores size index 0 for the clip-art tab before the page reads it. Index 0 gives thumbnails
    // of 55 pixels and index 2 gives 210.
    ASSERT_TRUE(SetThumbSize(1, 0));
    CFLDlgPaletteClipart page;
    FolderPaletteControls& controls = page.Controls();
    EXPECT_EQ(controls.List()->GetThumbSize(), 55);
    QSignalSpy resets(controls.List()->model(), &QAbstractItemModel::modelReset);
    // Two moves in a row, both within the delay. The middle size must not cause a reload of its
    // own.
    controls.Slider()->setValue(1);
    controls.Slider()->setValue(2);
    EXPECT_EQ(resets.count(), 0) << "nothing before the delay";
    EXPECT_TRUE(controls.IsReloadPending());
    // Waits for the pending reload to finish instead of sleeping for a fixed time; the 20 seconds
    // are only the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controls.IsReloadPending(); }, 20000));
    // Nothing further is pending, nor any event the reload posted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(controls.List()->GetThumbSize(), 210);
    // A reload resets the model twice, so a second one would show up as a count of 4.
    EXPECT_EQ(resets.count(), 2) << "one reload: emptied, then filled";
    EXPECT_EQ(controls.List()->model()->rowCount(), 3);
}

TEST_F(ClipartPageTest, TheSizeAndTheRecentFoldersAreKeptOverARestart)
{
    {
        // The first page lives in its own block, so it is gone before the second one is built and
        // reads the settings, as after a restart.
        CFLDlgPaletteClipart page;
        page.Controls().Slider()->setValue(2);
        page.Controls().Tree()->SelectFolderItem(
            page.Controls().Tree()->SelectPath(QString::fromStdString(clipart_ + "/Natuur")));
        page.AddCurrentFolderToRecent();
    }
    // The first argument 1 stands for the clip-art tab in the stored sizes and recent folders; the
    // template tests use 2 for theirs.
    EXPECT_EQ(GetThumbSize(1), 2);
    CFLDlgPaletteClipart page;
    EXPECT_EQ(page.Controls().SizeIndex(), 2);
    ASSERT_EQ(page.Controls().Combo()->count(), 1);
    EXPECT_EQ(page.Controls().Combo()->itemData(0).toString().toStdString(), clipart_ + "/Natuur");
}

TEST_F(ClipartPageTest, ADeletedRecentFolderLeavesTheComboAndTheListKeepsItsContent)
{
    // Saved before the page is built, because the combo box is filled from the settings at that
    // time. The first folder does not exist on disk.
    ASSERT_TRUE(SaveRecentFolder(1, 0, Path("Gone")));
    ASSERT_TRUE(SaveRecentFolder(1, 1, clipart_ + "/Natuur"));
    CFLDlgPaletteClipart page;
    FolderPaletteControls& controls = page.Controls();
    CFLCmbRecent* combo = controls.Combo();
    ASSERT_EQ(combo->count(), 2);

    combo->setCurrentIndex(0);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so the signal is sent by hand.
    emit combo->activated(0);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemData(0).toString().toStdString(), clipart_ + "/Natuur");
    // The failed choice removes its entry and changes nothing else: the three pictures and the
    // current folder stay.
    EXPECT_EQ(controls.List()->model()->rowCount(), 3);
    EXPECT_EQ(controls.CurrentFolder().toStdString(), clipart_);

    // An existing one is shown; the tree keeps its own selection.
    combo->setCurrentIndex(0);
    // With the missing folder gone from the combo box, index 0 is now Natuur.
    emit combo->activated(0);
    EXPECT_EQ(Names(controls.List()->FileNames(0)), QStringList{"Blad.png"});
    QString treeFolder;
    controls.Tree()->GetSelectedPath(&treeFolder);
    EXPECT_EQ(treeFolder.toStdString(), clipart_);
}

TEST_F(ClipartPageTest, AMissingClipartFolderLeavesThePageEmptyAndTheRecentFoldersAlone)
{
    WriteMachineString("CLIPART_FOLDER", Path("NoClipart"));
    // Fills all the slots, so that a single entry written or moved by the page would be noticed
    // below.
    for (int i = 0; i < CFLCmbRecent::kMaxRecent; ++i)
        ASSERT_TRUE(SaveRecentFolder(1, i, Path("Recent") + std::to_string(i)));
    {
        CFLDlgPaletteClipart page;
        EXPECT_EQ(page.Controls().Tree()->topLevelItemCount(), 0);
        EXPECT_EQ(page.Controls().List()->model()->rowCount(), 0);
        EXPECT_EQ(page.Controls().Combo()->count(), 0);
        // There is no current folder to add, so this must leave the stored folders as they are.
        page.AddCurrentFolderToRecent();
    }
    // Read after the page has been destroyed, so anything it might store on closing is covered
    // too.
    for (int i = 0; i < CFLCmbRecent::kMaxRecent; ++i) {
        std::string folder;
        ASSERT_TRUE(LoadRecentFolder(1, i, &folder));
        EXPECT_EQ(folder, Path("Recent") + std::to_string(i));
    }
}

TEST_F(ClipartPageTest, TheComboFollowsTheJobOnlyWhileItHoldsFolders)
{
    CFLDlgPaletteClipart page;
    FolderPaletteControls& controls = page.Controls();
    ASSERT_EQ(controls.Combo()->count(), 0);
    page.EnableControls(true);
    EXPECT_TRUE(controls.Tree()->isEnabled());
    EXPECT_TRUE(controls.Slider()->isEnabled());
    // The combo box has no entries, so it stays off although the tree and the slider go on.
    EXPECT_FALSE(controls.Combo()->isEnabled());
    page.AddCurrentFolderToRecent();
    // Asked again now that the combo box holds one folder.
    page.EnableControls(true);
    EXPECT_TRUE(controls.Combo()->isEnabled());
    page.EnableControls(false);
    EXPECT_FALSE(controls.Tree()->isEnabled());
    EXPECT_FALSE(controls.Slider()->isEnabled());
    EXPECT_FALSE(controls.Combo()->isEnabled());
}

class TemplatePageTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The page takes its desktop folder from HOME. The old value is kept here and put back in
        // TearDown, as the environment is shared by all tests of the process.
        savedHome_ = qgetenv("HOME");
        home_ = Path("home");
        fs::create_directories(home_ + "/Desktop");
        qputenv("HOME", QByteArray::fromStdString(home_));
        templates_ = home_ + "/Sjablonen";
        // The files hold a single letter: the scan goes by names and does not look into them.
        // Album.STF is there to be left out, and Kader is an ordinary subfolder.
        for (const char* file : {"Garden.PTF/pageThumbnail.jpg", "Garden.PTF/Garden.TLX", "Frame1.dnf",
                                 "Album.STF/pageThumbnail.jpg", "Kader/Frame2.DNF"})
            ASSERT_TRUE(testfiles::WriteFile(templates_ + "/" + file, "x"));
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
        AppFixture::TearDown();
    }

    QByteArray savedHome_;
    std::string home_;
    std::string templates_;
};

TEST_F(TemplatePageTest, ThePageStartsAtTheDesktopWithNothingChosen)
{
    CFLDlgPalettePageTemplate page;
    FolderPaletteControls& controls = page.Controls();
    CFLFolderTreeCtrl* tree = controls.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(tree->topLevelItem(0)).toStdString(), home_ + "/Desktop");
    // Nothing is selected in the tree, so the list is empty too. The path argument may be null
    // when just the result is wanted.
    EXPECT_EQ(tree->GetSelectedPath(nullptr), -1);
    EXPECT_EQ(controls.List()->model()->rowCount(), 0);
    EXPECT_EQ(controls.List()->GetListType(), 4);
    EXPECT_TRUE(page.GetSelectedPath().empty());

    // The tree hides the templates it lists.
    QTreeWidgetItem* folder = tree->SelectPath(QString::fromStdString(templates_));
    ASSERT_NE(folder, nullptr);
    folder->setExpanded(true);
    // Of the three subfolders only Kader is left. Album.STF is hidden as well as Garden.PTF,
    // although the list does not show it either.
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("Kader"));

    tree->SelectFolderItem(folder);
    const QStringList& listed = controls.List()->FileNames(1);
    EXPECT_EQ(listed, (QStringList{QString::fromStdString(templates_ + "/Frame1.dnf"),
                                   QString::fromStdString(templates_ + "/Garden.PTF/pageThumbnail.jpg")}));
    EXPECT_EQ(controls.List()->model()->rowCount(), 2);
    // Row 1 is the thumbnail of Garden.PTF, after Frame1.dnf. The chosen path is that of the
    // thumbnail and not of the template folder.
    controls.List()->selectionModel()->select(controls.List()->model()->index(1, 0), QItemSelectionModel::Select);
    EXPECT_EQ(page.GetSelectedPath(), templates_ + "/Garden.PTF/pageThumbnail.jpg");
}

// Where the installation has its page templates, the tab opens there with
// them listed.
TEST_F(TemplatePageTest, ThePageStartsAtTheInstalledPageTemplates)
{
    // Written before the page is built, which reads it to choose its first folder.
    WriteMachineString("PAGETEMPLATE_FOLDER", templates_);
    CFLDlgPalettePageTemplate page;
    FolderPaletteControls& controls = page.Controls();
    QString selected;
    ASSERT_GT(controls.Tree()->GetSelectedPath(&selected), 0);
    EXPECT_EQ(selected.toStdString(), templates_);
    EXPECT_EQ(controls.List()->model()->rowCount(), 2);
    EXPECT_TRUE(page.GetSelectedPath().empty()) << "nothing chosen yet";

    // A folder that is gone leaves the desktop in view.
    fs::remove_all(templates_);
    // The setting still names the folder, so this page has to notice that it is missing on disk.
    CFLDlgPalettePageTemplate without;
    EXPECT_EQ(without.Controls().Tree()->GetSelectedPath(nullptr), -1);
    EXPECT_EQ(without.Controls().List()->model()->rowCount(), 0);
}

TEST_F(TemplatePageTest, ARecentFolderIsChosenThroughTheTree)
{
    ASSERT_TRUE(SaveRecentFolder(2, 0, Path("Gone")));
    ASSERT_TRUE(SaveRecentFolder(2, 1, templates_ + "/Kader"));
    CFLDlgPalettePageTemplate page;
    FolderPaletteControls& controls = page.Controls();
    CFLCmbRecent* combo = controls.Combo();
    // Counted and not assumed to be two, so the check below concerns just the one entry that must
    // disappear.
    const int entries = combo->count();

    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(combo->count(), entries - 1);
    EXPECT_EQ(controls.List()->model()->rowCount(), 0);

    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QString selected;
    ASSERT_GT(controls.Tree()->GetSelectedPath(&selected), 0);
    // Here the tree moves to the chosen recent folder, unlike on the clip-art page, where it keeps
    // its own selection.
    EXPECT_EQ(selected.toStdString(), templates_ + "/Kader");
    EXPECT_EQ(controls.List()->FileNames(1), QStringList{QString::fromStdString(templates_ + "/Kader/Frame2.DNF")});

    // A folder below a hidden one is not in the tree; the list shows it all
    // the same.
    ASSERT_TRUE(testfiles::WriteFile(home_ + "/.verborgen/Lijst.dnf", "x"));
    // The new folder goes to the front of the combo box, so index 0 chooses it.
    combo->AddRecentFolder(2, QString::fromStdString(home_ + "/.verborgen"));
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(controls.List()->FileNames(1), QStringList{QString::fromStdString(home_ + "/.verborgen/Lijst.dnf")});
    ASSERT_GT(controls.Tree()->GetSelectedPath(&selected), 0);
    // The tree has no item for the hidden folder and stays on Kader, so tree and list now show
    // different folders.
    EXPECT_EQ(selected.toStdString(), templates_ + "/Kader");
    page.AddCurrentFolderToRecent();
    // The folder added is the one in the list and not the one selected in the tree.
    EXPECT_EQ(combo->itemData(0).toString().toStdString(), home_ + "/.verborgen");
}

TEST_F(TemplatePageTest, TheComboFollowsTheJobEvenWhenEmpty)
{
    CFLDlgPalettePageTemplate page;
    FolderPaletteControls& controls = page.Controls();
    // The combo box has to be empty for this test, whatever entries the page started with. Unlike
    // the clip-art page, this one enables it with the job all the same.
    controls.Combo()->DeleteAllEntries();
    controls.Combo()->clear();
    page.EnableControls(true);
    EXPECT_TRUE(controls.Combo()->isEnabled());
    EXPECT_TRUE(controls.Tree()->isEnabled());
    page.EnableControls(false);
    EXPECT_FALSE(controls.Combo()->isEnabled());
}

}  // namespace
}  // namespace apptest
