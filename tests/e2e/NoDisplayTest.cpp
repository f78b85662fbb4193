#include <gtest/gtest.h>

#include <filesystem>

#include <QProcess>

#include "support/TempDir.h"

using namespace qk7;

// Started where no window can open, the program says so in one line and ends with exit
// code 1, instead of Qt's page of text and an abort.
namespace {

constexpr int WaitMs = 20000;
constexpr char Advice[] = "; start it in a desktop session\n";

class NoDisplay : public testing::Test {
protected:
    // Starts the program in an environment of these variables alone, besides the
    // sanitizers' options and places for its settings.
    void Start(const QStringList& variables) {
        QProcessEnvironment environment;
        const QProcessEnvironment outside = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
            if (outside.contains(name)) environment.insert(name, outside.value(name));
        environment.insert("LSAN_OPTIONS", "suppressions=" QK7_LSAN_SUPPRESSIONS);
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(home.Path().string()));
        environment.insert("XDG_DATA_HOME", QString::fromStdString(home.Path().string()));
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        app.setProcessEnvironment(environment);
        app.start(QK7_APP_PATH, {});
        ASSERT_TRUE(app.waitForStarted(WaitMs));
    }
    // Waits for the end; true if the program ended with exit code 1 and said nothing but
    // this one line.
    ::testing::AssertionResult EndsWithOneLine(const QString& expectedStart) {
        if (!app.waitForFinished(WaitMs)) return ::testing::AssertionFailure() << "still runs";
        const QString said = QString::fromLocal8Bit(app.readAllStandardError());
        const QByteArray out = app.readAllStandardOutput();
        if (app.exitStatus() != QProcess::NormalExit || app.exitCode() != 1 || !out.isEmpty() ||
            !said.startsWith(expectedStart) || !said.endsWith(Advice) || said.count('\n') != 1)
            return ::testing::AssertionFailure()
                   << "exit status " << app.exitStatus() << ", code " << app.exitCode()
                   << ", said \"" << said.toStdString() << "\" and \"" << out.toStdString() << "\"";
        return ::testing::AssertionSuccess();
    }

    TempDir home;
    QProcess app;
};

TEST_F(NoDisplay, WithoutADisplayNamedItSaysSo) {
    Start({});
    EXPECT_TRUE(EndsWithOneLine("qk7: no display found (DISPLAY is not set)"));
    EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "nothing is written";
}

TEST_F(NoDisplay, WithoutAWaylandDisplayItSaysSo) {
    Start({"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"});
    EXPECT_TRUE(EndsWithOneLine("qk7: no display found (WAYLAND_DISPLAY is not set)"));
}

// No X server answers there: Qt's own reason is told.
TEST_F(NoDisplay, WithADisplayNoServerAnswersItSaysWhy) {
    int number = 4000;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    const QString display = ":" + QString::number(number);
    Start({"DISPLAY=" + display});
    EXPECT_TRUE(EndsWithOneLine("qk7: cannot open a window (could not connect to display " +
                                display + ")"));
}

// Qt's platforms without a display are not refused: the tests run the windows on one.
TEST_F(NoDisplay, TheOffscreenPlatformStillStarts) {
    Start({"QT_QPA_PLATFORM=offscreen"});
    EXPECT_FALSE(app.waitForFinished(3000)) << app.readAllStandardError().toStdString();
    app.kill();
    app.waitForFinished(WaitMs);
}

} // namespace
