#include "app/CommandRouter.h"

#include <gtest/gtest.h>

TEST(CommandRouterTest, ACommandRunsOnlyWhileItHasAHandlerAndItsRuleAllowsIt)
{
    CommandRouter router;
    int runs = 0;
    bool allowed = false;
    EXPECT_FALSE(router.IsEnabled(32778));
    EXPECT_FALSE(router.Run(32778));

    router.Bind(32778, [&] { ++runs; }, [&] { return allowed; });
    EXPECT_FALSE(router.Run(32778));
    allowed = true;
    EXPECT_TRUE(router.Run(32778));
    EXPECT_EQ(runs, 1);

    router.Unbind(32778);
    EXPECT_FALSE(router.Run(32778));
    EXPECT_EQ(runs, 1);
}

TEST(CommandRouterTest, AHandlerThatRebindsItsOwnCommandFinishesItsRun)
{
    CommandRouter router;
    int runs = 0;
    router.Bind(59392, [&] {
        router.Bind(59392, [] {});
        ++runs;
    }, {}, [] { return true; });
    EXPECT_TRUE(router.IsChecked(59392));
    EXPECT_TRUE(router.Run(59392));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(router.IsChecked(59392));
}
