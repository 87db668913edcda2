#include "support/state/StateCheckListener.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>

// Test programs that drive windows need a widget application; the test
// script runs them on the offscreen platform.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As in the editor: numbers in files are written and read with a point
    // whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    fltest::StateCheckListener::Install();
    return RUN_ALL_TESTS();
}
