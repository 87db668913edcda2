/*
 * Checks how the thumbnail list fills itself from image groups, file lists and folders, and how
 * its view then scrolls and reports what is visible. A fill needs its source first: a database, a
 * manager with a controller, or names stored in the slot that the tests use for the list type. The
 * tests then read texts, states, paths and loader flags back from the list and its model. Those
 * that depend on layout or painting show the window and let events run before they look.
 */
#include "library/browsers/CFLThumbsListCtrl.h"

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBController.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"

#include "library/ImageStoreFixture.h"
#include "support/FileBytes.h"
#include "support/FileOpenCounter.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

QStringList Texts(CFLThumbsListCtrl& list)
{
    QStringList texts;
    for (int i = 0; i < list.Model().rowCount(); ++i)
        texts.append(list.Model().data(list.Model().index(i), Qt::DisplayRole).toString());
    return texts;
}

// A wheel turn over the list's middle, with or without the left button held.
void Wheel(CFLThumbsListCtrl& list, Qt::MouseButtons buttons)
{
    const QPointF at = list.viewport()->rect().center();
    // The angle delta of -120 is one notch downwards. sendEvent delivers at once, so the scroll
    // position can be read straight after the call.
    QWheelEvent event(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), buttons, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &event);
}

}  // namespace

class CFLThumbsListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        // Kept small so that a few hundred cells overflow the view and give it a scroll range.
        list_.resize(300, 200);
    }

    // Type 3 with `count` names, shown so the view lays them out.
    void ShowMany(int type, int count)
    {
        list_.SetListType(type);
        // Names are appended, so a caller that fills the same list again must clear them first.
        for (int i = 0; i < count; ++i)
            list_.FileNames(0).append(QStringLiteral("/nowhere/clip%1.png").arg(i));
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
        list_.ShowFileList(type, 40, true);
        // Lets the view finish pending layout work, on which the scroll range and the visible
        // items depend.
        QApplication::processEvents();
    }

    QTemporaryDir dir_;
    fs::path root_;
    CFLThumbsListCtrl list_;
};

TEST_F(CFLThumbsListCtrlTest, GroupFillShowsDisplayNames)
{
    CFLFolderTreeDB database;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        ASSERT_NE(database.GetImageListStore().Add(ImageStoreFixture::MakeRecord(name, name)), nullptr);
    list_.SetImageDatabase(&database);
    EXPECT_TRUE(list_.ShowImageGroup(0, 80, true));
    EXPECT_EQ(Texts(list_), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    // With a cell of 80 the grid is 25 wider and 50 higher: 80 + 25 = 105 and 80 + 50 = 130.
    EXPECT_EQ(list_.gridSize(), QSize(105, 130));
    EXPECT_EQ(list_.Model().GetStates(), std::vector<std::uint8_t>(3, 0));
    // False here does not mean an empty list: the rows are filled, but the last argument did not
    // ask for loading.
    EXPECT_FALSE(list_.ShowImageGroup(0, 80, false));
    EXPECT_EQ(list_.Model().rowCount(), 3);
}

TEST_F(CFLThumbsListCtrlTest, EmptyGroupShowsHintOnDarkBackground)
{
    CFLFolderTreeDB database;
    list_.SetImageDatabase(&database);
    list_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    EXPECT_FALSE(list_.ShowImageGroup(0, 80, true));
    EXPECT_EQ(list_.Model().rowCount(), 0);
    const QImage plain = list_.viewport()->grab().toImage();
    // The top right corner is sampled because the hint text does not reach it, so it must show the
    // bare background before and after.
    EXPECT_EQ(plain.pixelColor(plain.width() - 2, 2), QColor(70, 70, 70));
    list_.DrawHintText(QString());
    const QImage hinted = list_.viewport()->grab().toImage();
    // Counts pure white pixels in a band of 20 rows from the middle down. Only a lower bound is
    // checked, since the exact number depends on the font.
    int white = 0;
    for (int y = hinted.height() / 2; y < hinted.height() / 2 + 20; ++y)
        for (int x = 10; x < hinted.width(); ++x)
            white += hinted.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 20);
    EXPECT_EQ(hinted.pixelColor(hinted.width() - 2, 2), QColor(70, 70, 70));
}

TEST_F(CFLThumbsListCtrlTest, FileListTextsByType)
{
    const fs::path templateFolder = root_ / "X.PTF";
    fs::create_directories(templateFolder);
    // This file decides the first text. X.PTF holds X.TLX, so its item is called X, while Z.PTF
    // has no such file and its item falls back to the file name pageThumbnail.jpg.
    ASSERT_TRUE(testfiles::WriteFile(templateFolder / "X.TLX", "<x/>"));
    list_.SetListType(4);
    list_.FileNames(1) = {QString::fromStdString((templateFolder / "pageThumbnail.jpg").string()),
                          QString::fromStdString((root_ / "frames" / "Y.dnf").string()),
                          QString::fromStdString((root_ / "Z.PTF" / "pageThumbnail.jpg").string())};
    EXPECT_TRUE(list_.ShowFileList(4, 60, true));
    EXPECT_EQ(Texts(list_), (QStringList{"X", "Y.dnf", "pageThumbnail.jpg"}));
    EXPECT_EQ(list_.GetFileCount(), 3);
    EXPECT_EQ(list_.GetItemFilePath(1), list_.FileNames(1)[1]);

    CFLThumbsListCtrl pages;
    pages.SetListType(5);
    pages.FileNames(2) = {"p1.jpg", "p2.jpg", "p3.jpg"};
    EXPECT_TRUE(pages.ShowFileList(5, 60, true));
    // Type 5 shows the position counted from 1 in place of the name; the path behind it is still
    // found by the index counted from 0.
    EXPECT_EQ(Texts(pages), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(pages.GetItemFilePath(0), QStringLiteral("p1.jpg"));

    CFLThumbsListCtrl clips;
    clips.SetListType(3);
    // A backslash has to separate folders as well, whatever the platform, so the text is what
    // follows the last one.
    clips.FileNames(0) = {"C:\\clip\\star.png", "plain.png"};
    EXPECT_FALSE(clips.ShowFileList(3, 60, false));
    EXPECT_EQ(Texts(clips), (QStringList{"star.png", "plain.png"}));
}

TEST_F(CFLThumbsListCtrlTest, ShowGroupAndReloadRules)
{
    CFLFolderTreeDB database;
    ASSERT_NE(database.GetImageListStore().Add(ImageStoreFixture::MakeRecord("a", "a.jpg")), nullptr);
    list_.SetImageDatabase(&database);
    list_.ShowImageGroup(0, 80, true);
    ASSERT_EQ(list_.GetLoaderFlags() & ThumbsLoaderFlags::kPause, 0);
    // Asking for the group already on show returns false, keeps its row and must not pause the
    // loader.
    EXPECT_FALSE(list_.ShowGroup(0));
    EXPECT_EQ(list_.GetLoaderFlags() & ThumbsLoaderFlags::kPause, 0);
    EXPECT_EQ(list_.Model().rowCount(), 1);

    CFLThumbsListCtrl pages;
    pages.SetListType(5);
    pages.FileNames(2) = {"p1.jpg"};
    pages.ShowFileList(5, 60, true);
    pages.FileNames(2).append("p2.jpg");
    // The second name is in the list's names by now, but for this type Reload refuses and the
    // single row stays.
    EXPECT_FALSE(pages.Reload(60, true, QString()));
    EXPECT_EQ(pages.Model().rowCount(), 1);
}

TEST_F(CFLThumbsListCtrlTest, WheelDoesNotScrollWhileLeftButtonOrDragging)
{
    struct Case {
        int type;
        bool dragging;
        Qt::MouseButtons buttons;
        bool scrolls;
    };
    // The left button blocks the wheel for type 3, where dragging alone does not. Dragging blocks
    // types 0, 6 and 7, and the last row shows that type 6 scrolls without it.
    const Case cases[] = {
        {3, false, Qt::NoButton, true},   {3, false, Qt::LeftButton, false}, {3, true, Qt::NoButton, true},
        {0, true, Qt::NoButton, false},   {6, true, Qt::NoButton, false},    {7, true, Qt::NoButton, false},
        {6, false, Qt::NoButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " dragging " << c.dragging);
        list_.FileNames(0).clear();
        // Type 0 takes its items from an image database, so its rows are filled as type 3. The
        // type under test is set after the fill, before the wheel turns.
        ShowMany(c.type == 0 ? 3 : c.type, 200);
        list_.SetListType(c.type);
        list_.SetDragging(c.dragging);
        list_.verticalScrollBar()->setValue(0);
        // Without a scroll range the cases that expect no scrolling would pass for the wrong
        // reason.
        ASSERT_GT(list_.verticalScrollBar()->maximum(), 0);
        Wheel(list_, c.buttons);
        EXPECT_EQ(list_.verticalScrollBar()->value() > 0, c.scrolls);
        list_.SetDragging(false);
    }
}

TEST_F(CFLThumbsListCtrlTest, VisibleRangeComesFromTheView)
{
    ShowMany(3, 500);
    int first = -1;
    int last = -1;
    EXPECT_GT(list_.GetVisibleRange(500, &first, &last), 0);
    EXPECT_EQ(first, 0);
    EXPECT_GT(last, 0);
    // Far fewer than 100 items fit: even without gaps, 8 columns by 5 rows of 40 pixel cells cover
    // 300 by 200.
    EXPECT_LT(last, 100);
    const int before = last;
    int scrolled = -1;
    QObject::connect(&list_, &CFLThumbsListCtrl::verticalScrolled, [&](int action) { scrolled = action; });
    // triggerAction moves the bar as a user's page step would, and the list passes the action on
    // in its signal. The -1 set above shows whether the signal came at all.
    list_.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(scrolled, QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(list_.GetVisibleRange(500, &first, &last), 0);
    EXPECT_GT(first, 0);
    EXPECT_GT(last, before);
}

TEST_F(CFLThumbsListCtrlTest, LargeFillOpensNoFile)
{
    const fs::path folder = root_ / "clips";
    fs::create_directories(folder);
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / ("c" + std::to_string(i) + ".png")).string())));
    // Made after the pictures are saved, so that writing them is not counted.
    FileOpenCounter opens(folder.string());
    // A count of 0 at the end proves something only if the folder is really being watched.
    ASSERT_TRUE(opens.IsWatching());
    list_.SetListType(3);
    // The jobs are queued but build nothing: only the fill and the queueing are watched.
    list_.SetCellBuilder([](const ThumbnailSource&) { return QImage(); });
    for (int i = 0; i < 10000; ++i)
        list_.FileNames(0).append(QString::fromStdString((folder / ("c" + std::to_string(i % 4) + ".png")).string()));
    list_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    EXPECT_TRUE(list_.ShowFileList(3, 100, true));
    QApplication::processEvents();
    // Grabbing forces a paint, so a file opened while drawing would be counted as well.
    list_.viewport()->grab();
    EXPECT_EQ(list_.Model().rowCount(), 10000);
    EXPECT_EQ(opens.TakeOpens(), 0);
}

TEST_F(CFLThumbsListCtrlTest, FolderFillKeepsCopiesOfTheRecords)
{
    const fs::path photos = root_ / "Photos";
    fs::create_directories(photos);
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const char* name : {"a.jpg", "b.jpg"})
        ASSERT_TRUE(picture.save(QString::fromStdString((photos / name).string()), "JPEG"));
    CFLFolderTreeDBManagerForWin manager;
    CFLFolderTreeDBController controller;
    list_.SetListType(2);
    // The fill needs both a manager and a controller: it returns false here for want of the first,
    // and below for want of the second.
    EXPECT_FALSE(list_.ShowFolderImages(QString::fromStdString(photos.string()), 80, &controller, true));
    list_.SetFolderTreeDBManager(&manager);
    EXPECT_FALSE(list_.ShowFolderImages(QString::fromStdString(photos.string()), 80, nullptr, true));
    ASSERT_TRUE(list_.ShowFolderImages(QString::fromStdString(photos.string()), 80, &controller, true));
    QStringList texts = Texts(list_);
    // Sorted because the test does not depend on the order in which the folder's files are listed.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"a.jpg", "b.jpg"}));
    ASSERT_EQ(list_.GetRecordThumbnails().size(), 2u);
    EXPECT_EQ(fs::path(list_.GetRecordThumbnails()[0]).parent_path(), photos / "FLThumbnails");
    // The controller's next folder leaves the list's copies as they were.
    const std::string first = list_.GetRecordThumbnails()[0];
    controller.GetImageInfoList((root_ / "elsewhere").string(), "");
    EXPECT_EQ(list_.GetRecordThumbnails()[0], first);
    EXPECT_EQ(list_.GetFolderPath(), QString::fromStdString(photos.string()));
}
