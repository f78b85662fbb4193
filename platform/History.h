#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/Transfers.h"

namespace qk7 {

// One read-out or sending as the history keeps it: a standard-values file, which the
// window and qk7ctl open as any other, and beside it what it cannot say: when, which port,
// which generation, and the unit's image, from which the settings come back exactly.
struct HistoryEntry {
    std::string path{};     // the standard-values file, in the system's encoding
    std::int64_t time = 0;  // milliseconds since 1970, UTC
    std::string port{};
    std::string generation{}; // its name
    bool sent = false;        // else read
    UnitSettings settings{};
    // The image as the unit gave it or the sending sent it; empty: the settings' own.
    std::vector<std::uint8_t> image{};
};

// Where the history is kept: $XDG_DATA_HOME/qk7/history on Linux, the local application
// data folder on Windows.
std::string HistoryFolder();

// Keeps the entry in the folder (made when missing) under a name of its time, and removes
// entries older than a year and beyond the newest 1000. Returns why it could not be kept;
// empty when it was. Nothing is left half written.
std::string KeepInHistory(const std::string& folder, const HistoryEntry& entry);

// Keeps in HistoryFolder() what a transfer found the unit to hold: what a read-out read, or
// what a sending that is done gave the unit, with the image it came in. Returns why it could not be
// kept; empty when it was, or there was nothing to keep.
std::string KeepTransfer(const std::string& port, const TransferOutcome& outcome,
                         const UnitSettings& settings);

// The folder's entries, newest first; entries that cannot be read are left out.
std::vector<HistoryEntry> HistoryEntries(const std::string& folder);

// The entry whose standard-values file is at path; nullopt for a file that is none.
std::optional<HistoryEntry> ReadHistoryEntry(const std::string& path);

} // namespace qk7
