#include "cli/SheetCommands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <QDateTime>
#include <QFileInfo>

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "cli/FileArguments.h"
#include "cli/JsonOutput.h"
#include "i18n/LanguageFile.h"
#include "link/Comparison.h"
#include "link/SendingChanges.h"
#include "messages/ModePage.h"
#include "messages/TransferMessages.h"
#include "model/ModeSheet.h"
#include "model/StandardValues.h"
#include "model/StandardValuesWriter.h"
#include "paper/ModePagePainter.h"
#include "platform/OpenSettingsStore.h"
#include "platform/OutputFile.h"
#include "platform/SystemPorts.h"
#include "settings/PersistedSettings.h"
#include "text/PathText.h"

namespace qk7 {

namespace {

const char PrintHelp[] =
    R"(Makes the page for the notice board that the window's "Drucken" prints: the named modes
with their times in seconds, repetitions and switches, and the display texts, on one A4
page, in the window's language, as a PDF file. The title names the file or the port, and
the date and time.

FILE is a standard-values file (- or /dev/stdin reads standard input): the page shows
what a sending of it would give the unit. A PORT is read out as "read" does, and the page
shows what the unit holds: a word that is no regular file is a PORT when it is an index
or a name that "qk7ctl ports" lists, or the path of a character device (a serial port or
a pseudo-terminal; on Windows a name COMn). Any other word is a FILE: a folder, a FIFO or
a file that holds no standard values is refused with the reason.)";

const char ExportHelp[] =
    R"(Writes the modes of the standard-values file FILE (- or /dev/stdin reads standard
input) as a CSV file for spreadsheets, as the window's "CSV exportieren" does: a header
row, then one row per mode, 1 to 16: its number, name, the three times in seconds,
repetitions and the switches as 1 or 0. In German the cells are separated by ";" and
times have a decimal comma, in English "," and a point; the file is UTF-8 with a
byte-order mark, which Excel and LibreOffice open with the umlauts right. A file in which
a line that must be a number holds none (a language file, a PDF) is refused.)";

const char ImportHelp[] =
    R"(Takes the modes of the CSV file CSV, of either form that "export" writes (in UTF-8 or
Windows-1252), into the standard-values file given with -o: each row of the CSV replaces
its mode there; the display texts and the modes the CSV names not stay as the file has
them (without the file, what "Standardwerte F8" would load). The file gets what a sending
would give the unit; values that the unit gets otherwise than the CSV says are told on
standard error, and so are the lines of the CSV that cannot be read. Exit status 1 when
there were such lines (the others are taken all the same).)";

const CommandWord ValuesFile = {"FILE", "a standard-values file, or - for standard input"};
const CommandWord ValuesFileOrPort = {"FILE|PORT", "a standard-values file, or - for standard "
                                                   "input; or the unit's port"};

constexpr char ProgramName[] = "qk7ctl";

bool IsStandardStream(const std::string& path) {
    return path == "-" || path == "/dev/stdout";
}

// Reads the standard values and gives the first line that holds no number where the file
// has one: a language file or a PDF gives nonsense and is none.
std::optional<StandardValuesLine> ReadValuesUntilNoNumber(std::istream& in,
                                                          UnitSettings& settings) {
    std::optional<StandardValuesLine> noNumber;
    ReadStandardValues(in, settings.modes, settings.displayTexts,
                       [&](const StandardValuesLine& line) {
                           if (!noNumber && IsNoNumber(line)) noNumber = line;
                       });
    return noNumber;
}

// What a file gave: an entry of the history as it was kept, or what "Standardwerte F8"
// loads from the file, in the settings and the grid. Throws CommandFailure when it cannot
// be opened or holds no standard values.
enum class Loaded { Entry, File };

Loaded LoadFile(const std::string& path, UnitSettings& settings, PlainGrid& grid) {
    SetUpGrid(settings.displayTexts, grid);
    if (TakeHistoryEntry(path, settings, grid)) return Loaded::Entry;
    const bool standardInput = IsStandardInput(path);
    std::ifstream file;
    if (!standardInput && !OpenTextFile(path, file)) throw CannotOpen(path);
    if (const std::optional<StandardValuesLine> line =
            ReadValuesUntilNoNumber(standardInput ? std::cin : file, settings)) {
        const TextTable texts = WindowTexts();
        throw CommandFailure{
            ExitUsage, ConsoleWords(texts[TextNoStandardValues],
                                    {standardInput ? ConsoleText(texts[TextStandardInput]) : path,
                                     std::to_string(line->line->number),
                                     ConsoleText(FieldName(line->field, texts)),
                                     ConsoleText(Quoted(line->taken))})};
    }
    ShowStandardValues(settings.modes, settings.displayTexts, grid);
    return Loaded::File;
}

// With --json standard output is the document's: what the command makes needs a file.
void ExpectOutputFile(const CommandLine& line) {
    if (line.json && (!line.output || IsStandardStream(*line.output)))
        throw WordedUsageError(TextUsageJsonNeedsFile);
}

// Writes the bytes where -o says, the document given in the failure where they cannot be.
void WriteOutput(const std::optional<std::string>& output, const std::string& bytes,
                 const QJsonObject& document = {}) {
    if (!output || IsStandardStream(*output)) {
        if (!WriteToStandardOutput(bytes))
            throw CommandFailure{
                ExitFailed, ConsoleWords(WindowTexts()[TextCannotWriteOutput]), {}, document};
        return;
    }
    OutputFile file(*output);
    if (file.IsOpen() && file.Save(bytes)) return;
    throw CommandFailure{ExitFailed,
                         ConsoleWords(WindowTexts()[TextCannotWriteFile],
                                      {*output, ConsoleText(file.ErrorString())}),
                         {},
                         document};
}

// The document of a file written: the command, what it was made from and where it went.
QJsonObject OutputJson(const char* command, int exitCode, const std::string& source,
                       const CommandLine& line) {
    QJsonObject document = CommandJson(command, exitCode);
    document[QStringLiteral("source")] = JsonPath(source);
    if (line.output) document[QStringLiteral("output")] = JsonPath(*line.output);
    return document;
}

// Written: the exit status, with the document where --json asks for it.
int Written(const CommandLine& line, const QJsonObject& document) {
    return line.json ? Answer(document) : document[QStringLiteral("exitCode")].toInt();
}

std::string SourceName(const std::string& path) {
    if (path == "-") return "-";
    return QFileInfo(QString::fromLocal8Bit(path)).fileName().toLocal8Bit().toStdString();
}

} // namespace

const CommandSyntax& PrintSyntax() {
    static const CommandSyntax syntax = {
        "print",
        "the page of the modes for the notice board, as a PDF",
        PrintHelp,
        {ValuesFileOrPort},
        "write the PDF to FILE; without it, or with -, to standard output"};
    return syntax;
}

const CommandSyntax& ExportSyntax() {
    static const CommandSyntax syntax = {
        "export",
        "the modes as a CSV file for spreadsheets",
        ExportHelp,
        {ValuesFile},
        "write the CSV to FILE; without it, or with -, to standard output"};
    return syntax;
}

const CommandSyntax& ImportSyntax() {
    static const CommandSyntax syntax = {
        "import",
        "the modes of a CSV file into a standard-values file",
        ImportHelp,
        {{"CSV", "a CSV file as \"export\" writes it"}},
        "the standard-values file that takes the modes; without it, or with -, what "
        "\"Standardwerte F8\" would load goes to standard output with them"};
    return syntax;
}

bool PaintsPage(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], PrintSyntax().name) == 0;
}

int PrintModes(const CommandLine& line, StationSeams& seams) {
    ExpectWords(line, 1, "qk7ctl print FILE|PORT [-o OUT.pdf]");
    ExpectOutputFile(line);
    UnitSettings settings;
    std::string source;
    QJsonObject transfers;
    if (const std::optional<std::string> port = PortNamed(line.words[0])) {
        ConsoleStation station(*port, seams, !line.json);
        const SessionResult result = station.Read();
        transfers = TransfersJson(result, station.texts, station.settings.displayTexts);
        const TransferOutcome& outcome = result.transfer->outcome;
        if (outcome.result != TransferResult::Done)
            return line.json ? Answer(Merged(CommandJson("print", ExitFailed), transfers))
                             : ExitFailed;
        settings = *outcome.read;
        TrimModeNames(settings.modes);
        source = *port;
    } else {
        PlainGrid grid;
        const Loaded loaded = LoadFile(line.words[0], settings, grid);
        // What a sending would give the unit, with the switches in its flag byte; an entry
        // holds that already.
        if (loaded == Loaded::File)
            settings = SettingsAfterSending(BlockGeneration(), settings, grid, settings);
        source = SourceName(line.words[0]);
    }
    const TextTable texts = WindowTexts();
    const ModePage page = MakeModePage(source, PageDate(QDateTime::currentDateTime(), texts),
                                       settings.modes, settings.displayTexts, texts);
    WriteOutput(line.output, ModePagePdf(page).toStdString(), transfers);
    return Written(line, Merged(OutputJson("print", ExitDone, line.words[0], line), transfers));
}

int ExportModes(const CommandLine& line) {
    ExpectWords(line, 1, "qk7ctl export FILE [-o OUT.csv]");
    ExpectOutputFile(line);
    UnitSettings settings;
    PlainGrid grid;
    LoadFile(line.words[0], settings, grid);
    const TextTable texts = WindowTexts();
    WriteOutput(line.output,
                WriteModesCsv(grid, SheetHeader(texts), SheetFormFor(DecimalSign(texts))));
    return Written(line, OutputJson("export", ExitDone, line.words[0], line));
}

// Each line of the CSV that gives no row; the lines beyond NamedUnreadLines by their count.
std::vector<std::string> UnreadLines(const std::string& csvPath, const CsvContents& csv,
                                     const TextTable& texts) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < std::min(csv.unreadLines.size(), NamedUnreadLines); ++at)
        lines.push_back(
            ConsoleWords(texts[TextCsvLineUnread], {csvPath, std::to_string(csv.unreadLines[at])}));
    if (csv.unreadLines.size() > NamedUnreadLines)
        lines.push_back(
            ConsoleWords(texts[TextCsvMoreUnread],
                         {csvPath, std::to_string(csv.unreadLines.size() - NamedUnreadLines)}));
    return lines;
}

std::string TakenAsLine(const CellChange& change, const TextTable& texts) {
    return ConsoleWords(texts[TextCsvTakenAs],
                        {std::to_string(change.row), ConsoleText(Quoted(change.typed)),
                         ConsoleText(Quoted(change.sent))});
}

void Tell(const std::vector<std::string>& lines) {
    for (const std::string& told : lines)
        std::cerr << ProgramName << ": " << told << std::endl;
}

int ImportModes(const CommandLine& line) {
    ExpectWords(line, 1, "qk7ctl import CSV [-o FILE]");
    ExpectOutputFile(line);
    const std::string& csvPath = line.words[0];
    std::ifstream csvFile;
    if (!OpenTextFile(csvPath, csvFile)) throw CannotOpen(csvPath);
    const CsvContents csv = ReadModesCsv(std::string(std::istreambuf_iterator<char>(csvFile), {}));
    const TextTable texts = WindowTexts();
    QJsonObject document = CommandJson("import", csv.unreadLines.empty() ? ExitDone : ExitChanged);
    document[QStringLiteral("source")] = JsonPath(csvPath);
    QJsonArray unread;
    for (const int number : csv.unreadLines)
        unread.append(number);
    document[QStringLiteral("unreadLines")] = unread;
    const std::vector<std::string> unreadLines = UnreadLines(csvPath, csv, texts);
    QStringList told;
    for (const std::string& unreadLine : unreadLines)
        told.append(FromConsoleText(unreadLine));
    if (!told.isEmpty()) document[QStringLiteral("message")] = told.join(QLatin1Char('\n'));
    if (!line.json) Tell(unreadLines);

    // What the file holds, or else what F8 would load.
    UnitSettings settings;
    PlainGrid grid;
    const bool intoFile = line.output && !IsStandardStream(*line.output);
    if (!intoFile || !LoadStandardValuesFrom(*line.output, settings.modes, settings.displayTexts))
        LoadStandardValues(settings.modes, settings.displayTexts);
    SetUpGrid(settings.displayTexts, grid);
    ShowStandardValues(settings.modes, settings.displayTexts, grid);
    PutCsvRows(csv, grid);

    const UnitGeneration& generation = BlockGeneration();
    if (const std::optional<CellProblem> cell = FirstUnreadableCell(generation, grid)) {
        document[QStringLiteral("row")] = cell->row;
        document[QStringLiteral("text")] = JsonText(grid.Cell(cell->column, cell->row));
        throw CommandFailure{
            ExitChanged,
            ConsoleWords(texts[TextCsvNoNumber],
                         {std::to_string(cell->row),
                          ConsoleText(Quoted(grid.Cell(cell->column, cell->row)))}),
            {},
            document};
    }
    QJsonArray changes;
    for (const CellChange& change : SendingChanges(generation, grid)) {
        changes.append(DifferenceJson(AsDifference(change), QStringLiteral("meant"),
                                      QStringLiteral("taken"), TakenAsLine(change, texts)));
        if (!line.json) Tell({TakenAsLine(change, texts)});
    }
    document[QStringLiteral("changes")] = changes;
    // As the window saves the grid: the names too come from the rows.
    settings = SettingsAfterSending(generation, settings, grid, settings);
    const StandardValuesText file = WriteStandardValues(settings.modes, settings.displayTexts);
    WriteOutput(line.output, file.bytes, document);
    if (line.json) document[QStringLiteral("output")] = JsonPath(*line.output);
    return Written(line, document);
}

} // namespace qk7
