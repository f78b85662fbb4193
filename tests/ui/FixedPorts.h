#pragma once

#include <string>
#include <vector>

#include "ui/PortChoice.h"

namespace qk7 {

// A port list that never changes: ports by name alone, in the order given.
inline PortChoice::PortSource FixedPorts(const std::vector<std::string>& names) {
    std::vector<PortInfo> ports;
    for (const std::string& name : names)
        ports.push_back({name, {}});
    return [ports] { return ports; };
}

} // namespace qk7
