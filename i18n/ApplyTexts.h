#pragma once

#include <map>
#include <string>

#include "i18n/TextTable.h"
#include "model/ModeColumns.h"
#include "model/ModeTable.h"

namespace qk7 {

// What the unit takes in each value column (times in tenths), by grid column.
using LegendRanges = std::map<int, ValueLimits>;

// The legend has a line per column; a value column's begins with its label (DisplayTexts)
// and ends in its range, in place of the one in brackets that the text ends with.
std::string LegendLine(const TextTable& texts, const ModeColumn& column,
                       const DisplayTexts& displayTexts, const LegendRanges& ranges);

} // namespace qk7
