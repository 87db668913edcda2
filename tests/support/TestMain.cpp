#include "support/state/StateCheckListener.h"

#include <gtest/gtest.h>

// Test programs of the engine alone, with no Qt application.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    fltest::StateCheckListener::Install();
    return RUN_ALL_TESTS();
}
