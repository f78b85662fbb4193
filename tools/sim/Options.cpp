#include "Options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include <QCommandLineParser>
#include <QFile>

namespace qk7 {

namespace {

const char Description[] =
    R"(Simulates a QK 7 control unit on a pseudo-terminal, at the pace of a 19200 baud line.
--latency and --trickle simulate a slow USB-serial adapter; the options from --silent on
simulate faults.)";

std::string SystemText(const QString& argument) {
    return QFile::encodeName(argument).toStdString();
}

int ParseCount(std::string_view option, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw std::invalid_argument(std::string(option) + " needs a whole number, not '" +
                                    std::string(text) + "'");
    return value;
}

const UnitGeneration& ParseGeneration(const std::string& name) {
    if (const UnitGeneration* generation = GenerationNamed(name)) return *generation;
    std::string names;
    for (const UnitGeneration& generation : UnitGenerations())
        names += (names.empty() ? "" : " or ") + std::string(generation.name);
    throw std::invalid_argument("--protocol is " + names + ", not '" + name + "'");
}

QCommandLineOption Switch(const char* name, const char* description) {
    return {QString::fromLatin1(name), QString::fromLatin1(description)};
}

QCommandLineOption WithValue(const char* name, const char* value, const char* description) {
    return {QString::fromLatin1(name), QString::fromLatin1(description),
            QString::fromLatin1(value)};
}

// Sets count to the option's number where it is given.
void TakeCount(const QCommandLineParser& parser, const QCommandLineOption& option, int& count) {
    if (parser.isSet(option))
        count = ParseCount("--" + option.names().front().toStdString(),
                           SystemText(parser.value(option)));
}

} // namespace

SimOptions ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption protocol =
        WithValue("protocol", "block|record", "the unit's generation (default: block)");
    const QCommandLineOption link =
        WithValue("link", "PATH",
                  "make PATH a symlink to the line (removed on exit); without it the line's own "
                  "path is printed");
    const QCommandLineOption settings =
        WithValue("settings", "FILE",
                  "start with the standard values of FILE (K7Std.txt format); default: the "
                  "tool's built-in standard values");
    const QCommandLineOption dumpReceived = WithValue(
        "dump-received", "FILE", "write each sending's bytes to FILE, raw, without the \">\"");
    const QCommandLineOption verbose = Switch("verbose", "one line per exchange on stderr");
    const QCommandLineOption pauseEndsSending =
        Switch("pause-ends-sending",
               "record protocol: take records, whatever the count says, until the line has "
               "been quiet for 0.5 s after one; a byte before that starts another record, and "
               "a record cut short throws the whole sending away");
    const QCommandLineOption latency =
        WithValue("latency", "MS",
                  "let every answer reach the line MS ms late, as an adapter's latency timer "
                  "does (16 for an FTDI adapter's default)");
    const QCommandLineOption trickle = WithValue(
        "trickle", "MS", "send each byte of an answer on its own, MS ms after the one before");
    const QCommandLineOption silent = Switch("silent", "answer nothing");
    const QCommandLineOption idDelay =
        WithValue("id-delay", "MS", "send the identification MS ms late");
    const QCommandLineOption idBytes =
        WithValue("id-bytes", "N", "send only the first N bytes of the identification");
    const QCommandLineOption withholdAck =
        WithValue("withhold-ack", "K",
                  "give no acknowledgement for piece K of a sending (counted from 1; in the "
                  "record protocol the \">\" is piece 1) and drop the rest of that sending");
    const QCommandLineOption dumpBytes =
        WithValue("dump-bytes", "N", "stop the dump after N bytes");
    const QCommandLineOption garbage =
        Switch("garbage", "send random bytes instead of every answer");
    const QCommandLineOption extraBytes = WithValue(
        "extra-bytes", "N", "send N random bytes after every answer (thousands: a flood)");
    const QCommandLineOption hangUpAfter =
        WithValue("hang-up-after", "N",
                  "hang up the line after N bytes of a dump or sending (both directions "
                  "counted), then exit");
    const QCommandLineOption dropWrites =
        Switch("drop-writes", "acknowledge every piece of a sending but keep the old settings");
    const QCommandLineOption corruptWrite =
        WithValue("corrupt-write", "N",
                  "keep byte N of each sending (counted from 1, without the \">\") wrong: one "
                  "more than it came; the dump gives it back so");
    parser.addOptions({protocol, link, settings, dumpReceived, verbose, pauseEndsSending, latency,
                       trickle, silent, idDelay, idBytes, withholdAck, dumpBytes, garbage,
                       extraBytes, hangUpAfter, dropWrites, corruptWrite});
    if (!parser.parse(arguments))
        throw std::invalid_argument(parser.errorText().toLocal8Bit().toStdString());
    parser.process(arguments); // --help, --version
    if (!parser.positionalArguments().isEmpty())
        throw std::invalid_argument("unexpected argument '" +
                                    SystemText(parser.positionalArguments().front()) + "'");

    SimOptions options;
    if (parser.isSet(protocol))
        options.generation = &ParseGeneration(SystemText(parser.value(protocol)));
    options.link = SystemText(parser.value(link));
    options.settingsFile = SystemText(parser.value(settings));
    options.dumpReceivedFile = SystemText(parser.value(dumpReceived));
    options.verbose = parser.isSet(verbose);
    options.pauseEndsSending = parser.isSet(pauseEndsSending);
    if (options.pauseEndsSending && options.generation != &RecordGeneration())
        throw std::invalid_argument("--pause-ends-sending is for a unit of the record protocol");
    TakeCount(parser, latency, options.latencyMs);
    TakeCount(parser, trickle, options.trickleMs);
    options.silent = parser.isSet(silent);
    TakeCount(parser, idDelay, options.idDelayMs);
    TakeCount(parser, idBytes, options.idBytes);
    TakeCount(parser, withholdAck, options.withheldAck);
    TakeCount(parser, dumpBytes, options.dumpBytes);
    options.garbage = parser.isSet(garbage);
    TakeCount(parser, extraBytes, options.extraBytes);
    TakeCount(parser, hangUpAfter, options.hangUpAfter);
    options.dropWrites = parser.isSet(dropWrites);
    TakeCount(parser, corruptWrite, options.corruptWrite);
    return options;
}

} // namespace qk7
