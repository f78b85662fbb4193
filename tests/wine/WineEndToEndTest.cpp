#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QProcess>
#include <QThread>

#include "e2e/SimProcess.h"
#include "e2e/XServer.h"
#include "support/TempDir.h"
#include "wine/WinePrefix.h"

using namespace qk7;

// The Windows programs, run under Wine, talk to the simulator through a Windows COM port
// mapped to its line: what reaches the unit must be what the Linux build sends.
namespace {

const std::string Bin = QK7_WINDOWS_BIN;
const std::string Ctl = Bin + "/qk7ctl.exe";
const std::string App = Bin + "/qk7.exe";
constexpr int Com = 11;
constexpr int WaitMs = 30000;

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The Linux qk7ctl with settings and history of its own.
int RunLinuxCtl(const QStringList& arguments, const TempDir& home) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(home.Path().string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(home.Path().string()));
    environment.insert("LSAN_OPTIONS", "suppressions=" QK7_LSAN_SUPPRESSIONS);
    process.setProcessEnvironment(environment);
    process.start(QK7_CTL_PATH, arguments);
    process.waitForFinished(WaitMs);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// What the Linux build sends to a fresh unit of the generation for this file.
std::vector<std::uint8_t> LinuxSending(const char* protocol, const std::string& file) {
    SimProcess sim({"--protocol", protocol});
    TempDir home;
    EXPECT_EQ(
        RunLinuxCtl({"send", QString::fromStdString(sim.LinePath()), QString::fromStdString(file)},
                    home),
        0);
    return sim.Received();
}

// One prefix for all: a fresh one costs seconds.
class Wine : public testing::Test {
protected:
    static void SetUpTestSuite() { prefix = new WinePrefix; }
    static void TearDownTestSuite() { delete prefix; }

    std::filesystem::path HistoryFolder() const { return prefix->LocalAppData() / "qk7/history"; }
    // The newest history entry's .txt as Windows names it, and how many there are.
    std::vector<std::string> EntriesNewestFirst() const {
        std::vector<std::string> names;
        if (std::filesystem::exists(HistoryFolder()))
            for (const auto& entry : std::filesystem::directory_iterator(HistoryFolder()))
                if (entry.path().extension() == ".txt") names.push_back(entry.path().string());
        std::sort(names.rbegin(), names.rend());
        return names;
    }

    static WinePrefix* prefix;
    TempDir dir;
};

WinePrefix* Wine::prefix = nullptr;

class WineCtl : public Wine, public testing::WithParamInterface<const char*> {};

TEST_P(WineCtl, ReadsSendsVerifiesComparesAndRestoresAnEntry) {
    std::filesystem::remove_all(HistoryFolder()); // the other generation's entries
    SimProcess sim({"--protocol", GetParam()});
    prefix->MapPort(Com, sim.LinePath());
    const QString port = QString("COM%1").arg(Com);

    // The identification comes right after the pause: a read-out is what needs it first.
    const std::string read = (dir.Path() / "read.txt").string();
    WineOutcome outcome = prefix->Run(Ctl, {"read", port, "-o", QString::fromStdString(read)});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string linuxRead = (dir.Path() / "linux-read.txt").string();
    {
        SimProcess twin({"--protocol", GetParam()});
        TempDir home;
        ASSERT_EQ(RunLinuxCtl({"read", QString::fromStdString(twin.LinePath()), "-o",
                               QString::fromStdString(linuxRead)},
                              home),
                  0);
    }
    EXPECT_EQ(Contents(read), Contents(linuxRead));

    // Another programme: the times of mode 1 changed.
    std::string changed = Contents(read);
    const std::size_t mode1 = changed.find("Standard A");
    ASSERT_NE(mode1, std::string::npos);
    const std::size_t lead = changed.find('\n', mode1) + 1;
    changed.replace(lead, changed.find('\t', lead) - lead, "123");
    const std::string file = dir.Write("changed.txt", changed);

    outcome = prefix->Run(Ctl, {"send", port, QString::fromStdString(file), "--verify"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("was gesendet wurde"), std::string::npos) << outcome.err;
    EXPECT_EQ(sim.Received(), LinuxSending(GetParam(), file));

    outcome = prefix->Run(Ctl, {"compare", port, QString::fromStdString(file)});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.out << outcome.err;

    // Back to what the first read-out kept.
    const std::vector<std::string> entries = EntriesNewestFirst();
    const auto firstRead = std::find_if(entries.rbegin(), entries.rend(), [](const std::string& e) {
        return e.ends_with("-read.txt");
    });
    ASSERT_NE(firstRead, entries.rend());
    outcome = prefix->Run(Ctl, {"send", port, QString::fromStdString(*firstRead), "--verify"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(sim.Received(), LinuxSending(GetParam(), linuxRead));
}

// Windows' coarse timer and an adapter that holds answers back or hands them over byte by
// byte: the waits still give the unit its time.
TEST_P(WineCtl, ReadsAndSendsThroughASlowAdapter) {
    const QStringList adapters[] = {
        {"--latency", "16"},
        {"--latency", "40"},
        {"--trickle", "5"},
    };
    const QString port = QString("COM%1").arg(Com);
    const std::string file = (dir.Path() / "read.txt").string();
    std::vector<std::uint8_t> linuxSending;
    for (const QStringList& adapter : adapters) {
        SCOPED_TRACE(adapter.join(' ').toStdString());
        SimProcess sim(QStringList{"--protocol", GetParam()} + adapter);
        prefix->MapPort(Com, sim.LinePath());
        WineOutcome outcome = prefix->Run(Ctl, {"read", port, "-o", QString::fromStdString(file)});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        outcome = prefix->Run(Ctl, {"send", port, QString::fromStdString(file)});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        if (linuxSending.empty()) linuxSending = LinuxSending(GetParam(), file);
        EXPECT_EQ(sim.Received(), linuxSending);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, WineCtl, testing::Values("block", "record"),
                         [](const auto& info) { return std::string(info.param); });

// A series over three Windows ports, one unit of each generation and a record unit that
// ends a sending by a pause: a row each, the list as CSV, and the series among the
// history's entries.
TEST_F(Wine, CtlSendsASeriesToOneUnitAfterAnother) {
    SimProcess block({"--protocol", "block"});
    SimProcess record({"--protocol", "record"});
    SimProcess pausing({"--protocol", "record", "--pause-ends-sending"});
    prefix->MapPort(Com, block.LinePath());
    prefix->MapPort(Com + 1, record.LinePath());
    prefix->MapPort(Com + 2, pausing.LinePath());
    const std::string file = dir.Write("file.txt", "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                                                   "Duell\n70\n30\n20\n5\n0\n1\n");
    const std::filesystem::path csv = dir.Path() / "series.csv";
    const WineOutcome outcome =
        prefix->Run(Ctl, {"send", QString("COM%1").arg(Com), QString("COM%1").arg(Com + 1),
                          QString("COM%1").arg(Com + 2), QString::fromStdString(file), "-o",
                          QString::fromStdString(csv.string())});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("COM11  block  gesendet und zur\xC3\xBC"
                               "ckgelesen"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("COM12  record  gesendet und zur\xC3\xBC"
                               "ckgelesen"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("COM13  record  gesendet und zur\xC3\xBC"
                               "ckgelesen"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(Contents(csv).find(";COM12;record;"), std::string::npos) << Contents(csv);
    EXPECT_EQ(block.Received(), LinuxSending("block", file));
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(HistoryFolder()))
        kept = kept || entry.path().extension() == ".series";
    EXPECT_TRUE(kept);
}

TEST_F(Wine, CtlSpeaksToAPipeInUtf8) {
    const WineOutcome help = prefix->Run(Ctl, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("qk7ctl read PORT"), std::string::npos) << help.out;
    const WineOutcome check = prefix->Run(Ctl, {"check", QK7_LANGUAGES_DIR "/langu.de"});
    EXPECT_NE(check.out.find("Schnittstelle an das Bedienteil \xC3\xBC"
                             "bergeben"),
              std::string::npos)
        << check.out;
}

// A COM port that Windows does not have is told as not there, in the words of the tool.
TEST_F(Wine, APortThatIsNotThereIsToldSo) {
    const WineOutcome read = prefix->Run(Ctl, {"read", "COM42"});
    EXPECT_EQ(read.exitCode, 3);
    EXPECT_NE(read.err.find("COM42 ist nicht vorhanden."), std::string::npos) << read.err;
}

TEST_F(Wine, TheWindowReadsAndSendsWithF4AndF5AndKeepsItsSettingsInTheRegistry) {
    SimProcess sim({"--protocol", "record"});
    prefix->MapPort(Com, sim.LinePath());
    prefix->SetUserRegistry("Software\\Kelmirat", "ComName", "COM" + std::to_string(Com));
    const std::size_t entriesBefore = EntriesNewestFirst().size();

    XServer x;
    QProcess app;
    prefix->Start(app, App, {}, x.display, dir.Path());
    ASSERT_TRUE(x.WaitForWindow("^Einstellungen Bedienteil QK7$"));
    const auto waitForEntries = [&](std::size_t count) {
        for (int waited = 0; waited < WaitMs; waited += 100) {
            if (EntriesNewestFirst().size() >= count) return true;
            QThread::msleep(100);
        }
        return false;
    };
    x.Xdotool({"key", "F4"});
    ASSERT_TRUE(waitForEntries(entriesBefore + 1));
    const std::string readOut = EntriesNewestFirst().front();
    x.Xdotool({"key", "F5"});
    ASSERT_TRUE(sim.WaitForSending(WaitMs));
    ASSERT_TRUE(waitForEntries(entriesBefore + 2));
    // "Daten erfolgreich übertragen !" closes with Return; F2 ends.
    ASSERT_TRUE(x.WaitForWindow("^Meldung$"));
    x.Xdotool({"key", "Return"});
    x.Xdotool({"key", "F2"});
    ASSERT_TRUE(app.waitForFinished(WaitMs));

    EXPECT_EQ(sim.Received(), LinuxSending("record", readOut));
    EXPECT_NE(prefix->UserRegistry("Software\\Kelmirat", "ComNr").find("REG_DWORD"),
              std::string::npos);
    EXPECT_NE(prefix->UserRegistry("Software\\Kelmirat", "LangFile").find("REG_SZ"),
              std::string::npos);
}

// Installed for the user alone, into a fresh Windows: the window starts from where the
// installer put it; the uninstaller takes the program and leaves the settings.
TEST_F(Wine, TheInstallerInstallsForTheUserAndTheUninstallerKeepsTheSettings) {
    WinePrefix fresh;
    const std::filesystem::path package = QK7_WINDOWS_PACKAGE;
    std::filesystem::path setup;
    for (const auto& entry : std::filesystem::directory_iterator(package))
        if (entry.path().filename().string().ends_with("-setup.exe")) setup = entry.path();
    ASSERT_FALSE(setup.empty());
    ASSERT_EQ(fresh.Run(setup.string(), {"/S"}).exitCode, 0);

    const std::filesystem::path installed = fresh.LocalAppData() / "Programs/QK7";
    const std::filesystem::path link = fresh.LocalAppData().parent_path() /
                                       "Roaming/Microsoft/Windows/Start Menu/Programs/QK7.lnk";
    for (const char* file :
         {"qk7.exe", "qk7ctl.exe", "langu.de", "langu.en", "qtbase_de.qm", "uninstall.exe"})
        EXPECT_TRUE(std::filesystem::exists(installed / file)) << file;
    EXPECT_TRUE(std::filesystem::exists(link));

    XServer x;
    QProcess app;
    fresh.Start(app, (installed / "qk7.exe").string(), {}, x.display, dir.Path());
    ASSERT_TRUE(x.WaitForWindow("^Einstellungen Bedienteil QK7$"));
    x.Xdotool({"key", "F2"});
    ASSERT_TRUE(app.waitForFinished(WaitMs));
    ASSERT_NE(fresh.UserRegistry("Software\\Kelmirat", "LangFile"), "");

    // The uninstaller works on from a copy of itself and returns at once.
    ASSERT_EQ(fresh.Run((installed / "uninstall.exe").string(), {"/S"}).exitCode, 0);
    for (int waited = 0; std::filesystem::exists(installed) && waited < WaitMs; waited += 100)
        QThread::msleep(100);
    EXPECT_FALSE(std::filesystem::exists(installed));
    EXPECT_FALSE(std::filesystem::exists(link));
    EXPECT_EQ(fresh.UserRegistry("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QK7",
                                 "DisplayName"),
              "");
    EXPECT_NE(fresh.UserRegistry("Software\\Kelmirat", "LangFile"), "");
}

// The zip runs where it is unpacked, the language files beside it.
TEST_F(Wine, ThePortableZipRunsWhereItIsUnpacked) {
    const std::filesystem::path package = QK7_WINDOWS_PACKAGE;
    std::filesystem::path zip;
    for (const auto& entry : std::filesystem::directory_iterator(package))
        if (entry.path().extension() == ".zip") zip = entry.path();
    ASSERT_FALSE(zip.empty());
    QProcess unzip;
    unzip.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    unzip.start("unzip", {"-q", QString::fromStdString(zip.string())});
    ASSERT_TRUE(unzip.waitForFinished(WaitMs));
    for (const char* file : {"qk7.exe", "qk7ctl.exe", "langu.de", "langu.en", "qtbase_de.qm",
                             "K7Std.txt", "LIESMICH.txt", "README.txt"})
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "QK7" / file)) << file;
    const WineOutcome check =
        prefix->Run((dir.Path() / "QK7/qk7ctl.exe").string(),
                    {"check", QString::fromStdString((dir.Path() / "QK7/K7Std.txt").string())});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

} // namespace
