#include "text/Cp1252.h"

#include <algorithm>
#include <array>

namespace qk7 {

namespace {

// 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

} // namespace

char16_t Cp1252ToUnicode(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char16_t(byte);
}

std::optional<std::uint8_t> UnicodeToCp1252(char16_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<std::uint8_t>(code);
    const auto found = std::find(HighControls.begin(), HighControls.end(), code);
    if (found == HighControls.end()) return std::nullopt;
    return static_cast<std::uint8_t>(0x80 + (found - HighControls.begin()));
}

} // namespace qk7
