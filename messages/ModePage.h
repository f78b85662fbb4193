#pragma once

#include <string>
#include <utility>
#include <vector>

#include "i18n/TextTable.h"
#include "model/ModeColumns.h"
#include "model/ModeTable.h"

namespace qk7 {

// What the page of the modes for the notice board says, in the text table's language
// (Windows-1252 texts); how it is laid out is the painter's business.
struct ModePage {
    using Line = std::pair<std::string, std::string>; // caption, text
    std::string title;
    std::vector<std::string> header;            // mode number, then the columns of a mode
    std::vector<std::vector<std::string>> rows; // one per named mode
    std::string lineOneHeading;
    std::vector<Line> lineOneTexts;
    std::string labelsHeading;
    std::vector<Line> labels;
    ColumnTable columns = ModeColumns; // those of the header and the rows, after the number
};

// source: the unit's port or the file; when: the date and time, as the language writes
// them. The switches come from each mode's flag byte (ModeFlags).
ModePage MakeModePage(const std::string& source, const std::string& when, const ModeTable& modes,
                      const DisplayTexts& displayTexts, const TextTable& texts,
                      ColumnTable columns = ModeColumns);

// The columns of a spreadsheet of the modes: the mode number, then the columns given.
std::vector<std::string> SheetHeader(const TextTable& texts, ColumnTable columns = ModeColumns);

} // namespace qk7
