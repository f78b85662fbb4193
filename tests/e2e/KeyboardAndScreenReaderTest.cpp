#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QUuid>

#include "e2e/SimProcess.h"
#include "e2e/Station.h"
#include "e2e/XServer.h"
#include "i18n/TextTable.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"

using namespace qk7;

// The program itself on a virtual X server, as a user without a mouse and a screen reader
// meet it: driven by keys alone, and read over the desktop's accessibility bus (AT-SPI) on a
// private D-Bus session that the test starts and ends.
namespace {

constexpr int WaitMs = XServer::WaitMs;

QString BuiltInText(int slot) {
    TextTable texts{};
    LoadBuiltInTexts(texts);
    return QString::fromLatin1(texts[slot]);
}

// A session bus of its own. The accessibility bus and its registry, which the bus starts on
// demand, end with it; every process it starts carries a mark in its environment, by which
// the test sees that none is left.
class SessionBus {
public:
    // The environment holds the display and a runtime folder of the test's own, where the
    // accessibility bus puts its socket.
    explicit SessionBus(QProcessEnvironment environment)
        : mark_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        environment.insert("QK7_TEST_BUS", mark_);
        daemon_.setProcessEnvironment(environment);
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted(WaitMs)) throw std::runtime_error("dbus-daemon did not start");
        while (!daemon_.canReadLine())
            if (!daemon_.waitForReadyRead(WaitMs)) throw std::runtime_error("no bus address");
        address = QString::fromLatin1(daemon_.readLine()).trimmed();
    }
    ~SessionBus() { End(); }

    void End() {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.terminate();
        daemon_.waitForFinished(WaitMs);
    }
    // The processes still running that the bus started.
    int Left() const {
        int left = 0;
        const QByteArray marked = "QK7_TEST_BUS=" + mark_.toLatin1();
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream file(entry.path() / "environ", std::ios::binary);
            const std::string environ((std::istreambuf_iterator<char>(file)), {});
            if (environ.find(marked.toStdString()) != std::string::npos) ++left;
        }
        return left;
    }

    QString address;

private:
    QString mark_;
    QProcess daemon_;
};

class KeyboardAndScreenReader : public testing::Test {
protected:
    ~KeyboardAndScreenReader() override {
        app.terminate();
        app.waitForFinished(WaitMs);
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.display);
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("AT_SPI_BUS_ADDRESS");
        environment.insert("XDG_CONFIG_HOME",
                           QString::fromStdString((home.Path() / "config").string()));
        environment.insert("XDG_DATA_HOME",
                           QString::fromStdString((home.Path() / "data").string()));
        environment.insert("LSAN_OPTIONS", "suppressions=" QK7_LSAN_SUPPRESSIONS);
        return environment;
    }
    // Starts the program with these extra ports, the first of them chosen, on this bus.
    void Start(const QStringList& ports, const QString& busAddress = {}) {
        const std::filesystem::path config = home.Path() / "config";
        std::filesystem::create_directories(config);
        std::ofstream(config / "Kelmirat.conf")
            << "[General]\nComNr=0\nComName=" << ports.first().toStdString() << "\n";
        QProcessEnvironment environment = Environment();
        environment.insert("QK7_EXTRA_PORTS", ports.join(':'));
        if (!busAddress.isEmpty()) {
            environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
            environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        }
        app.setProcessEnvironment(environment);
        app.setWorkingDirectory(QString::fromStdString(home.Path().string()));
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(QK7_APP_PATH, {});
        ASSERT_TRUE(app.waitForStarted(WaitMs));
        ASSERT_TRUE(x.WaitForFocusedWindow("^Einstellungen Bedienteil QK7$"));
    }
    void Press(const QStringList& keys) { x.Xdotool(QStringList{"key", "--delay", "50"} + keys); }

    XServer x;
    TempDir home;
    QProcess app;
};

// From the start to a sending, by keys alone: the first switch is ticked and the port chosen
// from the list; the unit receives the standard values with that switch.
TEST_F(KeyboardAndScreenReader, ASendingFromTheKeyboardAlone) {
    SimProcess expected({"--protocol", "block"});
    Station station(expected.LinePath());
    LoadStandardValuesFrom("", station.modes, station.displayTexts); // what F8 loads here
    ShowStandardValues(station.modes, station.displayTexts, station.grid);
    station.grid.SetSwitch(0, true);
    ASSERT_EQ(station.Send().result, TransferResult::Done);

    SimProcess sim({"--protocol", "block"});
    const QString line = QString::fromStdString(sim.LinePath());
    // Sorted before the unit's line, chosen at the start, and not there.
    const QString absent = QFileInfo(line).dir().filePath("a-absent");
    Start({absent, line});
    Press({"F8"});
    Press({"ctrl+Tab", "space"});           // the grid's next control: mode 1's switch A
    Press({"shift+Tab", "ctrl+shift+Tab"}); // back to the grid, and to its previous control:
    Press({"space"});                       // the last port, the unit's line
    Press({"F5"});
    ASSERT_TRUE(x.WaitForFocusedWindow("^Meldung$")) << "the sending's message";
    Press({"Return"});
    ASSERT_TRUE(x.WaitUntilGone("^Meldung$"));
    EXPECT_EQ(sim.Received(), expected.Received());
}

class ScreenReader : public KeyboardAndScreenReader {
protected:
    // What a screen reader reads now; with keys, what took the focus while they were pressed.
    QJsonObject Read(const QStringList& keys = {}) const {
        QProcess reader;
        QProcessEnvironment environment = Environment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address);
        reader.setProcessEnvironment(environment);
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start("/usr/bin/python3", QStringList{QK7_ACCESSIBLE_TREE_READER, "QK_7"} + keys);
        if (!reader.waitForFinished(WaitMs) || reader.exitCode() != 0) return {};
        return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    }
    // What it reads once the condition holds, or the last reading.
    QJsonObject ReadWhen(const std::function<bool(const QJsonObject&)>& holds) const {
        QJsonObject tree;
        for (int tries = 0; tries < 40; ++tries) {
            tree = Read();
            if (holds(tree)) break;
            QThread::msleep(250);
        }
        return tree;
    }
    static QStringList Names(const QJsonObject& tree, const QString& role) {
        QStringList names;
        for (const QJsonValue& object : tree["objects"].toArray())
            if (object["role"].toString() == role) names.append(object["name"].toString());
        return names;
    }
    // The innermost object that has the focus: the cell, not its table too.
    static QJsonObject Focused(const QJsonObject& tree) {
        QJsonObject focused;
        for (const QJsonValue& object : tree["objects"].toArray())
            if (object["focused"].toBool()) focused = object.toObject();
        return focused;
    }

    QProcessEnvironment BusEnvironment() const {
        const std::filesystem::path runtime = home.Path() / "runtime";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        QProcessEnvironment environment = Environment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        return environment;
    }

    SessionBus bus{BusEnvironment()};
};

TEST_F(ScreenReader, ReadsTheSwitchesTheGridsHeadersTheFocusAndAMessage) {
    Start({"/nonexistent/qk7-a", "/nonexistent/qk7-b"}, bus.address);
    Press({"F8"});
    QJsonObject tree = ReadWhen(
        [](const QJsonObject& t) { return Focused(t)["name"].toString() == "Standard A"; });
    ASSERT_FALSE(tree.isEmpty()) << "nothing read over AT-SPI";
    QStringList switches;
    for (int mode = 1; mode <= 16; ++mode)
        switches << QStringLiteral("%1: %2").arg(mode).arg(BuiltInText(TextHintSwitchA))
                 << QStringLiteral("%1: %2").arg(mode).arg(BuiltInText(TextHintSwitchB));
    EXPECT_EQ(Names(tree, "check box"), switches);

    ASSERT_EQ(tree["tables"].toArray().size(), 1);
    const QJsonObject table = tree["tables"][0].toObject();
    EXPECT_EQ(table["name"].toString(), BuiltInText(TextGridName));
    EXPECT_EQ(table["rows"].toInt(), 16);
    EXPECT_EQ(table["columns"].toInt(), 5);
    EXPECT_EQ(table["columnHeaders"].toArray(),
              QJsonArray({"Bezeichnung", "VZ", "SZ", "NZ", "RP"}));
    QJsonArray rows;
    for (int mode = 1; mode <= 16; ++mode)
        rows.append(QString::number(mode));
    EXPECT_EQ(table["rowHeaders"].toArray(), rows);
    EXPECT_EQ(table["cells"][0].toArray(), QJsonArray({"Standard A", "7.0", "8.0", "2.0", "1"}));
    EXPECT_EQ(Focused(tree)["role"].toString(), "table cell");

    // The focus follows Tab through the cells, and Ctrl+Tab out of the grid; each cell tells
    // when it takes the focus.
    const QJsonArray taken = Read({"Tab", "Tab"})["focusTaken"].toArray();
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0]["role"].toString(), "table cell");
    EXPECT_EQ(taken[0]["name"].toString(), "7.0");
    EXPECT_EQ(taken[1]["name"].toString(), "8.0");
    tree = ReadWhen([](const QJsonObject& t) { return Focused(t)["name"].toString() == "8.0"; });
    EXPECT_EQ(Focused(tree)["name"].toString(), "8.0");
    Press({"ctrl+Tab", "space"});
    tree = ReadWhen([](const QJsonObject& t) { return Focused(t)["checked"].toBool(); });
    EXPECT_EQ(Focused(tree)["role"].toString(), "check box");
    EXPECT_EQ(Focused(tree)["name"].toString(), switches.first());
    EXPECT_TRUE(Focused(tree)["checked"].toBool());

    // A message box: its title and text. No unit answers on this port.
    Press({"F5"});
    ASSERT_TRUE(x.WaitForFocusedWindow("^Fehler$"));
    tree = ReadWhen([](const QJsonObject& t) {
        for (const QJsonValue& object : t["objects"].toArray())
            if (object["window"].toString() == "Fehler" && object["role"].toString() == "label")
                return true;
        return false;
    });
    QStringList texts;
    for (const QJsonValue& object : tree["objects"].toArray())
        if (object["window"].toString() == "Fehler" && object["role"].toString() == "label")
            texts.append(object["name"].toString());
    EXPECT_TRUE(texts.join('\n').contains("/nonexistent/qk7-a")) << texts.join('\n').toStdString();
    EXPECT_EQ(Focused(tree)["name"].toString(), "OK");
    Press({"Return"});
    ASSERT_TRUE(x.WaitUntilGone("^Fehler$"));

    app.terminate();
    ASSERT_TRUE(app.waitForFinished(WaitMs));
    bus.End();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.Left() == 0; }, 5000))
        << bus.Left() << " processes of the bus left running";
}

// Rows clicked by their numbers, a value typed once for all of them, and one Ctrl+Z: what
// a screen reader reads of the grid follows each step.
TEST_F(ScreenReader, AValueSetInTheRowsClickedAndUndoneAtOnce) {
    Start({"/nonexistent/qk7-a"}, bus.address);
    Press({"F8"});
    const auto leadTimes = [](const QJsonObject& tree) {
        QStringList cells;
        for (const QJsonValue& row : tree["tables"][0]["cells"].toArray())
            cells << row[1].toString();
        return cells;
    };
    QJsonObject tree = ReadWhen([&](const QJsonObject& t) { return leadTimes(t).size() == 16; });
    const QStringList loaded = leadTimes(tree);
    ASSERT_EQ(loaded.mid(0, 5), (QStringList{"7.0", "7.0", "7.0", "7.0", ""}));
    const QJsonArray numbers = tree["tables"][0]["rowHeaderCentres"].toArray();
    const auto at = [&](int row) {
        return QStringList{"mousemove", QString::number(numbers[row - 1][0].toInt()),
                           QString::number(numbers[row - 1][1].toInt())};
    };

    Press({"Down", "Tab"}); // row 2's lead time
    x.Xdotool(at(2) + QStringList{"click", "1"});
    x.Xdotool(QStringList{"keydown", "shift"} + at(9) +
              QStringList{"click", "1", "keyup", "shift"});
    Press({"5", "comma", "0", "ctrl+Return"});
    QStringList set = loaded;
    for (int row = 2; row <= 9; ++row)
        set[row - 1] = "5.0";
    tree = ReadWhen([&](const QJsonObject& t) { return leadTimes(t) == set; });
    EXPECT_EQ(leadTimes(tree), set);
    EXPECT_EQ(tree["tables"][0]["rowHeaders"][8].toString(), "9");

    Press({"ctrl+z"});
    tree = ReadWhen([&](const QJsonObject& t) { return leadTimes(t) == loaded; });
    EXPECT_EQ(leadTimes(tree), loaded);
}

} // namespace
