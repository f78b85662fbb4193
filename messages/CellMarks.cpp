#include "messages/CellMarks.h"

#include "link/SendingChanges.h"
#include "model/ModeColumns.h"

namespace qk7 {

namespace {

std::string AllowedRange(const UnitGeneration& generation, int column, const TextTable& texts) {
    const ValueLimits& range = generation.limits.at(column).range;
    const ColumnKind kind = ColumnAt(column)->kind;
    return FillIn(texts[TextCellAllowed],
                  {ShownValue(kind, range.low), ShownValue(kind, range.high)});
}

std::string ChangeTip(const UnitGeneration& generation, const CellChange& change,
                      const TextTable& texts) {
    const std::string first =
        change.column == ColumnName
            ? FillIn(texts[TextCellNameLength], {std::to_string(generation.nameLength)})
            : AllowedRange(generation, change.column, texts);
    return first + '\n' + FillIn(texts[TextCellSent], {change.sent});
}

} // namespace

std::vector<CellMark> CellMarks(const UnitGeneration& generation, const Grid& grid,
                                const TextTable& texts) {
    std::vector<CellMark> marks;
    for (const CellChange& change : SendingChanges(generation, grid))
        marks.push_back({change.row, change.column, ChangeTip(generation, change, texts)});
    for (const CellProblem& cell : UnreadableCells(generation, grid))
        marks.push_back(
            {cell.row, cell.column,
             texts[TextCellNoNumber] + '\n' + AllowedRange(generation, cell.column, texts)});
    return marks;
}

DifferenceMarks MarksOfDifferences(const std::vector<ValueDifference>& differences,
                                   const TextTable& texts) {
    DifferenceMarks marks;
    for (const ValueDifference& difference : differences) {
        if (difference.field.value == StandardValue::DisplayText) continue;
        const ModeColumn& column = ColumnOf(difference.field.value);
        const std::string tip =
            FillIn(texts[TextUnitHolds], {ShownFieldValue(difference.field, difference.kept)});
        const int entry = difference.field.index;
        if (column.kind == ColumnKind::Switch)
            marks.switches.push_back({SwitchBox(column.switchColumn, entry), tip});
        else
            marks.cells.push_back({entry + 1, column.gridColumn, tip});
    }
    return marks;
}

} // namespace qk7
