#include "output/MovieSupport.h"

#include <gtest/gtest.h>

// Without a movie back end start-up goes on and every movie user sees that
// movies are unavailable; with one they are available until the exit.
TEST(MovieSupport, KeepsWhetherTheBackEndCanPlayUntilStopped)
{
    EXPECT_EQ(StartQuickTime(false), 0);
    EXPECT_FALSE(IsQuickTimeStarted());
    EXPECT_EQ(StartQuickTime(true), 1);
    EXPECT_TRUE(IsQuickTimeStarted());
    StopQuickTime();
    EXPECT_FALSE(IsQuickTimeStarted());
}
