#pragma once

#include <cstdint>
#include <optional>

namespace qk7 {

// Windows-1252 <-> Unicode, one character at a time. The five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same value, so every byte survives a round trip.
char16_t Cp1252ToUnicode(std::uint8_t byte);

// nullopt when Windows-1252 cannot hold the character.
std::optional<std::uint8_t> UnicodeToCp1252(char16_t code);

} // namespace qk7
