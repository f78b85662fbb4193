#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/ModeColumns.h"
#include "model/ModeTable.h"

namespace qk7 {

// The user's working copy of the modes: a grid of GridColumnCount x 17 rows (row 0 and
// column 0 are headers) and 32 switch boxes. Box i (0..15) is switch A of row i + 1,
// box 16 + i switch B of row i + 1. The window implements it on its widgets; tests
// and the simulator use PlainGrid.
constexpr int GridRows = 17;
constexpr int SwitchCount = 32;

// A cell of the grid.
struct GridPlace {
    int column = 0;
    int row = 0;
    bool operator==(const GridPlace&) const = default;
};

// The box of a mode entry's switch in switch column 0 (A) or 1 (B).
constexpr int SwitchBox(int switchColumn, int entry) {
    return switchColumn * ModeCount + entry;
}

class Grid {
public:
    virtual ~Grid() = default;
    virtual std::string Cell(int column, int row) const = 0;
    virtual void SetCell(int column, int row, const std::string& text) = 0;
    virtual bool Switch(int box) const = 0;
    virtual void SetSwitch(int box, bool ticked) = 0;
};

class PlainGrid : public Grid {
public:
    PlainGrid() : PlainGrid(ModeColumns) {}
    explicit PlainGrid(ColumnTable columns) : cells(GridColumnCount(columns)) {}
    std::string Cell(int column, int row) const override { return cells[column][row]; }
    void SetCell(int column, int row, const std::string& text) override {
        cells[column][row] = text;
    }
    bool Switch(int box) const override { return switches[box]; }
    void SetSwitch(int box, bool ticked) override { switches[box] = ticked; }

    std::vector<std::array<std::string, GridRows>> cells;
    std::array<bool, SwitchCount> switches{};
    bool operator==(const PlainGrid& other) const {
        return cells == other.cells && switches == other.switches;
    }
};

// What the user can change in a grid: the cells of the names and values of modes 1..16
// and the switch boxes; the fixed cells stay empty.
PlainGrid EditableContents(const Grid& grid, ColumnTable columns = ModeColumns);
// Puts such contents back; the fixed cells are left alone.
void FillEditable(const PlainGrid& contents, Grid& grid);

// "%3.1f" of tenths x 0.1, always with a point: 70 -> "7.0", 5 -> "0.5".
std::string FormatTenths(int tenths);

// Row numbers 1..16 in column 0 and the headers of columns 2..5.
void SetUpGrid(const DisplayTexts& displayTexts, Grid& grid, ColumnTable columns = ModeColumns);
// Row 0, columns 2..5 <- DisplayTexts 0..3.
void ShowHeaders(const DisplayTexts& displayTexts, Grid& grid, ColumnTable columns = ModeColumns);
// Where a row's switch boxes come from: the unit's flag byte (what a read-out or a sending
// gives), or FlagBits (what the standard values give).
enum class SwitchSource { ModeFlags, FlagBits };
// Row entry + 1: the cells of the values and the switch boxes; the name is left alone.
void ShowModeRow(const ModeEntry& mode, SwitchSource switches, int entry, Grid& grid,
                 ColumnTable columns = ModeColumns);
// Times, repetitions and switch boxes (from ModeFlags) of all 16 rows from the model.
void ShowModeValues(const ModeTable& modes, Grid& grid, ColumnTable columns = ModeColumns);
// Drops from the names of modes 1..16 their trailing blanks, control characters and the
// unit's 0xFF "unused" marker, so that such a mode has no name.
void TrimModeNames(ModeTable& modes);
// Headers and names; empties the rows of unnamed modes. Called after TrimModeNames.
void ShowModeNames(const ModeTable& modes, const DisplayTexts& displayTexts, Grid& grid,
                   ColumnTable columns = ModeColumns);
// The flag byte of mode entry i from its two switch boxes.
std::uint8_t ModeFlagsFromSwitches(const Grid& grid, int entry);

constexpr char KeyBackspace = 8;
constexpr char KeyEnter = 13;
// What a character typed into the given grid column becomes; nullopt: it is discarded.
std::optional<char> FilterGridKey(int column, char typed, ColumnTable columns = ModeColumns);

} // namespace qk7
