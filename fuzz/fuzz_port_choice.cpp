#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "cli/CommandLine.h"
#include "link/PortList.h"

using namespace qk7;

// Whatever the system and QK7_EXTRA_PORTS list, the list is sorted and names each port
// once; a PORT argument of digits picks an entry of it or is refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<PortInfo> system(input.ConsumeIntegralInRange(0, 8));
    for (PortInfo& port : system)
        port = {input.ConsumeRandomLengthString(32), input.ConsumeRandomLengthString(32)};
    const std::string extra = input.ConsumeRandomLengthString(256);
    const std::string argument = input.ConsumeRemainingBytesAsString();

    const std::vector<PortInfo> ports = BuildPortList(system, extra.c_str());
    const auto byName = [](const PortInfo& a, const PortInfo& b) { return a.name < b.name; };
    const auto sameName = [](const PortInfo& a, const PortInfo& b) { return a.name == b.name; };
    if (!std::is_sorted(ports.begin(), ports.end(), byName)) __builtin_trap();
    if (std::adjacent_find(ports.begin(), ports.end(), sameName) != ports.end()) __builtin_trap();

    std::vector<std::string> names;
    for (const PortInfo& port : ports)
        names.push_back(port.name);
    const bool digits =
        !argument.empty() &&
        std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; });
    try {
        const std::string chosen = ChoosePort(argument, names);
        if (digits && std::find(names.begin(), names.end(), chosen) == names.end())
            __builtin_trap();
    } catch (const UsageError&) {
        if (!digits) __builtin_trap();
    }
    return 0;
}
