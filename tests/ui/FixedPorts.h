#pragma once

#include <string>
#include <vector>

#include "ui/MainWindow.h"

// Ports by name alone, in the order given.
inline std::vector<PortInfo> PortInfos(const std::vector<std::string>& names) {
    std::vector<PortInfo> ports;
    for (const std::string& name : names)
        ports.push_back({name, {}});
    return ports;
}

// A port list that never changes.
inline MainWindow::PortSource FixedPorts(const std::vector<std::string>& names) {
    return [ports = PortInfos(names)] { return ports; };
}
