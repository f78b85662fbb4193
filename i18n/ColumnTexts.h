#pragma once

#include <string>

#include "i18n/TextTable.h"
#include "model/ModeColumns.h"

namespace qk7 {

// The texts of a mode's column: its heading on the page and in spreadsheets, its line in
// the main window's legend, which a value column's label begins, and the name of its
// value in a mode, as messages and lists of differences give it.
struct ColumnTexts {
    TextSlot heading;
    TextSlot legend;
    TextSlot field;
};

// A column without slots (one a test adds) gives none: all are 0.
ColumnTexts TextsOf(const ModeColumn& column);

// Those texts in the table's language; a column without slots gives its own words.
struct ColumnWording {
    std::string heading;
    std::string legend;
    std::string field;
};
ColumnWording WordingOf(const ModeColumn& column, const TextTable& texts);

// The object name of the column's legend line, by which it is found: "legendLeadTime".
std::string LegendName(const ModeColumn& column);

} // namespace qk7
