#include "model/ModeColumns.h"

#include "model/Grid.h"

namespace qk7 {

const ModeColumn* ColumnAt(int gridColumn, ColumnTable columns) {
    // The switches have no grid column: -1 finds none of them.
    if (gridColumn < 0) return nullptr;
    for (const ModeColumn& column : columns)
        if (column.gridColumn == gridColumn) return &column;
    return nullptr;
}

std::string ShownValue(ColumnKind kind, int value) {
    return kind == ColumnKind::Time ? FormatTenths(value) : std::to_string(value);
}

} // namespace qk7
