#include "link/SendingChanges.h"

#include "model/CellConversions.h"

namespace qk7 {

namespace {

// The value the text stands for exactly, as the column holds it; nullopt when none.
std::optional<long long> TypedValue(ColumnKind kind, const std::string& text) {
    if (kind == ColumnKind::Time) return ExactTenths(text);
    return ReadWholeNumber(text);
}

} // namespace

std::vector<CellChange> SendingChanges(const UnitGeneration& generation, const Grid& grid) {
    std::vector<CellChange> changes;
    for (int row = 1; row <= ModeCount; ++row) {
        const std::string name = grid.Cell(ColumnName, row);
        if (name.empty()) continue;
        if (static_cast<int>(name.size()) > generation.nameLength)
            changes.push_back({row, ColumnName, name, name.substr(0, generation.nameLength)});
        for (const ModeColumn& column : ModeColumns) {
            if (column.value < 0) continue;
            const std::string text = grid.Cell(column.gridColumn, row);
            const std::optional<int> sent = LineValue(generation, column.gridColumn, text);
            if (!sent) continue;
            const std::optional<long long> typed = TypedValue(column.kind, text);
            if (!typed || *typed != *sent)
                changes.push_back({row, column.gridColumn, text, ShownValue(column.kind, *sent)});
        }
    }
    return changes;
}

} // namespace qk7
