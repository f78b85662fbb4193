#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qk7 {

// A USB device's vendor and product, as the system reports them.
struct UsbIds {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    bool operator==(const UsbIds&) const = default;
};

// "0403:6001", as lsusb writes them; and back, nullopt for anything else.
std::string UsbIdText(const UsbIds& ids);
std::optional<UsbIds> ParseUsbId(std::string_view text);

// The chip of a USB serial adapter by its vendor: "FTDI", "Prolific PL2303", ...; empty
// for a vendor the tool does not know.
std::string_view AdapterChip(const UsbIds& ids);
inline constexpr std::uint16_t ProlificVendor = 0x067B;

enum class HostSystem { Linux, Windows };

// The program that holds a port open.
struct PortHolder {
    std::string program;
    long processId = 0;
    bool operator==(const PortHolder&) const = default;
};

// What the system tells of a port and of itself when the port fails, as far as it helps
// to say why.
struct PortFacts {
    std::optional<UsbIds> usb{};
    std::string serialNumber{};
    HostSystem system = HostSystem::Linux;
    bool brlttyInstalled = false;       // Linux: brltty takes some adapters for itself
    std::optional<PortHolder> holder{}; // where the system tells who holds the port
    bool operator==(const PortFacts&) const = default;
};

} // namespace qk7
