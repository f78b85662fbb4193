#pragma once

#include <optional>
#include <string>

#include "link/ComPort.h"
#include "link/Seams.h"
#include "link/Transfers.h"

namespace qk7 {

// Opens the port unless it is open; the failure when it cannot be opened.
std::optional<PortFailure> OpenPort(ComPort& port);
// Sends IdentifyRequest and returns the answer waiting RequestPauseMs later: its first
// IdentificationLength bytes, up to a NUL.
std::string ReadIdentification(ComPort& port, Pause& pause);
// Polls for AckByte, each poll waiting at most PollMs for input, until AckWaitMs have
// passed on the pause's clock.
bool WaitForAck(ComPort& port, const Pause& clock);

// A transfer's steps over the opened port: they fill in the outcome, and return false
// where the transfer ends on the spot, leaving the port open.
using StepsOverOpenPort = bool (*)(TransferContext& context, TransferOutcome& outcome);
// Opens the port, runs the steps and closes the port again with the bar at 0. A port
// that fails in the middle is closed, so that the next command opens it afresh.
TransferOutcome RunOverPort(TransferContext& context, StepsOverOpenPort steps);

} // namespace qk7
