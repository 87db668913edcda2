/*
 * Checks the viewer's slide show by running scripts inside the open window and replacing elapsed
 * time with counted timer ticks. A typical test builds records, opens the viewer through
 * RunViewer, takes over the show's timer with SlideClock, starts the show and compares the counter
 * text after a given number of ticks. ScriptedHost supplies the pictures and can hold or fail
 * single entries, which makes loading states repeatable. Tests that look at leftover images or
 * recorded calls do so after RunViewer has returned, when the window is gone.
 */
#include "ScriptedHost.h"
#include "ViewerRun.h"
#include "platform/system/Registry.h"
#include "viewer/FLViewerBinding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Album pages without thumbnails: the full pages come from a loader.
constexpr unsigned kPagesFull = FLVC_FULL | FLVC_FULLAGAIN;

// The text is the shown position, counted from one, and the total: entry 4 of nine records reads
// "5/9".
QString Counter(QDialog& viewer)
{
    return TopBar(viewer)->property("counterText").toString();
}

// The show's clock in the test's hands: its timer never fires by itself, and
// every tick is one the running timer would give, so what the show does
// depends on the ticks given and not on how fast the machine is.
class SlideClock {
public:
    // May be made before the show starts or while it runs, since setInterval on an active timer
    // restarts it with the new interval. The clock keeps references, so it must not outlive the
    // viewer or the records.
    SlideClock(QDialog& viewer, std::vector<FLVIEWER_ITEM>& records)
        : viewer_(viewer), records_(records), timer_(viewer.findChild<QTimer*>(QStringLiteral("slideTimer")))
    {
        EXPECT_NE(timer_, nullptr);
        if (timer_)
            timer_->setInterval(24h);
    }

    // A tick counts only for a picture that is there or whose failure was
    // painted, so each of these waits for that first.
    void Tick(int ticks = 1)
    {
        // The wait is repeated before each tick because the tick before may have moved the show to
        // a picture that is still loading.
        for (int i = 0; i < ticks; ++i) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return Arrived(); }, 20000)) << "the shown picture never came";
            TickNow(1);
        }
    }

    // Ticks at once, whatever the shown picture's state.
    void TickNow(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            // A stopped timer would give no tick, so none is given here either. Asking for ticks
            // on a stopped show is therefore allowed and does nothing.
            if (timer_ && timer_->isActive()) {
                // Emits the timer's own signal by name, so the show's connected code runs just as
                // it would on a real timeout.
                EXPECT_TRUE(QMetaObject::invokeMethod(timer_, "timeout"));
            }
        }
    }

private:
    // Looks at the first shown entry alone. With nothing shown there is nothing to wait for. A
    // failed load counts as arrived, because the show has to be able to move past it; otherwise a
    // value above FLVS_QUIET is taken as a picture.
    bool Arrived()
    {
        const std::vector<int> shown = ShownEntries(viewer_);
        if (shown.empty())
            return true;
        const FLVIEWER_SLOT value = SlotValue(records_[static_cast<std::size_t>(shown.front())].pFull);
        return value == FLVS_FAILED || value > FLVS_QUIET;
    }

    QDialog& viewer_;
    std::vector<FLVIEWER_ITEM>& records_;
    QTimer* timer_;
};

QWidget* SlideBar(QDialog& viewer)
{
    return viewer.findChild<QWidget*>(QStringLiteral("slideShowBar"));
}

// The toolbar's buttons are named by their command number, so id 4027 is looked up as
// "button4027". An unknown id gives null, which the callers here do not expect.
QAbstractButton* SlideButton(QDialog& viewer, int id)
{
    return viewer.findChild<QAbstractButton*>(QStringLiteral("button%1").arg(id));
}

// Album pages loading for the first time disable the window, as they do
// while browsing.
void WaitEnabled(QDialog& viewer)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isEnabled(); }, 20000));
}

void Click(QDialog& viewer, int id)
{
    // A disabled window disables its buttons as well, and click() on a disabled button does
    // nothing, so the wait keeps the click from being lost.
    WaitEnabled(viewer);
    SlideButton(viewer, id)->click();
}

void EndShow(QDialog& viewer)
{
    // Qt does not deliver key presses to a disabled window, so Escape has to wait until the window
    // is enabled again.
    WaitEnabled(viewer);
    QTest::keyClick(&viewer, Qt::Key_Escape);
}

// Each picture shows 300 ms: three ticks of the show's clock.
class ViewerSlideShowTest : public ViewerTest {
protected:
    void SetUp() override
    {
        // The base class comes first: it points the default registry at the test's own folder, and
        // the interval must be written there before a viewer opens.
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
        // Four steps lead from 1/9 to 5/9. Starting the show away from the first picture is what
        // makes its jump back to 1/9 visible.
        for (int step = 0; step < 4; ++step) {
            SettleLoads(records);
            Command(viewer, "OnNext");
        }
        SettleLoads(records);
        ASSERT_EQ(Counter(viewer), QStringLiteral("5/9"));
        SlideClock clock(viewer, records);
        Command(viewer, "OnSlideShow");
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/9"));
        // Two of the three ticks leave the first picture in place; the third one below moves on.
        clock.Tick(2);
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/9"));
        clock.Tick();
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/9"));
        // The jump to the last picture saves walking through the rest; three ticks there must wrap
        // from 9/9 to 1/9.
        Command(viewer, "OnLast");
        EXPECT_EQ(Counter(viewer), QStringLiteral("9/9"));
        clock.Tick(3);
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/9"));
        EndShow(viewer);
        // A child is visible only while its window is, so this also shows that Escape ended the
        // show without closing the viewer.
        EXPECT_TRUE(Strip(viewer)->isVisible());
    });
    EXPECT_TRUE(host.Faults().empty());
}

// Photos have the prefetch thread, which asks for the pictures around the
// shown one while the show starts, runs and ends on the window thread.
TEST_F(ViewerSlideShowTest, APhotoShowWalksThePhotosAndWrapsWhileThePrefetchRuns)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(4);
    RunViewer(host, records, host.Param(FLVK_PHOTOS, FLVC_CAPTION | FLVC_THUMB | FLVC_FULL), [&](QDialog& viewer) {
        // Begins at entry 3, so the 0 recorded first proves that the show went back to the start.
        Command(viewer, "OnLast");
        SettleLoads(records);
        SlideClock clock(viewer, records);
        Command(viewer, "OnSlideShow");
        std::vector<int> shown;
        for (int picture = 0; picture < 5; ++picture) {
            const std::vector<int> entries = ShownEntries(viewer);
            // A turn that shows no entry is recorded as -1, which makes the comparison below fail
            // instead of reading from an empty list.
            shown.push_back(entries.empty() ? -1 : entries.front());
            clock.Tick(3);
        }
        // Five turns over four photos: the fifth finds entry 0 again, which is the wrap.
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));
        EndShow(viewer);
    });
    // Checked after the call has returned, when the viewer must have given back each image the
    // host handed out.
    EXPECT_EQ(host.LiveImages(), 0);
    EXPECT_TRUE(host.Faults().empty());
}

TEST_F(ViewerSlideShowTest, APageStillLoadingHoldsTheShowAndItsTimeStartsOnArrival)
{
    ScriptedHost host;
    // Entry 1, the second page, stays in loading until it is released below.
    host.Hold(1);
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(4);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        SettleLoads(records);
        SlideClock clock(viewer, records);
        Command(viewer, "OnSlideShow");
        clock.Tick(3);
        ASSERT_EQ(Counter(viewer), QStringLiteral("2/4"));
        // Makes sure the request has really reached the host and is blocked there, so that the
        // ticks that follow fall into the loading time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.Waiting(1) == 1; }, 20000));
        // Ten ticks would be enough for three moves if loading time counted. TickNow is needed
        // because Tick would wait for the held page.
        clock.TickNow(10);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/4")) << "loading";
        host.Release(1);
        // Tick first waits for the released page. If any earlier tick had been counted, these two
        // would already move the show to 3/4.
        clock.Tick(2);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/4")) << "shown less than its time";
        clock.Tick();
        EXPECT_EQ(Counter(viewer), QStringLiteral("3/4"));
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, AMoveByHandGivesThePictureItsFullTime)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(5);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        SettleLoads(records);
        SlideClock clock(viewer, records);
        Command(viewer, "OnSlideShow");
        // Two of the three ticks pass on the first picture.
        clock.Tick(2);
        ASSERT_EQ(Counter(viewer), QStringLiteral("1/5"));
        // Button 4027 moves to the next picture while the show keeps running.
        Click(viewer, 4027);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/5"));
        // Had the two ticks of the first picture been carried over, the first tick here would be
        // the third and would move to 3/5.
        clock.Tick(2);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/5")) << "shown less than its time";
        clock.Tick();
        EXPECT_EQ(Counter(viewer), QStringLiteral("3/5"));
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, PauseThenNextKeepsThePictureAndPlayCountsFromZero)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(5);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        SettleLoads(records);
        SlideClock clock(viewer, records);
        Command(viewer, "OnSlideShow");
        // isEnabled on a button also depends on its window, so the button states mean something
        // only once the window is enabled.
        WaitEnabled(viewer);
        EXPECT_FALSE(SlideButton(viewer, 4028)->isEnabled());
        EXPECT_TRUE(SlideButton(viewer, 4029)->isEnabled());
        EXPECT_FALSE(SlideButton(viewer, 4026)->isEnabled()) << "previous on the first";
        // Button 4029 pauses the show. Play becomes available, while pause and stop are disabled.
        Click(viewer, 4029);
        EXPECT_TRUE(SlideButton(viewer, 4028)->isEnabled());
        EXPECT_FALSE(SlideButton(viewer, 4029)->isEnabled());
        EXPECT_FALSE(SlideButton(viewer, 4030)->isEnabled());
        Click(viewer, 4027);
        // Six ticks are time for two pictures, yet a paused show has to stay on 2/5.
        clock.Tick(6);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/5"));
        WaitEnabled(viewer);
        EXPECT_TRUE(SlideButton(viewer, 4026)->isEnabled());
        // Button 4028 resumes the show. The picture then needs all three ticks again, whatever was
        // given during the pause.
        Click(viewer, 4028);
        clock.Tick(2);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/5"));
        clock.Tick();
        EXPECT_EQ(Counter(viewer), QStringLiteral("3/5"));
        // Stop goes back to the first picture and waits there.
        Click(viewer, 4030);
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/5"));
        // Five ticks are more than one picture's time, so a show still running would have left
        // 1/5.
        clock.Tick(5);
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
        // Paused first, so that the click on next is the one thing that could change the picture.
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
    // The host and the records are made anew for each pass, so the second window starts without
    // pictures loaded by the first.
    for (bool maximised : {false, true}) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
        RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
            if (maximised) {
                viewer.showMaximized();
                // The platform's new geometry is queued with the window's events.
                ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isMaximized(); }, 20000));
                FlushPostedEvents();
            }
            // Taken after a maximised window has settled, because this is the geometry the end of
            // the show must restore.
            const QRect before = viewer.geometry();
            Command(viewer, "OnSlideShow");
            // The platform may apply full screen some time after the command, so state and
            // geometry are awaited together. They are checked again after the flush, in case a
            // queued event changes them.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return viewer.isFullScreen() && viewer.geometry() == viewer.screen()->geometry(); }, 20000));
            FlushPostedEvents();
            EXPECT_TRUE(viewer.isFullScreen());
            EXPECT_EQ(viewer.geometry(), viewer.screen()->geometry());
            EXPECT_FALSE(TopBar(viewer)->isVisible());
            EXPECT_FALSE(Strip(viewer)->isVisible());
            EXPECT_EQ(Pane(viewer)->geometry(), viewer.rect());
            // The toolbar starts at the pane's bottom left.
            const QWidget* bar = SlideBar(viewer);
            ASSERT_TRUE(bar && bar->isVisible());
            // QRect's bottom is top plus height minus one, so in a pane 1080 high the bar's bottom
            // edge lies at 1079.
            EXPECT_EQ(bar->geometry().bottomLeft(), QPoint(0, Pane(viewer)->height() - 1));
            EndShow(viewer);
            // The bar is asked for again below, so it has to be hidden at the end of a show and
            // not deleted.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer.isFullScreen() && viewer.geometry() == before; }, 20000));
            FlushPostedEvents();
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
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return viewer.isFullScreen() && viewer.geometry() == viewer.screen()->geometry(); }, 20000));
        FlushPostedEvents();
        QWidget* bar = SlideBar(viewer);
        // screenShift places the window on a screen left of and above the
        // primary one, where global coordinates are negative.
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons, QPoint screenShift = {}) {
            QMouseEvent event(type, local, bar->mapToGlobal(local) + screenShift, Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        const QPoint gripper(5, 10);
        const QPoint start = bar->pos();
        send(QEvent::MouseButtonPress, gripper, Qt::LeftButton);
        send(QEvent::MouseMove, gripper + QPoint(40, -30), Qt::LeftButton);
        // The bar moves by the pointer's distance from the press, 40 right and 30 up, and not to
        // the pointer itself.
        EXPECT_EQ(bar->pos(), start + QPoint(40, -30));
        // Far beyond the pane's top left it stops at the corner.
        send(QEvent::MouseMove, gripper - QPoint(5000, 5000), Qt::LeftButton);
        EXPECT_EQ(bar->pos(), QPoint(0, 0));
        send(QEvent::MouseButtonRelease, gripper, Qt::NoButton);
        const QPoint leftScreen(-3000, -2000);
        // Press and move carry the same shift, so it cancels out: from the corner at (0, 0) a drag
        // by (30, 20) must end at (30, 20), even with negative global coordinates.
        send(QEvent::MouseButtonPress, gripper, Qt::LeftButton, leftScreen);
        send(QEvent::MouseMove, gripper + QPoint(30, 20), Qt::LeftButton, leftScreen);
        EXPECT_EQ(bar->pos(), QPoint(30, 20));
        send(QEvent::MouseButtonRelease, gripper + QPoint(30, 20), Qt::NoButton, leftScreen);
        EndShow(viewer);
    });
}

TEST_F(ViewerSlideShowTest, EscapeEndsAShowTheHostAskedForAndReturnsFromTheCall)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    FLVIEWER_PARAM param = host.Param(FLVK_PAGES, kPagesFull);
    param.bSlideShow = 1;
    // The show starts before the test sees the window: it stays on the
    // first page until the page comes.
    host.Hold(0);
    bool closedByEscape = false;
    RunViewer(host, records, param, [&](QDialog& viewer) {
        // The show's timer is already running here. Ticks it gave before this point do not count,
        // since page 0 is still held.
        SlideClock clock(viewer, records);
        EXPECT_TRUE(viewer.isFullScreen());
        EXPECT_TRUE(SlideBar(viewer)->isVisible());
        EXPECT_EQ(Counter(viewer), QStringLiteral("1/3"));
        host.Release(0);
        // Tick waits for the released page before its first tick, so the three ticks give exactly
        // one move, from 1/3 to 2/3.
        clock.Tick(3);
        EXPECT_EQ(Counter(viewer), QStringLiteral("2/3"));
        EndShow(viewer);
        // Read inside the script, because WithViewerScript closes a window that is still visible
        // once the script returns.
        closedByEscape = !viewer.isVisible();
    });
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(host.LiveImages(), 0);
    EXPECT_TRUE(host.Faults().empty());
}

TEST_F(ViewerSlideShowTest, TheLowMemoryMessageHoldsTheShowAndTheFailedPageIsSkipped)
{
    ScriptedHost host;
    // Entry 1, the second page, fails to load, which brings up the low-memory message when the
    // page is painted.
    host.SetAnswer(1, ScriptedHost::Answer::FailWithOne);
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(4);
    QString counterWhileOpen;
    QString counterAfterWaiting;
    QTimer watch;
    watch.setInterval(5);
    RunViewer(host, records, host.Param(FLVK_PAGES, kPagesFull), [&](QDialog& viewer) {
        SlideClock clock(viewer, records);
        // The timer also fires in the message's own event loop, which is how the test can act
        // while the box is open. The handler uses the viewer and the clock by reference, so it
        // must be stopped before the script ends.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (!box || !box->isVisible() || box->objectName() != QLatin1String("lowMemoryMessage"))
                    continue;
                // Stopped at the first box, so that the handler runs once and the recorded
                // counters are not overwritten.
                watch.stop();
                counterWhileOpen = Counter(viewer);
                // Ten ticks would be enough for three moves, but the show has to stay on 2/4 while
                // the message is open.
                clock.TickNow(10);
                counterAfterWaiting = Counter(viewer);
                box->done(QMessageBox::Ok);
            }
        });
        watch.start();
        SettleLoads(records);
        Command(viewer, "OnSlideShow");
        clock.Tick(3);
        ASSERT_EQ(Counter(viewer), QStringLiteral("2/4"));
        // The message comes with the failure's paint, which the next tick would skip.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !counterAfterWaiting.isEmpty(); }, 20000)) << "no message";
        // A failed page is not given its three ticks: a single one moves the show from 2/4 to 3/4.
        clock.Tick();
        EXPECT_EQ(Counter(viewer), QStringLiteral("3/4"));
        watch.stop();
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
        // Visits all three pages and returns to the first, so the show finds no page that is new
        // to it.
        for (const char* step : {"OnNext", "OnNext", "OnFirst"}) {
            SettleLoads(records);
            Command(viewer, step);
        }
        SettleLoads(records);
        // Marks where the show's calls begin, so that requests made while browsing are left out of
        // the check.
        before = host.Calls().size();
        SlideClock clock(viewer, records);
        Command(viewer, "OnSlideShow");
        // Six ticks are two moves, from 1/3 to 3/3. The window stays enabled because these pages
        // are not loading for the first time.
        clock.Tick(6);
        EXPECT_EQ(Counter(viewer), QStringLiteral("3/3"));
        EXPECT_TRUE(viewer.isEnabled());
        EndShow(viewer);
    });
    const std::vector<ScriptedHost::Call> calls = host.Calls();
    int again = 0;
    for (std::size_t i = before; i < calls.size(); ++i) {
        if (calls[i].request != FLVR_FULLAGAIN)
            continue;
        ++again;
        // RunViewer blocks on the test's own thread and the window lives there, so this thread's
        // id is the window thread's.
        EXPECT_EQ(calls[i].thread, std::this_thread::get_id()) << "entry " << calls[i].index;
    }
    // Without at least one such request the loop above would have checked nothing and still
    // passed.
    EXPECT_GE(again, 1);
    EXPECT_EQ(host.LiveImages(), 0);
    EXPECT_TRUE(host.Faults().empty());
}

}  // namespace
