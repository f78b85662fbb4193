#include <gtest/gtest.h>

#include <QApplication>

// End-to-end tests drive the real port, and the windows too, on Qt's offscreen
// platform (set by ctest).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
