#include "widgets/CFLDlgProgressWithCancel.h"
#include "widgets/CFLDlgSaveProgress.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

TEST(ProgressWindowTest, RangeZeroKeepsRangeAndPositionOtherRangesStartAgain)
{
    CFLDlgSaveProgress window;
    window.SetRange(50);
    window.SetPosition(20);
    window.SetRange(0);
    EXPECT_EQ(window.ProgressBar()->maximum(), 50);
    EXPECT_EQ(window.ProgressBar()->value(), 20);

    // Beyond the 16 bits the old messages carried.
    window.SetRange(100000);
    EXPECT_EQ(window.ProgressBar()->maximum(), 100000);
    EXPECT_EQ(window.ProgressBar()->value(), 0);
    window.SetPosition(70000);
    EXPECT_EQ(window.ProgressBar()->value(), 70000);
}

TEST(ProgressWindowTest, EmptyTextEmptiesTheLine)
{
    CFLDlgSaveProgress window;
    window.SetText("Bezig met opslaan");
    EXPECT_EQ(window.Text(), QStringLiteral("Bezig met opslaan"));
    window.SetText("");
    EXPECT_TRUE(window.Text().isEmpty());
}

TEST(ProgressWindowTest, StopAndEscapeSetTheFlagOnceAndDisableTheButton)
{
    const struct {
        const char* name;
        void (*press)(CFLDlgProgressWithCancel&);
    } rows[] = {
        {"Stoppen", [](CFLDlgProgressWithCancel& w) { QTest::mouseClick(w.StopButton(), Qt::LeftButton); }},
        {"Escape", [](CFLDlgProgressWithCancel& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFLDlgProgressWithCancel window;
        ASSERT_TRUE(window.CreateModeless(true));
        EXPECT_FALSE(window.IsCancelled());
        int presses = 0;
        QObject::connect(window.StopButton(), &QPushButton::clicked, [&presses] { ++presses; });
        row.press(window);
        EXPECT_TRUE(window.IsCancelled());
        EXPECT_FALSE(window.StopButton()->isEnabled());
        EXPECT_TRUE(window.isVisible());
        // A second press meets a disabled button.
        QTest::mouseClick(window.StopButton(), Qt::LeftButton);
        EXPECT_LE(presses, 1);
        EXPECT_TRUE(window.IsCancelled());
        // Return is not a press of the button.
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST(ProgressWindowTest, ReturnDoesNotStop)
{
    CFLDlgProgressWithCancel window;
    ASSERT_TRUE(window.CreateModeless(true));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.IsCancelled());
    EXPECT_TRUE(window.StopButton()->isEnabled());
}

TEST(ProgressWindowTest, CloseBoxAndEscapeOfThePlainWindowChangeNothing)
{
    CFLDlgSaveProgress window;
    ASSERT_TRUE(window.CreateModeless(true));
    window.SetRange(10);
    window.SetPosition(4);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ProgressBar()->value(), 4);
}

TEST(ProgressWindowTest, ShownWithoutShowKeepsItHidden)
{
    CFLDlgSaveProgress window;
    ASSERT_TRUE(window.CreateModeless(false));
    EXPECT_FALSE(window.isVisible());
}

TEST(ProgressWindowTest, CentredOverItsParent)
{
    QMainWindow frame;
    frame.setGeometry(100, 80, 900, 700);
    frame.show();
    CFLDlgSaveProgress window(&frame);
    ASSERT_TRUE(window.CreateModeless(true));
    const QPoint offset = window.frameGeometry().center() - frame.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4);
    // The frame is not its Qt parent: disabling the frame leaves it usable.
    frame.setEnabled(false);
    EXPECT_TRUE(window.isEnabled());
}

// While the window is up, the owner pumps; a click on the main window's menu
// bar meanwhile must reach nothing, while the window's own button still does.
TEST(ProgressWindowTest, WhileShownOnlyTheProgressWindowTakesInput)
{
    QMainWindow frame;
    QMenu* file = frame.menuBar()->addMenu(QStringLiteral("&Bestand"));
    file->addAction(QStringLiteral("&Opslaan"));
    frame.setGeometry(100, 80, 600, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    struct PressCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } counter;
    frame.menuBar()->installEventFilter(&counter);
    const QPoint onMenu = frame.menuBar()->actionGeometry(file->menuAction()).center();
    const QPoint inWindow = frame.menuBar()->mapTo(&frame, onMenu);

    auto window = std::make_unique<CFLDlgProgressWithCancel>(&frame);
    ASSERT_TRUE(window->CreateModeless(true));
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, inWindow);
    window->Pump();
    EXPECT_EQ(counter.presses, 0);
    EXPECT_FALSE(file->isVisible());
    QTest::mouseClick(window->StopButton(), Qt::LeftButton);
    window->Pump();
    EXPECT_TRUE(window->IsCancelled());

    // Once the owner ends the window the same click gets through, so the
    // count above is no accident of the test.
    window.reset();
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, inWindow);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.presses, 1);
    file->hide();
}

}  // namespace

namespace {

// The work waits for the window's Stop, which only this thread's loop can
// press: it ends only because the window's loop runs while it works. Its
// reports reach the window, in order, before the run returns.
TEST(ProgressWindowTest, WorkOnAWorkerReportsToTheWindowWhileItsLoopRuns)
{
    CFLDlgProgressWithCancel window;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (window.ProgressBar()->maximum() == 3)
            window.OnCancel();
    });
    press.start(0);
    std::thread::id workedOn;
    const int answer = window.RunOnWorker([&](platform::ProgressSink& sink) {
        workedOn = std::this_thread::get_id();
        sink.SetRange(3);
        while (!window.IsCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sink.SetPosition(2);
        sink.SetText("Klaar");
        sink.Pump();
        return 7;
    });
    EXPECT_EQ(answer, 7);
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_EQ(window.ProgressBar()->value(), 2);
    EXPECT_EQ(window.Text(), QStringLiteral("Klaar"));
}

TEST(ProgressWindowTest, AFailureOfTheWorkIsThrownAgainHere)
{
    CFLDlgSaveProgress window;
    EXPECT_THROW(window.RunOnWorker([](platform::ProgressSink&) -> int { throw std::runtime_error("disk"); }),
                 std::runtime_error);
}

}  // namespace
