#include <gtest/gtest.h>

#include "model/Grid.h"
#include "model/ModeColumns.h"

using namespace qk7;

namespace {

const DisplayTexts Texts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};

TEST(FormatTenths, ShowsSecondsWithOneDecimalAndAPoint) {
    const std::pair<int, const char*> cases[] = {
        {0, "0.0"}, {5, "0.5"}, {70, "7.0"}, {125, "12.5"}, {9999, "999.9"}, {65535, "6553.5"},
    };
    for (const auto& [tenths, shown] : cases)
        EXPECT_EQ(FormatTenths(tenths), shown) << tenths;
}

TEST(SetUpGrid, NumbersTheRowsAndHeadsTheValueColumns) {
    PlainGrid grid;
    SetUpGrid(Texts, grid);
    EXPECT_EQ(grid.cells[ColumnNumber][1], "1");
    EXPECT_EQ(grid.cells[ColumnNumber][16], "16");
    EXPECT_EQ(grid.cells[ColumnLead][0], "VZ");
    EXPECT_EQ(grid.cells[ColumnRepetitions][0], "RP");
    EXPECT_EQ(grid.cells[ColumnNumber][0], "");
    EXPECT_EQ(grid.cells[ColumnName][0], "");
}

TEST(ShowModeValues, FillsValuesAndSwitchesOfEveryRowNamedOrNot) {
    ModeTable modes{};
    modes[0] = {.values = {5, 80, 0, 1}};
    modes[1].ModeFlags = ModeFlagEndless;
    modes[2].ModeFlags = ModeFlagTurningTarget;
    modes[3].ModeFlags = 0xD0;
    modes[4].ModeFlags = 0xAF; // every bit but the two switches
    modes[15] = {.values = {999, 9999, 99, 10}};
    PlainGrid grid;
    grid.switches.fill(true);

    ShowModeValues(modes, grid);

    EXPECT_EQ(grid.cells[ColumnLead][1], "0.5");
    EXPECT_EQ(grid.cells[ColumnShot][1], "8.0");
    EXPECT_EQ(grid.cells[ColumnRunOn][1], "0.0");
    EXPECT_EQ(grid.cells[ColumnRepetitions][1], "1");
    EXPECT_EQ(grid.cells[ColumnLead][16], "99.9");
    EXPECT_EQ(grid.cells[ColumnShot][16], "999.9");
    EXPECT_EQ(grid.cells[ColumnRunOn][16], "9.9");
    EXPECT_EQ(grid.cells[ColumnRepetitions][16], "10");
    EXPECT_EQ(grid.cells[ColumnName][1], "") << "names are not its business";

    const std::pair<bool, bool> expected[] = {
        {false, false}, {true, false}, {false, true}, {true, true}, {false, false}};
    for (int entry = 0; entry < 5; ++entry) {
        EXPECT_EQ(grid.switches[entry], expected[entry].first) << entry;
        EXPECT_EQ(grid.switches[ModeCount + entry], expected[entry].second) << entry;
    }
}

TEST(TrimModeNames, TrimsFillersButKeepsLettersOfTheUpperHalf) {
    const std::pair<std::string, std::string> cases[] = {
        {"Duell" + std::string(11, ' '), "Duell"},
        {"Duell  ", "Duell"},
        {"Stra\xDF", "Stra\xDF"},
        {"Gel\xE4nde \xE4", "Gel\xE4nde \xE4"},
        {"Euro\x80", "Euro\x80"},
        {"Lauf\r\n", "Lauf"},
        {std::string("Nul\0\0", 5), "Nul"},
        {"Test\xFF", "Test"},
        {" innen", " innen"},
    };
    for (const auto& [stored, shown] : cases) {
        ModeTable modes{};
        modes[0].ModeName = stored;
        PlainGrid grid;
        TrimModeNames(modes);
        ShowModeNames(modes, Texts, grid);
        EXPECT_EQ(modes[0].ModeName, shown);
        EXPECT_EQ(grid.cells[ColumnName][1], shown);
    }
}

TEST(ShowModeNames, EmptiesRowsOfUnnamedModesButKeepsTheirSwitches) {
    ModeTable modes{};
    modes[0].ModeName = "Pistole";
    modes[1].ModeName = std::string(16, ' ');
    modes[2].ModeName = "\xFF" + std::string(15, ' ');
    modes[3].ModeName = "";
    for (ModeEntry& mode : modes) {
        mode.LeadTime() = 30;
        mode.ModeFlags = 0x50;
    }
    PlainGrid grid;
    ShowModeValues(modes, grid);

    TrimModeNames(modes);
    ShowModeNames(modes, Texts, grid);

    EXPECT_EQ(grid.cells[ColumnName][1], "Pistole");
    EXPECT_EQ(grid.cells[ColumnLead][1], "3.0");
    for (int entry = 1; entry < ModeCount; ++entry) {
        EXPECT_EQ(modes[entry].ModeName, "") << entry;
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            EXPECT_EQ(grid.cells[column][entry + 1], "") << entry << "/" << column;
        EXPECT_TRUE(grid.switches[entry]) << entry;
        EXPECT_TRUE(grid.switches[ModeCount + entry]) << entry;
    }
}

TEST(ShowModeNames, HeadsColumnsTwoToFiveWithTheFirstFourLabels) {
    ModeTable modes{};
    PlainGrid grid;
    ShowModeNames(modes, Texts, grid);
    EXPECT_EQ(grid.cells[ColumnLead][0], "VZ");
    EXPECT_EQ(grid.cells[ColumnShot][0], "SZ");
    EXPECT_EQ(grid.cells[ColumnRunOn][0], "NZ");
    EXPECT_EQ(grid.cells[ColumnRepetitions][0], "RP");
    for (const auto& column : grid.cells)
        for (const std::string& cell : column)
            EXPECT_NE(cell, "ZK");
}

TEST(TrimModeNames, LeavesTheSpareEntriesAlone) {
    ModeTable modes{};
    modes[16].ModeName = "Rest  ";
    TrimModeNames(modes);
    EXPECT_EQ(modes[16].ModeName, "Rest  ");
}

TEST(ModeFlagsFromSwitches, SetsTheBuiltBitAndTheRowsTwoSwitchesOnly) {
    struct Case {
        bool a, b;
        std::uint8_t flags;
    };
    const Case cases[] = {
        {false, false, 0x80}, {true, false, 0xC0}, {false, true, 0x90}, {true, true, 0xD0}};
    for (const Case& c : cases) {
        PlainGrid grid;
        grid.switches.fill(true); // the neighbours' boxes must not leak in
        grid.switches[2] = c.a;
        grid.switches[ModeCount + 2] = c.b;
        EXPECT_EQ(ModeFlagsFromSwitches(grid, 2), c.flags) << c.a << c.b;
    }
}

// The box a row's switch is shown in is the box it is read back from, whichever of the
// two switch sources showed it.
TEST(ShowModeRow, EachSwitchComesBackFromItsBox) {
    const std::pair<std::uint8_t, std::array<std::uint8_t, 8>> switches[] = {
        {0x80, {0, 0}}, {0xC0, {1, 0}}, {0x90, {0, 1}}, {0xD0, {1, 1}}};
    for (int entry = 0; entry < ModeCount; ++entry) {
        for (const auto& [flags, flagBits] : switches) {
            PlainGrid grid;
            grid.switches.fill(true);
            ShowModeRow({.FlagBits = flagBits, .ModeFlags = flags}, SwitchSource::ModeFlags, entry,
                        grid);
            EXPECT_EQ(ModeFlagsFromSwitches(grid, entry), flags) << entry;
            grid.switches.fill(true);
            ShowModeRow({.FlagBits = flagBits}, SwitchSource::FlagBits, entry, grid);
            EXPECT_EQ(ModeFlagsFromSwitches(grid, entry), flags) << entry;
        }
    }
}

TEST(GridColumns, EachCellColumnHasItsModeColumnAndTheOthersNone) {
    for (const ModeColumn& column : ModeColumns) {
        if (column.kind != ColumnKind::Switch) {
            EXPECT_EQ(ColumnAt(column.gridColumn), &column) << column.fileName;
        }
    }
    for (const int gridColumn : {-1, int(ColumnNumber), GridColumns})
        EXPECT_EQ(ColumnAt(gridColumn), nullptr) << gridColumn;
}

TEST(FilterGridKey, FiltersByColumn) {
    struct Case {
        int column;
        char typed;
        std::optional<char> result;
    };
    const Case cases[] = {
        {ColumnName, ',', ','},
        {ColumnName, 'x', 'x'},
        {ColumnName, '\xE4', '\xE4'},
        {ColumnName, KeyBackspace, KeyBackspace},
        {ColumnLead, ',', '.'},
        {ColumnShot, '.', '.'},
        {ColumnRunOn, ',', '.'},
        {ColumnLead, 'a', 'a'},
        {ColumnShot, '7', '7'},
        {ColumnRunOn, KeyBackspace, KeyBackspace},
        {ColumnRepetitions, '0', '0'},
        {ColumnRepetitions, '9', '9'},
        {ColumnRepetitions, KeyBackspace, KeyBackspace},
        {ColumnRepetitions, 'a', std::nullopt},
        {ColumnRepetitions, ',', std::nullopt},
        {ColumnRepetitions, '.', std::nullopt},
        {ColumnRepetitions, '-', std::nullopt},
        {ColumnRepetitions, '\r', std::nullopt},
        {ColumnNumber, ',', ','},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterGridKey(c.column, c.typed), c.result)
            << "column " << c.column << " char " << int(c.typed);
}

} // namespace
