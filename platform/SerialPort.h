#pragma once

// The serial port of the system the tool runs on. On Windows plain Win32 calls: Qt
// SerialPort's Windows backend takes bytes in only through I/O completions, which Wine
// never posts, and may count none of the bytes already waiting.
#ifdef _WIN32
#include "platform/Win32ComPort.h"
namespace qk7 {
using SerialPort = Win32ComPort;
}
#else
#include "platform/QtComPort.h"
namespace qk7 {
using SerialPort = QtComPort;
}
#endif
