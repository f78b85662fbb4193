#include <gtest/gtest.h>

#include <QApplication>

#include "ui/WindowLook.h"

// Widget tests run on Qt's offscreen platform unless told otherwise; so also when ctest
// only lists the tests.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseWindowStyle();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
