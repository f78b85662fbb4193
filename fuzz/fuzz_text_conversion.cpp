#include <cstdint>
#include <optional>

#include "text/Cp1252.h"

using namespace qk7;

// Every byte has its character, and every character that Windows-1252 holds goes back to
// the byte it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t character = Cp1252ToUnicode(data[i]);
        const std::optional<std::uint8_t> back = UnicodeToCp1252(character);
        if (back && *back != data[i]) __builtin_trap();
    }
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto code = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (const std::optional<std::uint8_t> byte = UnicodeToCp1252(code))
            if (Cp1252ToUnicode(*byte) != code) __builtin_trap();
    }
    return 0;
}
