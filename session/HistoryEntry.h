#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/UnitGeneration.h"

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
    // The trace of the line of its transfer; empty when none is kept.
    std::string trace{};
};

// A series of sendings to one unit after another as the history keeps it, beside the
// entries of its transfers: a row per unit, in fixed English words and as its list showed
// it.
struct SeriesEntry {
    struct Row {
        int number = 0;        // the unit's place in the series, from 1
        std::int64_t time = 0; // milliseconds since 1970, UTC
        std::string port{};
        std::string generation{};           // its name; empty when the unit never told it
        std::string result{};               // "done", "kept-otherwise", "failed", "not-sent"
        std::vector<std::string> details{}; // what it kept otherwise, or why it failed
        std::string shown{}; // the result as the series' list showed it, in its language
        bool operator==(const Row&) const = default;
    };
    std::string path{};    // where the history keeps it, in the system's encoding
    std::int64_t time = 0; // when it ended
    std::vector<Row> rows{};
};

// What the session keeps beyond the line: the history's entries, and a note on disk while
// a sending runs, so that one cut off with its program is told at the next start.
class TransferRecords {
public:
    virtual ~TransferRecords() = default;
    // Keeps the entry, stamped with the time now. Returns why it could not be kept; empty
    // when it was.
    virtual std::string Keep(HistoryEntry entry) = 0;
    // From before the unit hears of a sending until it has ended; done: the unit holds
    // what was sent.
    virtual void SendingStarts(const std::string& port) = 0;
    virtual void SendingEnded(const std::string& port, bool done) = 0;
    // Keeps the trace of a transfer's line; returns where, empty when it is not kept. A
    // trace that cannot be kept never fails the transfer.
    virtual std::string KeepTrace(EntryKind /*kind*/, const std::string& /*trace*/) { return {}; }
    // Keeps a series' rows. Returns why it could not be kept; empty when it was.
    virtual std::string KeepSeries(const SeriesEntry& /*series*/) { return {}; }
};

} // namespace qk7
