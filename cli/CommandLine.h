#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum ExitCode {
    ExitDone = 0,
    ExitChanged = 1, // check: reading changes what a line says
    ExitUsage = 2,   // wrong arguments, or a file that cannot be opened
    ExitFailed = 3,  // the transfer, or writing what it read, failed
};

// A command line that cannot be run; its message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command's arguments: the words in order, the output file of -o/--output where the
// command takes one, and whether --help/-h was given.
struct CommandLine {
    std::vector<std::string> words;
    std::optional<std::string> output;
    bool help = false;
};

// Throws UsageError on an unknown option, and on -o where it is not taken or has no FILE.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool takesOutput);

// Throws UsageError unless there are exactly count words.
void ExpectWords(const CommandLine& line, std::size_t count, const std::string& usage);

// PORT as given: its index in the port list, or else a port's name or path, listed or not.
std::string ChoosePort(const std::string& argument, const std::vector<std::string>& ports);
