#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/Transfers.h"
#include "session/HistoryEntry.h"

namespace qk7 {

// The word the entry's files and qk7ctl give its kind: "read", "sent", "backup", ...
std::string KindWord(EntryKind kind);

// Where the history is kept: $XDG_DATA_HOME/qk7/history on Linux, the local application
// data folder on Windows.
std::string HistoryFolder();

// Keeps the entry in the folder (made when missing) under a name of its time, and removes
// entries older than a year and beyond the newest 1000. Returns why it could not be kept;
// empty when it was. Nothing is left half written.
std::string KeepInHistory(const std::string& folder, const HistoryEntry& entry);

// Keeps the series in the folder, beside the entries of its transfers, in a file of its own
// that is no entry, and removes series older than a year. Returns why it could not be kept;
// empty when it was.
std::string KeepSeriesInHistory(const std::string& folder, const SeriesEntry& series);
// The series kept in the folder, newest first; a file that cannot be read is left out.
std::vector<SeriesEntry> HistorySeries(const std::string& folder);

// What the folder holds: its entries, newest first, changed ones too; its series; those
// entries whose files cannot be read (never opened when they are no regular files); and why
// the folder itself cannot be listed, empty when it can or is not there yet.
struct HistoryListing {
    std::vector<HistoryEntry> entries;
    std::vector<SeriesEntry> series;
    std::vector<std::string> unreadable; // their .txt paths
    std::string folderError;
};
HistoryListing ListHistory(const std::string& folder);
// Its entries alone.
std::vector<HistoryEntry> HistoryEntries(const std::string& folder);

// The entry whose standard-values file is at path; nullopt for a file that is none, or
// that no longer gives what the unit's image beside it holds.
std::optional<HistoryEntry> ReadHistoryEntry(const std::string& path);

// Whether path is the standard-values file of an entry that was changed after it was
// kept: it no longer gives what the image beside it holds, so it is read as any file.
bool EntryFileChanged(const std::string& path);

// Whether path lies in HistoryFolder(), where the tool alone writes.
bool IsInHistory(const std::string& path);

} // namespace qk7
