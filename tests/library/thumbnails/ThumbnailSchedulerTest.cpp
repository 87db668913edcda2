/*
 * Drives ThumbnailScheduler with real worker threads and small fake lists as its clients. Each
 * logged task passes a gate inside its build, so a test can hold a worker at a chosen build,
 * change the queue, open the gate and then read the build order. Finished cells come back through
 * a method the scheduler invokes on the list, which needs the event loop that QTest::qWaitFor
 * runs. A list registers in its constructor and unregisters in its destructor, so the scheduler is
 * declared first and outlives the lists.
 */
#include "library/thumbnails/ThumbnailScheduler.h"

#include "common/BusyScope.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "support/BuildGate.h"
#include "support/ThreadNiceness.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// What the workers built: the client's tag and the item.
using BuildLog = BuildGate<std::pair<int, int>>;

// Nothing resets this between tests, so a logged build on the application's thread in an earlier
// test would also fail the later check for 0.
std::atomic<int> builtOnListThread = 0;

// Both counters are optional and must outlive the task, since the destructor may still write to
// one of them.
class LoggedTask : public ThumbnailTask {
public:
    LoggedTask(BuildLog* log, int tag, int index, std::atomic<int>* landed = nullptr,
               std::atomic<int>* dropped = nullptr)
        : log_(log), tag_(tag), index_(index), landed_(landed), dropped_(dropped)
    {
    }

    QImage Build() override
    {
        // With the gate closed the worker stays in this call. Entered() has already risen by then,
        // which is how a test knows that the build has begun but not finished.
        log_->Pass({tag_, index_});
        built_ = true;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++builtOnListThread;
        QImage cell(4, 4, QImage::Format_ARGB32);
        // The index is stored as the raw pixel value: item 5 gives pixels of 0x00000005, so an
        // image shows which item it was built for.
        cell.fill(index_);
        return cell;
    }
    void Land() override
    {
        if (landed_)
            ++*landed_;
    }
    ~LoggedTask() override
    {
        // Built tasks are destroyed too, so built_ is what separates a job taken back from the
        // queue from one that ran.
        if (dropped_ && !built_)
            ++*dropped_;
    }

private:
    BuildLog* log_;
    int tag_;
    int index_;
    std::atomic<int>* landed_;
    std::atomic<int>* dropped_;
    bool built_ = false;
};

}  // namespace

// A list as the scheduler sees it: woken by name, takes what is finished.
class FakeList : public QObject {
    Q_OBJECT
public:
    explicit FakeList(ThumbnailScheduler* scheduler) : scheduler_(scheduler) { scheduler_->Register(this); }
    // Runs before the members and the QObject base are destroyed, so the scheduler drops the list
    // while it is still a whole object.
    ~FakeList() override { scheduler_->Unregister(this); }

    // Looked up by name through Qt's meta-object, so renaming it or removing Q_INVOKABLE breaks
    // delivery without a compile error. One call may bring several cells, so tests count the cells
    // and not the calls.
    Q_INVOKABLE void TakeThumbnails()
    {
        threads.push_back(QThread::currentThread());
        for (FinishedThumbnail& cell : scheduler_->TakeFinished(this))
            received.push_back(std::move(cell));
    }

    std::vector<FinishedThumbnail> received;
    std::vector<QThread*> threads;

private:
    ThumbnailScheduler* scheduler_;
};

namespace {

ThumbnailScheduler::Jobs JobsFor(BuildLog* log, int tag, int from, int to, std::atomic<int>* landed = nullptr,
                                 std::atomic<int>* dropped = nullptr)
{
    ThumbnailScheduler::Jobs jobs;
    // The range is half open: 0 to 6 gives the items 0 to 5.
    for (int index = from; index < to; ++index)
        jobs.emplace_back(index, std::make_unique<LoggedTask>(log, tag, index, landed, dropped));
    return jobs;
}

// Holds the one worker on a first job, so what is queued after it waits.
void HoldWorker(ThumbnailScheduler& scheduler, QObject* client, BuildLog& log)
{
    // The gate has to be closed before the job is queued, or the worker could run straight through
    // it.
    log.HoldAfter(0);
    const int entered = log.Entered();
    // Tag -1 lets WithoutGate remove this job from the log again. The client still receives its
    // cell, so a test must count one more than it queued itself.
    scheduler.Queue(client, 0, JobsFor(&log, -1, 1000, 1001), -1, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Entered() == entered + 1; }));
}

std::vector<std::pair<int, int>> WithoutGate(std::vector<std::pair<int, int>> built)
{
    std::erase_if(built, [](const auto& entry) { return entry.first < 0; });
    return built;
}

}  // namespace

TEST(ThumbnailSchedulerTest, VisibleJobsOfEveryListComeBeforeHiddenOnesInItemOrder)
{
    ThumbnailScheduler scheduler(1);
    BuildLog log;
    FakeList first(&scheduler);
    FakeList second(&scheduler);
    HoldWorker(scheduler, &first, log);
    scheduler.Queue(&first, 1, JobsFor(&log, 1, 0, 6), 3, 4);
    scheduler.Queue(&second, 1, JobsFor(&log, 2, 0, 4), 2, 2);
    log.Open();
    // The first list gets its six items and the cell of the holding job, hence 7.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.received.size() == 7 && second.received.size() == 4; }));
    const auto built = WithoutGate(log.Built());
    ASSERT_EQ(built.size(), 10u);
    // The three visible ones first, whichever list they belong to.
    std::vector<std::pair<int, int>> visible(built.begin(), built.begin() + 3);
    // Sorted because the order among the visible jobs of different lists is left open.
    std::sort(visible.begin(), visible.end());
    EXPECT_EQ(visible, (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}, {2, 2}}));
    // Then each list's rest in item order.
    std::vector<int> firstRest;
    std::vector<int> secondRest;
    // Split by tag, since only the order within a list is checked and not how the two lists
    // interleave.
    for (auto entry = built.begin() + 3; entry != built.end(); ++entry)
        (entry->first == 1 ? firstRest : secondRest).push_back(entry->second);
    EXPECT_EQ(firstRest, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(secondRest, (std::vector<int>{0, 1, 3}));
}

TEST(ThumbnailSchedulerTest, NewVisibleRangeGoesNextAndThePassGoesOnWhereItWas)
{
    ThumbnailScheduler scheduler(1);
    BuildLog log;
    FakeList list(&scheduler);
    // Held inside the fifth build, the list scrolls to its end.
    log.HoldAfter(4);
    scheduler.Queue(&list, 1, JobsFor(&log, 1, 0, 10), 0, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Entered() == 5; }));
    // No new jobs, only a new visible range. Items 0 to 3 are built and 4 is in the worker, so 5
    // to 9 are waiting and 8 and 9 move to the front.
    scheduler.Queue(&list, 1, {}, 8, 9);
    log.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.received.size() == 10; }));
    std::vector<int> order;
    for (const auto& entry : WithoutGate(log.Built()))
        order.push_back(entry.second);
    ASSERT_EQ(order.size(), 10u);
    // The pass goes on from the item it had reached, not from item 0.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 8, 9, 5, 6, 7}));
}

TEST(ThumbnailSchedulerTest, WithdrawTakesBackQueuedJobsWithoutWaitingForTheRunningOne)
{
    ThumbnailScheduler scheduler(1);
    BuildLog log;
    FakeList list(&scheduler);
    std::atomic<int> landed = 0;
    std::atomic<int> dropped = 0;
    log.HoldAfter(0);
    scheduler.Queue(&list, 1, JobsFor(&log, 1, 0, 5, &landed, &dropped), 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Entered() == 1; }));
    // The worker is inside the first build, held by the closed gate.
    scheduler.Withdraw(&list);
    // Of five jobs one is in the worker. The other four must be destroyed by the time Withdraw
    // returns, so this is checked without waiting.
    EXPECT_EQ(dropped, 4);
    EXPECT_EQ(scheduler.Outstanding(&list), 1);
    log.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.received.size() == 1; }));
    EXPECT_EQ(list.received[0].index, 0);
    // The running job is still delivered, with the generation it was queued under.
    EXPECT_EQ(list.received[0].generation, 1u);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(scheduler.Outstanding(&list), 0);
}

TEST(ThumbnailSchedulerTest, CellsReachTheListOnItsOwnThreadAndWorkersBuildElsewhere)
{
    ThumbnailScheduler scheduler(3);
    EXPECT_EQ(scheduler.WorkerCount(), 3);
    BuildLog log;
    FakeList list(&scheduler);
    scheduler.Queue(&list, 7, JobsFor(&log, 1, 0, 30), 0, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.received.size() == 30; }));
    for (QThread* thread : list.threads)
        EXPECT_EQ(thread, QThread::currentThread());
    EXPECT_EQ(builtOnListThread, 0);
    for (const FinishedThumbnail& cell : list.received) {
        EXPECT_EQ(cell.generation, 7u);
        EXPECT_EQ(cell.cell.pixel(0, 0), static_cast<QRgb>(cell.index));
    }
}

TEST(ThumbnailSchedulerTest, ListGoneWithAJobRunningHearsNothingAndTheTaskStillLands)
{
    ThumbnailScheduler scheduler(1);
    BuildLog log;
    std::atomic<int> landed = 0;
    std::atomic<int> dropped = 0;
    auto list = std::make_unique<FakeList>(&scheduler);
    log.HoldAfter(0);
    scheduler.Queue(list.get(), 1, JobsFor(&log, 1, 0, 3, &landed, &dropped), 0, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Entered() == 1; }));
    // Unregisters the list while item 0 is held in its build. Items 1 and 2 are destroyed unbuilt.
    list.reset();
    EXPECT_EQ(dropped, 2);
    // A new list, possibly at the same address, is another client.
    FakeList next(&scheduler);
    log.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return landed == 1; }));
    // Runs any call still posted to a list, so that a wrong delivery would show in the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(next.received.empty());
}

TEST(ThumbnailSchedulerTest, WhileLongWorkRunsNoBuildStartsAndTheQueueGoesOnWhenItEnds)
{
    // Two workers, so that one is free while the other is held. Otherwise a missing build could
    // simply mean that no worker was available.
    ThumbnailScheduler scheduler(2);
    BuildLog log;
    FakeList list(&scheduler);
    log.HoldAfter(0);
    scheduler.Queue(&list, 1, JobsFor(&log, 1, 0, 1), 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Entered() == 1; }));
    {
        const BusyScope save;
        scheduler.Queue(&list, 1, JobsFor(&log, 1, 1, 6), 1, 5);
        // The build that was running when the work began finishes.
        log.Open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.received.size() == 1; }));
        {
            // The end of an inner scope must not release the queue while the outer one lasts.
            const BusyScope nested;
        }
        // Nothing signals that a build did not start, so the test gives a wrong one time to show
        // up.
        QTest::qWait(100);
        EXPECT_EQ(log.Entered(), 1) << "no build started while the work ran";
        EXPECT_EQ(scheduler.Outstanding(&list), 5);
    }
    // Nothing is queued again here; the end of the outer scope alone must set the workers going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.received.size() == 6; }));
}

namespace {

// Stores the niceness of whichever thread runs the build, as only that thread can report its own.
class NicenessTask : public ThumbnailTask {
public:
    explicit NicenessTask(std::atomic<int>* niceness) : niceness_(niceness) {}
    QImage Build() override
    {
        *niceness_ = ThisThreadsNiceness();
        return QImage(1, 1, QImage::Format_ARGB32);
    }

private:
    std::atomic<int>* niceness_;
};

}  // namespace

TEST(ThumbnailSchedulerTest, WorkersBuildBelowThePriorityOfTheListThread)
{
    ThumbnailScheduler scheduler(1);
    FakeList list(&scheduler);
    // Lies outside the range of niceness values, so a task that never ran can't pass the
    // comparison.
    std::atomic<int> niceness = -100;
    ThumbnailScheduler::Jobs jobs;
    jobs.emplace_back(0, std::make_unique<NicenessTask>(&niceness));
    scheduler.Queue(&list, 1, std::move(jobs), 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.received.size() == 1; }));
    // Ten steps below this thread, however the program was started.
    EXPECT_EQ(niceness, WorkerNicenessBelow(ThisThreadsNiceness()));
}

#include "ThumbnailSchedulerTest.moc"
