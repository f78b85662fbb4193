/*
 * Builds support reports from a made-up home folder and checks the files in them, their order,
 * their text and what became of the paths. The fixture fills a settings store and the report's
 * sources; the tests add traces, entries and series to the folders named there, then call
 * MakeSupportReport. One test also packs the result with ZipArchive and reads it back with Qt's
 * own zip reader. The folders have to be filled before the report is made, as it is a snapshot of
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGui/private/qzipreader_p.h>

#include "platform/History.h"
#include "platform/SupportReport.h"
#include "platform/TraceFiles.h"
#include "platform/ZipArchive.h"
#include "support/TempDir.h"

using namespace qk7;

// The support report: what it holds, as a zip that reads back, and never the user's home
// folder, a path outside the program's own folders or a value the program does not store.
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::int64_t Now = 1765900000000; // 2025-12-16

// Values of either type, as the registry holds them.
class TypedStore : public SettingsStore {
public:
    // A missing name gives nullopt, a number throws. The lookup by contains has to come first:
    // operator[] would insert an empty text, and a missing value would then read as a stored one.
    std::optional<std::string> ReadString(const std::string& name) override {
        if (!values.contains(name)) return std::nullopt;
        if (const auto* text = std::get_if<std::string>(&values[name])) return *text;
        throw ESettingsStore("no text");
    }
    // The mirror of ReadString: a text throws here even if it spells a number, as ComNr does in
    // the fixture with "2". The report has to cope with either type under a name.
    std::optional<std::int32_t> ReadInt(const std::string& name) override {
        if (!values.contains(name)) return std::nullopt;
        if (const auto* number = std::get_if<std::int32_t>(&values[name])) return *number;
        throw ESettingsStore("no number");
    }
    // A write replaces the type along with the value, so a name that held a number holds text
    // afterwards.
    void WriteString(const std::string& name, const std::string& value) override {
        values[name] = value;
    }
    void WriteInt(const std::string& name, std::int32_t value) override { values[name] = value; }

    std::map<std::string, std::variant<std::string, std::int32_t>> values;
};

// A user's home with the program's folders in it, and some of everything the report takes.
class SupportReportTest : public testing::Test {
protected:
    // Everything the report could give away is planted here, and the tests look for it by these
    // very strings. The folders are only named; the files in them come from the calls that keep
    // traces, entries and series.
    SupportReportTest() {
        // Forward slashes on every platform, because the paths below are made by appending "/..."
        // to this string.
        home =
            QDir::fromNativeSeparators(QString::fromStdString(dir.Path().string())).toStdString();
        program = home + "/.local/lib/qk7";
        data = home + "/.local/share/qk7";
        // A port a simulator makes in the home folder; it names the home folder in the
        // trace's reason too.
        homePort = home + "/qk7-unit";
        // The cases differ on purpose: LangFile lies in a folder of the program's own, ComName and
        // both lines of RecentFiles outside them, ComNr is a number held as text, and Password is
        // a name the report does not list. VerifyAfterSending and ComUsbId are left out so that
        // they are reported as missing.
        store.values = {{"LangFile", program + "/langu.en"},
                        {"ComNr", std::string("2")},
                        {"ComName", homePort},
                        {"RecentFiles", home + "/Schiessstand/Verein.txt\n/srv/range.txt"},
                        {"BackupBeforeSending", 1},
                        {"ComSerial", std::string("A10K7QX")},
                        {"Password", std::string("hunter2")}};
        // The program and data folders lie inside the home folder, so a path in them has two
        // possible replacements; the tests expect the folder's own label, not the one for home.
        // The false marks a port that is not there now.
        sources = {.system = "qk7 0.614\nsystem: test\n",
                   .ports = {{"/dev/ttyUSB0", "FT232R USB UART\nS/N A10K1\nUSB 0403:6001"},
                             {homePort, "", false}},
                   .store = &store,
                   .storePlace = "a test store",
                   .traceFolder = data + "/traces",
                   .historyFolder = data + "/history",
                   .ownFolders = {{program, "<program folder>"}, {data, "<data folder>"}},
                   .home = home};
    }

    // Keeps a trace and the entry that refers to it. The port stands in the trace twice, in the
    // heading and in the reason, and once more in the entry. A failed ASSERT leaves only this
    // function, not the test that called it.
    void KeepEntry(std::int64_t time, const std::string& port) {
        const std::string trace =
            "# qk7 line trace: read-out on " + port +
            "\n       0  open\n       0  end: " + "the port could not be opened: " + port +
            ": Permission denied\n";
        // The trace is stored first, since the entry records what KeepTraceFile returns.
        HistoryEntry entry{.time = time,
                           .port = port,
                           .generation = "block",
                           .trace = KeepTraceFile(sources.traceFolder, time, "read", trace)};
        entry.settings.modes[0].ModeName = "Duell";
        ASSERT_EQ(KeepInHistory(sources.historyFolder, entry), "");
    }

    TempDir dir;
    std::string home, program, data, homePort;
    TypedStore store;
    // Holds a pointer to store, so it is declared after it and destroyed before it.
    ReportSources sources;
};

// The name, without its ending, that a read-out of this time gets, in UTC and down to the
// millisecond: Now gives 20251216-154640-000-read.
std::string NameAt(std::int64_t time) {
    return QDateTime::fromMSecsSinceEpoch(time, Qt::UTC)
               .toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))
               .toStdString() +
           "-read";
}

// Takes the archive apart with a reader that shares no code with the test's expectations. The map
// sorts by name and folds equal names into one, so order has to be checked on the report's own
// list and doubles by comparing the sizes.
std::map<std::string, std::string> Unzipped(const std::string& zip) {
    QBuffer buffer;
    buffer.setData(QByteArray::fromStdString(zip));
    buffer.open(QIODevice::ReadOnly);
    QZipReader reader(&buffer);
    EXPECT_EQ(reader.status(), QZipReader::NoError);
    std::map<std::string, std::string> files;
    for (const QZipReader::FileInfo& info : reader.fileInfoList())
        files[info.filePath.toStdString()] = reader.fileData(info.filePath).toStdString();
    return files;
}

TEST_F(SupportReportTest, HoldsItsFilesAndNeitherTheHomeFolderNorAnyValueNotStored) {
    // Two entries more than the report takes, so that its limit shows. Even k use the port in the
    // home folder, odd k the device.
    for (int k = 0; k < ReportedEntries + 2; ++k)
        KeepEntry(Now + k * 1000, k % 2 ? "/dev/ttyUSB0" : homePort);
    const std::vector<ReportFile> files = MakeSupportReport(sources);

    // Every trace as it is kept, oldest first; the newest entries, newest first.
    std::vector<std::string> names = {"system.txt", "ports.txt", "settings.txt"};
    for (int k = 0; k < ReportedEntries + 2; ++k)
        names.push_back("traces/" + NameAt(Now + k * 1000) + ".txt");
    // Stops at k = 2: the entries of k = 0 and 1 are the two oldest and drop out, though their
    // traces stay in the list above.
    for (int k = ReportedEntries + 1; k > 1; --k)
        for (const char* suffix : {".txt", ".json"})
            names.push_back("history/" + NameAt(Now + k * 1000) + suffix);
    std::vector<std::string> made;
    for (const ReportFile& file : files)
        made.push_back(file.name);
    EXPECT_EQ(made, names);

    // What it says is what the zip holds, byte for byte.
    const std::map<std::string, std::string> unzipped = Unzipped(ZipArchive(files));
    // A name that occurred twice in the archive would make the map smaller than the list.
    ASSERT_EQ(unzipped.size(), files.size());
    for (const ReportFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(unzipped.at(file.name), file.bytes);
        // The home folder is looked for with both kinds of separator, as a Windows path may be
        // written either way.
        for (const std::string& planted :
             {home, QDir::toNativeSeparators(QString::fromStdString(home)).toStdString(),
              std::string("hunter2"), std::string("Schiessstand"), std::string("/srv/")})
            EXPECT_THAT(file.bytes, Not(HasSubstr(planted)));
    }

    const auto text = [&](const std::string& name) { return unzipped.at(name); };
    // The quotes tell a text from a number: ComNr was stored as text, BackupBeforeSending as a
    // number. Each line of RecentFiles is replaced by itself, and the line break between them is
    // written as a backslash and an n, which keeps the setting on one line.
    EXPECT_EQ(text("settings.txt"), "# qk7 settings as stored: a test store\n"
                                    "LangFile = \"<program folder>/langu.en\"\n"
                                    "ComNr = \"2\"\n"
                                    "ComName = \"<elsewhere>\"\n"
                                    "RecentFiles = \"<elsewhere>\\n<elsewhere>\"\n"
                                    "VerifyAfterSending: missing\n"
                                    "BackupBeforeSending = 1\n"
                                    "ComSerial = \"A10K7QX\"\n"
                                    "ComUsbId: missing\n");
    EXPECT_EQ(text("ports.txt"), "# serial ports as the port list shows them\n"
                                 "/dev/ttyUSB0\n"
                                 "    FT232R USB UART\n"
                                 "    S/N A10K1\n"
                                 "    USB 0403:6001\n"
                                 "<elsewhere>  (not there now)\n");
    // A device keeps its name; a path in the home folder is gone from the whole trace.
    EXPECT_THAT(text(names[3]), HasSubstr("# qk7 line trace: read-out on <elsewhere>\n"));
    // The first three names are the fixed files, so names[3] is the trace of k = 0, on the home
    // port, and names[4] that of k = 1, on the device.
    EXPECT_THAT(text(names[3]), HasSubstr("opened: <elsewhere>: Permission denied\n"));
    EXPECT_THAT(text(names[4]), HasSubstr("# qk7 line trace: read-out on /dev/ttyUSB0\n"));
    // The list ends with the .txt and .json of k = 3, then those of k = 2. The last is therefore
    // the .json of an even k, the third from the end that of an odd one.
    EXPECT_THAT(text(names.back()), HasSubstr("\"port\": \"<elsewhere>\""));
    EXPECT_THAT(text(names[names.size() - 3]), HasSubstr("\"port\": \"/dev/ttyUSB0\""));
    EXPECT_THAT(text(names[names.size() - 2]), HasSubstr("Duell"));

    // The flag is checked both ways: system.txt and the files of the device's entries hold nothing
    // replaced and must not claim it.
    for (const ReportFile& file : files)
        EXPECT_EQ(file.pathsReplaced, file.name == "ports.txt" || file.name == "settings.txt" ||
                                          file.bytes.find("<elsewhere>") != std::string::npos)
            << file.name;
}

// The newest series after the entries, each row's port shown as the report shows ports,
// also where the row's words name it.
TEST_F(SupportReportTest, HoldsTheNewestSeriesWithTheirPortsShownAsPorts) {
    KeepEntry(Now, "/dev/ttyUSB0");
    // Again two more than are taken. Series k is kept at Now + (k + 1) seconds, so each is later
    // than the single entry, and the last one made is the newest.
    for (int k = 0; k < ReportedEntries + 2; ++k) {
        const std::string port = k % 2 ? "/dev/ttyUSB0" : homePort;
        const std::string failure = "the port could not be opened: " + port + ": Busy";
        const SeriesEntry series{.time = Now + (k + 1) * 1000,
                                 .rows = {{.number = 1,
                                           .time = Now,
                                           .port = port,
                                           .result = "failed",
                                           .details = {failure},
                                           .shown = "fehlgeschlagen: " + failure}}};
        ASSERT_EQ(KeepSeriesInHistory(sources.historyFolder, series), "");
    }
    const std::vector<ReportFile> files = MakeSupportReport(sources);
    std::vector<std::string> series;
    for (const ReportFile& file : files)
        if (file.name.ends_with(".series")) series.push_back(file.name);
    std::vector<std::string> newest;
    // The same k as in the loop above, newest first; k = 0 and 1 are left out.
    for (int k = ReportedEntries + 1; k > 1; --k)
        newest.push_back("history/" +
                         QDateTime::fromMSecsSinceEpoch(Now + (k + 1) * 1000, Qt::UTC)
                             .toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))
                             .toStdString() +
                         ".series");
    EXPECT_EQ(series, newest);
    EXPECT_TRUE(files.back().name.ends_with(".series"));

    for (const ReportFile& file : files) {
        if (!file.name.ends_with(".series")) continue;
        SCOPED_TRACE(file.name);
        EXPECT_THAT(file.bytes, Not(HasSubstr(home)));
        // The file is parsed instead of searched, so that the port's own field can be compared
        // with the port inside the row's words. Both must show the same replacement.
        const QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(file.bytes))
                                    .object()["rows"]
                                    .toArray()
                                    .first()
                                    .toObject();
        const QString port = row["port"].toString();
        EXPECT_TRUE(port == "/dev/ttyUSB0" || port == "<elsewhere>") << port.toStdString();
        EXPECT_EQ(row["details"].toArray().first().toString(),
                  "the port could not be opened: " + port + ": Busy");
        EXPECT_EQ(row["shown"].toString(),
                  "fehlgeschlagen: the port could not be opened: " + port + ": Busy");
        // The flag belongs to each file: a series on the device alone has nothing replaced, even
        // when its neighbours do.
        EXPECT_EQ(file.pathsReplaced, port == "<elsewhere>");
    }
}

// The home folder wherever it stands, also in a text that is no path of the program's.
TEST_F(SupportReportTest, TheHomeFolderIsReplacedWhereverItStands) {
    sources.system = "qk7 0.614\nstarted in " + home + "/bin\n";
    // The assignment drops the fixture's other settings. ComNr is not expected to hold a path, so
    // its text keeps the /2 and loses only the home folder, where ComName became <elsewhere> as a
    // whole.
    store.values = {{"ComNr", home + "/2"}};
    const std::vector<ReportFile> files = MakeSupportReport(sources);
    EXPECT_EQ(files[0].bytes, "qk7 0.614\nstarted in <home>/bin\n");
    EXPECT_TRUE(files[0].pathsReplaced);
    EXPECT_THAT(files[2].bytes, HasSubstr("ComNr = \"<home>/2\"\n"));
    // A home that is the root would be every path: nothing is replaced for it.
    sources.home = "/";
    // The system text still names the real temporary home, so it holds several slashes, and a
    // replacement of "/" would change it.
    EXPECT_EQ(MakeSupportReport(sources)[0].bytes, sources.system);
}

} // namespace
