#include "output/MovieSupport.h"

#include <gtest/gtest.h>

// Without a movie back end start-up goes on and every movie user sees that
// movies are unavailable.
TEST(MovieSupport, WithoutABackEndMoviesAreUnavailable)
{
    StopQuickTime();
    EXPECT_EQ(StartQuickTime(), 0);
    EXPECT_FALSE(IsQuickTimeStarted());
    StopQuickTime();
    EXPECT_FALSE(IsQuickTimeStarted());
}
