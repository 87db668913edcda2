#include "widgets/WorkerHandOff.h"
#include "support/ThreadNiceness.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Steps on another thread, reports on this one, in turn; a report that says
// stop ends the run before the next step.
TEST(WorkerHandOffTest, StepsRunOnAWorkerAndEachReportComesBeforeTheNextStep)
{
    QThread* const here = QThread::currentThread();
    std::vector<std::string> order;
    std::atomic<bool> stepOnWorker{true};
    bool reportHere = true;
    const int run = WorkerHandOff::Run(
        5,
        [&](int index) {
            stepOnWorker = stepOnWorker && QThread::currentThread() != here;
            order.push_back("step " + std::to_string(index));
            return index * 10;
        },
        [&](int index, int result) {
            reportHere = reportHere && QThread::currentThread() == here;
            order.push_back("report " + std::to_string(index) + " " + std::to_string(result));
            return index < 2;
        });
    EXPECT_EQ(run, 3);
    EXPECT_TRUE(stepOnWorker);
    EXPECT_TRUE(reportHere);
    EXPECT_EQ(order, (std::vector<std::string>{"step 0", "report 0 0", "step 1", "report 1 10", "step 2",
                                               "report 2 20"}));
}

// The thread handles its events while a step works: a step that waits for
// a timer of this thread ends.
TEST(WorkerHandOffTest, TheThreadHandlesItsEventsWhileAStepWorks)
{
    std::atomic<bool> ticked{false};
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { ticked = true; });
    timer.start(0);
    bool sawTick = false;
    WorkerHandOff::Run(
        1,
        [&](int) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!ticked && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawTick = ticked;
            return 0;
        },
        [](int, int) { return true; });
    EXPECT_TRUE(sawTick);
}

// An exception ends the run; it comes out of Run once the worker is done,
// and no later step runs.
TEST(WorkerHandOffTest, AnExceptionEndsTheRunAndIsThrownToTheCaller)
{
    for (const bool inStep : {true, false}) {
        SCOPED_TRACE(inStep ? "in a step" : "in a report");
        int steps = 0;
        EXPECT_THROW(WorkerHandOff::Run(
                         4,
                         [&](int index) {
                             ++steps;
                             if (inStep && index == 1)
                                 throw std::runtime_error("step");
                             return 0;
                         },
                         [&](int index, int) {
                             if (!inStep && index == 1)
                                 throw std::runtime_error("report");
                             return true;
                         }),
                     std::runtime_error);
        EXPECT_EQ(steps, 2);
    }
    EXPECT_EQ(WorkerHandOff::Run(0, [](int) { return 0; }, [](int, int) { return true; }), 0);
}

// The work of a save or an export gives way to the interface: its worker
// runs ten niceness steps below this thread (at most at 19), and this thread
// keeps its own.
TEST(WorkerHandOffTest, TheWorkRunsBelowThePriorityOfThisThread)
{
    const int here = ThisThreadsNiceness();
    std::atomic<int> worker{-100};
    EXPECT_FALSE(WorkerHandOff::RunWhileEventsRun([&] { worker = ThisThreadsNiceness(); }));
    EXPECT_EQ(worker, WorkerNicenessBelow(here));
    EXPECT_EQ(ThisThreadsNiceness(), here);
}

}  // namespace
