// max_len: 131072 (an entry's .json is capped at 64 KB)
#include <cstdint>
#include <string>

#include "HistoryFuzz.h"

using namespace qk7;

// The .json alone, beside a file that says nothing and then beside the file its image
// gives, as the history writes it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string info(reinterpret_cast<const char*>(data), size);
    const HistoryListing listing = CheckEntryPair(WriteEntryPair(info, ""), "");
    if (listing.entries.empty()) return 0;
    const UnitSettings& settings = listing.entries.front().settings;
    const std::string file = WriteStandardValues(settings.modes, settings.displayTexts).bytes;
    if (CheckEntryPair(WriteEntryPair(info, file), file).entries.empty()) __builtin_trap();
    return 0;
}
