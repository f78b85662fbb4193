#pragma once

#include <array>
#include <string>

#include "i18n/TextTable.h"
#include "model/ModeColumns.h"
#include "model/ModeTable.h"

namespace qk7 {

// What the unit takes of the lead, shot and run-on times (tenths) and the repetitions.
using LegendRanges = std::array<ValueLimits, 4>;

// A legend line of a value the unit takes, 0..3 as the ranges: it begins with the value's
// label (DisplayTexts 0..3) and ends in its range, in place of the one in brackets that the
// text ends with.
std::string LegendValueLine(const TextTable& texts, TextSlot slot, int value,
                            const DisplayTexts& displayTexts, const LegendRanges& ranges);

} // namespace qk7
