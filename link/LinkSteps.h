#pragma once

#include <cstdint>
#include <string>

#include "i18n/TextTable.h"
#include "link/ComPort.h"
#include "link/Seams.h"

inline constexpr char BlockProtocolId[] = "Ablauf-Nr.";
inline constexpr char RecordProtocolId[] = "QK7V0614 b";
// The bytes of the line besides the images.
inline constexpr std::uint8_t IdentifyRequest = 'T';
inline constexpr std::uint8_t DumpRequest = 'u';
inline constexpr std::uint8_t SendingStart = '>'; // also the first byte of a block dump
inline constexpr std::uint8_t AckByte = 0xFE;
inline constexpr int DumpSize = 565; // the unit's answer to DumpRequest, in both protocols

// Title of the transfers' fixed German diagnostics, which do not follow the language.
inline constexpr char FixedErrorTitle[] = "Fehler";

// Opens the port unless it is open; on failure shows text 40 and returns false.
bool OpenPort(ComPort& port, Messages& messages, const TextTable& texts);
// Sends "T" and, 100 ms later, returns the first 10 bytes waiting (up to a NUL).
std::string ReadIdentification(ComPort& port, Pause& pause);
// Polls up to 2000 times, 1 ms apart, for the acknowledgement byte 0xFE.
bool WaitForAck(ComPort& port, Pause& pause);
