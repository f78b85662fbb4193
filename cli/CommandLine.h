#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QJsonObject>
#include <QStringList>

#include "i18n/TextTable.h"

namespace qk7 {

enum ExitCode {
    ExitDone = 0,
    ExitChanged = 1,      // check: reading changes what a line says
    ExitUsage = 2,        // wrong arguments, a file that cannot be opened or gives nothing to send
    ExitFailed = 3,       // the transfer (opening the port too), or writing what it read, failed
    ExitVerifyFailed = 4, // send --verify: the unit holds other values than were sent
};

// A command line that cannot be run; its message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A usage error in the window's language: the text with %1, %2, ... the words, which are in
// the console's encoding.
UsageError WordedUsageError(TextSlot slot, std::initializer_list<std::string> words = {});

// A command that ends before its result: its exit status and why, in the console's
// encoding. The lines follow the message in the text; the details go into the JSON.
struct CommandFailure {
    int exitCode;
    std::string message;
    std::vector<std::string> lines{};
    QJsonObject details{};
};

// A word a command takes (PORT, FILE), as its help names and describes it.
struct CommandWord {
    const char* name;
    const char* description;
};

// An option that takes a value: "modes", "LIST" for --modes LIST.
struct CommandOption {
    const char* name;
    const char* valueName;
    const char* description;
};

// What a command takes, as its parser reads it and its help describes it.
struct CommandSyntax {
    const char* name;
    const char* summary;     // one line
    const char* description; // the paragraphs of its help
    std::vector<CommandWord> words;
    const char* output = nullptr;     // what -o/--output FILE does; nullptr where not taken
    std::vector<CommandWord> flags{}; // options without a value: "force" for --force
    std::vector<CommandOption> options{};
};

// A command's arguments: the words in order, the output file of -o/--output where the
// command takes it, and the flags given.
struct CommandLine {
    std::vector<std::string> words;
    std::optional<std::string> output;
    std::vector<std::string> flags;
    bool json = false; // --json: the result as one JSON document on standard output
    std::map<std::string, std::string> values{}; // of the options given, by name
    bool Has(const std::string& flag) const;
    std::optional<std::string> Value(const std::string& option) const;
};

// The program's options before the command, and the command's name with what follows it,
// untouched, but --json before the command is passed on to it.
struct ProgramLine {
    QStringList command;
    std::optional<std::string> trace; // --trace FILE: the traces of the line go there too
};

// The program's arguments, its name first. --help (or the command "help") and --version
// print their text and end the program. Throws UsageError on an unknown option before the
// command, or no command.
ProgramLine ParseProgramLine(const QStringList& arguments, const QString& description);

// A command's arguments, its name first, as syntax says. --help prints the command's help
// and ends the program. Throws UsageError on an unknown option or one without its value,
// and on a word or file name that is no valid UTF-8.
CommandLine ParseCommandLine(const CommandSyntax& syntax, const QStringList& arguments);

// Throws UsageError unless there are exactly count words.
void ExpectWords(const CommandLine& line, std::size_t count, const std::string& usage);

// The mode numbers (1 to 16) of a list such as "3,5-7": numbers and ranges separated by
// commas, each mode once; in order. Throws UsageError for anything else.
std::vector<int> ModeNumbers(const std::string& list);

// Whether a word is all digits, which PORT takes for an index in the port list.
bool IsPortIndex(const std::string& word);

// PORT as given: its index in the port list, or else a port's name or path, listed or not;
// a path that exists as it is given, relative to the working directory too.
std::string ChoosePort(const std::string& argument, const std::vector<std::string>& ports);

} // namespace qk7
