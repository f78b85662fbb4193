#include "link/PortList.h"

#include <algorithm>
#include <string_view>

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

std::vector<std::string> BuildPortList(std::vector<std::string> systemPorts,
                                       const char* extraPorts) {
    if (extraPorts) {
        for (auto& path : SplitExtraPorts(extraPorts))
            systemPorts.push_back(std::move(path));
    }
    // std::string compares byte for byte, so COM10 comes before COM2.
    std::sort(systemPorts.begin(), systemPorts.end());
    // A path named twice would show as two entries for the same port.
    systemPorts.erase(std::unique(systemPorts.begin(), systemPorts.end()), systemPorts.end());
    return systemPorts;
}

int ClampComNr(int comNr, int count) {
    if (comNr >= count) return count - 1;
    return std::max(comNr, -1);
}
