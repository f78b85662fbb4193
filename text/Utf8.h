#pragma once

#include <optional>
#include <string>

namespace qk7 {

// Windows-1252 text <-> UTF-8, for files that other programs write and read.

std::string Utf8FromCp1252(const std::string& text);

// nullopt when the bytes are no valid UTF-8 or hold a character Windows-1252 lacks.
std::optional<std::string> Cp1252FromUtf8(const std::string& utf8);

bool IsValidUtf8(const std::string& bytes);

// UTF-16 bytes (without their byte-order mark) as UTF-8; nullopt on a lone surrogate or
// an odd byte at the end.
std::optional<std::string> Utf8FromUtf16(const std::string& bytes, bool bigEndian);

} // namespace qk7
