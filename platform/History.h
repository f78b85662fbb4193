#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/Transfers.h"

namespace qk7 {

// What a transfer in the history was for.
enum class EntryKind {
    ReadOut,
    Backup,     // a read-out before a sending
    ReadBack,   // a read-out after a sending
    Comparison, // a read-out to compare
    Sending,
    FailedSending, // cut off: the unit may hold part of it
};

// One read-out or sending as the history keeps it: a standard-values file, which the
// window and qk7ctl open as any other, and beside it what it cannot say: when, which port,
// which generation, and the unit's image, from which the settings come back exactly.
struct HistoryEntry {
    std::string path{};    // the standard-values file, in the system's encoding
    std::int64_t time = 0; // milliseconds since 1970, UTC
    std::string port{};
    std::string generation{}; // its name
    EntryKind kind = EntryKind::ReadOut;
    UnitSettings settings{}; // a sending's: what was meant to go
    // The image as the unit gave it or the sending sent it; empty: the settings' own.
    std::vector<std::uint8_t> image{};
    // A failed sending: the pieces the unit acknowledged, in order.
    std::vector<std::string> acknowledged{};
};

// The word the entry's files and qk7ctl give its kind: "read", "sent", "backup", ...
std::string KindWord(EntryKind kind);

// Where the history is kept: $XDG_DATA_HOME/qk7/history on Linux, the local application
// data folder on Windows.
std::string HistoryFolder();

// Keeps the entry in the folder (made when missing) under a name of its time, and removes
// entries older than a year and beyond the newest 1000. Returns why it could not be kept;
// empty when it was. Nothing is left half written.
std::string KeepInHistory(const std::string& folder, const HistoryEntry& entry);

// Keeps in HistoryFolder() what a transfer found the unit to hold: what a read-out read
// (kind: what it was for), or what a sending gave the unit or was meant to give it when it
// was cut off (kind Sending), each with the image it came in. Returns why it could not be
// kept; empty when it was, or there was nothing to keep.
std::string KeepTransfer(const std::string& port, const TransferOutcome& outcome,
                         const UnitSettings& settings, EntryKind kind);

// What the folder holds: its entries, newest first, changed ones too; those whose files
// cannot be read (never opened when they are no regular files); and why the folder itself
// cannot be listed, empty when it can or is not there yet.
struct HistoryListing {
    std::vector<HistoryEntry> entries;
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
