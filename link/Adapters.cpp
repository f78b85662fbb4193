#include "link/Adapters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace qk7 {

namespace {

struct KnownChip {
    std::uint16_t vendor;
    std::string_view chip;
};

// The chips of nearly every USB serial adapter sold.
constexpr std::array KnownChips = {
    KnownChip{0x0403, "FTDI"},
    KnownChip{ProlificVendor, "Prolific PL2303"},
    KnownChip{0x1A86, "WCH CH340/CH341"},
    KnownChip{0x10C4, "Silicon Labs CP210x"},
};

std::optional<std::uint16_t> ParseHex4(std::string_view text) {
    std::uint16_t value = 0;
    if (text.size() != 4) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + 4, value, 16);
    if (error != std::errc() || end != text.data() + 4) return std::nullopt;
    return value;
}

} // namespace

std::string UsbIdText(const UsbIds& ids) {
    std::array<char, 10> text{};
    std::snprintf(text.data(), text.size(), "%04x:%04x", ids.vendor, ids.product);
    return text.data();
}

std::optional<UsbIds> ParseUsbId(std::string_view text) {
    if (text.size() != 9 || text[4] != ':') return std::nullopt;
    const std::optional<std::uint16_t> vendor = ParseHex4(text.substr(0, 4));
    const std::optional<std::uint16_t> product = ParseHex4(text.substr(5));
    if (!vendor || !product) return std::nullopt;
    return UsbIds{*vendor, *product};
}

std::string_view AdapterChip(const UsbIds& ids) {
    const auto known = std::ranges::find(KnownChips, ids.vendor, &KnownChip::vendor);
    return known == KnownChips.end() ? std::string_view() : known->chip;
}

} // namespace qk7
