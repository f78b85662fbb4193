#pragma once

#include <string>

#include "i18n/TextTable.h"
#include "link/ComPort.h"
#include "link/Seams.h"

// Title of the transfers' fixed German diagnostics, which do not follow the language.
inline constexpr char FixedErrorTitle[] = "Fehler";

// Opens the port unless it is open; on failure shows text 40 and returns false.
bool OpenPort(ComPort& port, Messages& messages, const TextTable& texts);
// Sends IdentifyRequest and returns the answer waiting RequestPauseMs later: its first
// IdentificationLength bytes, up to a NUL.
std::string ReadIdentification(ComPort& port, Pause& pause);
// Polls up to AckPolls times, each waiting at most PollMs for input, for AckByte.
bool WaitForAck(ComPort& port);
