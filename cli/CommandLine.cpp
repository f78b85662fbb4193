#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "model/ModeTable.h"

namespace qk7 {

namespace {

const char JsonDescription[] =
    "print the result, or the error, as one JSON document on standard output";

// An argument as the system's calls take a path: the bytes it came in. Qt decodes the
// arguments as UTF-8 and puts U+FFFD for bytes that are none, so such a word could name
// another file: it is refused.
std::string SystemText(const QString& argument) {
    const std::string bytes = QFile::encodeName(argument).toStdString();
    if (argument.contains(QChar::ReplacementCharacter))
        throw WordedUsageError(TextUsageNoUtf8, {bytes});
    return bytes;
}

// The help on standard output and the end of the program. Not Qt's showHelp(): on
// Windows it shows a message box instead when no console is attached, as with a pipe.
[[noreturn]] void ShowHelp(const QCommandLineParser& parser) {
    std::fputs(ConsoleText(parser.helpText()).c_str(), stdout);
    std::exit(0);
}

// --help, --help-all and --version print their text and end the program. Anything else
// the parser cannot read is a usage error.
void Parse(QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.parse(arguments)) throw UsageError(ConsoleText(parser.errorText()));
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        ShowHelp(parser);
    // By the names given: a command's own parser has no --version, which isSet would warn of.
    if (parser.optionNames().contains(QStringLiteral("version")) ||
        parser.optionNames().contains(QStringLiteral("v"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }
}

// A relative path that exists is taken from the working directory, where Qt would look
// for the port under /dev.
std::string ExistingPathAsGiven(const std::string& argument) {
    std::error_code error;
    if (!std::filesystem::exists(argument, error)) return argument;
    const std::filesystem::path path = std::filesystem::absolute(argument, error);
    return error ? argument : path.string();
}

} // namespace

UsageError WordedUsageError(TextSlot slot, std::initializer_list<std::string> words) {
    return UsageError(ConsoleWords(WindowTexts()[slot], words));
}

ProgramLine ParseProgramLine(const QStringList& arguments, const QString& description) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                 QStringLiteral("one of the commands above, with its arguments"),
                                 QStringLiteral("COMMAND [ARGUMENTS]"));
    const QCommandLineOption json(QStringLiteral("json"), QString::fromUtf8(JsonDescription));
    parser.addOption(json);
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("write the trace of the line of every transfer of the command to FILE "
                       "too, one after another, replacing the file; the newest 20 are kept "
                       "beside the history in any case"),
        QStringLiteral("FILE"));
    parser.addOption(trace);
    // What follows the command is the command's, its options too.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    Parse(parser, arguments);
    ProgramLine line{.command = parser.positionalArguments()};
    if (line.command.isEmpty()) throw WordedUsageError(TextUsageNoCommand);
    if (line.command.front() == QLatin1String("help")) ShowHelp(parser);
    // Before the command it is the command's.
    if (parser.isSet(json)) line.command.insert(1, QStringLiteral("--json"));
    if (parser.isSet(trace)) line.trace = SystemText(parser.value(trace));
    return line;
}

CommandLine ParseCommandLine(const CommandSyntax& syntax, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(syntax.description));
    parser.addHelpOption();
    // Only for the help: its usage line then names the command.
    parser.addPositionalArgument(QString::fromUtf8(syntax.name), QString::fromUtf8(syntax.summary));
    for (const CommandWord& word : syntax.words)
        parser.addPositionalArgument(QString::fromUtf8(word.name),
                                     QString::fromUtf8(word.description));
    std::optional<QCommandLineOption> output;
    if (syntax.output) {
        output.emplace(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                       QString::fromUtf8(syntax.output), QStringLiteral("FILE"));
        parser.addOption(*output);
    }
    for (const CommandWord& flag : syntax.flags)
        parser.addOption({QString::fromUtf8(flag.name), QString::fromUtf8(flag.description)});
    for (const CommandOption& option : syntax.options)
        parser.addOption({QString::fromUtf8(option.name), QString::fromUtf8(option.description),
                          QString::fromUtf8(option.valueName)});
    const QCommandLineOption json(QStringLiteral("json"), QString::fromUtf8(JsonDescription));
    parser.addOption(json);
    // The parser takes the command's name for the program's and skips it.
    Parse(parser, arguments);

    CommandLine line;
    for (const QString& word : parser.positionalArguments())
        line.words.push_back(SystemText(word));
    if (output && parser.isSet(*output)) line.output = SystemText(parser.value(*output));
    for (const CommandWord& flag : syntax.flags)
        if (parser.isSet(QString::fromUtf8(flag.name))) line.flags.emplace_back(flag.name);
    for (const CommandOption& option : syntax.options)
        if (parser.isSet(QString::fromUtf8(option.name)))
            line.values[option.name] = SystemText(parser.value(QString::fromUtf8(option.name)));
    line.json = parser.isSet(json);
    return line;
}

bool CommandLine::Has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> CommandLine::Value(const std::string& option) const {
    const auto value = values.find(option);
    if (value == values.end()) return std::nullopt;
    return value->second;
}

std::vector<int> ModeNumbers(const std::string& list) {
    const auto refused = [&] { return WordedUsageError(TextUsageBadModes, {list}); };
    // A number of one or two digits, 1 to 16, as written: no sign, blank or leading zero.
    const auto number = [&](const std::string& text) {
        if (text.empty() || text.size() > 2 || text.front() == '0' || !IsPortIndex(text))
            throw refused();
        const int mode = std::stoi(text);
        if (mode > ModeCount) throw refused();
        return mode;
    };
    std::vector<int> modes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        const std::size_t dash = item.find('-');
        const int first = number(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : number(item.substr(dash + 1));
        if (last < first) throw refused();
        for (int mode = first; mode <= last; ++mode) {
            if (std::ranges::find(modes, mode) != modes.end()) throw refused();
            modes.push_back(mode);
        }
        if (end == list.size()) break;
        start = end + 1;
    }
    std::ranges::sort(modes);
    return modes;
}

void ExpectWords(const CommandLine& line, std::size_t count, const std::string& usage) {
    if (line.words.size() != count) throw WordedUsageError(TextUsageOfCommand, {usage});
}

bool IsPortIndex(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

std::string ChoosePort(const std::string& argument, const std::vector<std::string>& ports) {
    if (!IsPortIndex(argument)) return ExistingPathAsGiven(argument);
    const std::size_t index = argument.size() > 9 ? ports.size() : std::stoul(argument);
    if (index >= ports.size())
        throw WordedUsageError(TextUsageNoSuchPort, {argument, std::to_string(ports.size())});
    return ports[index];
}

} // namespace qk7
