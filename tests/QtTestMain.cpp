#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ui/WindowLook.h"

// The main of the tests that use Qt: the windows in the program's look, on Qt's offscreen
// platform unless told otherwise (so also when ctest only lists the tests).
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The transfers' history goes here, never into the user's own.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    qk7::UseWindowStyle();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
