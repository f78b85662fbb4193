#pragma once

#include <string>
#include <vector>

#include "model/ModeTable.h"
#include "model/StandardValues.h"
#include "model/ValueDifferences.h"

namespace qk7 {

struct StandardValuesText {
    std::string bytes;
    // The values the file cannot hold as they are: what loading it gives instead.
    std::vector<ValueDifference> losses;
};

// The standard-values file of these display texts and of modes 1 to 16 up to the last
// named one, with the switches of each mode's flag byte (ModeFlags) as the unit holds
// them. Loading it gives the same display texts, names, times, repetitions and switches
// for every named mode, except the losses; numbers are written as they are, so that a
// value beyond the file's limits is seen in the file.
StandardValuesText WriteStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts,
                                       ColumnTable columns = ModeColumns);

} // namespace qk7
