#include <QGuiApplication>
#include <gtest/gtest.h>

// Test programs that measure text or draw need a GUI application; the test
// script runs them on the offscreen platform.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
