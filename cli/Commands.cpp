/*
 * Runs the qk7ctl commands: RunProgram turns usage errors into exit status 2, while RunCommand
 * finds the command in a table, has its arguments parsed and calls its function. A command that
 * talks to a unit builds a ConsoleStation, fills it with TakeFile where a file is involved, and
 * turns the SessionResult into text or one JSON document. Failures that leave no normal result
 * travel as CommandFailure and are caught in RunCommand, where the command's name is known. Files
 * are read and output files opened before a transfer starts, so wrong input is told with the port
 * untouched.
 */
#include "cli/Commands.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>

#include "cli/Check.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "cli/FileArguments.h"
#include "cli/JsonOutput.h"
#include "cli/ReportCommand.h"
#include "cli/SeriesConsole.h"
#include "cli/SheetCommands.h"
#include "link/FileComparison.h"
#include "link/PortList.h"
#include "messages/SeriesWords.h"
#include "messages/SidesWords.h"
#include "model/ModeSheet.h"
#include "model/StandardValues.h"
#include "model/StandardValuesWriter.h"
#include "platform/History.h"
#include "platform/OutputFile.h"
#include "platform/SendingFile.h"
#include "platform/SystemPorts.h"
#include "platform/TraceFiles.h"

namespace qk7 {

namespace {

// Ends in an empty line, because ProgramHelp appends the list of commands directly to it.
const char ProgramIntroduction[] =
    R"(Reads the settings of a QK 7 control unit over a serial line into a standard-values file,
sends such a file to a unit, compares a unit with one, and checks the files the tool
reads; puts such a file on a page for the notice board and into spreadsheets, and takes
modes back from them. Every read-out and sending is kept in the history, from which an
entry is sent back as any file.

)";

// Begins with a line break, which sets it off from the list of commands before it. The exit
// statuses here repeat the values of ExitCode, and the key names those of the JSON documents built
// below, so a change to either has to be made in this text too.
const char ProgramNotes[] = R"(
PORT is a port's name or path as "qk7ctl ports" lists it (/dev/ttyUSB0, COM3), a path
given in QK7_EXTRA_PORTS or any other, or the port's index in that list.
"qk7ctl COMMAND --help" tells more about each command.

With --json (before or after the command) the result, or the error, is one JSON object
on one line of standard output, with the same exit status: "command", "exitCode", what
the command found (ports, entries, lines, differences, the transfers with their
"result", "generation", what was read or sent and whether the history kept it) and
"error" with its "message" when it failed. Keys are fixed English names; values are
data (numbers as numbers, texts as the file writes them); the window's words appear
only under "message". A command that writes a file (print, export, import, read -o)
then needs -o FILE; read puts the values read into the object.

Exit status: 0 done; 1 check, or send without --force: a line does not give what it
says, or the unit would get a value otherwise; send: an entry of the other protocol;
compare: the unit, or the other file, holds other values; import: a line of the CSV
cannot be read (the others are taken); 2 wrong arguments, a FILE that cannot be opened,
or one that gives nothing to send (mode 1 has no name) or holds no standard values, each
told before the port is touched; 3 the transfer failed, at opening the port too, or what
was read or made could not be written; 4 send --verify: the unit holds other values
than were sent.)";

const char PortsHelp[] =
    R"(Lists the serial ports as the window lists them under "Com-Nr.", each with its index:
the system's ports and the paths in QK7_EXTRA_PORTS (separated by ':', on Windows by
';'), sorted by name. A USB adapter's chip and its ids follow its port's name.)";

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
from.

With --modes LIST only those modes of FILE are sent (LIST: numbers from 1 to 16 and
ranges, separated by commas, each mode once: 3,5-7). The unit is read out first (kept in
the history as the backup); the chosen modes replace its own, and everything else, the
display texts and the other modes, goes back byte for byte as the unit holds it. Nothing
is sent where the unit holds the chosen modes already. The unit is then read back and
compared; exit status 4 when it holds something else. A record-protocol unit takes its
modes without a gap: a chosen mode that would leave one is refused before anything is
sent.

With several ports (send PORT PORT ... FILE) or --series, FILE goes to one unit after
another, the units on the ports in turn: each is read out into the history first, sent
to, read back and compared, and gets a row in the series' list (its number in the
series, the time, its protocol, and the result: sent and read back, the values it holds
otherwise, why it failed and what it may hold now, or that nothing was sent). A unit
that holds what a sending would give it already is told so and not sent to, unless
--send-same. A failure stops only its unit. With --series the prompt comes before each
unit: Return sends, a row's number and Return repeats that unit (sent also when it holds
the settings), Escape and Return or the end of the input end the series. The list is
printed on standard output at the end and kept in the history as one series; -o FILE
writes it as CSV too. The exit status is the worst of the units': 3 one failed, else 4
one holds other values, else 1 one was not sent for its values.)";

const char CompareHelp[] =
    R"(Reads the unit on PORT out and compares it with what FILE says and what a sending of it
would give the unit, with the conversions and limits of the protocol the unit speaks.
Each difference is a line on standard output: the mode and field, the value FILE gives,
and the value the unit holds; then each field of which a sending sets a byte that the
unit gives back otherwise, with the bytes sent and the unit's. Exit status 0: the unit
holds what FILE says, and a sending would change nothing; 1: there are differences. FILE
may be an entry of "qk7ctl history": it is compared byte for byte.

With two FILEs no unit is read: each file is compared as a sending of it would give a
unit, with that protocol's conversions and limits, value by value and then byte by byte.
A value one file gives beyond the protocol's range is told with what the unit would get,
as in: 5 (Bedienteil bekommt 10). Where a file is an entry of the history, the protocol it
was kept from is the one compared; else both protocols are, and where they differ the
lines come under a line for each. The first word is a PORT only when it is no regular
file and is an index or a name that "qk7ctl ports" lists, or a character device; any
other word is a FILE. Exit status 0: both would give the unit the same; 1: they differ;
2: a FILE cannot be read.)";

const char HistoryHelp[] =
    R"(Lists the read-outs and sendings kept in the history, newest first, one per line: the
entry's path (a standard-values file), the time, read or sent, the unit's protocol, the
port, and the first mode names; a series of sendings (send with several ports or
--series) by its path, its time, "series" and each unit's result. "qk7ctl send PORT ENTRY" restores one. Entries older
than a year and beyond the newest 1000 are removed.)";

const char CheckHelp[] =
    R"(Reads FILE as the window reads it and shows, line by line, what each line gives: the
text or number taken, what is cut or limited and why, remarks, skipped empty lines,
continuation lines. FILE is a language file when its name is "langu.*", a
standard-values file otherwise. Lines marked * do not give what they say; the exit
status is then 1. An entry of the history is sent as the unit's image it keeps, which
its file says whole: that is all it shows.)";

// Shared by read and send. compare describes its first word itself, since that word may also be a
// file.
const CommandWord Port = {"PORT", "the unit's port: its name or path, or its index in "
                                  "\"qk7ctl ports\""};

// The list is built anew at each call, so an index holds for the ports present at that moment.
// Both the ports command and PortList come through here, which keeps the index shown to the user
// the same as the one ChoosePort looks up.
std::vector<PortInfo> ListedPorts() {
    return BuildPortList(SystemPorts(), std::getenv("QK7_EXTRA_PORTS"));
}

void TellPorts(const std::vector<PortInfo>& ports) {
    // An empty list is told on standard error, so a script reading standard output gets no lines
    // rather than a sentence. The exit status stays 0.
    if (ports.empty())
        std::cerr << "qk7ctl: " << ConsoleWords(WindowTexts()[TextNoSerialPort]) << std::endl;
    for (std::size_t index = 0; index < ports.size(); ++index) {
        // The two separating blanks come with the adapter's text, so a port without one leaves no
        // blanks at the end of its line.
        const std::string adapter = AdapterText(ports[index]);
        std::cout << index << "  " << ports[index].name << (adapter.empty() ? "" : "  " + adapter)
                  << '\n';
    }
}

QJsonObject PortsJson(const std::vector<PortInfo>& ports) {
    QJsonObject document = CommandJson("ports", ExitDone);
    QJsonArray list;
    for (std::size_t index = 0; index < ports.size(); ++index)
        list.append(PortJson(ports[index], static_cast<int>(index)));
    document[QStringLiteral("ports")] = list;
    // Without ports the "ports" array is still there, empty, and the exit code is still 0; the
    // message is an addition for people, not a sign of failure.
    if (ports.empty())
        document[QStringLiteral("message")] =
            FromConsoleText(ConsoleWords(WindowTexts()[TextNoSerialPort]));
    return document;
}

// The unnamed parameter is there because all entries of the Commands table share one signature;
// listing ports opens no station.
int Ports(const CommandLine& line, StationSeams&) {
    ExpectWords(line, 0, "qk7ctl ports");
    const std::vector<PortInfo> ports = ListedPorts();
    if (line.json) return Answer(PortsJson(ports));
    TellPorts(ports);
    return ExitDone;
}

// Texts go through Quoted while numbers stay bare, so a text that is empty or ends in blanks can
// still be told from its surroundings in a message.
std::string ShownValue(StandardValueField field, const std::string& value) {
    return IsTextValue(field.value) ? Quoted(value) : value;
}

// "mode 1 lead time in tenths: file 70, unit 71" in the text's words.
std::string ValueLine(const std::string& text, const ValueDifference& difference,
                      const TextTable& texts) {
    // The order of the words is a contract with the texts: the first is the field, the second the
    // wanted value, the third the kept one. TextValueDiffers, TextReadsBackAs and TextValueChanges
    // all pass through here, so each of them has to use its placeholders in that sense. The words
    // are converted first, because ConsoleWords takes them in the console's encoding.
    return ConsoleWords(text, {ConsoleText(FieldName(difference.field, texts)),
                               ConsoleText(ShownValue(difference.field, difference.wanted)),
                               ConsoleText(ShownValue(difference.field, difference.kept))});
}

// Compares the spelling alone: "./-" is a file named "-", and any other path that leads to
// standard output is handled as a file.
bool IsStandardOutput(const std::string& path) {
    return path == "-" || path == "/dev/stdout";
}

CommandFailure CannotWrite(const std::string& path, const OutputFile& file,
                           const TextTable& texts) {
    // ExitFailed suits a write that fails after a transfer. Callers that could not even open the
    // file, with the port still untouched, change the code to ExitUsage.
    return {ExitFailed,
            ConsoleWords(texts[TextCannotWriteFile], {path, ConsoleText(file.ErrorString())})};
}

// "mode 1 lead time in tenths: file 70, unit 71"
std::string DifferenceLine(const ValueDifference& difference, const TextTable& texts) {
    return ValueLine(texts[TextValueDiffers], difference, texts);
}

// "mode 1 flag byte: sent 80, unit 81"
std::string ByteLine(const ByteDifference& difference, const TextTable& texts) {
    // When two files are compared no unit is involved: sent then holds the first file's bytes and
    // held the second's, and ComparisonLines words them itself instead of calling this.
    return ConsoleWords(texts[TextBytesDiffer],
                        {ConsoleText(ImageFieldName(difference.field, texts)),
                         HexBytes(difference.sent), HexBytes(difference.held)});
}

// The transfers of a session, and what a comparison or read-back found.
QJsonObject SessionJson(const char* command, int exitCode, const std::string& port,
                        const SessionResult& result, const ConsoleStation& station) {
    // The display texts come from the station's settings, so TakeFile must have filled them where
    // the command works with a file.
    QJsonObject document =
        Merged(CommandJson(command, exitCode),
               TransfersJson(result, station.texts, station.settings.displayTexts));
    document[QStringLiteral("port")] = JsonPath(port);
    // These keys are there only when a comparison took place. Their absence means that nothing was
    // compared, for instance because the transfer failed, and must not be read as "same".
    if (result.compared) {
        QJsonArray differences;
        for (const ValueDifference& difference : result.differences)
            differences.append(DifferenceJson(difference, QStringLiteral("meant"),
                                              QStringLiteral("read"),
                                              DifferenceLine(difference, station.texts)));
        QJsonArray bytes;
        for (const ByteDifference& difference : result.bytes)
            bytes.append(ByteDifferenceJson(difference, ByteLine(difference, station.texts)));
        document[QStringLiteral("same")] = result.Same();
        document[QStringLiteral("differences")] = differences;
        document[QStringLiteral("bytes")] = bytes;
    }
    return document;
}

// Where -o names a file; with --json standard output is the document's.
std::unique_ptr<OutputFile> OutputFileOf(const CommandLine& line) {
    // Null covers both no -o at all and -o with standard output's name. Read therefore tests the
    // returned pointer, not line.output, to decide where the bytes go. With --json the second case
    // is refused, as file and document would mix on one stream.
    if (!line.output) return nullptr;
    if (!IsStandardOutput(*line.output)) return std::make_unique<OutputFile>(*line.output);
    if (line.json) throw WordedUsageError(TextUsageJsonNeedsFile);
    return nullptr;
}

// The read-out as the document says it: the values read are in its transfer, the values
// the file cannot hold as they are under "losses".
QJsonObject ReadJson(const std::string& port, const SessionResult& result,
                     const std::vector<ValueDifference>& losses, const ConsoleStation& station) {
    // Needs a result with a transfer in it. The exit code reflects the transfer alone; a read-out
    // that succeeded but could not be saved gets its status from the CommandFailure that carries
    // this document as details.
    const int exitCode = result.transfer->Done() ? ExitDone : ExitFailed;
    QJsonObject document = SessionJson("read", exitCode, port, result, station);
    QJsonArray lossList;
    for (const ValueDifference& loss : losses)
        lossList.append(
            DifferenceJson(loss, QStringLiteral("read"), QStringLiteral("written"),
                           ValueLine(station.texts[TextReadsBackAs], loss, station.texts)));
    document[QStringLiteral("losses")] = lossList;
    return document;
}

int Read(const CommandLine& line, StationSeams& seams) {
    ExpectWords(line, 1, "qk7ctl read PORT [-o FILE]");
    const std::string port = ChoosePort(line.words[0], PortList());
    // Opened before the line is touched, so that a path that cannot be written is told at
    // once.
    const std::unique_ptr<OutputFile> output = OutputFileOf(line);
    // Nothing has been transferred yet, so this counts as a wrong argument with status 2, unlike a
    // failing Save further down, which ends with status 3.
    if (output && !output->IsOpen()) {
        CommandFailure failure = CannotWrite(*line.output, *output, WindowTexts());
        failure.exitCode = ExitUsage;
        throw failure;
    }

    ConsoleStation station(port, seams, !line.json);
    const SessionResult result = station.Read();
    const TransferOutcome& outcome = result.transfer->outcome;
    // Everything below dereferences outcome.read, which relies on Done coming with a read-out. On
    // any other result the output file is not saved; the JSON has an empty "losses" and carries
    // ExitFailed by way of ReadJson.
    if (outcome.result != TransferResult::Done)
        return line.json ? Answer(ReadJson(port, result, {}, station)) : ExitFailed;

    // Gives the bytes of the file and, beside them, the values the file format could not take as
    // they are. Losses do not stop the read-out: they are reported and the exit status remains 0.
    const StandardValuesText file =
        WriteStandardValues(outcome.read->modes, outcome.read->displayTexts);
    // With --json the losses are in the document, so they are not repeated on standard error.
    if (!line.json)
        for (const ValueDifference& loss : file.losses)
            std::cerr << "qk7ctl: "
                      << ValueLine(station.texts[TextReadsBackAs], loss, station.texts)
                      << std::endl;
    // There are three ways out: a named file is saved, with or without --json; without one the
    // bytes go to standard output; and with --json and no file nothing is written here, since the
    // document holds the values.
    if (output) {
        if (!output->Save(file.bytes)) {
            CommandFailure failure = CannotWrite(*line.output, *output, station.texts);
            // The unit has been read by now, so the document still hands over the values although
            // the file failed. FailureJson lays the error over these details.
            failure.details = ReadJson(port, result, file.losses, station);
            throw failure;
        }
    } else if (!line.json && !WriteToStandardOutput(file.bytes)) {
        throw CommandFailure{ExitFailed, ConsoleWords(station.texts[TextCannotWriteOutput])};
    }
    if (!line.json) return ExitDone;
    QJsonObject document = ReadJson(port, result, file.losses, station);
    // Present only when a file was written, so a reader of the document can tell a saved read-out
    // from one that exists in the document alone.
    if (output) document[QStringLiteral("output")] = JsonPath(*line.output);
    return Answer(document);
}

// Refuses a file with lines that do not give what they say, as "check" marks them.
void ExpectFileGivesWhatItSays(const std::string& path, const TextTable& texts) {
    // A file that CheckFile cannot open passes without a word. That is enough here because
    // TakenFile, the one caller, has refused an unreadable file before it gets this far.
    const std::optional<CheckReport> report = CheckFile(path, texts);
    if (!report || !report->Changed()) return;
    CommandFailure failure{ExitChanged, ConsoleWords(texts[TextFileLinesChanged], {path})};
    QJsonArray lines;
    for (const CheckLine& reportLine : report->lines) {
        // Only the lines that lose something are told, once as text for the terminal and once as
        // JSON for the details, so both kinds of output list the same lines.
        if (!reportLine.changed) continue;
        failure.lines.push_back(ConsoleText(reportLine.text));
        lines.append(CheckLineJson(reportLine));
    }
    failure.details[QStringLiteral("lines")] = lines;
    throw failure;
}

// Warns of an entry's file changed after it was kept, which is read as any file; whether
// path is one.
bool TellEntryFileChanged(const std::string& path) {
    // The answer matters as much as the warning: TakenFile uses it to let a changed entry through
    // as an ordinary file instead of refusing it as an entry without its image.
    if (!EntryFileChanged(path)) return false;
    std::cerr << "qk7ctl: " << ConsoleWords(WindowTexts()[TextEntryFileChanged], {path})
              << std::endl;
    return true;
}

// What FILE gives to send: an entry of the history as the image it keeps,
// any other file as "Standardwerte F8" loads it. Throws CommandFailure for a file that
// cannot be taken.
SendingSide TakenFile(const std::string& path, bool checked, const TextTable& texts) {
    // The order of the tests decides. An image wins at once; a changed entry is warned of and goes
    // on as a file; an entry that is neither is refused; then comes a file that could not be read;
    // and last the check of its lines.
    std::optional<SendingSide> side = SendingOfFile(path);
    // Returns before the line check, so checked makes no difference for an entry: its image goes
    // out as bytes and does not depend on how the file's lines read.
    if (side && side->image) return *side;
    // An entry whose image cannot be read would go out as its file alone.
    if (!TellEntryFileChanged(path) && IsInHistory(path))
        throw CommandFailure{ExitUsage, ConsoleWords(texts[TextEntryImageUnreadable], {path})};
    // Where the window finds no file it takes its built-in set; a file named here that
    // cannot be read is an error, never the built-in set sent in its place.
    if (!side) throw CannotOpen(path);
    // The sending commands pass checked as "no --force". The comparisons pass false, since they
    // send nothing and a file whose lines lose something can still be compared.
    if (checked) ExpectFileGivesWhatItSays(path, texts);
    return *side;
}

// Has to run before the station sends or compares. It replaces all three parts together, so
// restore is emptied for an ordinary file; when set, it holds the image that is to go out in place
// of the grid's values.
void TakeFile(const std::string& path, bool checked, ConsoleStation& station) {
    SendingSide side = TakenFile(path, checked, station.texts);
    station.grid = side.grid;
    station.settings = side.settings;
    station.restore = side.image;
}

// The stream is the caller's choice: for compare the differences are the result and go to standard
// output, for a read-back after a sending they are a remark and go to standard error. Values come
// before bytes.
void TellDifferences(const SessionResult& comparison, const TextTable& texts, std::ostream& out) {
    for (const ValueDifference& difference : comparison.differences)
        out << DifferenceLine(difference, texts) << '\n';
    for (const ByteDifference& difference : comparison.bytes)
        out << ByteLine(difference, texts) << '\n';
    out.flush();
}

// One wording for the terminal and for the JSON, chosen by whether the values went out all the
// same or stopped the sending.
std::string ChangesLine(const std::string& path, bool force, const TextTable& texts) {
    return ConsoleWords(texts[force ? TextSentWithChanges : TextNotSentForChanges], {path});
}

// AsDifference brings the change into the form ValueLine takes, so that what the file says and
// what the unit would get land in the same places as in the other messages.
std::string ChangeLine(const CellChange& change, const TextTable& texts) {
    return ValueLine(texts[TextValueChanges], AsDifference(change), texts);
}

// Lists what the unit would get otherwise than FILE says.
void TellChanges(const std::string& path, bool force, const std::vector<CellChange>& changes,
                 const TextTable& texts) {
    std::cerr << "qk7ctl: " << ChangesLine(path, force, texts) << std::endl;
    for (const CellChange& change : changes)
        std::cerr << "  " << ChangeLine(change, texts) << '\n';
    std::cerr.flush();
}

// The answer when a sending would give the unit other values than FILE says: yes only with
// --force; the values are listed (JSON gives them from `asked`).
ConfirmChanges AnswerChanges(const CommandLine& line, const std::string& path,
                             const TextTable& texts, std::vector<CellChange>& asked) {
    // The callback keeps references to all four arguments, so they must live until the station has
    // finished with it; each caller holds them as locals or parameters around the call. asked is
    // filled before the answer is given, so the values are known after a refusal too, and it stays
    // empty when the station never asks.
    return [&line, &path, &texts, &asked](const std::vector<CellChange>& changes) {
        asked = changes;
        if (!line.json) TellChanges(path, line.Has("force"), changes, texts);
        return line.Has("force");
    };
}

std::string OtherGenerationLine(const std::string& path, const ConsoleStation& station,
                                const TransferOutcome& outcome) {
    // Reads station.restore and outcome.generation without a test, so it may be called only for
    // the result OtherGeneration, where an entry's image met a unit whose protocol is known.
    return ConsoleWords(station.texts[TextOtherGeneration],
                        {path, std::string(station.restore->generation->name),
                         std::string(outcome.generation->name)});
}

// Sorts results by how far the sending got: status 2 when the port was not touched, 1 when the
// sending was refused after the unit had told its protocol, and 3 for the rest. A result added to
// TransferResult later counts as a failure until it has a case here.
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

// The order matters because parts of the result may be absent. After a failed backup, or when the
// unit already held the values, there may be no transfer to look at, so both are settled before
// result.transfer is dereferenced.
int ExitOfSending(const SessionResult& result) {
    if (result.BackupFailed()) return ExitFailed;
    if (result.alreadyHeld) return ExitDone;
    // Without a read-back the transfer alone decides. With one, a missing comparison means that
    // the read-back did not succeed, which is status 3; only a finished comparison can give 0 or
    // 4.
    if (!result.readBack) return ExitOf(result.transfer->outcome);
    if (!result.compared) return ExitFailed;
    return result.Same() ? ExitDone : ExitVerifyFailed;
}

// What a sending came to beyond what its transfers told.
void TellSending(const std::string& path, const SessionResult& result,
                 const ConsoleStation& station) {
    // Must not be called when the unit already held the values: past this branch the transfer is
    // dereferenced, and there is none in that case. SendChosenModes tests for it first.
    if (result.BackupFailed()) {
        // Why was told with the read-out or the history's line.
        station.TellMessage(
            {.text = station.texts[TextBackupFailed], .title = station.texts[TextError]});
        return;
    }
    const TransferOutcome& outcome = result.transfer->outcome;
    if (outcome.result == TransferResult::OtherGeneration)
        std::cerr << "qk7ctl: " << OtherGenerationLine(path, station, outcome) << std::endl;
    // Without a finished comparison there is nothing to add. A read-back that failed is not
    // described again here, but it still shows in the exit status from ExitOfSending.
    if (!result.readBack || !result.compared) return;
    if (result.Same()) {
        std::cerr << "qk7ctl: " << ConsoleWords(station.texts[TextVerified]) << std::endl;
        return;
    }
    std::cerr << "qk7ctl: " << ConsoleWords(station.texts[TextVerifyIntro]) << std::endl;
    TellDifferences(result, station.texts, std::cerr);
}

QJsonObject SendJson(const std::string& path, const std::string& port, bool force,
                     const std::vector<CellChange>& changes, const SessionResult& result,
                     const ConsoleStation& station) {
    QJsonObject document = SessionJson("send", ExitOfSending(result), port, result, station);
    document[QStringLiteral("file")] = JsonPath(path);
    document[QStringLiteral("historyEntry")] = station.restore.has_value();
    QJsonArray changeList;
    for (const CellChange& change : changes)
        changeList.append(DifferenceJson(AsDifference(change), QStringLiteral("meant"),
                                         QStringLiteral("sent"),
                                         ChangeLine(change, station.texts)));
    document[QStringLiteral("changes")] = changeList;
    // Set whenever the station asked, with --force too: the wording then says that the file was
    // sent with these changes rather than held back for them.
    if (!changes.empty())
        document[QStringLiteral("message")] =
            FromConsoleText(ChangesLine(path, force, station.texts));
    // Left out when no read-back was compared, so false means that the unit was read and holds
    // something else, not that nobody looked.
    if (result.readBack && result.compared) document[QStringLiteral("verified")] = result.Same();
    // When the sending never started, the backup's outcome stands in, so that the tests below have
    // a result to look at. This needs a backup in every result without a transfer.
    const TransferOutcome& outcome =
        result.transfer ? result.transfer->outcome : result.backup->outcome;
    // The first cause wins: a failed backup explains why nothing was sent, then come the two
    // refusals, and other values found in the unit come last because they presuppose a sending
    // that went through.
    if (result.BackupFailed())
        PutError(ConsoleWords(station.texts[TextBackupFailed]), document);
    else if (outcome.result == TransferResult::OtherGeneration)
        PutError(OtherGenerationLine(path, station, outcome), document);
    else if (outcome.result == TransferResult::Cancelled)
        PutError(ChangesLine(path, force, station.texts), document);
    else if (ExitOfSending(result) == ExitVerifyFailed)
        PutError(ConsoleWords(station.texts[TextVerifyIntro]), document);
    return document;
}

// Only the chosen modes of FILE go, over what the unit holds, and are read back.
int SendChosenModes(const CommandLine& line, StationSeams& seams) {
    // Send comes here only when --modes was given, which is why its value is dereferenced untested
    // below. A series of ports ends in this usage error, as exactly one port and one file are
    // taken.
    ExpectWords(line, 2, "qk7ctl send PORT FILE --modes LIST");
    // Parsed before the port is chosen, so a bad list is told with the port untouched. The numbers
    // come back sorted and without duplicates: "7,3,5-6" gives 3, 5, 6, 7.
    const std::vector<int> rows = ModeNumbers(*line.Value("modes"));
    const std::string port = ChoosePort(line.words[0], PortList());
    const std::string& path = line.words[1];
    const bool force = line.Has("force");
    ConsoleStation station(port, seams, !line.json);
    // The check covers the whole file, not just the chosen modes: without --force, a line that
    // loses something in mode 9 also stops a sending of mode 3.
    TakeFile(path, !force, station);
    // An entry gives its modes as it keeps them; its image is not sent whole.
    station.restore.reset();
    // Two different lists: changes holds the values the unit would get otherwise than the file
    // says, unitChanges those in which the sending differs from what the unit holds now.
    std::vector<CellChange> changes;
    std::vector<ValueDifference> unitChanges;
    const SessionResult result =
        station.SendModes({.rows = rows,
                           .confirmChanges = AnswerChanges(line, path, station.texts, changes),
                           .confirmSending = [&](const ModesSending& sending) {
                               // The station asks before it sends; here the answer is yes each
                               // time, and the call serves to keep the list for the document. It
                               // stays empty when the station does not get as far as asking.
                               unitChanges = sending.values;
                               return true;
                           }});
    if (line.json) {
        QJsonObject document = SendJson(path, port, force, changes, result, station);
        QJsonArray modes;
        for (const int row : rows)
            modes.append(row);
        document[QStringLiteral("modes")] = modes;
        document[QStringLiteral("alreadyHeld")] = result.alreadyHeld;
        QJsonArray unitList;
        for (const ValueDifference& change : unitChanges)
            unitList.append(DifferenceJson(change, QStringLiteral("sent"), QStringLiteral("held"),
                                           DifferenceLine(change, station.texts)));
        document[QStringLiteral("unitChanges")] = unitList;
        return Answer(document);
    }
    // A unit that holds the chosen modes already has had no transfer, which TellSending would
    // need. The exit status is still taken from the result and is 0 then.
    if (!result.alreadyHeld) TellSending(path, result, station);
    return ExitOfSending(result);
}

constexpr char SeriesUsage[] = "qk7ctl send PORT [PORT ...] FILE [--series] [-o FILE.csv]";

// The file to one unit after another; the series' list on standard output, and as CSV
// where -o names a file.
int SendSeries(const CommandLine& line, StationSeams& seams) {
    // The last word is the file, so a series needs at least one port before it.
    if (line.words.size() < 2) throw WordedUsageError(TextUsageOfCommand, {SeriesUsage});
    std::vector<std::string> ports;
    // Stops one short of the end to leave out the file: for "send 0 COM4 week.txt" words 0 and 1
    // become ports. Every port is resolved before the first unit is touched, so a wrong index in
    // third place stops the whole series at the start.
    for (std::size_t word = 0; word + 1 < line.words.size(); ++word)
        ports.push_back(ChoosePort(line.words[word], PortList()));
    const std::string& path = line.words.back();
    const bool force = line.Has("force");
    // Opened before the line is touched, so that a path that cannot be written is told at
    // once.
    const std::unique_ptr<OutputFile> output = OutputFileOf(line);
    if (output && !output->IsOpen()) {
        CommandFailure failure = CannotWrite(*line.output, *output, WindowTexts());
        failure.exitCode = ExitUsage;
        throw failure;
    }
    // The station starts out with the first port; the whole list goes to the operator below, which
    // stands between the series and the user.
    ConsoleStation station(ports.front(), seams, !line.json);
    TakeFile(path, !force, station);
    // A file whose first mode has no name gives nothing to send. That is the same for every unit,
    // so it is settled once here, before anyone is prompted or a unit is read out.
    if (station.grid.Cell(ColumnName, 1).empty())
        throw CommandFailure{ExitUsage, ConsoleWords(station.texts[TextNothingToSend])};
    // Takes standard input for the prompts, and learns from --series whether it has to prompt.
    ConsoleSeriesOperator op(ports, line.Has("series"), station.texts,
                             station.settings.displayTexts, std::cin, !line.json);
    // Each unit's list replaces the one before it, so this cannot stand for the series; the
    // document and the list are built from the outcome's rows.
    std::vector<CellChange> changes;
    const SeriesOutcome outcome = station.Series(
        {.confirmChanges = AnswerChanges(line, path, station.texts, changes),
         .verifyAgainstGiven = true,
         .sendWhenHeld = line.Has("send-same"),
         .resultText =
             [&](const SeriesRow& row) {
                 return SeriesResultText(row, station.texts, station.settings.displayTexts);
             }},
        op);
    // One set of lines feeds both the CSV and the list on standard output, so the two cannot
    // disagree.
    const std::vector<std::vector<std::string>> lines =
        SeriesLines(outcome.rows, station.texts, station.settings.displayTexts);
    // The separator follows the decimal sign of the texts' language, because a sheet in which both
    // are the same character could not be split into its cells.
    if (output &&
        !output->Save(WriteCsv(lines, SheetFormFor(DecimalSign(station.texts)).separator)))
        throw CannotWrite(*line.output, *output, station.texts);
    if (line.json) return Answer(SeriesJson(outcome, station.texts, station.settings.displayTexts));
    std::cout << SeriesListing(lines) << std::flush;
    return ExitOfSeries(outcome.rows);
}

int Send(const CommandLine& line, StationSeams& seams) {
    // Tested first, so --modes decides the way regardless of the number of words; SendChosenModes
    // then insists on two.
    if (line.Value("modes")) return SendChosenModes(line, seams);
    // Any of the three makes a series: a third word, --series or --send-same. One port with
    // --send-same is thus a series of one unit, with its backup, read-back and list.
    if (line.words.size() > 2 || line.Has("series") || line.Has("send-same"))
        return SendSeries(line, seams);
    // Only a series has a list to write, so -o is refused for a single sending instead of being
    // ignored.
    if (line.output) throw WordedUsageError(TextUsageOfCommand, {SeriesUsage});
    ExpectWords(line, 2, "qk7ctl send PORT FILE");
    const std::string port = ChoosePort(line.words[0], PortList());
    const std::string& path = line.words[1];
    const bool force = line.Has("force");
    ConsoleStation station(port, seams, !line.json);
    TakeFile(path, !force, station);
    std::vector<CellChange> changes;
    // The read-back compares with what the file says, not with what the sending made of it.
    const SessionResult result =
        station.Send({.backup = line.Has("backup"),
                      .verify = line.Has("verify"),
                      .verifyAgainstGiven = true,
                      .confirmChanges = AnswerChanges(line, path, station.texts, changes)});
    if (line.json) return Answer(SendJson(path, port, force, changes, result, station));
    TellSending(path, result, station);
    return ExitOfSending(result);
}

// Two files, each as it would be sent: its side of a comparison.
struct ComparedFile {
    std::string path;
    SendingSide side;
};

// "mode 1 lead time in tenths: first file 5 (the unit gets 10), second file 10", the
// fields whose bytes differ beside, and why a file is not sent to such a unit.
std::vector<std::string> ComparisonLines(const SidesComparison& comparison,
                                         const ComparedFile (&files)[2], const TextTable& texts) {
    // The order of the lines is relied on by ComparisonJson, which finds them by position: first
    // why a file would not be sent, at most one line for each file, then one line for each value,
    // then one for each byte field. A line added in between has to be counted there too.
    std::vector<std::string> lines;
    if (comparison.Same()) return lines;
    // Pairs each file with its own outcome. Empty words mean that there is nothing to tell for
    // that file, so no line is made; otherwise the file's path fills the placeholder.
    for (const auto& [file, outcome] :
         {std::pair{&files[0], &comparison.first}, std::pair{&files[1], &comparison.second}})
        if (const std::string words =
                NotSentWords(*outcome, file->side, texts, file->side.settings.displayTexts);
            !words.empty())
            lines.push_back(ConsoleWords(words, {file->path}));
    // Hands ShownValue to SideValueWords, so that texts and numbers look the same here as in the
    // messages about a unit.
    const ShownValueOf shown = [](StandardValueField field, const std::string& value) {
        return ShownValue(field, value);
    };
    for (const SidesDifference& difference : comparison.differences)
        lines.push_back(ConsoleWords(
            texts[TextFilesDiffer],
            {ConsoleText(FieldName(difference.field, texts)),
             ConsoleText(SideValueWords(difference.field, difference.first, shown, texts)),
             ConsoleText(SideValueWords(difference.field, difference.second, shown, texts))}));
    for (const ByteDifference& difference : comparison.bytes)
        lines.push_back(ConsoleWords(texts[TextFilesDiffer],
                                     {ConsoleText(ImageFieldName(difference.field, texts)),
                                      HexBytes(difference.sent), HexBytes(difference.held)}));
    return lines;
}

// Keeps both sides of a conversion: a file that says 5 where the protocol's least value is 10 has
// 5 under "given" and 10 under "sent".
QJsonObject SideValueJson(StandardValueField field, const SideValue& value) {
    return {{QStringLiteral("given"), ValueJson(field, value.given)},
            {QStringLiteral("sent"), ValueJson(field, value.sent)}};
}

QJsonObject ComparisonJson(const SidesComparison& comparison, const ComparedFile (&files)[2],
                           const std::vector<std::string>& lines, const TextTable& texts) {
    // lines must be what ComparisonLines made of this same comparison, as the messages are picked
    // from it by position. The generation's name is passed with its length, so it need not end in
    // a zero byte.
    QJsonObject object{
        {QStringLiteral("generation"), QString::fromLatin1(comparison.generation->name.data(),
                                                           comparison.generation->name.size())},
        {QStringLiteral("same"), comparison.Same()}};
    QJsonArray sent;
    for (const auto& [file, outcome] :
         {std::pair{&files[0], &comparison.first}, std::pair{&files[1], &comparison.second}}) {
        // No transfer took place: the outcome is what a sending of this file would have come to,
        // put in the form of a real one so that readers of the document meet a single format.
        QJsonObject side = TransferJson({.kind = EntryKind::Sending, .outcome = *outcome}, texts,
                                        file->side.settings.displayTexts);
        side[QStringLiteral("file")] = JsonPath(file->path);
        sent.append(side);
    }
    object[QStringLiteral("files")] = sent;
    QJsonArray differences;
    // What remains after one line per value and one per byte field are the lines about files not
    // sent. With 6 lines, 2 values and 3 byte fields that is 6 - 2 - 3 = 1, so the values' lines
    // start at index 1 and the bytes' at 1 + 2 = 3. When both sides are the same there are no
    // lines and all counts are 0.
    const std::size_t notSent =
        lines.size() - comparison.differences.size() - comparison.bytes.size();
    for (std::size_t k = 0; k < comparison.differences.size(); ++k) {
        const SidesDifference& difference = comparison.differences[k];
        QJsonObject value =
            DifferenceJson({difference.field, difference.first.given, difference.second.given},
                           QStringLiteral("first"), QStringLiteral("second"), lines[notSent + k]);
        // Set again after DifferenceJson, so that "first" and "second" are objects with the given
        // and the sent value instead of the given value alone.
        value[QStringLiteral("first")] = SideValueJson(difference.field, difference.first);
        value[QStringLiteral("second")] = SideValueJson(difference.field, difference.second);
        differences.append(value);
    }
    object[QStringLiteral("differences")] = differences;
    QJsonArray bytes;
    for (std::size_t k = 0; k < comparison.bytes.size(); ++k) {
        QJsonObject field = ByteDifferenceJson(comparison.bytes[k],
                                               lines[notSent + comparison.differences.size() + k]);
        // take removes the key and returns its value, so this renames the two sides: "sent" and
        // "read" fit a unit, but here both sides are files.
        field[QStringLiteral("first")] = field.take(QStringLiteral("sent"));
        field[QStringLiteral("second")] = field.take(QStringLiteral("read"));
        bytes.append(field);
    }
    object[QStringLiteral("bytes")] = bytes;
    return object;
}

// What a sending of each file would give the unit, for each generation that may get it;
// the lines once where every generation gives the same, else under each.
int CompareFiles(const CommandLine& line) {
    const TextTable texts = WindowTexts();
    // Both files are taken unchecked. One that cannot be read throws here and ends with status 2,
    // which stays apart from status 1 for files that differ.
    const ComparedFile files[2] = {{line.words[0], TakenFile(line.words[0], false, texts)},
                                   {line.words[1], TakenFile(line.words[1], false, texts)}};
    const std::vector<SidesComparison> comparisons = CompareSendings(files[0].side, files[1].side);
    // Runs in step with comparisons: lines[k] belongs to comparisons[k], which both the document
    // and ByGeneration count on.
    std::vector<std::vector<std::string>> lines;
    for (const SidesComparison& comparison : comparisons)
        lines.push_back(ComparisonLines(comparison, files, texts));
    // Two files are the same only when they agree for each generation compared; a difference in
    // one of them is enough for status 1.
    const bool same = std::ranges::all_of(comparisons, &SidesComparison::Same);
    const int exitCode = same ? ExitDone : ExitChanged;
    if (line.json) {
        QJsonObject document = CommandJson("compare", exitCode);
        document[QStringLiteral("files")] =
            QJsonArray{JsonPath(files[0].path), JsonPath(files[1].path)};
        document[QStringLiteral("same")] = same;
        QJsonArray generations;
        for (std::size_t k = 0; k < comparisons.size(); ++k)
            generations.append(ComparisonJson(comparisons[k], files, lines[k], texts));
        document[QStringLiteral("generations")] = generations;
        return Answer(document);
    }
    // An empty heading means that the lines hold for all generations compared; they are then
    // printed once and without indentation, otherwise two blanks in under their generation.
    for (const auto& [heading, each] : ByGeneration(comparisons, lines, texts)) {
        if (!heading.empty()) std::cout << ConsoleText(heading) << '\n';
        for (const std::string& told : each)
            std::cout << (heading.empty() ? "" : "  ") << told << '\n';
    }
    std::cout.flush();
    return exitCode;
}

int Compare(const CommandLine& line, StationSeams& seams) {
    ExpectWords(line, 2, "qk7ctl compare PORT FILE | FILE FILE");
    // Decides from the first word alone whether a unit is read at all. ChoosePort could not tell,
    // since it accepts names and paths that are not listed.
    if (!PortNamed(line.words[0])) return CompareFiles(line);
    const std::string port = ChoosePort(line.words[0], PortList());
    ConsoleStation station(port, seams, !line.json);
    TakeFile(line.words[1], false, station);
    const SessionResult comparison = station.Compare();
    // A comparison that did not come about is a failed transfer, status 3, and must be tested
    // first: without it Same has nothing to go by.
    const int exitCode = !comparison.compared ? ExitFailed
                         : comparison.Same()  ? ExitDone
                                              : ExitChanged;
    if (line.json) {
        QJsonObject document = SessionJson("compare", exitCode, port, comparison, station);
        document[QStringLiteral("file")] = JsonPath(line.words[1]);
        return Answer(document);
    }
    // Nothing goes to standard output when nothing was compared, so an empty output together with
    // status 3 is not taken for "no differences".
    if (comparison.compared) TellDifferences(comparison, station.texts, std::cout);
    return exitCode;
}

// The names of the first modes, as far as they fit a line.
std::string FirstNames(const ModeTable& modes) {
    std::string names;
    // Stops at the first mode without a name, as the modes are taken to follow each other without
    // a gap.
    for (int entry = 0; entry < ModeCount && !modes[entry].ModeName.empty(); ++entry) {
        // The length is tested before the next name is added, so the text may pass 40 bytes by one
        // name: at 38 bytes a name of 16 still goes in and makes 56. The dots then follow only if
        // there is a further mode, because the loop's condition is tested first.
        if (names.size() > 40) return names + ", ...";
        names += (names.empty() ? "" : ", ") + modes[entry].ModeName;
    }
    return names;
}

// What an entry holds is shown escaped, and cut where it would fill the screen.
constexpr std::size_t ShownPortBytes = 64;
constexpr std::size_t ShownNamesBytes = 120;

std::string UnreadableLine(const std::string& path, const TextTable& texts) {
    // The path is escaped because a file name may hold control characters, which would otherwise
    // act on the terminal.
    return ConsoleWords(texts[TextEntryUnreadable], {Escaped(path)});
}

std::string ListedTime(std::int64_t time) {
    // Milliseconds since the epoch, shown in local time for the person at the terminal; the JSON
    // goes through JsonTime instead.
    return QDateTime::fromMSecsSinceEpoch(time)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// "series  3 units: done, kept-otherwise, failed"
std::string SeriesSummary(const SeriesEntry& series) {
    // The results are the words kept in the history, joined in the order of the rows, so the
    // second one belongs to the second unit of the series.
    std::string results;
    for (const SeriesEntry::Row& row : series.rows)
        results += (results.empty() ? "" : ", ") + row.result;
    return "series  " + std::to_string(series.rows.size()) + " units: " + results;
}

// The entries and the series among them, newest first.
void TellHistory(const HistoryListing& listing, const std::vector<SeriesEntry>& series,
                 const TextTable& texts) {
    // Entries that cannot be read are told on standard error and do not stop the listing; the
    // readable ones follow and the exit status stays 0.
    for (const std::string& unreadable : listing.unreadable)
        std::cerr << "qk7ctl: " << UnreadableLine(unreadable, texts) << std::endl;
    // Each line is made up front and stored with its time, which lets entries and series, two
    // different types, be sorted together.
    std::vector<std::pair<std::int64_t, std::string>> lines;
    for (const HistoryEntry& entry : listing.entries)
        lines.emplace_back(
            entry.time,
            Escaped(entry.path) + "  " + ListedTime(entry.time) + "  " + KindWord(entry.kind) +
                "  " + entry.generation + "  " + ShownField(entry.port, ShownPortBytes) + "  " +
                ConsoleText(ShownField(FirstNames(entry.settings.modes), ShownNamesBytes)));
    for (const SeriesEntry& kept : series)
        lines.emplace_back(kept.time, Escaped(kept.path) + "  " + ListedTime(kept.time) + "  " +
                                          SeriesSummary(kept));
    // Compares the times alone, greatest first. The sort is stable, so lines with equal times keep
    // the order they were added in: entries in the listing's order, then series.
    std::ranges::stable_sort(lines, std::greater<>(), &std::pair<std::int64_t, std::string>::first);
    for (const auto& [time, text] : lines)
        std::cout << text << '\n';
    std::cout.flush();
}

// A series with each row, in the history's words.
QJsonObject SeriesEntryJson(const SeriesEntry& series) {
    QJsonArray rows;
    // The details are messages in the system's local encoding and are converted as such, while
    // generation and result are converted as UTF-8, in which Qt reads a std::string.
    for (const SeriesEntry::Row& row : series.rows) {
        QJsonArray details;
        for (const std::string& detail : row.details)
            details.append(QString::fromLocal8Bit(detail));
        rows.append(
            QJsonObject{{QStringLiteral("number"), row.number},
                        {QStringLiteral("time"), JsonTime(row.time)},
                        {QStringLiteral("port"), JsonPath(row.port)},
                        {QStringLiteral("generation"), QString::fromStdString(row.generation)},
                        {QStringLiteral("result"), QString::fromStdString(row.result)},
                        {QStringLiteral("details"), details}});
    }
    return {{QStringLiteral("path"), JsonPath(series.path)},
            {QStringLiteral("time"), JsonTime(series.time)},
            {QStringLiteral("rows"), rows}};
}

// Each entry whole: its time in UTC, all its mode names.
QJsonObject HistoryJson(const HistoryListing& listing, const std::vector<SeriesEntry>& series,
                        const TextTable& texts) {
    QJsonArray entries;
    for (const HistoryEntry& entry : listing.entries) {
        // Unlike the terminal's line, which stops after some 40 bytes, this holds the names of all
        // modes up to the first one without a name.
        QJsonArray names;
        for (int mode = 0; mode < ModeCount && !entry.settings.modes[mode].ModeName.empty(); ++mode)
            names.append(JsonText(entry.settings.modes[mode].ModeName));
        entries.append(
            QJsonObject{{QStringLiteral("path"), JsonPath(entry.path)},
                        {QStringLiteral("time"), JsonTime(entry.time)},
                        {QStringLiteral("transfer"), QString::fromStdString(KindWord(entry.kind))},
                        {QStringLiteral("generation"), QString::fromStdString(entry.generation)},
                        {QStringLiteral("port"), JsonPath(entry.port)},
                        {QStringLiteral("names"), names}});
    }
    // Kept as a list of its own, so a program can tell an unreadable entry from one that is not
    // there, although the exit code is 0 in both cases.
    QJsonArray unreadable;
    for (const std::string& path : listing.unreadable)
        unreadable.append(
            QJsonObject{{QStringLiteral("path"), JsonPath(path)},
                        {QStringLiteral("message"), FromConsoleText(UnreadableLine(path, texts))}});
    QJsonObject document = CommandJson("history", ExitDone);
    document[QStringLiteral("entries")] = entries;
    QJsonArray seriesList;
    for (const SeriesEntry& kept : series)
        seriesList.append(SeriesEntryJson(kept));
    document[QStringLiteral("series")] = seriesList;
    document[QStringLiteral("unreadable")] = unreadable;
    return document;
}

int History(const CommandLine& line, StationSeams&) {
    ExpectWords(line, 0, "qk7ctl history");
    const TextTable texts = WindowTexts();
    const HistoryListing listing = ListHistory(HistoryFolder());
    // Only a folder that cannot be read as a whole fails the command, with status 3. Single bad
    // entries are part of the listing.
    if (!listing.folderError.empty())
        throw CommandFailure{ExitFailed, ConsoleWords(texts[TextHistoryUnreadable],
                                                      {HistoryFolder(), listing.folderError})};
    if (line.json) return Answer(HistoryJson(listing, listing.series, texts));
    TellHistory(listing, listing.series, texts);
    return ExitDone;
}

// Used for the last line on the terminal and for the "message" of the document, so the two say the
// same.
std::string CheckVerdict(const CheckReport& report, const TextTable& texts) {
    return ConsoleWords(texts[report.Changed() ? TextCheckChanged : TextCheckSame]);
}

void TellCheck(const std::string& path, const CheckReport& report, const TextTable& texts) {
    std::cout << ConsoleWords(
                     texts[report.languageFile ? TextCheckLanguageFile : TextCheckValuesFile],
                     {path})
              << '\n';
    for (const CheckLine& reportLine : report.lines)
        std::cout << ConsoleText(reportLine.text) << '\n';
    std::cout << CheckVerdict(report, texts) << std::endl;
}

// Holds all lines, not just the changed ones as the refusal of a sending does, so the file can be
// followed from beginning to end.
QJsonObject CheckJson(const std::string& path, const CheckReport& report, const TextTable& texts) {
    QJsonObject document = CommandJson("check", report.Changed() ? ExitChanged : ExitDone);
    document[QStringLiteral("file")] = JsonPath(path);
    document[QStringLiteral("kind")] =
        report.languageFile ? QStringLiteral("language") : QStringLiteral("standardValues");
    document[QStringLiteral("changed")] = report.Changed();
    QJsonArray lines;
    for (const CheckLine& reportLine : report.lines)
        lines.append(CheckLineJson(reportLine));
    document[QStringLiteral("lines")] = lines;
    document[QStringLiteral("message")] = FromConsoleText(CheckVerdict(report, texts));
    return document;
}

int Check(const CommandLine& line, StationSeams&) {
    ExpectWords(line, 1, "qk7ctl check FILE");
    const std::string& path = line.words[0];
    const TextTable texts = WindowTexts();
    // An entry is sent as the image it keeps, which its file says whole.
    UnitSettings settings;
    // Needed only because TakeHistoryEntry fills a grid and settings; what they receive is not
    // used here.
    PlainGrid grid;
    // An entry that was changed after it was kept gives nothing here, but is warned of on standard
    // error; the code below then checks it line by line like any other file.
    if (TakeHistoryEntry(path, settings, grid)) {
        const std::string entryLine = ConsoleWords(texts[TextCheckEntry], {path});
        if (!line.json) {
            std::cout << entryLine << std::endl;
            return ExitDone;
        }
        QJsonObject document = CommandJson("check", ExitDone);
        document[QStringLiteral("file")] = JsonPath(path);
        document[QStringLiteral("kind")] = QStringLiteral("historyEntry");
        document[QStringLiteral("changed")] = false;
        document[QStringLiteral("message")] = FromConsoleText(entryLine);
        return Answer(document);
    }
    // An empty result means that the file could not be opened. It is reported as an error, not as
    // a file without lines.
    const std::optional<CheckReport> report = CheckFile(path, texts);
    if (!report) throw CannotOpen(path);
    if (line.json) return Answer(CheckJson(path, *report, texts));
    TellCheck(path, *report, texts);
    return report->Changed() ? ExitChanged : ExitDone;
}

// The message and the lines are already in the console's encoding, so they are written
// unconverted.
void TellFailure(const CommandFailure& failure) {
    std::cerr << "qk7ctl: " << failure.message << std::endl;
    for (const std::string& line : failure.lines)
        std::cerr << line << '\n';
    std::cerr.flush();
}

// What the failure says, on top of its details.
QJsonObject FailureJson(const char* command, const CommandFailure& failure) {
    return Merged(failure.details, ErrorJson(command, failure.exitCode, failure.message));
}

// Whether the arguments ask for JSON, also where they cannot be parsed.
bool JsonAsked(const QStringList& arguments) {
    // Words after "--" are arguments, not options: "check -- --json" asks for a file of that name
    // and gets its errors as text. The raw words are searched because this is needed just when
    // parsing has failed.
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    return arguments.mid(0, end < 0 ? arguments.size() : end).contains(QStringLiteral("--json"));
}

// A command as the table holds it. The function returns the exit status and may throw
// CommandFailure, which RunCommand answers, or UsageError, which goes on to RunProgram.
struct Command {
    // Its texts are plain pointers that are not owned, so they have to last as long as the table;
    // string literals do.
    CommandSyntax syntax;
    int (*run)(const CommandLine&, StationSeams&);
};

// The order here is the order in the program's help; the lookup goes by name. The table is filled
// at start-up, so PrintSyntax and its like run before there is a QCoreApplication. Export, import
// and report need no station and are wrapped to fit the common signature. A new command needs just
// an entry here to be both found and listed.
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
      "with several ports or --series: write the series' list to FILE as CSV too",
      {{"force", "send a file with such lines all the same, as it is read"},
       {"series", "send to one unit after another, Return before each"},
       {"send-same", "in a series, send also to a unit that holds the file's settings already"},
       {"verify", "read the unit back after the sending and compare; exit status 4 when it "
                  "holds other values"},
       {"backup", "read the unit out into the history first; nothing is sent when that "
                  "fails"}},
      {{"modes", "LIST",
        "send only these modes (\"3,5-7\"): the unit is read out first and keeps everything "
        "else as it holds it, byte for byte; it is read back and compared"}}},
     Send},
    {{"compare",
      "compare the unit, or a file, with a standard-values file",
      CompareHelp,
      // PORT may be a FILE: two files are then compared.
      {{"PORT", "the unit's port: its name or path, or its index in \"qk7ctl ports\"; or a "
                "first standard-values file or history entry"},
       {"FILE", "the standard-values file, or history entry, to compare with"}}},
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
    {ReportSyntax(), [](const CommandLine& line, StationSeams&) { return SaveReport(line); }},
};

// "read PORT [-o FILE]"
QString Usage(const CommandSyntax& syntax) {
    // Names the words and -o only; flags and options with a value appear in the command's own
    // help. For send this gives "send PORT FILE [-o FILE]".
    QString usage = QString::fromUtf8(syntax.name);
    for (const CommandWord& word : syntax.words)
        usage += QLatin1Char(' ') + QString::fromUtf8(word.name);
    if (syntax.output) usage += QStringLiteral(" [-o FILE]");
    return usage;
}

// What the program does, a line for each command, and what the commands share.
QString ProgramHelp() {
    QString help = QString::fromUtf8(ProgramIntroduction);
    // Usages are padded to 27 characters to line up the summaries: "read PORT [-o FILE]" has 19
    // and gets 8 blanks, send's has 24 and gets 3. A longer one is not cut, so a usage of 27
    // characters or more would run into its summary and needs a greater width.
    for (const Command& command : Commands)
        help += QStringLiteral("  qk7ctl ") + Usage(command.syntax).leftJustified(27) +
                QString::fromUtf8(command.syntax.summary) + QLatin1Char('\n');
    return help + QString::fromUtf8(ProgramNotes);
}

} // namespace

std::optional<HistoryEntry> TakeHistoryEntry(const std::string& path, UnitSettings& settings,
                                             Grid& grid) {
    // settings and grid are written only when the entry can be read; on nullopt they are as the
    // caller left them.
    if (std::optional<HistoryEntry> entry = ReadHistoryEntry(path)) {
        AdoptReadOut(entry->settings, settings, grid);
        return entry;
    }
    // The return value is not needed, as both cases end in nullopt. The call is made for its
    // warning, so that a user who names a changed entry learns why it is treated as a file.
    TellEntryFileChanged(path);
    return std::nullopt;
}

std::vector<std::string> PortList() {
    std::vector<std::string> names;
    // Keeps the order of ListedPorts, because the position in this vector is the index a user
    // types for PORT.
    for (const PortInfo& port : ListedPorts())
        names.push_back(port.name);
    return names;
}

int RunCommand(const QStringList& arguments, StationSeams& seams) {
    const ProgramLine line = ParseProgramLine(arguments, ProgramHelp());
    for (const Command& command : Commands) {
        // Names must match exactly, upper and lower case included; abbreviations are not taken.
        if (line.command.front() != QLatin1String(command.syntax.name)) continue;
        // The command's name stays at the front on purpose: the parser skips its first argument as
        // the name of a program. A --json given before the command has been moved in behind the
        // name by then.
        const CommandLine parsed = ParseCommandLine(command.syntax, line.command);
        // Made before the line is touched, so that a path that cannot be written is told
        // at once.
        if (line.trace)
            if (const std::string error = WriteTraceFile(*line.trace, "", false); !error.empty())
                throw WordedUsageError(TextCannotWriteFile, {*line.trace, ConsoleText(error)});
        // Wraps the given seams for the time of the command, so a transfer's trace goes to the
        // named file too. It is declared outside the try block and so outlives the command, which
        // holds a reference to it.
        std::optional<TraceCopySeams> traced;
        if (line.trace) traced.emplace(seams, *line.trace);
        try {
            return command.run(parsed, traced ? *traced : seams);
        } catch (const CommandFailure& failure) {
            // The failure is caught here and not in RunProgram because the document names the
            // command and parsed tells whether JSON was asked for. The failure's lines are not
            // part of the document; what it needs of them is in the details.
            if (parsed.json) return Answer(FailureJson(command.syntax.name, failure));
            TellFailure(failure);
            return failure.exitCode;
        }
    }
    // Reached only when no entry of the table has the name, as the loop returns or throws once one
    // matches.
    throw WordedUsageError(TextUsageUnknownCommand, {ConsoleText(line.command.front())});
}

// Usage errors end here, from either parser or from a command that has begun to look at its words.
// Help and version do not come back to this point, since they end the program while parsing.
int RunProgram(const QStringList& arguments, StationSeams& seams) {
    try {
        return RunCommand(arguments, seams);
    } catch (const UsageError& error) {
        // The command's name is passed as null, because the error may have come up before any
        // command was recognised.
        if (JsonAsked(arguments)) return Answer(ErrorJson(nullptr, ExitUsage, error.what()));
        std::cerr << "qk7ctl: " << error.what() << "\n"
                  << ConsoleWords(WindowTexts()[TextUsageSeeHelp]) << std::endl;
        return ExitUsage;
    }
}

} // namespace qk7
