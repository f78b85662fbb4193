/*
 * Collects the files of a support report in memory, lists them and packs them into one zip.
 * SaveReport checks the arguments before it gathers anything, lists the files before it opens the
 * output, and builds the zip last. One vector of files feeds the listing, the JSON document and
 * the archive, so the three name the same files. A zip that cannot be written ends in a
 * CommandFailure that carries the document.
 */
#include "cli/ReportCommand.h"

#include <algorithm>
#include <iomanip>
#include <iostream>

#include <QJsonArray>

#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "cli/JsonOutput.h"
#include "platform/OutputFile.h"
#include "platform/SupportReport.h"
#include "platform/ZipArchive.h"

namespace qk7 {

namespace {

const char ReportHelp[] =
    R"(Writes a bug report for support into the zip file given with -o, as the window's
"Hilfe > Fehlerbericht speichern" does: the program's version and the system, the serial
ports with what the system tells of each (adapter, serial number, USB VID:PID), the
settings as stored, the traces of the line kept and the newest history entries. It lists
the files first, with their sizes. Nothing else goes in: a path outside the program's own
folders reads <elsewhere>, the home folder <home>, and the files that had one are marked *.)";

constexpr char Usage[] = "qk7ctl report -o FILE.zip";

void TellFiles(const std::vector<ReportFile>& files, const TextTable& texts) {
    std::cout << ConsoleWords(texts[TextReportContents]) << '\n';
    for (const ReportFile& file : files)
        std::cout << std::setw(9) << file.bytes.size() << "  " << file.name
                  << (file.pathsReplaced ? " *" : "") << '\n';
    // The note on the star is printed only when at least one file in the list bears it.
    if (std::ranges::any_of(files, &ReportFile::pathsReplaced))
        std::cout << ConsoleWords(texts[TextReportPathsReplaced]) << '\n';
    // Flushed here because the zip is written next: the list is out even when that fails.
    std::cout.flush();
}

// Serves both outcomes: the files are listed under a failed exit status too, and "output" then
// names the path that could not be written.
QJsonObject ReportJson(const std::vector<ReportFile>& files, int exitCode,
                       const std::string& output) {
    QJsonObject document = CommandJson("report", exitCode);
    QJsonArray list;
    for (const ReportFile& file : files)
        list.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(file.name)},
                                {QStringLiteral("size"), static_cast<qint64>(file.bytes.size())},
                                {QStringLiteral("pathsReplaced"), file.pathsReplaced}});
    document[QStringLiteral("files")] = list;
    document[QStringLiteral("output")] = JsonPath(output);
    return document;
}

} // namespace

const CommandSyntax& ReportSyntax() {
    static const CommandSyntax syntax = {"report",
                                         "a bug report for support, as a zip file",
                                         ReportHelp,
                                         {},
                                         "the zip file to write (needed); an existing file is "
                                         "replaced once the whole zip is written"};
    return syntax;
}

int SaveReport(const CommandLine& line) {
    ExpectWords(line, 0, Usage);
    // The list goes to standard output, so the zip needs a file.
    if (!line.output || *line.output == "-" || *line.output == "/dev/stdout")
        throw WordedUsageError(TextUsageOfCommand, {Usage});
    const TextTable texts = WindowTexts();
    const std::vector<ReportFile> files = ThisProgramsSupportReport();
    if (!line.json) TellFiles(files, texts);
    OutputFile file(*line.output);
    // Opening and saving fail alike: Save is tried only on an open file, and ErrorString supplies
    // the reason for either.
    if (!file.IsOpen() || !file.Save(ZipArchive(files)))
        throw CommandFailure{ExitFailed,
                             ConsoleWords(texts[TextCannotWriteFile],
                                          {*line.output, ConsoleText(file.ErrorString())}),
                             {},
                             ReportJson(files, ExitFailed, *line.output)};
    // With --json the status is Answer's, so a zip that was saved still gives ExitFailed when the
    // document cannot be written.
    return line.json ? Answer(ReportJson(files, ExitDone, *line.output)) : ExitDone;
}

} // namespace qk7
