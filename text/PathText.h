#pragma once

#include <filesystem>
#include <string>

namespace qk7 {

// The tool keeps a path as an 8-bit text in the system's own encoding: on Windows the ANSI
// code page, which fopen, the registry's A functions and Qt's encodeName use; elsewhere
// the bytes as they are.
std::filesystem::path PathFromText(const std::string& text);
std::string TextFromPath(const std::filesystem::path& path);

} // namespace qk7
