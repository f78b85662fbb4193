#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qk7 {

// How many traces of the line are kept: the newest.
constexpr int KeptTraces = 20;

// Where the traces of the line are kept: the folder "traces" beside the history's.
std::string TraceFolder();
// The trace that an entry of the history in historyFolder names by its file name alone.
std::string TracePathOf(const std::string& historyFolder, const std::string& name);

// Keeps the trace in the folder (made when missing) under a name of its time (ms since
// 1970, UTC) and kind word, and removes all but the newest KeptTraces. Returns its path;
// empty when it could not be written.
std::string KeepTraceFile(const std::string& folder, std::int64_t time, const std::string& kind,
                          const std::string& trace);

// Writes the trace to path, after what the file holds when appending. Returns why it could
// not; empty when it was written.
std::string WriteTraceFile(const std::string& path, const std::string& trace, bool append);

// A trace as kept; nullopt for what is no regular file or no trace (too long to be one).
std::optional<std::string> ReadTraceFile(const std::string& path);

} // namespace qk7
