#include "model/Grid.h"

namespace {

constexpr int FirstModeRow = 1;

bool IsTrailingFiller(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code <= 32 || code == 0xFF;
}

} // namespace

// Built from the integer so that no locale can turn the point into a comma.
std::string FormatTenths(int tenths) {
    return std::to_string(tenths / 10) + '.' + static_cast<char>('0' + tenths % 10);
}

void SetUpGrid(const DisplayTexts& displayTexts, Grid& grid) {
    for (int entry = 0; entry < ModeCount; ++entry)
        grid.SetCell(ColumnNumber, FirstModeRow + entry, std::to_string(entry + 1));
    ShowHeaders(displayTexts, grid);
}

void ShowHeaders(const DisplayTexts& displayTexts, Grid& grid) {
    for (int column = ColumnLead; column <= ColumnRepetitions; ++column)
        grid.SetCell(column, 0, displayTexts[column - ColumnLead]);
}

void ShowModeValues(const ModeTable& modes, Grid& grid) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        const ModeEntry& mode = modes[entry];
        const int row = FirstModeRow + entry;
        grid.SetCell(ColumnLead, row, FormatTenths(mode.LeadTime));
        grid.SetCell(ColumnShot, row, FormatTenths(mode.ShotTime));
        grid.SetCell(ColumnRunOn, row, FormatTenths(mode.RunOnTime));
        grid.SetCell(ColumnRepetitions, row, std::to_string(mode.Repetitions));
        grid.SetSwitch(entry, (mode.ModeFlags & ModeFlagEndless) != 0);
        grid.SetSwitch(ModeCount + entry, (mode.ModeFlags & ModeFlagTurningTarget) != 0);
    }
}

// Trims blanks, control characters and the unit's 0xFF "unused" marker; letters such as
// a trailing umlaut (0xE4) or sharp s (0xDF) belong to the name and stay.
void ShowModeNames(ModeTable& modes, const DisplayTexts& displayTexts, Grid& grid) {
    ShowHeaders(displayTexts, grid);
    for (int entry = 0; entry < ModeCount; ++entry) {
        std::string& name = modes[entry].ModeName;
        while (!name.empty() && IsTrailingFiller(name.back()))
            name.pop_back();
        const int row = FirstModeRow + entry;
        grid.SetCell(ColumnName, row, name);
        if (name.empty()) {
            for (int column = ColumnName; column <= ColumnRepetitions; ++column)
                grid.SetCell(column, row, "");
        }
    }
}

void TrimModeNames(ModeTable& modes) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        std::string& name = modes[entry].ModeName;
        while (!name.empty() && IsTrailingFiller(name.back()))
            name.pop_back();
    }
}

std::uint8_t ModeFlagsFromSwitches(const Grid& grid, int entry) {
    std::uint8_t flags = ModeFlagBuilt;
    if (grid.Switch(entry)) flags |= ModeFlagEndless;
    if (grid.Switch(ModeCount + entry)) flags |= ModeFlagTurningTarget;
    return flags;
}

std::optional<char> FilterGridKey(int column, char typed) {
    switch (column) {
    case ColumnLead:
    case ColumnShot:
    case ColumnRunOn:
        return typed == ',' ? '.' : typed;
    case ColumnRepetitions:
        if ((typed >= '0' && typed <= '9') || typed == KeyBackspace) return typed;
        return std::nullopt;
    default:
        return typed;
    }
}
