#include "widgets/InputGate.h"

#include "widgets/WorkerHandOff.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A window that counts the input it is given.
class Counting : public QWidget {
public:
    int presses = 0;
    int keys = 0;
    int wheels = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void wheelEvent(QWheelEvent*) override { ++wheels; }
};

// Everything a user can aim at a window: a click, a key, the wheel and a
// shortcut of one of its actions. Answers how much of it arrived.
int Aim(Counting& window, QAction& action)
{
    const int before = window.presses + window.keys + window.wheels;
    int triggered = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    QTest::mouseClick(&window, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_Delete);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
    QShortcutEvent shortcut(action.shortcut(), 0);
    QApplication::sendEvent(&action, &shortcut);
    QObject::disconnect(counting);
    return window.presses + window.keys + window.wheels - before + triggered;
}

class InputGateTest : public ::testing::Test {
protected:
    InputGateTest()
    {
        for (QAction* action : {openAction_, action_})
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        for (QWidget* window : {static_cast<QWidget*>(&open_), static_cast<QWidget*>(&other_)}) {
            window->resize(40, 40);
            window->show();
        }
    }

    Counting open_;
    Counting other_;
    QAction* openAction_ = new QAction(&open_);
    QAction* action_ = new QAction(&other_);
};

// While the gate lives, the other window and its action get nothing; the
// open window gets everything; afterwards the other window is served again.
TEST_F(InputGateTest, OnlyTheOpenWindowTakesInputWhileTheGateLives)
{
    ASSERT_EQ(Aim(other_, *action_), 4);
    {
        const InputGate gate(open_);
        EXPECT_EQ(Aim(other_, *action_), 0);
        EXPECT_EQ(Aim(open_, *openAction_), 4);
    }
    EXPECT_EQ(Aim(other_, *action_), 4);
}

// A question asked while the gate lives, modal above the open window, takes
// the user's answer; the other windows still get nothing.
TEST_F(InputGateTest, AModalWindowOpenedMeanwhileTakesInput)
{
    const InputGate gate(open_);
    Counting question;
    question.setWindowModality(Qt::ApplicationModal);
    question.resize(40, 40);
    question.show();
    auto* answer = new QAction(&question);
    answer->setShortcut(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(Aim(question, *answer), 4);
    EXPECT_EQ(Aim(other_, *action_), 0);
}

// Work started from a modal window whose own window stays hidden: the modal
// window is still the active one, yet it takes nothing until the gate goes;
// a question opened meanwhile above it takes the answer.
TEST_F(InputGateTest, TheModalWindowTheWorkStartedFromTakesNoInputWhileTheWorkWindowIsHidden)
{
    Counting selection;
    selection.setWindowModality(Qt::ApplicationModal);
    selection.resize(40, 40);
    selection.show();
    auto* command = new QAction(&selection);
    command->setShortcut(QKeySequence(Qt::Key_F5));
    ASSERT_EQ(QApplication::activeModalWidget(), &selection);
    ASSERT_EQ(Aim(selection, *command), 4);
    {
        Counting hidden;
        const InputGate gate(hidden);
        EXPECT_EQ(Aim(selection, *command), 0);
        Counting question;
        question.setWindowModality(Qt::ApplicationModal);
        question.resize(40, 40);
        question.show();
        auto* answer = new QAction(&question);
        answer->setShortcut(QKeySequence(Qt::Key_Return));
        EXPECT_EQ(Aim(question, *answer), 4);
        question.hide();
        EXPECT_EQ(Aim(selection, *command), 0);
    }
    EXPECT_EQ(Aim(selection, *command), 4);
}

// Work run with its window: input aimed at another window while the worker
// runs is dropped, and the window the work shows in still takes it.
TEST_F(InputGateTest, WorkRunWithItsWindowHasTheOtherWindowsInputDropped)
{
    std::atomic<bool> aimed{false};
    int atOther = -1;
    int atOpen = -1;
    QTimer user;
    user.setSingleShot(true);
    QObject::connect(&user, &QTimer::timeout, [&] {
        atOther = Aim(other_, *action_);
        atOpen = Aim(open_, *openAction_);
        aimed = true;
    });
    user.start(0);
    const std::exception_ptr failure = WorkerHandOff::RunWhileEventsRun(
        [&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!aimed && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        open_);
    EXPECT_FALSE(failure);
    EXPECT_EQ(atOther, 0);
    EXPECT_EQ(atOpen, 4);
    EXPECT_EQ(Aim(other_, *action_), 4);
}

}  // namespace
