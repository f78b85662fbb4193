#pragma once

#include "i18n/TextTable.h"
#include "model/ModeColumns.h"

namespace qk7 {

// The texts of a mode's column: its heading on the page and in spreadsheets, and its line
// in the main window's legend, which a value column's label begins.
struct ColumnTexts {
    TextSlot heading;
    TextSlot legend;
    const char* legendName; // the legend line's object name, by which it is found
};

ColumnTexts TextsOf(const ModeColumn& column);

} // namespace qk7
