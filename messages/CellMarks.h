#pragma once

#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "link/UnitGeneration.h"
#include "model/Grid.h"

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

} // namespace qk7
