#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/ConsoleSeams.h"
#include "link/Comparison.h"
#include "messages/TransferMessages.h"
#include "model/Grid.h"
#include "platform/History.h"
#include "platform/SerialPort.h"

namespace qk7 {

// What a transfer command works on, as the window holds it at its start: the texts in
// the window's language, empty settings and grid; the seams on the console.
class ConsoleStation {
public:
    explicit ConsoleStation(const std::string& portName);

    // Reads the unit out or sends to it (kind Sending), and tells on standard error what
    // the window would show, and after a failed sending what the unit may now hold. The
    // history keeps it as kind.
    TransferOutcome Run(EntryKind kind);
    // Reads the unit out and compares it with the grid; tells on standard error why it
    // could not.
    Comparison Compare(EntryKind kind);

    TextTable texts{};
    SerialPort port;
    SleepingPause pause;
    ConsoleProgress bar;
    PlainGrid grid;
    UnitSettings settings;
    std::optional<ImageToRestore> restore{};
    std::function<bool(const std::vector<CellChange>& changes)> confirmChanges{};
    bool kept = true; // the last transfer is kept in the history, or had nothing to keep

private:
    TransferContext Context();
    // Tells what happened, closes the port and keeps the transfer in the history.
    void Finish(EntryKind kind, const TransferOutcome& outcome);
    void Tell(Transfer transfer, const TransferOutcome& outcome);
    // Keeps the transfer in the history; says so on standard error when it cannot.
    void Keep(const TransferOutcome& outcome, EntryKind kind);
};

} // namespace qk7
