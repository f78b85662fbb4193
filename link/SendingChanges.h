#pragma once

#include <string>
#include <vector>

#include "link/UnitGeneration.h"
#include "model/Grid.h"

namespace qk7 {

// A grid cell whose text the unit would not get as it stands.
struct CellChange {
    int row = 0;
    int column = 0;
    std::string typed;
    std::string sent; // as the grid shows it after the sending
    bool operator==(const CellChange&) const = default;
};

// What a sending to a unit of the generation gives in place of what the grid shows: each
// value cell of a named row whose value the unit gets otherwise (beyond the unit's range,
// finer than a tenth, empty, or text the unit reads as some number), and each name longer
// than the unit holds. A cell the generation refuses as no number is no change: the
// sending stops on it.
std::vector<CellChange> SendingChanges(const UnitGeneration& generation, const Grid& grid);

} // namespace qk7
