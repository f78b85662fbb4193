/*
 * Runs the report command inside the test process and checks its output against the zip it wrote.
 * The fixture fills fresh settings and data folders with one history entry and one trace, both
 * naming a port in the home folder, before each test body. Run then captures both output streams
 * of one program call, and Unzipped reads the written zip back. The expected list is built from
 * those bytes, so text, JSON and zip are held to one another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtGui/private/qzipreader_p.h>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ConsoleSeams.h"
#include "platform/History.h"
#include "platform/TraceFiles.h"
#include "support/TempDir.h"

using namespace qk7;

// qk7ctl report in this process: the list it prints is what the zip holds, the user's
// home folder is in neither, and a zip that cannot be written is told.
namespace {

using testing::HasSubstr;
using testing::Not;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class ReportCommand : public testing::Test {
protected:
    ReportCommand() {
        // Set before the first call of HistoryFolder() or TraceFolder() below, so that those calls
        // already see the test's own folders.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir.Path() / "config").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir.Path() / "data").string()));
#ifdef _WIN32
        // QStandardPaths takes no notice of the XDG variables on Windows. Test mode leads it to
        // folders outside dir, which outlive a test, so what an earlier one left there is removed
        // first.
        QStandardPaths::setTestModeEnabled(true);
        QDir(QFile::decodeName(HistoryFolder().c_str())).removeRecursively();
        QDir(QFile::decodeName(TraceFolder().c_str())).removeRecursively();
#endif
        // A port in the home folder, as a simulator's link may be.
        homePort = QDir::homePath().toStdString() + "/qk7-unit";
        qputenv("QK7_EXTRA_PORTS", QByteArray::fromStdString(homePort));
        const std::string trace = "# qk7 line trace: read-out on " + homePort + "\n";
        // The time is in milliseconds: 1765900000000 is 2025-12-16 15:46:40.000 UTC, which gives
        // the 20251216-154640-000 in the file names expected below. Changing it here means
        // changing them there.
        HistoryEntry entry{.time = 1765900000000,
                           .port = homePort,
                           .generation = "block",
                           .trace = KeepTraceFile(TraceFolder(), 1765900000000, "read", trace)};
        // An empty string means the entry was kept. ASSERT_ macros cannot be used in a
        // constructor, so after a failure here the test body still runs.
        EXPECT_EQ(KeepInHistory(HistoryFolder(), entry), "");
    }
    ~ReportCommand() override {
        // The environment belongs to the whole process; left set, the extra port would show up in
        // later tests too.
        qunsetenv("QK7_EXTRA_PORTS");
    }

    Outcome Run(const QStringList& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        std::streambuf* const cout = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
        SystemSeams seams;
        const int exitCode = RunProgram(QStringList{"qk7ctl"} + arguments, seams);
        // The old buffers must be back before the return: out and err end with this function, and
        // std::cout and std::cerr would be left pointing at dead buffers.
        std::cout.rdbuf(cout);
        std::cerr.rdbuf(cerr);
        return {exitCode, out.str(), err.str()};
    }

    QString Zip() const {
        return QString::fromStdString((dir.Path() / "bug.zip").string());
    }

    TempDir dir;
    std::string homePort;
};

// The files of the zip, in its order, with their contents.
std::vector<std::pair<std::string, std::string>> Unzipped(const QString& path) {
    QZipReader reader(path);
    EXPECT_EQ(reader.status(), QZipReader::NoError);
    std::vector<std::pair<std::string, std::string>> files;
    for (const QZipReader::FileInfo& info : reader.fileInfoList())
        files.emplace_back(info.filePath.toStdString(),
                           reader.fileData(info.filePath).toStdString());
    return files;
}

TEST_F(ReportCommand, ListsTheFilesThenWritesThemAndNothingElse) {
    const Outcome report = Run({"report", "-o", Zip()});
    EXPECT_EQ(report.exitCode, ExitDone) << report.err;
    EXPECT_EQ(report.err, "");
    std::string listed = "In den Fehlerbericht kommen diese Dateien, sonst nichts:\n";
    for (const auto& [name, bytes] : Unzipped(Zip())) {
        EXPECT_THAT(bytes, Not(HasSubstr(QDir::homePath().toStdString()))) << name;
        std::ostringstream line;
        // setw holds for the size alone: 512 bytes become six spaces and 512, then two spaces and
        // the name. The star marks a file whose contents hold the placeholder.
        line << std::setw(9) << bytes.size() << "  " << name
             << (bytes.find("<elsewhere>") != std::string::npos ? " *" : "") << '\n';
        listed += line.str();
    }
    // The literal is split after \x9F because the next letter, e, is a hex digit and would be read
    // as part of the escape.
    listed += "* In diesen Dateien steht ein Pfad au\xC3\x9F"
              "erhalb der Ordner des Programms als <elsewhere>, der Benutzerordner als <home>.\n";
    EXPECT_EQ(report.out, listed);
    // The comparison above would also hold for a zip that lacks a file, as both sides would lack
    // it; these names pin what has to be there.
    for (const char* name :
         {"system.txt", "ports.txt", "settings.txt", "traces/20251216-154640-000-read.txt",
          "history/20251216-154640-000-read.json"})
        EXPECT_THAT(report.out, HasSubstr(std::string("  ") + name)) << name;
}

TEST_F(ReportCommand, SaysAsJsonWhatItWrote) {
    const Outcome report = Run({"--json", "report", "-o", Zip()});
    EXPECT_EQ(report.exitCode, ExitDone) << report.err;
    const QJsonObject document =
        QJsonDocument::fromJson(QByteArray::fromStdString(report.out)).object();
    EXPECT_EQ(document["command"], "report");
    EXPECT_EQ(document["output"], Zip());
    const QJsonArray files = document["files"].toArray();
    const auto unzipped = Unzipped(Zip());
    // Must stop the test on a mismatch, since the loop uses the index of one list in the other.
    ASSERT_EQ(files.size(), static_cast<qsizetype>(unzipped.size()));
    for (qsizetype k = 0; k < files.size(); ++k) {
        EXPECT_EQ(files[k]["name"].toString().toStdString(), unzipped[k].first);
        EXPECT_EQ(files[k]["size"].toInteger(), static_cast<qint64>(unzipped[k].second.size()));
    }
    EXPECT_EQ(files[1]["pathsReplaced"], true); // the port in the home folder
}

TEST_F(ReportCommand, AZipThatCannotBeWrittenIsTold) {
    const std::string folder = (dir.Path() / "folder").string();
    std::filesystem::create_directory(folder);
    // Not a zip, so reading this file back without an error at the end shows that it was replaced.
    const std::string old = dir.Write("old.zip", "the last one");
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        std::string told;
    } cases[] = {
        {"no file", {"report"}, ExitUsage, "Aufruf: qk7ctl report -o FILE.zip"},
        {"standard output", {"report", "-o", "-"}, ExitUsage, "Aufruf: qk7ctl report -o FILE.zip"},
        {"a word too many", {"report", "x", "-o", Zip()}, ExitUsage, "Aufruf:"},
        {"a folder",
         {"report", "-o", QString::fromStdString(folder)},
         ExitFailed,
         "kann nicht geschrieben werden"},
        {"a missing folder",
         {"report", "-o", QString::fromStdString(folder + "/no/bug.zip")},
         ExitFailed,
         "kann nicht geschrieben werden"},
        {"a file that is there is replaced",
         {"report", "-o", QString::fromStdString(old)},
         ExitDone,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome report = Run(c.arguments);
        EXPECT_EQ(report.exitCode, c.exitCode);
        // An empty told matches any text, so the last case checks the exit code alone.
        EXPECT_THAT(report.err, HasSubstr(c.told));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(Unzipped(QString::fromStdString(old)).empty());

    // Here --json follows the command, in the test above it comes before it; both places have to
    // work.
    const Outcome json = Run({"report", "--json", "-o", QString::fromStdString(folder)});
    const QJsonObject document =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(document["exitCode"], ExitFailed);
    EXPECT_THAT(document["error"]["message"].toString().toStdString(),
                HasSubstr("kann nicht geschrieben werden"));
    // The files are listed even though the zip could not be written.
    EXPECT_FALSE(document["files"].toArray().isEmpty());
}

} // namespace
