/*
 * Exercises a table that ties command numbers to a handler and to optional rules for enabled,
 * checked and context menu. The tests change captured flags between calls, which works because the
 * rules are asked anew each time. Binding a command again replaces its handler and drops its
 * earlier rules. A BusyScope blocks every route to a handler for as long as it lives.
 */
#include "app/frame/CommandRouter.h"
#include "common/BusyScope.h"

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
    // The handler replaces itself while it runs. It still uses its captures after that, so the
    // router has to keep the running function alive until it returns.
    router.Bind(59392, [&] {
        router.Bind(59392, [] {});
        ++runs;
    }, {}, [] { return true; });
    EXPECT_TRUE(router.IsChecked(59392));
    EXPECT_TRUE(router.Run(59392));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(router.IsChecked(59392));
}

TEST(CommandRouterTest, AContextMenuRuleStandsInForTheMenuRuleThereOnly)
{
    CommandRouter router;
    int runs = 0;
    bool inMenu = true;
    bool inContext = false;
    router.SetContextRule(32792, [] { return true; });
    EXPECT_FALSE(router.IsEnabledInContextMenu(32792)) << "no handler, no rule";

    router.Bind(32792, [&] { ++runs; }, [&] { return inMenu; });
    EXPECT_TRUE(router.IsEnabledInContextMenu(32792)) << "the menu rule without one of its own";
    router.SetContextRule(32792, [&] { return inContext; });
    EXPECT_TRUE(router.IsEnabled(32792));
    EXPECT_FALSE(router.IsEnabledInContextMenu(32792));
    EXPECT_FALSE(router.RunFromContextMenu(32792));
    // The two flags now contradict each other, so each route shows which rule it obeys.
    inMenu = false;
    inContext = true;
    EXPECT_TRUE(router.RunFromContextMenu(32792));
    EXPECT_FALSE(router.Run(32792));
    EXPECT_EQ(runs, 1);

    router.Bind(32792, [&] { ++runs; }, [&] { return inMenu; });
    // inContext is still true here and inMenu false, so a context rule that had survived would
    // have enabled the command.
    EXPECT_FALSE(router.IsEnabledInContextMenu(32792)) << "bound anew without a context rule";
}

TEST(CommandRouterTest, WhileLongWorkIsBusyNoCommandIsEnabledOrRuns)
{
    CommandRouter router;
    int runs = 0;
    router.Bind(32785, [&] { ++runs; });
    router.SetContextRule(32785, [] { return true; });
    {
        // The inner block ends the busy state before the last checks.
        const BusyScope busy;
        EXPECT_FALSE(router.IsEnabled(32785));
        EXPECT_FALSE(router.IsEnabledInContextMenu(32785));
        EXPECT_FALSE(router.Run(32785));
        EXPECT_FALSE(router.RunFromContextMenu(32785));
    }
    EXPECT_TRUE(router.Run(32785));
    EXPECT_TRUE(router.RunFromContextMenu(32785));
    EXPECT_EQ(runs, 2);
}
