#include "ScriptedHost.h"
#include "ViewerRun.h"
#include "platform/Registry.h"
#include "viewer/FLViewerBinding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Album pages without thumbnails: the full pages come from a loader.
constexpr unsigned kPagesFull = FLVC_FULL | FLVC_FULLAGAIN;

QString Counter(QDialog& viewer)
{
    return TopBar(viewer)->property("counterText").toString();
}

bool WaitForCounter(QDialog& viewer, const QString& text, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return Counter(viewer) == text; }, timeoutMs);
}

QWidget* SlideBar(QDialog& viewer)
{
    return viewer.findChild<QWidget*>(QStringLiteral("slideShowBar"));
}

QAbstractButton* SlideButton(QDialog& viewer, int id)
{
    return viewer.findChild<QAbstractButton*>(QStringLiteral("button%1").arg(id));
}

// Album pages loading for the first time disable the window, as they do
// while browsing.
void WaitEnabled(QDialog& viewer)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isEnabled(); }, 5000));
}

void Click(QDialog& viewer, int id)
{
    WaitEnabled(viewer);
    SlideButton(viewer, id)->click();
}

void EndShow(QDialog& viewer)
{
    WaitEnabled(viewer);
    QTest::keyClick(&viewer, Qt::Key_Escape);
}

// Each picture shows 300 ms.
class ViewerSlideShowTest : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        ASSERT_TRUE(platform::Registry::Default().SetDword(platform::RegHive::User, "SOFTWARE\\Orbeck\\Orbeck Folimo",
                                                           "ViewerSlideInterval", 300));
    }
};

TEST_F(ViewerSlideShowTest, TheShowStartsAtTheFirstPictureAndWrapsAfterTheLast)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(9);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        for (int step = 0; step < 4; ++step) {
            SettleLoads(records);
            Command(viewer, "OnNext");
        }
        SettleLoads(records);
        ASSERT_EQ(Counter(viewer), QStringLiteral("5/9"));
        Command(viewer, "OnSlideShow");
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/9"));
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("2/9")));
        Command(viewer, "OnLast");
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("1/9")));
        EndShow(viewer);
        EXPECT_TRUE(Strip(viewer)->isVisible());
    });
    EXPECT_TRUE(host.Faults().empty());
}

TEST_F(ViewerSlideShowTest, APageStillLoadingHoldsTheShowAndItsTimeStartsOnArrival)
{
    ScriptedHost host;
    host.SetDelay(1, 900ms);
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(4);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        SettleLoads(records);
        Command(viewer, "OnSlideShow");
        ASSERT_TRUE(WaitForCounter(viewer, QStringLiteral("2/4")));
        QTest::qWait(700);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/4")) << "loading";
        ASSERT_TRUE(QTest::qWaitFor([&] { return SlotValue(records[1].pFull) > FLVS_QUIET; }, 3000));
        QTest::qWait(150);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/4")) << "shown less than its time";
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("3/4")));
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, AMoveByHandGivesThePictureItsFullTime)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(5);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        SettleLoads(records);
        Command(viewer, "OnSlideShow");
        ASSERT_TRUE(QTest::qWaitFor([&] { return SlotValue(records[0].pFull) > FLVS_QUIET; }, 3000));
        // Two of the three ticks pass on the first picture.
        QTest::qWait(200);
        ASSERT_EQ(Counter(viewer), QStringLiteral("1/5"));
        Click(viewer, 4027);
        SettleLoads(records);
        QTest::qWait(150);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/5"));
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("3/5")));
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, PauseThenNextKeepsThePictureAndPlayCountsFromZero)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(5);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        SettleLoads(records);
        Command(viewer, "OnSlideShow");
        WaitEnabled(viewer);
        EXPECT_FALSE(SlideButton(viewer, 4028)->isEnabled());
        EXPECT_TRUE(SlideButton(viewer, 4029)->isEnabled());
        EXPECT_FALSE(SlideButton(viewer, 4026)->isEnabled()) << "previous on the first";
        Click(viewer, 4029);
        EXPECT_TRUE(SlideButton(viewer, 4028)->isEnabled());
        EXPECT_FALSE(SlideButton(viewer, 4029)->isEnabled());
        EXPECT_FALSE(SlideButton(viewer, 4030)->isEnabled());
        Click(viewer, 4027);
        SettleLoads(records);
        QTest::qWait(600);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/5"));
        EXPECT_TRUE(SlideButton(viewer, 4026)->isEnabled());
        Click(viewer, 4028);
        QTest::qWait(150);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/5"));
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("3/5")));
        // Stop goes back to the first picture and waits there.
        Click(viewer, 4030);
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/5"));
        SettleLoads(records);
        QTest::qWait(500);
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/5"));
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, WithOnePictureNextStaysEnabledAndDoesNothing)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(1);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        Command(viewer, "OnSlideShow");
        Click(viewer, 4029);
        WaitEnabled(viewer);
        ASSERT_TRUE(SlideButton(viewer, 4027)->isEnabled());
        Click(viewer, 4027);
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/1"));
        EXPECT_TRUE(SlideButton(viewer, 4027)->isEnabled());
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, TheShowCoversTheScreenAndEndingRestoresNormalAndMaximisedWindows)
{
    for (bool maximised : {false, true}) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
        RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
            if (maximised) {
                viewer.showMaximized();
                QTest::qWait(20);
            }
            const QRect before = viewer.geometry();
            Command(viewer, "OnSlideShow");
            QTest::qWait(20);
            EXPECT_TRUE(viewer.isFullScreen());
            EXPECT_EQ(viewer.geometry(), viewer.screen()->geometry());
            EXPECT_FALSE(TopBar(viewer)->isVisible());
            EXPECT_FALSE(Strip(viewer)->isVisible());
            EXPECT_EQ(Pane(viewer)->geometry(), viewer.rect());
            // The toolbar starts at the pane's bottom left.
            const QWidget* bar = SlideBar(viewer);
            ASSERT_TRUE(bar && bar->isVisible());
            EXPECT_EQ(bar->geometry().bottomLeft(), QPoint(0, Pane(viewer)->height() - 1));
            EndShow(viewer);
            QTest::qWait(20);
            EXPECT_FALSE(viewer.isFullScreen());
            EXPECT_EQ(viewer.isMaximized(), maximised);
            EXPECT_EQ(viewer.geometry(), before) << "maximised " << maximised;
            EXPECT_TRUE(TopBar(viewer)->isVisible());
            EXPECT_FALSE(bar->isVisible());
        });
    }
}

TEST_F(ViewerSlideShowTest, TheToolbarIsDraggedByItsGripperAndStaysInsideThePane)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(2);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        Command(viewer, "OnSlideShow");
        QTest::qWait(20);
        QWidget* bar = SlideBar(viewer);
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, local, bar->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        const QPoint gripper(5, 10);
        const QPoint start = bar->pos();
        send(QEvent::MouseButtonPress, gripper, Qt::LeftButton);
        send(QEvent::MouseMove, gripper + QPoint(40, -30), Qt::LeftButton);
        EXPECT_EQ(bar->pos(), start + QPoint(40, -30));
        // Far beyond the pane's top left it stops at the corner.
        send(QEvent::MouseMove, gripper - QPoint(5000, 5000), Qt::LeftButton);
        EXPECT_EQ(bar->pos(), QPoint(0, 0));
        send(QEvent::MouseButtonRelease, gripper, Qt::NoButton);
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, EscapeEndsAShowTheHostAskedForAndReturnsFromTheCall)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    FLVIEWER_PARAM param = host.Param(FLVK_PAGES, kPagesFull);
    param.bSlideShow = 1;
    bool closedByEscape = false;
    RunViewer(host, records, param, [&](QDialog& viewer) {
        EXPECT_TRUE(viewer.isFullScreen());
        EXPECT_TRUE(SlideBar(viewer)->isVisible());
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/3"));
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("2/3")));
        EndShow(viewer);
        closedByEscape = !viewer.isVisible();
    });
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(host.LiveImages(), 0);
    EXPECT_TRUE(host.Faults().empty());
}

TEST_F(ViewerSlideShowTest, TheLowMemoryMessageHoldsTheShowAndTheFailedPageIsSkipped)
{
    ScriptedHost host;
    host.SetAnswer(1, ScriptedHost::Answer::FailWithOne);
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(4);
    QString counterWhileOpen;
    QString counterAfterWaiting;
    QTimer watch;
    watch.setInterval(5);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (!box || !box->isVisible() || box->objectName() != QLatin1String("lowMemoryMessage"))
                    continue;
                watch.stop();
                counterWhileOpen = Counter(viewer);
                QTest::qWait(700);
                counterAfterWaiting = Counter(viewer);
                box->done(QMessageBox::Ok);
            }
        });
        watch.start();
        SettleLoads(records);
        Command(viewer, "OnSlideShow");
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("3/4")));
        EndShow(viewer);
    });
    EXPECT_EQ(counterWhileOpen, QStringLiteral("2/4"));
    EXPECT_EQ(counterAfterWaiting, QStringLiteral("2/4"));
}

}  // namespace

namespace {

TEST_F(ViewerSlideShowTest, PagesSeenBeforeAreAskedAgainOnTheWindowThreadDuringTheShow)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    std::size_t before = 0;
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        for (const char* step : {"OnNext", "OnNext", "OnFirst"}) {
            SettleLoads(records);
            Command(viewer, step);
        }
        SettleLoads(records);
        before = host.Calls().size();
        Command(viewer, "OnSlideShow");
        EXPECT_TRUE(WaitForCounter(viewer, QStringLiteral("3/3")));
        EXPECT_TRUE(viewer.isEnabled());
        EndShow(viewer);
    });
    const std::vector<ScriptedHost::Call> calls = host.Calls();
    int again = 0;
    for (std::size_t i = before; i < calls.size(); ++i) {
        if (calls[i].request != FLVR_FULLAGAIN)
            continue;
        ++again;
        EXPECT_EQ(calls[i].thread, std::this_thread::get_id()) << "entry " << calls[i].index;
    }
    EXPECT_GE(again, 1);
    EXPECT_EQ(host.LiveImages(), 0);
    EXPECT_TRUE(host.Faults().empty());
}

}  // namespace
