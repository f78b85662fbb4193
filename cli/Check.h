#pragma once

#include <optional>
#include <string>
#include <vector>

#include "i18n/TextTable.h"

namespace qk7 {

// What one line of a checked file became, as told to the user (Windows-1252, like the file).
struct CheckLine {
    std::string text;
    bool changed = false; // reading does not give what the line says
    bool operator==(const CheckLine&) const = default;
};

struct CheckReport {
    bool languageFile = false;
    std::vector<CheckLine> lines;
    bool Changed() const;
};

// Reads the file as the window reads it, as a language file when its name is "langu.*"
// and as a standard-values file otherwise, and tells line by line what it gives;
// nullopt when the file cannot be opened. The report is in the texts' language.
std::optional<CheckReport> CheckFile(const std::string& path, const TextTable& texts);

} // namespace qk7
