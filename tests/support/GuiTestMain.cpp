#include "support/state/StateCheckListener.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <clocale>

// Test programs that measure text or draw need a GUI application; the test
// script runs them on the offscreen platform.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Qt takes the process locale from the environment; numbers in files
    // are written and read with a point whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    fltest::StateCheckListener::Install();
    return RUN_ALL_TESTS();
}
