// max_len: 4194304 (files of megabytes)
#include <cstdint>
#include <string>

#include "text/TextFile.h"

using namespace qk7;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string decoded = DecodeTextLine(line);
    // Decoding only ever removes or replaces characters.
    if (decoded.size() > line.size()) __builtin_trap();
    DecodeLineInDetail(line, false);
    return 0;
}
