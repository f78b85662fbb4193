#include "model/Grid.h"

#include "model/ModeColumns.h"

namespace qk7 {

namespace {

constexpr int FirstModeRow = 1;

bool IsTrailingFiller(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code <= 32 || code == 0xFF;
}

bool IsTicked(const ModeEntry& mode, const ModeColumn& column, SwitchSource switches) {
    if (switches == SwitchSource::FlagBits) return mode.FlagBits[column.switchColumn] != 0;
    return (mode.ModeFlags & column.flag) != 0;
}

} // namespace

// Built from the integer so that no locale can turn the point into a comma.
std::string FormatTenths(int tenths) {
    return std::to_string(tenths / 10) + '.' + static_cast<char>('0' + tenths % 10);
}

PlainGrid EditableContents(const Grid& grid, ColumnTable columns) {
    PlainGrid contents(columns);
    for (int column = ColumnName; column < GridColumnCount(columns); ++column)
        for (int row = 1; row < GridRows; ++row)
            contents.cells[column][row] = grid.Cell(column, row);
    for (int box = 0; box < SwitchCount; ++box)
        contents.switches[box] = grid.Switch(box);
    return contents;
}

void FillEditable(const PlainGrid& contents, Grid& grid) {
    for (int column = ColumnName; column < static_cast<int>(contents.cells.size()); ++column)
        for (int row = 1; row < GridRows; ++row)
            grid.SetCell(column, row, contents.cells[column][row]);
    for (int box = 0; box < SwitchCount; ++box)
        grid.SetSwitch(box, contents.switches[box]);
}

void SetUpGrid(const DisplayTexts& displayTexts, Grid& grid, ColumnTable columns) {
    for (int entry = 0; entry < ModeCount; ++entry)
        grid.SetCell(ColumnNumber, FirstModeRow + entry, std::to_string(entry + 1));
    ShowHeaders(displayTexts, grid, columns);
}

void ShowHeaders(const DisplayTexts& displayTexts, Grid& grid, ColumnTable columns) {
    for (const ModeColumn& column : columns)
        if (column.header >= 0) grid.SetCell(column.gridColumn, 0, displayTexts[column.header]);
}

void ShowModeRow(const ModeEntry& mode, SwitchSource switches, int entry, Grid& grid,
                 ColumnTable columns) {
    const int row = FirstModeRow + entry;
    for (const ModeColumn& column : columns) {
        switch (column.kind) {
        case ColumnKind::Name:
            break;
        case ColumnKind::Time:
        case ColumnKind::Count:
            grid.SetCell(column.gridColumn, row,
                         ShownValue(column.kind, mode.values[column.value]));
            break;
        case ColumnKind::Switch:
            grid.SetSwitch(SwitchBox(column.switchColumn, entry), IsTicked(mode, column, switches));
            break;
        }
    }
}

void ShowModeValues(const ModeTable& modes, Grid& grid, ColumnTable columns) {
    for (int entry = 0; entry < ModeCount; ++entry)
        ShowModeRow(modes[entry], SwitchSource::ModeFlags, entry, grid, columns);
}

// Letters such as a trailing umlaut (0xE4) or sharp s (0xDF) belong to the name and stay.
void TrimModeNames(ModeTable& modes) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        std::string& name = modes[entry].ModeName;
        while (!name.empty() && IsTrailingFiller(name.back()))
            name.pop_back();
    }
}

void ShowModeNames(const ModeTable& modes, const DisplayTexts& displayTexts, Grid& grid,
                   ColumnTable columns) {
    ShowHeaders(displayTexts, grid, columns);
    for (int entry = 0; entry < ModeCount; ++entry) {
        const std::string& name = modes[entry].ModeName;
        const int row = FirstModeRow + entry;
        grid.SetCell(ColumnName, row, name);
        if (!name.empty()) continue;
        for (const ModeColumn& column : columns)
            if (column.gridColumn >= 0) grid.SetCell(column.gridColumn, row, "");
    }
}

std::uint8_t ModeFlagsFromSwitches(const Grid& grid, int entry) {
    std::uint8_t flags = ModeFlagBuilt;
    for (const ModeColumn& column : ModeColumns)
        if (column.kind == ColumnKind::Switch && grid.Switch(SwitchBox(column.switchColumn, entry)))
            flags |= column.flag;
    return flags;
}

std::optional<char> FilterGridKey(int column, char typed, ColumnTable columns) {
    const ModeColumn* cells = ColumnAt(column, columns);
    switch (cells ? cells->keys : KeyRule::Any) {
    case KeyRule::Decimal:
        return typed == ',' ? '.' : typed;
    case KeyRule::Digits:
        if ((typed >= '0' && typed <= '9') || typed == KeyBackspace) return typed;
        return std::nullopt;
    case KeyRule::Any:
        break;
    }
    return typed;
}

} // namespace qk7
