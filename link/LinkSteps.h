#pragma once

#include <optional>
#include <string>

#include "link/ComPort.h"
#include "link/Seams.h"

namespace qk7 {

// Opens the port unless it is open; the failure when it cannot be opened.
std::optional<PortFailure> OpenPort(ComPort& port);
// Sends IdentifyRequest and returns the answer waiting RequestPauseMs later: its first
// IdentificationLength bytes, up to a NUL.
std::string ReadIdentification(ComPort& port, Pause& pause);
// Polls up to AckPolls times, each waiting at most PollMs for input, for AckByte.
bool WaitForAck(ComPort& port);

} // namespace qk7
