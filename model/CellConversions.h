#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qk7 {

// What the text of a grid cell says as a number, read as each generation of unit reads
// it; the limits of the unit's fields are applied by whoever sends the value.

// A time cell read leniently, in tenths: "12,5" and "12.5" -> 125, "12" -> 120, "" -> 10;
// never refused.
int ParseTenths(const std::string& text);

// A time cell read strictly as a decimal number with a point, in tenths (x 10, rounded to
// single precision and truncated toward zero): "12.35" -> 123, "1e1" -> 100. nullopt when
// the text is no such number (also when empty). Far out of range: the lowest or highest
// long long.
std::optional<long long> ReadTenths(const std::string& text);

// The time that a cell says, in whole tenths, with "." or "," as the decimal separator:
// "12,5" and "12.50" -> 125. nullopt when the text is no number, or one that whole tenths
// cannot hold ("12.55", "", and numbers beyond 18 digits).
std::optional<long long> ExactTenths(const std::string& text);

// A whole 32-bit number: leading blanks and a sign allowed, nothing after the digits.
std::optional<std::int32_t> ReadWholeNumber(const std::string& text);

} // namespace qk7
