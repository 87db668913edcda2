/*
 * Exercises the snapshots that put earlier states back. LoggingInfo and LoggingFrame write into a
 * log vector that belongs to the test and return a preset answer, so a test can compare both the
 * order of the Restore calls and how the answers combine. A CFLInfoSet owns its records and
 * restores them in the order they were added; the group and layout frame snapshots take records
 * through the same Add.
 */
#include "model/snapshots/CFLInfoSet.h"
#include "model/snapshots/CFLInfoTrackerGroup.h"
#include "model/snapshots/CFLInfoTrackerLtFrm.h"
#include "model/snapshots/CFLInfoTrackerRect.h"

#include "TestTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Answers as told and writes its name into the shared log when restored.
class LoggingInfo : public CFLInfo {
public:
    LoggingInfo(std::vector<std::string>* log, std::string name, bool answer)
        : log_(log), name_(std::move(name)), answer_(answer)
    {
    }
    bool Restore() override
    {
        log_->push_back(name_);
        return answer_;
    }

private:
    // Only borrowed, so the log has to outlive the record; each test declares its log before the
    // set or snapshot that holds the records.
    std::vector<std::string>* log_;
    std::string name_;
    bool answer_;
};

TEST(InfoSet, RestoresEveryRecordInOrderAndAnswersWhetherAnyWasPutBack)
{
    struct Case {
        std::vector<bool> answers;
        bool restored;
    };
    // One success is enough for true, while an empty set and a set of refusals give false. In
    // {false, true, false} the success in the middle also shows that the walk does not stop there,
    // since the third record must be logged too.
    const Case cases[] = {{{}, false}, {{false, false}, false}, {{false, true, false}, true}, {{true, true}, true}};
    for (const Case& c : cases) {
        std::vector<std::string> log;
        CFLInfoSet set;
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            ASSERT_EQ(set.Add(std::make_unique<LoggingInfo>(&log, std::to_string(i), c.answers[i])), 1);
        EXPECT_EQ(set.Restore(), c.restored);
        ASSERT_EQ(log.size(), c.answers.size()) << "every record is applied, whatever the others answer";
        for (std::size_t i = 0; i < log.size(); ++i)
            EXPECT_EQ(log[i], std::to_string(i));
    }
}

TEST(InfoSet, AddsRemovesAndDeletesItsRecords)
{
    std::vector<std::string> log;
    CFLInfoSet set;
    EXPECT_EQ(set.Add(nullptr), 0);
    auto first = std::make_unique<LoggingInfo>(&log, "first", true);
    auto second = std::make_unique<LoggingInfo>(&log, "second", true);
    CFLInfo* firstRecord = first.get();
    CFLInfo* secondRecord = second.get();
    set.Add(std::move(first));
    set.Add(std::move(second));

    LoggingInfo stranger(&log, "stranger", true);
    EXPECT_EQ(set.Remove(&stranger), nullptr);
    EXPECT_EQ(set.Remove(nullptr), nullptr);
    std::vector<CFLInfo*> infos;
    ASSERT_EQ(set.GetInfos(&infos), 1);
    EXPECT_EQ(infos, (std::vector<CFLInfo*>{firstRecord, secondRecord})) << "a failed removal changes nothing";

    std::unique_ptr<CFLInfo> removed = set.Remove(firstRecord);
    EXPECT_EQ(removed.get(), firstRecord) << "a removed record is handed back, not freed";
    // Seeded with a pointer that is no longer in the set, so a GetInfos that appended would leave
    // two entries here.
    infos = {removed.get()};
    set.GetInfos(&infos);
    EXPECT_EQ(infos, std::vector<CFLInfo*>{secondRecord}) << "GetInfos empties its output first";

    EXPECT_EQ(set.DeleteAll(), 1);
    // infos still names the second record, which DeleteAll has freed; the old pointer is dropped
    // without being followed.
    set.GetInfos(&infos);
    EXPECT_TRUE(infos.empty());
    EXPECT_FALSE(set.Restore());
}

TEST(InfoSet, AGroupSnapshotIsOneRecordWhicheverWayItIsHeld)
{
    std::vector<std::string> log;
    auto group = std::make_unique<CFLInfoTrackerGroup>(nullptr);
    group->Add(std::make_unique<LoggingInfo>(&log, "group", false));
    group->Add(std::make_unique<LoggingInfo>(&log, "member", true));
    // Taken while the concrete type is known, to compare with the cast from CFLInfo below. The
    // conversion to CFLInfo compiles only with one unambiguous CFLInfo base, so both views of the
    // group lead to the same record.
    CFLInfoTracker* asTracker = group.get();
    std::unique_ptr<CFLInfo> held(group.release());
    EXPECT_EQ(dynamic_cast<CFLInfoTracker*>(held.get()), asTracker);
    EXPECT_NE(dynamic_cast<CFLInfoSet*>(held.get()), nullptr);
    EXPECT_TRUE(held->Restore());
    EXPECT_EQ(log, (std::vector<std::string>{"group", "member"}));
}

TEST(InfoSet, ARectangleSnapshotWithoutTrackerRestoresNothing)
{
    CFLInfoTrackerRect snapshot(nullptr, {1, 2, 3, 4}, 30.0f);
    EXPECT_FALSE(snapshot.Restore());
}

// A layout frame stand-in that logs being restored and answers as told.
class LoggingFrame : public TestTracker {
public:
    LoggingFrame(std::vector<std::string>* log, bool answer)
        : TestTracker(0, 0, 21000, 29700, kTrackerLayoutFrame), log_(log), answer_(answer)
    {
    }
    bool RestoreFromInfo(const CFLInfo* info) override
    {
        log_->push_back("frame");
        // Kept so the test can tell that the frame was handed the whole snapshot and not one of
        // its records.
        seen = info;
        return answer_;
    }
    const CFLInfo* seen = nullptr;

private:
    std::vector<std::string>* log_;
    bool answer_;
};

TEST(InfoSet, ALayoutFrameSnapshotRestoresTheMembersThenTheFrame)
{
    struct Case {
        bool member;
        bool frame;
        bool restored;
    };
    // The two answers combine by or, but neither cuts the other short: a member that answers true
    // must still be followed by the frame, so the log holds both names in all four cases.
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        std::vector<std::string> log;
        LoggingFrame frame(&log, c.frame);
        TestTracker member(100, 100, 200, 200, kTrackerPhotoFrame);
        const std::vector<PhotoWindowRect> windows{{1, 2, 3, 4, 90}};
        CFLInfoTrackerLtFrm snapshot(&frame, {0, 0, 21000, 29700}, 90, windows, {&member});
        snapshot.Add(std::make_unique<LoggingInfo>(&log, "member", c.member));

        EXPECT_EQ(snapshot.Restore(), c.restored);
        EXPECT_EQ(log, (std::vector<std::string>{"member", "frame"}));
        EXPECT_EQ(dynamic_cast<const CFLInfoTrackerLtFrm*>(frame.seen), &snapshot);
        EXPECT_EQ(snapshot.GetLayoutFrame(), &frame);
        EXPECT_EQ(snapshot.GetAngle(), 90.0f);
        EXPECT_EQ(snapshot.GetPhotoWindowRects(), windows);
        EXPECT_EQ(snapshot.GetMembers(), std::vector<CFLAbstractTracker*>{&member});
    }
}

}  // namespace
