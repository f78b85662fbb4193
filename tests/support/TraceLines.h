#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace qk7 {

// A line of a trace of the line that starts with its time.
struct TraceLine {
    long long at;
    std::string event;
};

// The trace's timed lines, in order; not its remarks, nor the further rows of bytes.
inline std::vector<TraceLine> TimedLines(const std::string& trace) {
    std::vector<TraceLine> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        TraceLine timed{};
        const bool further = line.starts_with(std::string(9, ' '));
        if (line.starts_with('#') || further || !(fields >> timed.at)) continue;
        fields.ignore(2);
        std::getline(fields, timed.event);
        lines.push_back(timed);
    }
    return lines;
}

} // namespace qk7
