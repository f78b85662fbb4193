#pragma once

#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "link/UnitGeneration.h"
#include "model/Grid.h"
#include "model/ValueDifferences.h"

namespace qk7 {

// A grid cell that a sending to a unit of the generation would not send as it stands,
// with the words that tell why: the cells the look before a sending lists
// (SendingChanges), and those the generation refuses as no number.
struct CellMark {
    int row = 0;
    int column = 0;
    std::string tip;
    bool operator==(const CellMark&) const = default;
};

std::vector<CellMark> CellMarks(const UnitGeneration& generation, const Grid& grid,
                                const TextTable& texts);

// A switch box (SwitchBox) marked like a cell.
struct SwitchMark {
    int box = 0;
    std::string tip;
    bool operator==(const SwitchMark&) const = default;
};

// The cells and switch boxes of the modes whose values the unit holds otherwise, each
// with the unit's value.
struct DifferenceMarks {
    std::vector<CellMark> cells;
    std::vector<SwitchMark> switches;
};
DifferenceMarks MarksOfDifferences(const std::vector<ValueDifference>& differences,
                                   const TextTable& texts);

} // namespace qk7
