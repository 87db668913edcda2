/*
 * Checks how nested scopes keep the program busy and when idle listeners are called. The busy
 * state and the listeners are shared by the whole process, so both tests remove by id what they
 * added.
 */
#include "common/BusyScope.h"

#include <gtest/gtest.h>

#include <memory>

TEST(BusyScopeTest, TheProgramIsBusyUntilTheLastScopeEndsAndOnlyThenAreListenersTold)
{
    int told = 0;
    const int id = BusyScope::AddIdleListener([&] { ++told; });
    EXPECT_FALSE(BusyScope::IsBusy());
    {
        const BusyScope outer;
        {
            const BusyScope inner;
            EXPECT_TRUE(BusyScope::IsBusy());
        }
        EXPECT_TRUE(BusyScope::IsBusy());
        EXPECT_EQ(told, 0);
    }
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_EQ(told, 1);

    // Removal must hold for the next idle moment: the count stays 1 through another scope.
    BusyScope::RemoveIdleListener(id);
    { const BusyScope again; }
    EXPECT_EQ(told, 1);
}

// A listener that starts long work of its own keeps the others waiting for
// that work's end.
TEST(BusyScopeTest, AListenerThatTakesAScopeHoldsTheOthersBack)
{
    std::unique_ptr<BusyScope> followUp;
    int others = 0;
    const int first = BusyScope::AddIdleListener([&] {
        if (!followUp)
            followUp = std::make_unique<BusyScope>();
    });
    const int second = BusyScope::AddIdleListener([&] { ++others; });
    { const BusyScope work; }
    EXPECT_TRUE(BusyScope::IsBusy());
    EXPECT_EQ(others, 0);
    // Removed first: reset() empties followUp before it destroys the scope, so this listener would
    // take a new one.
    BusyScope::RemoveIdleListener(first);
    followUp.reset();
    EXPECT_EQ(others, 1);
    BusyScope::RemoveIdleListener(second);
}
