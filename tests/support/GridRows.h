#pragma once

#include <string>
#include <vector>

#include "model/Grid.h"

namespace qk7 {

// Mode 1 named, the other cells of its row plain values that every unit takes as they
// are, the cell under test in row 1 holding `typed`.
inline PlainGrid RowWith(int column, const std::string& typed) {
    PlainGrid grid;
    const std::vector<std::string> row = {"Duell", "7.0", "3.0", "2.0", "5"};
    for (int c = ColumnName; c <= ColumnRepetitions; ++c)
        grid.SetCell(c, 1, c == column ? typed : row[c - ColumnName]);
    return grid;
}

} // namespace qk7
