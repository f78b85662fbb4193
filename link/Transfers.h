#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/ComPort.h"
#include "link/Seams.h"
#include "link/SendingChanges.h"
#include "link/UnitGeneration.h"
#include "model/Grid.h"

namespace qk7 {

class LineTrace;

// What a read-out or a sending came to.
enum class TransferResult {
    Done,
    NothingToSend,    // mode 1 has no name; the port was not touched
    OpenFailed,       // the port could not be opened: portFailure
    NoIdentification, // no known answer to the identification request: identification
    DumpTimedOut,     // the dump stopped coming (the port stays open): dumpBytes
    DumpUnusable,     // no dump, or one cut short: dumpBytes
    NotANumber,       // a cell the unit's generation cannot read (the port stays open): cell
    GapInNames,       // a named mode after an unnamed one, which this unit cannot take: gap
    NotAcknowledged,  // the unit did not acknowledge a piece (the port stays open): step
    Cancelled,        // the user did not want the changes a sending would make
    OtherGeneration,  // the image to restore is not of the unit's generation; nothing sent
    LineLost,         // the port failed in the middle: portFailure
};

// A named row after an unnamed one.
struct NameGap {
    int unnamedRow = 0;
    int namedRow = 0;
    bool operator==(const NameGap&) const = default;
};

struct TransferOutcome {
    TransferResult result = TransferResult::Done;
    std::string identification{};               // as the unit answered
    const UnitGeneration* generation = nullptr; // the unit's, when it was known
    PortFailure portFailure{};
    int dumpBytes = 0;
    CellProblem cell{};
    NameGap gap{};
    std::string step{}; // the piece that was not acknowledged, as the unit's steps name it
    // A sending: what the unit acknowledged, in order; after a failure it may hold these
    // new and the rest old.
    std::vector<PieceContents> acknowledged{};
    // A read-out that is done: what the unit holds, on top of what the tool held.
    std::optional<UnitSettings> read{};
    // A read-out that is done, or whose dump came whole: the image as the unit gave it. A
    // sending that started: the image it sent from.
    std::vector<std::uint8_t> image{};
    // A sending that started: what the unit holds once it has taken all of the image.
    std::optional<UnitSettings> sent{};
};

// An image to send as it is, in place of the grid: a unit of its generation gets it byte
// for byte, any other nothing.
struct ImageToRestore {
    const UnitGeneration* generation = nullptr;
    std::vector<std::uint8_t> bytes;
};

// Asked with the cells the unit would get otherwise than they stand; the sending goes on
// only on true.
using ConfirmChanges = std::function<bool(const std::vector<CellChange>& changes)>;

// What a transfer works on. The sending converts the grid into the settings and shows
// the result in the grid; the read-out changes neither.
struct TransferContext {
    ComPort& port;
    Pause& pause;
    ProgressBar& bar;
    Grid& grid;
    UnitSettings& settings;
    std::span<const UnitGeneration> generations = UnitGenerations();
    // Asked once the unit is known, before anything is sent or converted, when it would
    // get other values than the grid shows; the sending goes on only on true. Not set:
    // nothing is asked.
    ConfirmChanges confirmChanges{};
    // Set: the sending sends this in place of the grid, and a comparison compares with it.
    std::optional<ImageToRestore> restore{};
    // Set: told which step starts and which wait runs out.
    LineTrace* trace = nullptr;
};

// Reads the settings out of the unit. Leaves the port closed, unless the outcome says
// it stays open.
TransferOutcome ReadFromUnit(TransferContext& context);
// Converts the grid and sends it to the unit.
TransferOutcome SendToUnit(TransferContext& context);

// Whether a sending of the grid to a unit of the generation stops before it sends: a
// named mode after an unnamed one that the unit cannot take (GapInNames), or a cell it
// cannot read (NotANumber); the outcome then says which.
bool RefuseSending(const UnitGeneration& generation, const Grid& grid, TransferOutcome& outcome);

// Takes over what a read-out read, and shows it in the grid.
void AdoptReadOut(const UnitSettings& read, UnitSettings& settings, Grid& grid);

} // namespace qk7
