#include "cli/Commands.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QFile>

#include "cli/Check.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "cli/FileArguments.h"
#include "cli/SheetCommands.h"
#include "link/PortList.h"
#include "model/StandardValues.h"
#include "model/StandardValuesWriter.h"
#include "platform/History.h"
#include "platform/OutputFile.h"
#include "platform/SystemPorts.h"
#include "platform/TraceFiles.h"

namespace qk7 {

namespace {

const char ProgramIntroduction[] =
    R"(Reads the settings of a QK 7 control unit over a serial line into a standard-values file,
sends such a file to a unit, compares a unit with one, and checks the files the tool
reads; puts such a file on a page for the notice board and into spreadsheets, and takes
modes back from them. Every read-out and sending is kept in the history, from which an
entry is sent back as any file.

)";

const char ProgramNotes[] = R"(
PORT is a port's name or path as "qk7ctl ports" lists it (/dev/ttyUSB0, COM3), a path
given in QK7_EXTRA_PORTS or any other, or the port's index in that list.
"qk7ctl COMMAND --help" tells more about each command.

Exit status: 0 done; 1 check, or send without --force: a line does not give what it
says, or the unit would get a value otherwise; send: an entry of the other protocol;
compare: the unit holds other values; import: a line of the CSV cannot be read
(the others are taken); 2 wrong arguments, a FILE that cannot be opened, or one that
gives nothing to send (mode 1 has no name) or holds no standard values, each told before the port is touched; 3 the
transfer failed, at opening the port too, or what was read or made could not be
written; 4 send --verify: the unit holds other values than were sent.)";

const char PortsHelp[] =
    R"(Lists the serial ports as the window lists them under "Com-Nr.", each with its index:
the system's ports and the paths in QK7_EXTRA_PORTS (separated by ':', on Windows by
';'), sorted by name.)";

const char ReadHelp[] =
    R"(Reads the settings out of the unit on PORT as the window's "Auslesen F4" does, and writes
them as a standard-values file that "Standardwerte F8" loads into the same grid: the
display texts, and each mode's name, times, repetitions and switches.

A text the file cannot hold as it is (a "#", a TAB, a name of more than 16 characters)
or a number beyond the file's limits is written as near as the file allows, and each is
reported on standard error with its mode and field.)";

const char SendHelp[] =
    R"(Loads the standard-values file FILE as the window's "Standardwerte F8" does and sends
it to the unit on PORT as "Senden F5" does, with the conversions and limits of the
protocol the unit speaks and the window's messages. "qk7ctl check FILE" shows what
each line of FILE gives.

A file in which a line does not give what it says (a name or text cut, a number limited
or not read as written) is not sent: the lines are listed and the exit status is 1. Nor
is a file of which the unit, once it has told its protocol, would get a value otherwise
than the file says: each such value is listed, as the window lists them.

FILE may be an entry of "qk7ctl history": the image it kept is then sent byte for byte,
also where the file alone cannot hold it, and only to a unit of the protocol it was kept
from.)";

const char CompareHelp[] =
    R"(Reads the unit on PORT out and compares it with what FILE says and what a sending of it
would give the unit, with the conversions and limits of the protocol the unit speaks.
Each difference is a line on standard output: the mode and field, the value FILE gives,
and the value the unit holds; then each field of which a sending sets a byte that the
unit gives back otherwise, with the bytes sent and the unit's. Exit status 0: the unit
holds what FILE says, and a sending would change nothing; 1: there are differences. FILE
may be an entry of "qk7ctl history": it is compared byte for byte.)";

const char HistoryHelp[] =
    R"(Lists the read-outs and sendings kept in the history, newest first, one per line: the
entry's path (a standard-values file), the time, read or sent, the unit's protocol, the
port, and the first mode names. "qk7ctl send PORT ENTRY" restores one. Entries older
than a year and beyond the newest 1000 are removed.)";

const char CheckHelp[] =
    R"(Reads FILE as the window reads it and shows, line by line, what each line gives: the
text or number taken, what is cut or limited and why, remarks, skipped empty lines,
continuation lines. FILE is a language file when its name is "langu.*", a
standard-values file otherwise. Lines marked * do not give what they say; the exit
status is then 1. An entry of the history is sent as the unit's image it keeps, which
its file says whole: that is all it shows.)";

const CommandWord Port = {"PORT", "the unit's port: its name or path, or its index in "
                                  "\"qk7ctl ports\""};

int Ports(const CommandLine& line, StationSeams&) {
    ExpectWords(line, 0, "qk7ctl ports");
    const std::vector<std::string> ports = PortList();
    if (ports.empty())
        std::cerr << "qk7ctl: " << ConsoleWords(WindowTexts()[TextNoSerialPort]) << std::endl;
    for (std::size_t index = 0; index < ports.size(); ++index)
        std::cout << index << "  " << ports[index] << '\n';
    return ExitDone;
}

std::string ShownValue(StandardValueField field, const std::string& value) {
    return IsTextValue(field.value) ? Quoted(value) : value;
}

// "mode 1 lead time in tenths: file 70, unit 71" in the text's words.
std::string ValueLine(const std::string& text, const ValueDifference& difference,
                      const TextTable& texts) {
    return ConsoleWords(text, {ConsoleText(FieldName(difference.field, texts)),
                               ConsoleText(ShownValue(difference.field, difference.wanted)),
                               ConsoleText(ShownValue(difference.field, difference.kept))});
}

bool IsStandardOutput(const std::string& path) {
    return path == "-" || path == "/dev/stdout";
}

void TellCannotWrite(const std::string& path, const OutputFile& file, const TextTable& texts) {
    std::cerr << "qk7ctl: "
              << ConsoleWords(texts[TextCannotWriteFile], {path, ConsoleText(file.ErrorString())})
              << std::endl;
}

int Read(const CommandLine& line, StationSeams& seams) {
    ExpectWords(line, 1, "qk7ctl read PORT [-o FILE]");
    const std::string port = ChoosePort(line.words[0], PortList());
    // Opened before the line is touched, so that a path that cannot be written is told at
    // once.
    std::unique_ptr<OutputFile> output;
    if (line.output && !IsStandardOutput(*line.output)) {
        output = std::make_unique<OutputFile>(*line.output);
        if (!output->IsOpen()) {
            TellCannotWrite(*line.output, *output, WindowTexts());
            return ExitUsage;
        }
    }

    ConsoleStation station(port, seams);
    const TransferOutcome outcome = station.Read().transfer->outcome;
    if (outcome.result != TransferResult::Done) return ExitFailed;

    const StandardValuesText file =
        WriteStandardValues(outcome.read->modes, outcome.read->displayTexts);
    for (const ValueDifference& loss : file.losses)
        std::cerr << "qk7ctl: " << ValueLine(station.texts[TextReadsBackAs], loss, station.texts)
                  << std::endl;
    if (!output) {
        if (WriteToStandardOutput(file.bytes)) return ExitDone;
        std::cerr << "qk7ctl: " << ConsoleWords(station.texts[TextCannotWriteOutput]) << std::endl;
        return ExitFailed;
    }
    if (output->Save(file.bytes)) return ExitDone;
    TellCannotWrite(*line.output, *output, station.texts);
    return ExitFailed;
}

// Tells the lines that do not give what they say, as "check" marks them.
bool FileGivesWhatItSays(const std::string& path, const TextTable& texts) {
    const std::optional<CheckReport> report = CheckFile(path, texts);
    if (!report || !report->Changed()) return true;
    std::cerr << "qk7ctl: " << ConsoleWords(texts[TextFileLinesChanged], {path}) << std::endl;
    for (const CheckLine& reportLine : report->lines)
        if (reportLine.changed) std::cerr << ConsoleText(reportLine.text) << '\n';
    return false;
}

// Puts what FILE gives into the station: an entry of the history as the image it keeps,
// any other file as "Standardwerte F8" loads it. Returns the exit status of a file that
// cannot be taken, nullopt when it is taken.
std::optional<int> TakeFile(const std::string& path, bool checked, ConsoleStation& station) {
    SetUpGrid(station.settings.displayTexts, station.grid);
    if (const std::optional<HistoryEntry> entry =
            TakeHistoryEntry(path, station.settings, station.grid)) {
        station.restore = RestoringOf(*entry);
        return std::nullopt;
    }
    // An entry whose image cannot be read would go out as its file alone.
    if (IsInHistory(path) && !EntryFileChanged(path)) {
        std::cerr << "qk7ctl: " << ConsoleWords(station.texts[TextEntryImageUnreadable], {path})
                  << std::endl;
        return ExitUsage;
    }
    // Where the window finds no file it takes its built-in set; a file named here that
    // cannot be read is an error, never the built-in set sent in its place.
    std::ifstream file;
    if (!OpenTextFile(path, file)) {
        TellCannotOpen(path);
        return ExitUsage;
    }
    if (checked && !FileGivesWhatItSays(path, station.texts)) return ExitChanged;
    UnitSettings& settings = station.settings;
    LoadStandardValuesFrom(path, settings.modes, settings.displayTexts);
    ShowStandardValues(settings.modes, settings.displayTexts, station.grid);
    return std::nullopt;
}

// "mode 1 lead time in tenths: file 70, unit 71"; "mode 1 flag byte: sent 80, unit 81"
void TellDifferences(const SessionResult& comparison, const TextTable& texts, std::ostream& out) {
    for (const ValueDifference& difference : comparison.differences)
        out << ValueLine(texts[TextValueDiffers], difference, texts) << '\n';
    for (const ByteDifference& difference : comparison.bytes)
        out << ConsoleWords(texts[TextBytesDiffer],
                            {ConsoleText(ImageFieldName(difference.field, texts)),
                             HexBytes(difference.sent), HexBytes(difference.held)})
            << '\n';
    out.flush();
}

// Lists what the unit would get otherwise than FILE says; true where it is sent all the same.
bool TellChanges(const std::string& path, bool force, const std::vector<CellChange>& changes,
                 const TextTable& texts) {
    std::cerr << "qk7ctl: "
              << ConsoleWords(texts[force ? TextSentWithChanges : TextNotSentForChanges], {path})
              << std::endl;
    for (const CellChange& change : changes)
        std::cerr << "  " << ValueLine(texts[TextValueChanges], AsDifference(change), texts)
                  << '\n';
    std::cerr.flush();
    return force;
}

void TellOtherGeneration(const std::string& path, const ConsoleStation& station,
                         const TransferOutcome& outcome) {
    std::cerr << "qk7ctl: "
              << ConsoleWords(station.texts[TextOtherGeneration],
                              {path, std::string(station.restore->generation->name),
                               std::string(outcome.generation->name)})
              << std::endl;
}

int ExitOf(const TransferOutcome& outcome) {
    switch (outcome.result) {
    case TransferResult::Done:
        return ExitDone;
    case TransferResult::NothingToSend:
        return ExitUsage; // the port was not touched
    case TransferResult::Cancelled:
    case TransferResult::OtherGeneration:
        return ExitChanged; // refused once the unit had told what it is
    default:
        return ExitFailed;
    }
}

int Send(const CommandLine& line, StationSeams& seams) {
    ExpectWords(line, 2, "qk7ctl send PORT FILE");
    const std::string port = ChoosePort(line.words[0], PortList());
    const std::string& path = line.words[1];
    const bool force = line.Has("force");
    ConsoleStation station(port, seams);
    if (const std::optional<int> refused = TakeFile(path, !force, station)) return *refused;
    // The read-back compares with what the file says, not with what the sending made of it.
    const SessionResult result =
        station.Send({.backup = line.Has("backup"),
                      .verify = line.Has("verify"),
                      .verifyAgainstGiven = true,
                      .confirmChanges = [&](const std::vector<CellChange>& changes) {
                          return TellChanges(path, force, changes, station.texts);
                      }});
    if (result.BackupFailed()) {
        // Why was told with the read-out or the history's line.
        station.TellMessage(
            {.text = station.texts[TextBackupFailed], .title = station.texts[TextError]});
        return ExitFailed;
    }
    const TransferOutcome& outcome = result.transfer->outcome;
    if (outcome.result == TransferResult::OtherGeneration)
        TellOtherGeneration(path, station, outcome);
    if (!result.readBack) return ExitOf(outcome);
    if (!result.compared) return ExitFailed;
    if (result.Same()) {
        std::cerr << "qk7ctl: " << ConsoleWords(station.texts[TextVerified]) << std::endl;
        return ExitDone;
    }
    std::cerr << "qk7ctl: " << ConsoleWords(station.texts[TextVerifyIntro]) << std::endl;
    TellDifferences(result, station.texts, std::cerr);
    return ExitVerifyFailed;
}

int Compare(const CommandLine& line, StationSeams& seams) {
    ExpectWords(line, 2, "qk7ctl compare PORT FILE");
    const std::string port = ChoosePort(line.words[0], PortList());
    ConsoleStation station(port, seams);
    if (const std::optional<int> refused = TakeFile(line.words[1], false, station)) return *refused;
    const SessionResult comparison = station.Compare();
    if (!comparison.compared) return ExitFailed;
    TellDifferences(comparison, station.texts, std::cout);
    return comparison.Same() ? ExitDone : ExitChanged;
}

// The names of the first modes, as far as they fit a line.
std::string FirstNames(const ModeTable& modes) {
    std::string names;
    for (int entry = 0; entry < ModeCount && !modes[entry].ModeName.empty(); ++entry) {
        if (names.size() > 40) return names + ", ...";
        names += (names.empty() ? "" : ", ") + modes[entry].ModeName;
    }
    return names;
}

// What an entry holds is shown escaped, and cut where it would fill the screen.
constexpr std::size_t ShownPortBytes = 64;
constexpr std::size_t ShownNamesBytes = 120;

int History(const CommandLine& line, StationSeams&) {
    ExpectWords(line, 0, "qk7ctl history");
    const TextTable texts = WindowTexts();
    const HistoryListing listing = ListHistory(HistoryFolder());
    if (!listing.folderError.empty()) {
        std::cerr << "qk7ctl: "
                  << ConsoleWords(texts[TextHistoryUnreadable],
                                  {HistoryFolder(), listing.folderError})
                  << std::endl;
        return ExitFailed;
    }
    for (const std::string& unreadable : listing.unreadable)
        std::cerr << "qk7ctl: " << ConsoleWords(texts[TextEntryUnreadable], {Escaped(unreadable)})
                  << std::endl;
    for (const HistoryEntry& entry : listing.entries)
        std::cout << Escaped(entry.path) << "  "
                  << QDateTime::fromMSecsSinceEpoch(entry.time)
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         .toStdString()
                  << "  " << KindWord(entry.kind) << "  " << entry.generation << "  "
                  << ShownField(entry.port, ShownPortBytes) << "  "
                  << ConsoleText(ShownField(FirstNames(entry.settings.modes), ShownNamesBytes))
                  << '\n';
    std::cout.flush();
    return ExitDone;
}

int Check(const CommandLine& line, StationSeams&) {
    ExpectWords(line, 1, "qk7ctl check FILE");
    const std::string& path = line.words[0];
    const TextTable texts = WindowTexts();
    // An entry is sent as the image it keeps, which its file says whole.
    UnitSettings settings;
    PlainGrid grid;
    if (TakeHistoryEntry(path, settings, grid)) {
        std::cout << ConsoleWords(texts[TextCheckEntry], {path}) << std::endl;
        return ExitDone;
    }
    const std::optional<CheckReport> report = CheckFile(path, texts);
    if (!report) {
        TellCannotOpen(path);
        return ExitUsage;
    }
    std::cout << ConsoleWords(
                     texts[report->languageFile ? TextCheckLanguageFile : TextCheckValuesFile],
                     {path})
              << '\n';
    for (const CheckLine& reportLine : report->lines)
        std::cout << ConsoleText(reportLine.text) << '\n';
    std::cout << ConsoleWords(texts[report->Changed() ? TextCheckChanged : TextCheckSame])
              << std::endl;
    return report->Changed() ? ExitChanged : ExitDone;
}

struct Command {
    CommandSyntax syntax;
    int (*run)(const CommandLine&, StationSeams&);
};

const Command Commands[] = {
    {{"ports", "the serial ports, with their index", PortsHelp, {}}, Ports},
    {{"read",
      "read the unit out into a standard-values file",
      ReadHelp,
      {Port},
      "write to FILE, replacing it only once the whole read-out has been written; a FIFO "
      "or a device is written into as it is; without it, or with - or /dev/stdout, the "
      "file goes to standard output"},
     Read},
    {{"send",
      "send a standard-values file to the unit",
      SendHelp,
      {Port, {"FILE", "the standard-values file, or history entry, to send"}},
      nullptr,
      {{"force", "send a file with such lines all the same, as it is read"},
       {"verify", "read the unit back after the sending and compare; exit status 4 when it "
                  "holds other values"},
       {"backup", "read the unit out into the history first; nothing is sent when that "
                  "fails"}}},
     Send},
    {{"compare",
      "compare the unit with a standard-values file",
      CompareHelp,
      {Port, {"FILE", "the standard-values file, or history entry, to compare with"}}},
     Compare},
    {{"history", "the read-outs and sendings kept, newest first", HistoryHelp, {}}, History},
    {{"check",
      "what each line of a standard-values or language file gives",
      CheckHelp,
      {{"FILE", "a standard-values file, or a language file (langu.*)"}}},
     Check},
    {PrintSyntax(), PrintModes},
    {ExportSyntax(), [](const CommandLine& line, StationSeams&) { return ExportModes(line); }},
    {ImportSyntax(), [](const CommandLine& line, StationSeams&) { return ImportModes(line); }},
};

// "read PORT [-o FILE]"
QString Usage(const CommandSyntax& syntax) {
    QString usage = QString::fromUtf8(syntax.name);
    for (const CommandWord& word : syntax.words)
        usage += QLatin1Char(' ') + QString::fromUtf8(word.name);
    if (syntax.output) usage += QStringLiteral(" [-o FILE]");
    return usage;
}

// What the program does, a line for each command, and what the commands share.
QString ProgramHelp() {
    QString help = QString::fromUtf8(ProgramIntroduction);
    for (const Command& command : Commands)
        help += QStringLiteral("  qk7ctl ") + Usage(command.syntax).leftJustified(27) +
                QString::fromUtf8(command.syntax.summary) + QLatin1Char('\n');
    return help + QString::fromUtf8(ProgramNotes);
}

} // namespace

std::optional<HistoryEntry> TakeHistoryEntry(const std::string& path, UnitSettings& settings,
                                             Grid& grid) {
    if (std::optional<HistoryEntry> entry = ReadHistoryEntry(path)) {
        AdoptReadOut(entry->settings, settings, grid);
        return entry;
    }
    if (EntryFileChanged(path))
        std::cerr << "qk7ctl: " << ConsoleWords(WindowTexts()[TextEntryFileChanged], {path})
                  << std::endl;
    return std::nullopt;
}

std::vector<std::string> PortList() {
    std::vector<std::string> names;
    for (const PortInfo& port : BuildPortList(SystemPorts(), std::getenv("QK7_EXTRA_PORTS")))
        names.push_back(port.name);
    return names;
}

int RunCommand(const QStringList& arguments, StationSeams& seams) {
    const ProgramLine line = ParseProgramLine(arguments, ProgramHelp());
    for (const Command& command : Commands) {
        if (line.command.front() != QLatin1String(command.syntax.name)) continue;
        const CommandLine commandLine = ParseCommandLine(command.syntax, line.command);
        if (!line.trace) return command.run(commandLine, seams);
        // Made before the line is touched, so that a path that cannot be written is told
        // at once.
        if (const std::string error = WriteTraceFile(*line.trace, "", false); !error.empty()) {
            std::cerr << "qk7ctl: "
                      << ConsoleWords(WindowTexts()[TextCannotWriteFile],
                                      {*line.trace, ConsoleText(error)})
                      << std::endl;
            return ExitUsage;
        }
        TraceCopySeams traced(seams, *line.trace);
        return command.run(commandLine, traced);
    }
    throw UsageError("unknown command '" + ConsoleText(line.command.front()) + "'");
}

} // namespace qk7
