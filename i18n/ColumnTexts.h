#pragma once

#include <string>

#include "i18n/TextTable.h"
#include "model/ModeColumns.h"

namespace qk7 {

// A column's texts (ColumnTexts) in the table's language; a column without slots gives its
// own words.
struct ColumnWording {
    std::string heading;
    std::string legend;
    std::string field;
};
ColumnWording WordingOf(const ModeColumn& column, const TextTable& texts);

// The object name of the column's legend line, by which it is found: "legendLeadTime".
std::string LegendName(const ModeColumn& column);

} // namespace qk7
