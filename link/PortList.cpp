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

int ClampComNr(int comNr, int count) {
    if (comNr >= count) return count - 1;
    return std::max(comNr, -1);
}

} // namespace qk7
