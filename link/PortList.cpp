#include "link/PortList.h"

#include <algorithm>
#include <string_view>

namespace qk7 {

namespace {

#ifdef _WIN32
constexpr char ExtraPortSeparator = ';';
#else
constexpr char ExtraPortSeparator = ':';
#endif

std::vector<std::string> SplitExtraPorts(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        const auto end = std::min(list.find(ExtraPortSeparator), list.size());
        if (end > 0) paths.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return paths;
}

} // namespace

std::vector<PortInfo> BuildPortList(std::vector<PortInfo> systemPorts, const char* extraPorts) {
    if (extraPorts) {
        for (auto& path : SplitExtraPorts(extraPorts))
            systemPorts.push_back({std::move(path), {}});
    }
    // std::string compares byte for byte, so COM10 comes before COM2.
    const auto byName = [](const PortInfo& a, const PortInfo& b) { return a.name < b.name; };
    std::stable_sort(systemPorts.begin(), systemPorts.end(), byName);
    // A path named twice would show as two entries for the same port; the system's
    // entry, with its details, comes first and stays.
    const auto sameName = [](const PortInfo& a, const PortInfo& b) { return a.name == b.name; };
    systemPorts.erase(std::unique(systemPorts.begin(), systemPorts.end(), sameName),
                      systemPorts.end());
    return systemPorts;
}

std::vector<PortEntry> PortsToShow(const std::vector<PortInfo>& available,
                                   const std::optional<std::string>& checked) {
    std::vector<PortEntry> entries;
    for (const PortInfo& port : available)
        entries.push_back({port, port.present});
    const auto sortsAfter = [](const PortEntry& entry, const std::string& name) {
        return entry.port.name < name;
    };
    if (checked) {
        const auto at = std::lower_bound(entries.begin(), entries.end(), *checked, sortsAfter);
        if (at == entries.end() || at->port.name != *checked)
            entries.insert(at, {{*checked, {}}, false});
    }
    return entries;
}

std::string AdapterText(const PortInfo& port) {
    if (!port.usb) return {};
    const std::string chip(AdapterChip(*port.usb));
    const std::string ids = UsbIdText(*port.usb);
    return chip.empty() ? ids : chip + " (" + ids + ")";
}

RememberedPort RememberPort(const PortInfo& port) {
    return {port.name, port.serialNumber, port.usb ? UsbIdText(*port.usb) : std::string()};
}

std::optional<std::size_t> FindRememberedPort(const std::vector<PortEntry>& ports,
                                              const RememberedPort& remembered) {
    const std::optional<UsbIds> usb = ParseUsbId(remembered.usbId);
    const auto index = [&](auto found) -> std::optional<std::size_t> {
        if (found == ports.end()) return std::nullopt;
        return static_cast<std::size_t>(found - ports.begin());
    };
    const auto isAdapter = [&](const PortEntry& entry) {
        return entry.present && usb && entry.port.usb == usb &&
               entry.port.serialNumber == remembered.serialNumber;
    };
    if (!remembered.serialNumber.empty())
        if (const auto found = index(std::ranges::find_if(ports, isAdapter))) return found;
    if (!remembered.name.empty()) {
        const auto named = std::ranges::find_if(
            ports, [&](const PortEntry& entry) { return entry.port.name == remembered.name; });
        if (const auto found = index(named)) return found;
    }
    // Two adapters without serial numbers cannot be told apart: then neither is taken.
    if (remembered.serialNumber.empty() && std::ranges::count_if(ports, isAdapter) == 1)
        return index(std::ranges::find_if(ports, isAdapter));
    return std::nullopt;
}

int ClampComNr(int comNr, int count) {
    if (comNr >= count) return count - 1;
    return std::max(comNr, -1);
}

} // namespace qk7
