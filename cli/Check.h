#pragma once

#include <optional>
#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "model/StandardValues.h"

namespace qk7 {

// What one line of a checked file became, as told to the user (Windows-1252, like the file).
struct CheckLine {
    std::string text;
    bool changed = false; // reading does not give what the line says
    int firstLine = 0;    // the lines it tells of; 0: past the file's end
    int lastLine = 0;
    // The value a standard-values line gives, or the slot of a language file's text (-1:
    // none), with what reading takes (as the file writes it) and what the line says.
    std::optional<StandardValueField> field{};
    int slot = -1;
    std::string read{};
    std::optional<std::string> meant{};
    // Lines are the same when they say the same.
    bool operator==(const CheckLine& other) const {
        return text == other.text && changed == other.changed;
    }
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
