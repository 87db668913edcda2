/*
 * Checks when ProgramStatics makes and destroys the objects it holds. Factories are first
 * registered by row number in a table; constructing an instance from that table runs them in row
 * order, and first-use objects are added when they are asked for. Destruction runs backwards, with
 * the first-use objects before the rows. The fakes write each step into a log owned by the
 * fixture, and the tests compare that log with the expected order.
 */
#include "common/ProgramStatics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Notes "+name" when made and "-name" when destroyed.
class Fake {
public:
    Fake(Log* log, const char* name) : log_(log), name_(name) { log_->push_back("+" + name_); }
    ~Fake() { log_->push_back("-" + name_); }
    // A copy would add a "-name" without its "+name" and spoil the log.
    Fake(const Fake&) = delete;
    Fake& operator=(const Fake&) = delete;

    const std::string& Name() const { return name_; }

private:
    Log* log_;
    std::string name_;
};

// First-use objects are made without arguments: they note into this log.
Log* firstUseLog = nullptr;

// Each N makes a separate type, which gives FirstUse two different objects whose order can be
// compared.
template <int N>
class FirstUseFake {
public:
    FirstUseFake() { firstUseLog->push_back("+first" + std::to_string(N)); }
    ~FirstUseFake() { firstUseLog->push_back("-first" + std::to_string(N)); }
    int uses = 0;
};

class ThrowingFake {
public:
    ThrowingFake() { throw std::runtime_error("cannot make"); }
};

class ProgramStaticsTest : public ::testing::Test {
protected:
    // Set before a test body can make first-use objects. The instances are locals of the test
    // body, so they are gone before TearDown clears the pointer.
    void SetUp() override { firstUseLog = &log_; }
    void TearDown() override { firstUseLog = nullptr; }

    // Only stores the factory; the Fake is made when a ProgramStatics is constructed from rows_.
    void Register(int row, const char* name)
    {
        ASSERT_TRUE(ProgramStatics::RegisterRow(rows_, row, ProgramStatics::MakeFactory<Fake>(&log_, name)));
    }

    ProgramStatics::Rows rows_;
    Log log_;
};

TEST_F(ProgramStaticsTest, RowsAreMadeInRowOrderAndFirstUseObjectsGoFirstAtTheEnd)
{
    // Registered out of order, as static initialisers of different files would.
    Register(8, "menuBitmaps");
    Register(2, "application");
    Register(4, "cursorTable");
    Register(1, "retouchFilters");
    {
        ProgramStatics statics(rows_);
        EXPECT_EQ(ProgramStatics::Current(), &statics);
        EXPECT_EQ(log_, (Log{"+retouchFilters", "+application", "+cursorTable", "+menuBitmaps"}));

        statics.FirstUse<FirstUseFake<1>>().uses++;
        statics.FirstUse<FirstUseFake<2>>();
        // Returns the object made two lines earlier, so its count reaches 2 and the log shows a
        // single "-first1" at the end.
        statics.FirstUse<FirstUseFake<1>>().uses++;
        EXPECT_EQ(statics.FirstUse<FirstUseFake<1>>().uses, 2);
        log_.clear();
    }
    EXPECT_EQ(log_, (Log{"-first2", "-first1", "-menuBitmaps", "-cursorTable", "-application",
                         "-retouchFilters"}));
    EXPECT_EQ(ProgramStatics::Current(), nullptr);
}

TEST_F(ProgramStaticsTest, ARowAnswersItsObjectOnlyForItsOwnType)
{
    Register(2, "application");
    ProgramStatics statics(rows_);
    ASSERT_NE(statics.Row<Fake>(2), nullptr);
    EXPECT_EQ(statics.Row<Fake>(2)->Name(), "application");
    EXPECT_EQ(statics.Row<Fake>(3), nullptr);
    // The row is filled, but with a Fake: asking for another type gives null, just like the empty
    // row 3.
    EXPECT_EQ(statics.Row<int>(2), nullptr);
}

TEST_F(ProgramStaticsTest, ALaterRowCanUseAnEarlierOneWhileItIsMade)
{
    Register(2, "application");
    std::string seen;
    // This factory runs while the instance is still being constructed, so Current() must already
    // point to it and row 2 must be finished.
    ASSERT_TRUE(ProgramStatics::RegisterRow(rows_, 4, [&seen]() -> std::unique_ptr<ProgramStatics::Held> {
        const Fake* application = ProgramStatics::Current()->Row<Fake>(2);
        seen = application ? application->Name() : "nothing";
        return std::make_unique<ProgramStatics::HeldObject<int>>(4);
    }));
    ProgramStatics statics(rows_);
    EXPECT_EQ(seen, "application");
    ASSERT_NE(statics.Row<int>(4), nullptr);
    EXPECT_EQ(*statics.Row<int>(4), 4);
}

TEST_F(ProgramStaticsTest, ARowTakenOrAnEmptyFactoryIsRefused)
{
    Register(2, "application");
    // The first registration stays in force, so "other" never reaches the log.
    EXPECT_FALSE(ProgramStatics::RegisterRow(rows_, 2, ProgramStatics::MakeFactory<Fake>(&log_, "other")));
    EXPECT_FALSE(ProgramStatics::RegisterRow(rows_, 3, ProgramStatics::Factory()));
    ProgramStatics statics(rows_);
    EXPECT_EQ(log_, (Log{"+application"}));
}

TEST_F(ProgramStaticsTest, AFailingRowUndoesTheRowsMadeBeforeIt)
{
    Register(1, "retouchFilters");
    Register(2, "application");
    ASSERT_TRUE(ProgramStatics::RegisterRow(rows_, 3, ProgramStatics::MakeFactory<ThrowingFake>()));
    Register(4, "cursorTable");
    // An object whose constructor throws never gets its own destructor run, yet rows 1 and 2 must
    // still be destroyed in reverse and Current() reset. Row 4 is not reached.
    EXPECT_THROW(ProgramStatics statics(rows_), std::runtime_error);
    EXPECT_EQ(log_, (Log{"+retouchFilters", "+application", "-application", "-retouchFilters"}));
    EXPECT_EQ(ProgramStatics::Current(), nullptr);
}

TEST_F(ProgramStaticsTest, AnInnerInstanceHandsCurrentBackToTheOuterOne)
{
    ProgramStatics outer(rows_);
    {
        // The end of the inner scope must restore the outer instance, not null.
        ProgramStatics inner(rows_);
        EXPECT_EQ(ProgramStatics::Current(), &inner);
    }
    EXPECT_EQ(ProgramStatics::Current(), &outer);
}

}  // namespace
