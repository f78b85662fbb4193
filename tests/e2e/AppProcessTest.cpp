#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <QProcess>
#include <QThread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "e2e/SimProcess.h"
#include "e2e/Station.h"
#include "e2e/XServer.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"

using namespace qk7;

// The program itself, started as a user starts it, on a virtual X server without a
// window manager, driven with xdotool: the settings file as a user's disk may hold it,
// F2, the error box of a failed write, and the exit code.
namespace {

constexpr int WaitMs = 20000;

class AppProcess : public testing::Test {
protected:
    // Starts the program with its settings in configDir and these extra ports.
    void Start(const std::filesystem::path& configDir, const QString& extraPorts = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.display);
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configDir.string()));
        environment.insert("XDG_DATA_HOME",
                           QString::fromStdString((home.Path() / "data").string()));
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("QK7_EXTRA_PORTS");
        if (!extraPorts.isEmpty()) environment.insert("QK7_EXTRA_PORTS", extraPorts);
        environment.insert("LSAN_OPTIONS", "suppressions=" QK7_LSAN_SUPPRESSIONS);
        app.setProcessEnvironment(environment);
        app.setWorkingDirectory(QString::fromStdString(home.Path().string()));
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(QK7_APP_PATH, {});
        ASSERT_TRUE(app.waitForStarted(WaitMs));
    }
    // Presses a key in the focused window.
    void Press(const char* key) { x.Xdotool({"key", key}); }
    // Waits for the program's end; its exit code, or -1 if it did not end normally.
    int ExitCode() {
        if (!app.waitForFinished(WaitMs) || app.exitStatus() != QProcess::NormalExit) return -1;
        return app.exitCode();
    }
    std::string SettingsFile(const std::filesystem::path& configDir) const {
        std::ifstream file(configDir / "Kelmirat.conf");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    XServer x;
    TempDir home;
    QProcess app;
};

// The language files beside the program are offered, not chosen: the first start speaks
// the built-in German.
TEST_F(AppProcess, FirstStartWritesBothValuesOnF2) {
    const std::filesystem::path config = home.Path() / "config";
    Start(config);
    ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    Press("F2");
    EXPECT_EQ(ExitCode(), 0);
    const std::string written = SettingsFile(config);
    EXPECT_NE(written.find("LangFile=\n"), std::string::npos) << written;
    EXPECT_NE(written.find("ComNr=0"), std::string::npos) << written;
}

// The language menu lists the files that lie beside the program (German, then English);
// the one chosen from the keyboard is in force at once and is kept.
TEST_F(AppProcess, ALanguageBesideTheProgramIsChosenFromTheMenuAndKept) {
    const std::filesystem::path config = home.Path() / "config";
    Start(config);
    ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    x.Xdotool({"key", "alt", "Right", "Down", "Down", "Return"});
    ASSERT_TRUE(x.WaitForFocusedWindow("^QK7 Control Unit Settings$"));
    Press("F2");
    EXPECT_EQ(ExitCode(), 0);
    const std::filesystem::path english =
        std::filesystem::canonical(QK7_APP_PATH).parent_path() / "langu.en";
    const std::string written = SettingsFile(config);
    EXPECT_NE(written.find("LangFile=" + english.string() + "\n"), std::string::npos) << written;
}

TEST_F(AppProcess, ACorruptSettingsFileNeitherStopsTheStartNorSurvivesTheEnd) {
    const std::filesystem::path config = home.Path() / "config";
    std::filesystem::create_directory(config);
    const char corrupt[] = "\x00\xFF[General\nComNr=zwei\n\x01LangFile";
    std::ofstream(config / "Kelmirat.conf", std::ios::binary).write(corrupt, sizeof corrupt - 1);
    Start(config);
    ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    Press("F2");
    EXPECT_EQ(ExitCode(), 0);
    EXPECT_NE(SettingsFile(config).find("ComNr=0"), std::string::npos);
}

TEST_F(AppProcess, AStoredLanguageIsUsedAlthoughComNrHasTheWrongType) {
    const std::filesystem::path config = home.Path() / "config";
    std::filesystem::create_directory(config);
    const std::string language = home.Write("langu.en", "English\nSettings QK7 control unit\n");
    std::ofstream(config / "Kelmirat.conf")
        << "[General]\nLangFile=" << language << "\nComNr=zwei\n";
    Start(config);
    ASSERT_TRUE(x.WaitForFocusedWindow("^Settings QK7 control unit$"));
    Press("F2");
    EXPECT_EQ(ExitCode(), 0);
    const std::string written = SettingsFile(config);
    EXPECT_NE(written.find("LangFile=" + language), std::string::npos) << written;
    EXPECT_NE(written.find("ComNr=0"), std::string::npos) << written;
}

// The port chosen last time is chosen again by its name, although the stored index names
// another port now, and is kept by its name again.
TEST_F(AppProcess, TheStoredPortIsChosenByItsName) {
    const std::filesystem::path config = home.Path() / "config";
    std::filesystem::create_directory(config);
    const std::string a = (home.Path() / "a").string();
    const std::string b = (home.Path() / "b").string();
    std::ofstream(config / "Kelmirat.conf") << "[General]\nComNr=0\nComName=" << b << "\n";
    Start(config, QString::fromStdString(a + ":" + b));
    ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    Press("F2");
    EXPECT_EQ(ExitCode(), 0);
    const std::string written = SettingsFile(config);
    EXPECT_NE(written.find("ComName=" + b + "\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("ComNr=0\n"), std::string::npos) << written;
}

// The keys reach the program from the keyboard with no window manager to give it focus,
// also after a modal window has closed. Without a unit on the line every transfer ends in
// an error box ("Fehler").
TEST_F(AppProcess, TheFunctionKeysWorkWithoutAWindowManager) {
    Start(home.Path() / "config");
    ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    const struct {
        const char* key;
        const char* window; // what the key opens
        const char* close;
    } steps[] = {
        {"F7", "^Displaytexte F7$", "Escape"},
        {"F5", "^Fehler$", "Return"}, // the grid is still empty: nothing to send
        {"F8", nullptr, nullptr},
        {"F5", "^Fehler$", "Return"}, // no unit answers
        {"F4", "^Fehler$", "Return"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        Press(step.key);
        if (!step.window) continue;
        ASSERT_TRUE(x.WaitForFocusedWindow(step.window));
        Press(step.close);
        ASSERT_TRUE(x.WaitUntilGone(step.window));
    }
    Press("F2");
    EXPECT_EQ(ExitCode(), 0);
}

// Neither read (a FIFO would keep the window from coming up) nor replaced; the box at
// the end tells why nothing was stored.
TEST_F(AppProcess, ASettingsFileThatIsNoRegularFileIsLeftAloneAndToldOnce) {
    const std::filesystem::path config = home.Path() / "config";
    std::filesystem::create_directory(config);
    const std::filesystem::path settings = config / "Kelmirat.conf";
    const struct {
        const char* name;
        std::function<bool()> make;
        std::filesystem::file_type type;
    } cases[] = {
        // A node of its own: the code under test might replace it.
        {"a link to a device",
         [&] {
             const std::string node = (home.Path() / "null").string();
             return mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                    symlink(node.c_str(), settings.c_str()) == 0;
         },
         std::filesystem::file_type::character},
        {"a FIFO", [&] { return mkfifo(settings.c_str(), 0600) == 0; },
         std::filesystem::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(settings);
        if (!c.make()) {
            std::cout << "not run here, cannot make " << c.name << std::endl;
            continue;
        }
        Start(config);
        ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
        Press("F2");
        ASSERT_TRUE(x.WaitForFocusedWindow("^QK_7$")) << "the error box";
        Press("Return");
        EXPECT_EQ(ExitCode(), 0);
        EXPECT_EQ(std::filesystem::status(settings).type(), c.type);
    }
}

// SIGTERM in the middle of a sending: the sending runs to its end, then the program ends
// with its settings written. The sending's message is not waited for.
TEST_F(AppProcess, ASignalToEndWaitsForTheSending) {
    SimProcess whole({"--protocol", "block"});
    Station station(whole.LinePath());
    LoadStandardValuesFrom("", station.modes, station.displayTexts); // what F8 loads here
    ShowStandardValues(station.modes, station.displayTexts, station.grid);
    ASSERT_EQ(station.Send().result, TransferResult::Done);

    SimProcess sim({"--protocol", "block"});
    const std::filesystem::path config = home.Path() / "config";
    std::filesystem::create_directory(config);
    const std::string port = sim.LinePath();
    std::ofstream(config / "Kelmirat.conf") << "[General]\nComNr=0\nComName=" << port << "\n";
    Start(config, QString::fromStdString(port));
    ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    Press("F8");
    Press("F5");
    ASSERT_TRUE(sim.WaitForSending(WaitMs)); // then the sending runs
    app.terminate();
    EXPECT_EQ(ExitCode(), 0);
    EXPECT_EQ(sim.Received(), whole.Received());
    EXPECT_NE(SettingsFile(config).find("ComName=" + port + "\n"), std::string::npos);
}

// A sending that qk7ctl began and never ended is told when the window shows.
TEST_F(AppProcess, ASendingCutOffIsToldOnceTheWindowShows) {
    SimProcess sim({"--protocol", "record"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME",
                       QString::fromStdString((home.Path() / "config").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((home.Path() / "data").string()));
    std::string values = "R\nG\nS\nVZ\nSZ\nNZ\nRP\nZK\n"; // 16 named modes: half a second
    for (int mode = 1; mode <= 16; ++mode)
        values += "Mode " + std::to_string(mode) + "\n70\n80\n20\n1\n0\n0\n";
    QProcess ctl;
    ctl.setProcessEnvironment(environment);
    ctl.start(QK7_CTL_PATH, {"send", QString::fromStdString(sim.LinePath()),
                             QString::fromStdString(home.Write("a.txt", values))});
    ASSERT_TRUE(ctl.waitForStarted(WaitMs));
    ASSERT_TRUE(sim.WaitForSending(WaitMs)); // then the sending runs
    ctl.kill();
    ASSERT_TRUE(ctl.waitForFinished(WaitMs));

    Start(home.Path() / "config");
    ASSERT_TRUE(x.WaitForFocusedWindow("^Meldung$")) << "the box that tells it";
    Press("Return");
    ASSERT_TRUE(x.WaitUntilGone("^Meldung$"));
    app.terminate();
    EXPECT_EQ(ExitCode(), 0);
}

TEST_F(AppProcess, AFailedWriteIsShownAndTheExitCodeIsStillZero) {
    // A settings directory below a regular file can never be created, not even by root.
    const std::string blocker = home.Write("blocker", "");
    Start(std::filesystem::path(blocker) / "config");
    ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    Press("F2");
    ASSERT_TRUE(x.WaitForFocusedWindow("^QK_7$")) << "the error box";
    Press("Return");
    EXPECT_EQ(ExitCode(), 0);
}

} // namespace
