#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/ChosenModes.h"
#include "link/Comparison.h"
#include "link/Transfers.h"
#include "session/HistoryEntry.h"

namespace qk7 {

// What a session talks and keeps over, and the port's name as the history keeps it.
struct SessionSeams {
    ComPort& port;
    Pause& pause;
    ProgressBar& bar;
    TransferRecords& records;
    std::string portName;
    // Told before each transfer over the line, so that the caller can show what runs.
    std::function<void(EntryKind kind)> transferStarts{};
    std::span<const UnitGeneration> generations = UnitGenerations();
};

// One transfer over the line, and whether the history kept it.
struct LineTransfer {
    EntryKind kind = EntryKind::ReadOut;
    TransferOutcome outcome{};
    // Why the history could not keep it; empty when it did, or there was nothing to keep.
    std::string notKept{};
    bool Done() const { return outcome.result == TransferResult::Done; }
};

// What a session came to. A sending sent what its transfer's outcome says (the image,
// the settings the unit then holds, the pieces it acknowledged).
struct SessionResult {
    std::optional<LineTransfer> backup{}; // the read-out before a sending, when asked
    // The read-out, the sending, or the comparison's read-out; none when the backup failed
    // or showed that the unit holds already what a sending sets, and nothing was sent.
    std::optional<LineTransfer> transfer{};
    std::optional<LineTransfer> readBack{}; // after a sending that was done, when asked
    // A comparison or read-back could be made: the unit's dump came whole.
    bool compared = false;
    // Then what the unit holds otherwise than the grid gives, and than a sending sets.
    std::vector<ValueDifference> differences{};
    std::vector<ByteDifference> bytes{};
    // The backup showed that the unit holds every byte a sending sets (of the chosen modes,
    // where only those go); nothing was sent.
    bool alreadyHeld = false;

    // The backup could not be made or kept; nothing was sent.
    bool BackupFailed() const { return backup && (!backup->Done() || !backup->notKept.empty()); }
    bool Same() const { return differences.empty() && bytes.empty(); }
    // The last transfer over the line.
    const LineTransfer& Last() const;
};

struct SendRequest {
    bool backup = false; // read the unit out into the history first; send nothing when that fails
    bool verify = false; // read it back after a sending that was done, and compare
    // The read-back compares with the grid and settings as given, not as the sending
    // converted them.
    bool verifyAgainstGiven = false;
    ConfirmChanges confirmChanges{};
    // Sent in place of the grid, byte for byte, to a unit of its generation.
    std::optional<ImageToRestore> restore{};
    // With a backup: send nothing to a unit that holds already every byte a sending sets.
    bool skipWhenHeld = false;
};

// A sending of only some modes: the unit is read first (kept as a backup), the chosen
// modes of the grid replace its own, the rest goes back as it holds it, and the unit is
// read back and compared.
struct ModesRequest {
    std::vector<int> rows; // mode numbers, 1 to 16
    // Asked with the cells of the chosen modes that the unit would get otherwise than they
    // stand; the sending goes on only on true. Not set: nothing is asked.
    ConfirmChanges confirmChanges{};
    // Asked with what the sending changes in the unit; the sending goes on only on true.
    std::function<bool(const ModesSending& sending)> confirmSending{};
};

// A unit on a port, read, sent to and compared in the one way the window and qk7ctl
// share: every transfer over the line is kept in the history and leaves the port closed;
// the session tells nothing, its result says what happened.
class UnitSession {
public:
    explicit UnitSession(SessionSeams seams) : seams_(std::move(seams)) {}

    // Reads the unit out, kept as kind; the grid and settings stay as they are (the outcome
    // holds what was read, on top of the settings).
    SessionResult Read(Grid& grid, UnitSettings& settings, EntryKind kind = EntryKind::ReadOut);
    // Sends the grid (or the image to restore), with a backup before and a read-back after
    // as asked; the sending converts the grid and settings.
    SessionResult Send(const SendRequest& request, Grid& grid, UnitSettings& settings);
    // Sends the chosen modes of the grid and nothing else of it. The grid shows the chosen
    // rows as sent; the settings stay as they are.
    SessionResult SendModes(const ModesRequest& request, Grid& grid, const UnitSettings& settings);
    // Reads the unit out and compares it with the grid and settings, or the image.
    SessionResult Compare(Grid& grid, UnitSettings& settings,
                          const std::optional<ImageToRestore>& restore = std::nullopt);

private:
    LineTransfer OverTheLine(EntryKind kind, Grid& grid, UnitSettings& settings,
                             const std::function<TransferOutcome(TransferContext&)>& steps);
    void CompareOverTheLine(EntryKind kind, Grid& grid, UnitSettings& settings,
                            const std::optional<ImageToRestore>& restore,
                            std::optional<LineTransfer>& transfer, SessionResult& result);

    SessionSeams seams_;
};

// What the history keeps of a transfer: what a read-out read (kind: what it was for), or
// what a sending gave the unit or was meant to give it when it was cut off (kind
// Sending), each with the image it came in; nullopt when there is nothing to keep.
std::optional<HistoryEntry> EntryOf(const std::string& port, const TransferOutcome& outcome,
                                    EntryKind kind);

// The image an entry of the history restores.
ImageToRestore RestoringOf(const HistoryEntry& entry);

} // namespace qk7
