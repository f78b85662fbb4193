#pragma once

#include <optional>
#include <string>
#include <vector>

#include "link/Adapters.h"

namespace qk7 {

// A serial port as the port list shows it: its name (Linux: the device path; Windows:
// "COM3") and what the system knows of the device, one item a line (may be empty).
struct PortInfo {
    std::string name;
    std::string details;
    // False for a path that leads nowhere at the moment (a simulator not yet started).
    bool present = true;
    // The USB adapter behind the port, where the system tells.
    std::optional<UsbIds> usb{};
    std::string serialNumber{};
    bool operator==(const PortInfo&) const = default;
};

// The chip of the port's adapter and its ids, "FTDI (0403:6001)"; empty without them.
std::string AdapterText(const PortInfo& port);

// The system's ports plus the paths of QK7_EXTRA_PORTS (':'-separated; ';' on
// Windows), sorted by name byte for byte.
std::vector<PortInfo> BuildPortList(std::vector<PortInfo> systemPorts, const char* extraPorts);

// An entry of the list as shown; a port that went away while it was checked stays listed.
struct PortEntry {
    PortInfo port;
    bool present = true;
    bool operator==(const PortEntry&) const = default;
};

// The list to show once the ports available have changed: those ports, and the checked
// one (by name) where it sorts, marked absent, if it went away. So the checked port never
// turns silently into another one.
std::vector<PortEntry> PortsToShow(const std::vector<PortInfo>& available,
                                   const std::optional<std::string>& checked);

// The chosen port as it is stored: its name, and the adapter's serial number and USB ids
// ("0403:6001") where the system gave them, so that it is found on another USB socket too.
struct RememberedPort {
    std::string name;
    std::string serialNumber;
    std::string usbId;
    bool operator==(const RememberedPort&) const = default;
};
RememberedPort RememberPort(const PortInfo& port);

// The entry that holds the remembered port: the adapter of that serial number wherever it
// is; else the port of that name (listed, though perhaps absent); else, for an adapter
// without a serial number, the one port with its ids. nullopt when the list has none of
// them, for no other port may stand in for it.
std::optional<std::size_t> FindRememberedPort(const std::vector<PortEntry>& ports,
                                              const RememberedPort& remembered);

// The entry a stored ComNr selects: below -1 gives -1, at or beyond count the last (-1 if none).
int ClampComNr(int comNr, int count);

} // namespace qk7
