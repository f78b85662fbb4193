#include <gtest/gtest.h>

#include <QApplication>

#include "ui/WindowLook.h"

// The main of the tests that use Qt: the windows in the program's look, on Qt's offscreen
// platform unless told otherwise (so also when ctest only lists the tests).
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qk7::UseWindowStyle();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
