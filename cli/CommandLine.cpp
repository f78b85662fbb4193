#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool takesOutput) {
    CommandLine line;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--help" || *argument == "-h") {
            line.help = true;
        } else if (takesOutput && (*argument == "-o" || *argument == "--output")) {
            if (++argument == arguments.end()) throw UsageError("-o needs a FILE");
            line.output = *argument;
        } else if (argument->size() > 1 && argument->front() == '-') {
            throw UsageError("unknown option '" + *argument + "'");
        } else {
            line.words.push_back(*argument);
        }
    }
    return line;
}

void ExpectWords(const CommandLine& line, std::size_t count, const std::string& usage) {
    if (line.words.size() != count) throw UsageError("usage: " + usage);
}

std::string ChoosePort(const std::string& argument, const std::vector<std::string>& ports) {
    const bool isIndex =
        !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    if (!isIndex) return argument;
    const std::size_t index = argument.size() > 9 ? ports.size() : std::stoul(argument);
    if (index >= ports.size())
        throw UsageError("there is no port " + argument + "; 'qk7ctl ports' lists " +
                         std::to_string(ports.size()));
    return ports[index];
}
