// The GUI tests' main: GoogleTest with the application object the windows need.
#include <gtest/gtest.h>

#include <QApplication>

// GoogleTest with the application object the windows need; the platform (offscreen or a real X
// server) comes from the test's environment. Listing the tests, done at build time without a
// platform, needs no application.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
