/*
 * Tests the pane that paints the viewer's pictures, from plain cell and scroll arithmetic up to a
 * shown widget. The fixture stands in for the viewer window: it owns the records, writes pictures
 * or states into their full slots and gives the pane the address of a slot. The pane looks at the
 * slot's current value when it paints, so a test can change a slot behind its back and read the
 * result from a grab of the viewport. Open has to come first, since it builds the records, the
 * requests and the pane. The last test drives ViewerRequests alone, from two threads.
 */
#include "ScriptedHost.h"
#include "ViewerRun.h"
#include "viewer/CFLDlgImageView.h"
#include "viewer/PaneGeometry.h"
#include "viewer/ViewerRequests.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using flviewer::CFLDlgImageView;
using flviewer::ViewerRequests;

// The colour expected wherever no picture is drawn: margins, spare cells, and failed, released or
// empty pictures.
const QColor kBackground(70, 70, 70);

TEST(ViewerPaneGeometry, CellsSplitTheClientAreaByThePictureCount)
{
    // 601 wide: the middle of three columns takes the odd pixel.
    const QRect client(0, 0, 601, 400);
    // The grid grows from one cell to 2 x 1, 2 x 2 and 3 x 2, so 3 pictures get 4 cells and 5 get
    // 6. No pictures still give one cell over the whole area. With two columns the cells share the
    // odd pixel: the left one covers 0 to 300 and the right one 300 to 600.
    const struct {
        int pictures;
        std::vector<QRect> cells;
    } rows[] = {
        {0, {QRect(0, 0, 601, 400)}},
        {1, {QRect(0, 0, 601, 400)}},
        {2, {QRect(0, 0, 301, 400), QRect(300, 0, 301, 400)}},
        {3, {QRect(0, 0, 301, 200), QRect(300, 0, 301, 200), QRect(0, 200, 301, 200), QRect(300, 200, 301, 200)}},
        {4, {QRect(0, 0, 301, 200), QRect(300, 0, 301, 200), QRect(0, 200, 301, 200), QRect(300, 200, 301, 200)}},
        {5,
         {QRect(0, 0, 200, 200), QRect(200, 0, 201, 200), QRect(401, 0, 200, 200), QRect(0, 200, 200, 200),
          QRect(200, 200, 201, 200), QRect(401, 200, 200, 200)}},
        {6,
         {QRect(0, 0, 200, 200), QRect(200, 0, 201, 200), QRect(401, 0, 200, 200), QRect(0, 200, 200, 200),
          QRect(200, 200, 201, 200), QRect(401, 200, 200, 200)}},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(flviewer::CellCount(row.pictures), static_cast<int>(row.cells.size())) << row.pictures;
        for (int i = 0; i < static_cast<int>(row.cells.size()); ++i)
            EXPECT_EQ(flviewer::GetCellRect(client, row.pictures, i), row.cells[static_cast<std::size_t>(i)])
                << row.pictures << " pictures, cell " << i;
    }
}

TEST(ViewerPaneGeometry, ScrollRangesOnlyWhereTheZoomedPictureIsLarger)
{
    // A range is the part of the zoomed picture that does not fit. The wide picture overhangs by
    // 1020 - 785 = 235, while its height of 510 fits in 585. The rows with a side of 0 matter
    // because the scale is found by dividing by the picture's sides.
    const QSize available(785, 585);
    const struct {
        const char* name;
        QSize picture;
        int zoom;
        int horizontal;
        int vertical;
    } rows[] = {
        // Scale min(585 * 130 / 500, 785 * 130 / 1000) = 102: 1020 x 510.
        {"wide at 130", QSize(1000, 500), 130, 1020 - 785, 0},
        // Scale 152: 608 x 760.
        {"tall at 130", QSize(400, 500), 130, 0, 760 - 585},
        {"wide at 100", QSize(1000, 500), 100, 0, 0},
        {"no width", QSize(0, 500), 400, 0, 0},
        {"no height", QSize(500, 0), 400, 0, 0},
    };
    for (const auto& row : rows) {
        const flviewer::ScrollRanges ranges = flviewer::ComputeScrollRanges(row.picture, available, row.zoom);
        EXPECT_EQ(ranges.horizontal.max, row.horizontal) << row.name;
        EXPECT_EQ(ranges.vertical.max, row.vertical) << row.name;
        // The page is the visible extent, so range and page together make up the whole picture:
        // 235 + 785 = 1020.
        if (ranges.horizontal.max > 0) {
            EXPECT_EQ(ranges.horizontal.page, available.width()) << row.name;
        }
    }
}

// A pane over records whose slots the test fills with pictures of its own.
class ViewerPaneTest : public ::testing::Test {
protected:
    // The order matters: the records get their final size before ViewerRequests takes their
    // address, and nCount is set before the parameter block is handed over. Waiting for the window
    // to be exposed gives the viewport its real size before a test grabs it. A test may call this
    // again to start over with a new pane.
    void Open(int count, QSize size)
    {
        records_.assign(static_cast<std::size_t>(count), FLVIEWER_ITEM{});
        param_ = host_.Param(FLVK_PHOTOS, 0x07);
        param_.nCount = count;
        requests_ = std::make_unique<ViewerRequests>(records_.data(), param_);
        pane_ = std::make_unique<CFLDlgImageView>(*requests_, QStringLiteral("Bezig met laden..."), nullptr);
        pane_->resize(size);
        pane_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane_.get()));
    }

    // A picture of one colour in the entry's full slot.
    void Put(int entry, QSize size, QColor colour)
    {
        PutPicture(records_[static_cast<std::size_t>(entry)].pFull, size, colour, images_);
    }

    // A slot holds either the address of a picture or a state code, so storing a state replaces
    // the picture. The store is atomic because slots are shared between threads when loaders are
    // at work.
    void SetState(int entry, FLVIEWER_SLOT state)
    {
        std::atomic_ref(records_[static_cast<std::size_t>(entry)].pFull).store(state);
    }

    // The pane gets the address of the slot, not its value; that is how it can notice a picture
    // that arrives later.
    void Show(int entry) { pane_->AddImage(entry, &records_[static_cast<std::size_t>(entry)].pFull); }

    // Grabbing renders the viewport at once, without waiting for the event loop, so each call is
    // also a paint.
    QImage Grab() { return pane_->viewport()->grab().toImage(); }

    // Members are destroyed in reverse order, so the pane goes before the requests it refers to,
    // and the requests go before the records and the host.
    ScriptedHost host_;
    std::vector<FLVIEWER_ITEM> records_;
    FLVIEWER_PARAM param_{};
    std::unique_ptr<ViewerRequests> requests_;
    std::unique_ptr<CFLDlgImageView> pane_;
    std::vector<std::unique_ptr<QImage>> images_;
};

TEST_F(ViewerPaneTest, CellsBeyondThePicturesShowTheBackground)
{
    // Counts 3 and 5 are used because each leaves one spare cell, the last of 4 and the last of 6.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (int count : {3, 5}) {
        Open(count, QSize(600, 400));
        for (int i = 0; i < count; ++i) {
            Put(i, QSize(60, 40), colours[i]);
            Show(i);
        }
        const QImage shown = Grab();
        const int cells = flviewer::CellCount(count);
        for (int i = 0; i < cells; ++i) {
            const QPoint centre = flviewer::GetCellRect(pane_->viewport()->rect(), count, i).center();
            const QColor expected = i < count ? colours[i] : kBackground;
            EXPECT_EQ(shown.pixelColor(centre), expected) << count << " pictures, cell " << i;
        }
    }
}

TEST_F(ViewerPaneTest, ASinglePictureAtOneHundredPercentLeavesAMarginOfTwoAndAHalfPercent)
{
    Open(1, QSize(800, 600));
    Put(0, QSize(1000, 500), Qt::red);
    Show(0);
    const QImage shown = Grab();
    // Scale 76: 760 x 380, 20 pixels (2.5 % of 800) from either side.
    const struct {
        // The points lie in pairs on both sides of each edge. A height of 380 centred in 600
        // leaves 110 above, so the picture covers rows 110 to 489, and 109 and 490 are background.
        QPoint at;
        QColor colour;
    } rows[] = {
        {{19, 300}, kBackground}, {{20, 300}, Qt::red}, {{779, 300}, Qt::red},  {{780, 300}, kBackground},
        {{400, 109}, kBackground}, {{400, 110}, Qt::red}, {{400, 489}, Qt::red}, {{400, 490}, kBackground},
    };
    for (const auto& row : rows)
        EXPECT_EQ(shown.pixelColor(row.at), row.colour) << row.at.x() << ", " << row.at.y();
}

TEST_F(ViewerPaneTest, AHorizontalBarAtOneHundredThirtyOnlyForAPictureTooWide)
{
    // At 130 the wide picture is limited by the width and overhangs it. The tall one is limited by
    // the height: about 1.3 * 600 = 780 high and 624 wide, which still fits in 800.
    const struct {
        QSize picture;
        bool horizontal;
    } rows[] = {{QSize(1000, 500), true}, {QSize(400, 500), false}};
    for (const auto& row : rows) {
        Open(1, QSize(800, 600));
        Put(0, row.picture, Qt::red);
        Show(0);
        pane_->SetZoom(130);
        pane_->UpdateScrollBars(0, 0);
        EXPECT_EQ(pane_->horizontalScrollBar()->maximum() > 0, row.horizontal) << row.picture.width();
        // The bar is shown or hidden by the layout request the range posted.
        FlushPostedEvents();
        EXPECT_EQ(pane_->horizontalScrollBar()->isVisible(), row.horizontal) << row.picture.width();
    }
}

TEST_F(ViewerPaneTest, ScrollPositionsAreClampedAndPanningMovesThem)
{
    Open(1, QSize(800, 600));
    Put(0, QSize(1000, 500), Qt::red);
    Show(0);
    pane_->SetZoom(400);
    // Both positions lie far outside the range, one beyond each end. They must come back as the
    // maximum and 0.
    pane_->UpdateScrollBars(1000000, -50);
    const int last = pane_->horizontalScrollBar()->maximum();
    // With a maximum of 0 the clamping check below would pass without showing anything.
    ASSERT_GT(last, 0);
    EXPECT_EQ(pane_->ScrollX(), last);
    EXPECT_EQ(pane_->ScrollY(), 0);

    pane_->UpdateScrollBars(100, 0);
    QWidget* viewport = pane_->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_EQ(viewport->cursor().shape(), Qt::ClosedHandCursor);
    // A drag arrives as a move with no button as its cause and the left one held.
    QMouseEvent move(QEvent::MouseMove, QPointF(360, 300), viewport->mapToGlobal(QPointF(360, 300)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // The picture follows the hand: moving 40 pixels to the left, from 400 to 360, scrolls from
    // 100 to 140.
    EXPECT_EQ(pane_->ScrollX(), 140);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(360, 300));
    EXPECT_EQ(viewport->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ViewerPaneTest, ASeventhPictureIsRefused)
{
    // There are seven records, so the refusal comes from the pane's limit of six and not from a
    // missing entry. AddImage returns the position taken, 0 to 5, or -1.
    Open(7, QSize(600, 400));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pane_->AddImage(i, &records_[static_cast<std::size_t>(i)].pFull), i);
    EXPECT_EQ(pane_->AddImage(6, &records_[6].pFull), -1);
    EXPECT_EQ(pane_->ShownCount(), 6);
}

TEST_F(ViewerPaneTest, TheLoadingTextShowsAndThePictureFollowsWithoutBeingAsked)
{
    Open(1, QSize(600, 400));
    SetState(0, FLVS_LOADING);
    Show(0);
    const QImage loading = Grab();
    // Where the letters fall depends on the font, so one pure white pixel anywhere on the middle
    // row is enough.
    bool white = false;
    for (int x = 0; x < loading.width() && !white; ++x)
        white = loading.pixelColor(x, 200) == QColor(Qt::white);
    EXPECT_TRUE(white) << "no loading text across the middle";

    // Nothing tells the pane: its timer finds the picture.
    int paints = 0;
    // Sees the viewport's events before the viewport does and counts the paints. Returning false
    // lets the pane handle them as usual.
    struct Counter : QObject {
        int* paints;
        bool eventFilter(QObject*, QEvent* event) override
        {
            *paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    counter.paints = &paints;
    pane_->viewport()->installEventFilter(&counter);
    // Paints already asked for are not the ones looked for.
    FlushPostedEvents();
    paints = 0;
    Put(0, QSize(60, 40), Qt::red);
    // The pane looks every 100 ms; a loaded machine may take far longer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 20000));
    // This may only come after the counted paint, because a grab paints by itself and would show
    // the picture even if the timer had done nothing.
    EXPECT_EQ(Grab().pixelColor(300, 200), QColor(Qt::red));
    // The timer stops once nothing loads; then nothing paints any more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane_->IsWatchingLoads(); }, 20000));
    // A repaint asked for by the timer's last look may still be queued. It is worked off before
    // the count starts again at 0.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    paints = 0;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 0);
    pane_->viewport()->removeEventFilter(&counter);
}

TEST_F(ViewerPaneTest, AFailedPicturePaintsTheBackgroundAndIsReportedOnce)
{
    // Both states raise loadFailed once. Its argument tells them apart: 0 after FLVS_NOMEMORY and
    // -1 after FLVS_QUIET.
    const struct {
        FLVIEWER_SLOT state;
        int reported;
    } rows[] = {{FLVS_NOMEMORY, 0}, {FLVS_QUIET, -1}};
    for (const auto& row : rows) {
        Open(1, QSize(600, 400));
        SetState(0, row.state);
        QSignalSpy failed(pane_.get(), &CFLDlgImageView::loadFailed);
        Show(0);
        EXPECT_EQ(Grab().pixelColor(300, 200), kBackground);
        // The first paint has moved the slot on to FLVS_FAILED, so a second one must not signal
        // again.
        Grab();
        ASSERT_EQ(failed.count(), 1) << row.state;
        EXPECT_EQ(failed.front().front().toInt(), row.reported);
        EXPECT_EQ(records_[0].pFull, FLVIEWER_SLOT{FLVS_FAILED});
    }
}

TEST_F(ViewerPaneTest, APictureWithoutAreaDrawsNothingAndGivesNoScrollBars)
{
    Open(1, QSize(600, 400));
    Put(0, QSize(0, 300), Qt::red);
    Show(0);
    // At 400 a picture with area would overhang this view, so the ranges of 0 below come from the
    // missing width.
    pane_->SetZoom(400);
    pane_->UpdateScrollBars(0, 0);
    EXPECT_EQ(pane_->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(pane_->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Grab().pixelColor(300, 200), kBackground);
}

TEST_F(ViewerPaneTest, TheDisplayCopyIsDrawnOnlyAtItsSizeAndGoesWithItsPicture)
{
    Open(1, QSize(800, 600));
    // At 100 percent in this view a picture of 1000 x 500 is drawn at scale 76, which is 760 x
    // 380: exactly the size of the display copy made below.
    host_.SetImageSize(QSize(1000, 500));
    const FLVIEWER_SLOT picture = requests_->RequestImage(0, FLVR_FULL);
    // Values up to FLVS_QUIET are states; only a larger one may be read as the address of a
    // picture.
    ASSERT_GT(picture, FLVIEWER_SLOT{FLVS_QUIET});
    const QColor colour = reinterpret_cast<const QImage*>(picture)->pixelColor(0, 0);
    // A copy of another colour, so that the test sees which one is drawn.
    QImage display(760, 380, QImage::Format_RGB32);
    display.fill(Qt::blue);
    // This is the state a slot has while a loader works on it; StoreOutcome then replaces it with
    // the picture.
    SetState(0, FLVS_LOADING);
    requests_->StoreOutcome(0, picture, display);
    Show(0);
    EXPECT_EQ(Grab().pixelColor(400, 300), QColor(Qt::blue));
    // The picture is now drawn larger than the copy, so its own colour must appear instead of
    // blue.
    pane_->SetZoom(130);
    EXPECT_EQ(Grab().pixelColor(400, 300), colour);
    pane_->SetZoom(100);

    // The host deletes its picture while a shallow copy is held.
    const ViewerRequests::Picture held = requests_->Read(&records_[0].pFull);
    requests_->ReleaseFullImage(0);
    EXPECT_EQ(records_[0].pFull, FLVIEWER_SLOT{0});
    EXPECT_EQ(host_.LiveImages(), 0);
    // QImage shares its pixels by reference count, so the copy keeps them alive after the host has
    // deleted its own object.
    EXPECT_EQ(held.image.pixelColor(10, 10), colour);
    EXPECT_EQ(Grab().pixelColor(400, 300), kBackground);
    // The slot is already 0, so this second release must not reach the host; the count below stays
    // at one.
    requests_->ReleaseFullImage(0);
    EXPECT_EQ(host_.Requests({FLVR_RELEASEFULL}).size(), 1u);
    EXPECT_TRUE(host_.Faults().empty());
}

TEST(ViewerRequestsRelease, TwoFailingLoadersHandAHeldPictureBackOnce)
{
    // How the two threads interleave differs from run to run, so the race is repeated.
    for (int round = 0; round < 20; ++round) {
        ScriptedHost host;
        host.SetAnswer(1, ScriptedHost::Answer::FailWithOne);
        host.SetAnswer(2, ScriptedHost::Answer::FailWithOne);
        std::vector<FLVIEWER_ITEM> records(3, FLVIEWER_ITEM{});
        FLVIEWER_PARAM param = host.Param(FLVK_PHOTOS, 0x07);
        param.nCount = 3;
        ViewerRequests requests(records.data(), param);
        records[0].pFull = requests.RequestImage(0, FLVR_FULL);
        // Each failing request makes room by handing back the one held picture, photo 0. Whichever
        // thread comes first sends FLVR_RELEASEFULL, and the other must find nothing left to
        // release.
        std::thread first([&] { requests.RequestImage(1, FLVR_FULL); });
        std::thread second([&] { requests.RequestImage(2, FLVR_FULL); });
        first.join();
        second.join();
        EXPECT_EQ(host.Requests({FLVR_RELEASEFULL}).size(), 1u);
        EXPECT_TRUE(host.Faults().empty()) << host.Faults().front();
        EXPECT_EQ(host.LiveImages(), 0);
    }
}

}  // namespace
