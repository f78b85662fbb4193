#pragma once

#include <string>
#include <vector>

#include "link/ComPort.h"
#include "link/PortList.h"

namespace qk7 {

// The system's serial ports: device paths on Linux ("/dev/ttyUSB0"), names on
// Windows ("COM3"), with what the system knows of each. Pseudo-terminals are not among
// them. Safe to call from any thread.
std::vector<PortInfo> SystemPorts();

// What the system tells of a port that failed (its adapter, brltty, and for a busy one
// the program that holds it) and of itself. The adapter of a port that has gone is not
// known any more.
PortFacts FactsOfPort(const std::string& name, PortFailureKind kind);

// Whether the device a port names is there now: on Linux its path must lead to something
// (a link to nothing does not); a Windows port name is no path and counts as there.
bool PortIsThere(const std::string& name);

// Whether a path names a port device rather than a file: on Linux a character device
// (a serial port, a pseudo-terminal), on Windows a name COMn, also as \\.\COMn.
bool IsPortDevice(const std::string& path);

} // namespace qk7
