// max_len: 131072 (an entry's .json and .txt are each capped at 64 KB)
#include <cstdint>
#include <string>

#include "HistoryFuzz.h"

using namespace qk7;

// The .json and the .txt of one entry: the first two bytes give the length of the .json,
// which follows them; the rest is the .txt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t infoSize = std::min<std::size_t>(data[0] | data[1] << 8, bytes.size());
    const std::string file = bytes.substr(infoSize);
    CheckEntryPair(WriteEntryPair(bytes.substr(0, infoSize), file), file);
    return 0;
}
