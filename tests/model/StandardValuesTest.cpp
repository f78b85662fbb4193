#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/StandardValues.h"
#include "support/TempDir.h"

using namespace qk7;

namespace {

const std::string DisplayLines = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n";

std::string Group(const std::string& name, int lead, int shot, int runOn, int repetitions,
                  int switchA, int switchB) {
    std::string group = name + "\n";
    for (const int value : {lead, shot, runOn, repetitions, switchA, switchB})
        group += std::to_string(value) + "\n";
    return group;
}

struct Values {
    std::uint16_t lead, shot, runOn, repetitions;
    std::uint8_t switchA, switchB;
    bool operator==(const Values&) const = default;
};

Values ValuesOf(const ModeEntry& mode) {
    return {mode.LeadTime(),    mode.ShotTime(),  mode.RunOnTime(),
            mode.Repetitions(), mode.FlagBits[0], mode.FlagBits[1]};
}

void PrintTo(const Values& v, std::ostream* os) {
    *os << v.lead << ", " << v.shot << ", " << v.runOn << ", " << v.repetitions << ", "
        << int(v.switchA) << ", " << int(v.switchB);
}

// Loads a file into a model that already holds something everywhere.
class StandardValues : public testing::Test {
protected:
    StandardValues() {
        for (ModeEntry& mode : modes) {
            mode = {{111, 222, 33, 4}, {1, 1, 7, 7, 7, 7, 7, 7}, 0xD0, "former"};
        }
        displayTexts.fill("former");
    }

    void Load(const std::string& bytes) {
        LoadStandardValuesFrom(dir.Write("K7Std.txt", bytes), modes, displayTexts);
    }

    TempDir dir;
    ModeTable modes;
    DisplayTexts displayTexts;
};

TEST(StandardValuesInteger, ReadsLikeAnIntThatWraps) {
    for (const auto& [text, value] : std::vector<std::pair<std::string, std::int32_t>>{
             {"70", 70},
             {"  -1", -1},
             {"\t+5", 5},
             {"7.5", 7},
             {"12abc", 12},
             {"abc", 0},
             {"", 0},
             {"-", 0},
             {"- 5", 0},
             {"2147483648", -2147483647 - 1},
             {"4294967297", 1},
             {"99999999999999999999", 1661992959},
         })
        EXPECT_EQ(ScanInteger(text).value, value) << testing::PrintToString(text);
}

struct ConversionCase {
    const char* name;
    std::string lines; // the six number lines of a group
    Values values;
};

class StandardValuesConversion : public StandardValues,
                                 public testing::WithParamInterface<ConversionCase> {};

TEST_P(StandardValuesConversion, WrapsToTheFieldThenLimits) {
    Load(DisplayLines + "Mode\n" + GetParam().lines);
    EXPECT_EQ(ValuesOf(modes[0]), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, StandardValuesConversion,
    testing::Values(
        ConversionCase{"InRange", "70\n80\n20\n1\n0\n1", {70, 80, 20, 1, 0, 1}},
        ConversionCase{"AboveTheLimits", "1000\n10000\n100\n12\n2\n257", {999, 9999, 99, 10, 1, 1}},
        ConversionCase{"BelowTheLimits", "0\n5\n0\n0\n-1\n256", {0, 10, 0, 1, 0, 0}},
        ConversionCase{"NegativeWrapsHigh", "-1\n-1\n-1\n-1\n-1\n-1", {999, 9999, 99, 10, 0, 0}},
        ConversionCase{
            "SixteenBitWrap", "65536\n65545\n65537\n65541\n128\n255", {0, 10, 1, 5, 0, 0}},
        ConversionCase{"Remarks", "70\tlead\n80 # shot\n7.5\n3x\n 1\n+1", {70, 80, 7, 3, 1, 1}},
        ConversionCase{"Missing", "", {0, 10, 0, 1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the loader makes of a text as the line of the first mode group for ModeColumns[column].
StandardValuesLine LoadedLine(std::size_t column, const std::string& text) {
    std::string group;
    for (std::size_t i = 0; i < ModeColumns.size(); ++i)
        group += (i == column ? text : "1") + "\n";
    std::istringstream in(DisplayLines + group);
    ModeTable modes{};
    DisplayTexts displayTexts;
    std::optional<StandardValuesLine> loaded;
    ReadStandardValues(in, modes, displayTexts, [&](const StandardValuesLine& line) {
        if (line.field == StandardValueField{ModeGroupLine(column), 0}) loaded = line;
    });
    return loaded.value();
}

// Each mode column's limits in the table are the ones the loader applies at both ends.
TEST(StandardValuesLimits, EachColumnIsLimitedByItsLimitsInTheTable) {
    for (std::size_t i = 0; i < ModeColumns.size(); ++i) {
        const ModeColumn& column = ModeColumns[i];
        const auto [low, high] = column.file;
        if (column.kind == ColumnKind::Name) {
            EXPECT_EQ(LoadedLine(i, std::string(high + 1, 'N')).taken, std::string(high, 'N'));
            EXPECT_EQ(LoadedLine(i, std::string(high, 'N')).taken, std::string(high, 'N'));
            continue;
        }
        std::vector<std::pair<int, int>> cases = {{low, low}, {high, high}, {high + 1, high}};
        if (low > 0) cases.push_back({low - 1, low});
        for (const auto& [written, stored] : cases)
            EXPECT_EQ(LoadedLine(i, std::to_string(written)).stored, stored)
                << column.fileName << ": " << written;
    }
}

TEST_F(StandardValues, CutsTextsToTheirLengths) {
    Load("123456789012345\nAchtung\nStart\nVZ3\nSZ\nNZ\nRP\nZK\n"
         "12345678901234567890\n1\n");
    EXPECT_EQ(displayTexts[5], "123456789012");
    EXPECT_EQ(displayTexts[6], "Achtung");
    EXPECT_EQ(displayTexts[0], "VZ");
    EXPECT_EQ(modes[0].ModeName, "1234567890123456");
}

TEST_F(StandardValues, ResetLeavesFlagsAndSpareEntries) {
    Load(DisplayLines + Group("A", 1, 20, 3, 4, 1, 0) + Group("B", 5, 60, 7, 8, 0, 1));
    EXPECT_EQ(displayTexts,
              (DisplayTexts{"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"}));
    EXPECT_EQ(modes[0].ModeName, "A");
    EXPECT_EQ(ValuesOf(modes[0]), (Values{1, 20, 3, 4, 1, 0}));
    EXPECT_EQ(ValuesOf(modes[1]), (Values{5, 60, 7, 8, 0, 1}));
    for (int i = 0; i < ModeTableSize; ++i) {
        EXPECT_EQ(modes[i].ModeFlags, 0xD0) << i;
        EXPECT_EQ(modes[i].FlagBits[2], 7) << i;
    }
    for (int i = 3; i < ModeCount; ++i) {
        EXPECT_EQ(modes[i].ModeName, "") << i;
        EXPECT_EQ(ValuesOf(modes[i]), (Values{0, 0, 0, 0, 0, 0})) << i;
    }
    for (int i = ModeCount; i < ModeTableSize; ++i) {
        EXPECT_EQ(modes[i].ModeName, "former") << i;
        EXPECT_EQ(modes[i].LeadTime(), 111) << i;
    }
}

TEST_F(StandardValues, ALineBreakAtTheEndReadsOneMoreEmptyGroup) {
    const std::string lastGroup = Group("A", 1, 20, 3, 4, 1, 0);
    Load(DisplayLines + lastGroup);
    EXPECT_EQ(modes[1].ModeName, "");
    EXPECT_EQ(ValuesOf(modes[1]), (Values{0, 10, 0, 1, 0, 0}));

    Load(DisplayLines + lastGroup.substr(0, lastGroup.size() - 1));
    EXPECT_EQ(ValuesOf(modes[0]), (Values{1, 20, 3, 4, 1, 0}));
    EXPECT_EQ(ValuesOf(modes[1]), (Values{0, 0, 0, 0, 0, 0}));
}

TEST_F(StandardValues, ShortFiles) {
    Load("");
    EXPECT_EQ(displayTexts, DisplayTexts{});
    EXPECT_EQ(modes[0].ModeName, "");
    EXPECT_EQ(ValuesOf(modes[0]), (Values{0, 0, 0, 0, 0, 0}));

    Load(DisplayLines);
    EXPECT_EQ(displayTexts[4], "ZK");
    for (int i = 0; i < ModeCount; ++i)
        EXPECT_EQ(modes[i].ModeName, "") << i;

    Load("Bereit\r\nAchtung\r\n");
    EXPECT_EQ(displayTexts[6], "Achtung");
    EXPECT_EQ(displayTexts[7], "");
}

TEST_F(StandardValues, ABlankLineBetweenGroupsIsSkipped) {
    Load(DisplayLines + Group("A", 1, 20, 3, 4, 1, 0) + "\n" + Group("B", 5, 60, 7, 8, 0, 1));
    EXPECT_EQ(modes[1].ModeName, "B");
    EXPECT_EQ(ValuesOf(modes[1]), (Values{5, 60, 7, 8, 0, 1}));
}

TEST_F(StandardValues, CrLfReadsLikeLf) {
    std::string bytes = DisplayLines + Group("A", 1, 20, 3, 4, 1, 0);
    for (std::size_t at = 0; (at = bytes.find('\n', at)) != std::string::npos; at += 2)
        bytes.insert(at, "\r");
    Load(bytes);
    EXPECT_EQ(displayTexts[5], "Bereit");
    EXPECT_EQ(modes[0].ModeName, "A");
    EXPECT_EQ(ValuesOf(modes[0]), (Values{1, 20, 3, 4, 1, 0}));
}

TEST_F(StandardValues, SurplusGroupsFillTheSpareEntriesThenAreIgnored) {
    std::string bytes = DisplayLines;
    for (int k = 0; k < 25; ++k)
        bytes += Group("Mode " + std::to_string(k), k, 10 + k, 0, 1, 0, 0);
    Load(bytes);
    for (int k = 0; k < ModeTableSize; ++k) {
        EXPECT_EQ(modes[k].ModeName, "Mode " + std::to_string(k));
        EXPECT_EQ(modes[k].LeadTime(), k);
    }
}

TEST_F(StandardValues, OverlongLinesAreCutAndReadingGoesOn) {
    Load(std::string(300, 'B') + "\n" + DisplayLines.substr(DisplayLines.find('\n') + 1) +
         std::string(250, 'N') + "\n" + "70" + std::string(250, ' ') + "x\n80\n20\n1\n0\n1\n" +
         std::string(300, '9'));
    EXPECT_EQ(displayTexts[5], "BBBBBBBBBBBB");
    EXPECT_EQ(displayTexts[6], "Achtung");
    EXPECT_EQ(modes[0].ModeName, std::string(16, 'N'));
    EXPECT_EQ(ValuesOf(modes[0]), (Values{70, 80, 20, 1, 0, 1}));
    // The overlong last line has no line end: it names one group that the end cuts short.
    EXPECT_EQ(modes[1].ModeName, std::string(16, '9'));
    EXPECT_EQ(ValuesOf(modes[1]), (Values{0, 10, 0, 1, 0, 0}));
    EXPECT_EQ(modes[2].ModeName, "");
}

TEST_F(StandardValues, WhatCannotBeOpenedGivesTheBuiltInSet) {
    for (const std::string& path : {(dir.Path() / "missing").string(), dir.Path().string()}) {
        LoadStandardValuesFrom(path, modes, displayTexts);
        EXPECT_EQ(displayTexts,
                  (DisplayTexts{"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"}));
        const std::vector<std::pair<std::string, Values>> builtIn = {
            {"Standard A", {70, 80, 20, 1, 0, 0}},
            {"Standard B", {70, 60, 20, 1, 0, 0}},
            {"Standard C", {70, 40, 20, 1, 0, 0}},
            {"Zelto", {70, 30, 20, 5, 0, 0}},
        };
        for (int i = 0; i < ModeCount; ++i) {
            const auto& [name, values] =
                i < 4 ? builtIn[i] : std::pair<std::string, Values>{"", {0, 0, 0, 0, 0, 0}};
            EXPECT_EQ(modes[i].ModeName, name) << i;
            EXPECT_EQ(ValuesOf(modes[i]), values) << i;
            EXPECT_EQ(modes[i].ModeFlags, 0xD0) << i;
        }
        EXPECT_EQ(modes[ModeCount].ModeName, "former");
    }
}

TEST_F(StandardValues, ShowChangesOnlyTheRowsOfNamedModes) {
    PlainGrid grid;
    for (int row = 1; row <= ModeCount; ++row)
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            grid.SetCell(column, row, "old");
    grid.switches.fill(true);
    LoadStandardValuesFrom((dir.Path() / "missing").string(), modes, displayTexts);
    modes[2].FlagBits = {1, 0};
    modes[3].FlagBits = {0, 2};

    ShowStandardValues(modes, displayTexts, grid);

    const std::vector<std::vector<std::string>> shown = {
        {"", "", "VZ", "SZ", "NZ", "RP"},
        {"", "Standard A", "7.0", "8.0", "2.0", "1"},
        {"", "Standard B", "7.0", "6.0", "2.0", "1"},
        {"", "Standard C", "7.0", "4.0", "2.0", "1"},
        {"", "Zelto", "7.0", "3.0", "2.0", "5"},
        {"", "", "old", "old", "old", "old"},
    };
    for (int row = 0; row < static_cast<int>(shown.size()); ++row)
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            EXPECT_EQ(grid.Cell(column, row), shown[row][column]) << column << "," << row;
    EXPECT_EQ(grid.Cell(ColumnName, 16), "");
    EXPECT_EQ(grid.Cell(ColumnLead, 16), "old");
    const std::vector<bool> switchA = {false, false, true, false};
    const std::vector<bool> switchB = {false, false, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid.Switch(i), switchA[i]) << i;
        EXPECT_EQ(grid.Switch(16 + i), switchB[i]) << i;
    }
    for (int i = 4; i < ModeCount; ++i) {
        EXPECT_TRUE(grid.Switch(i)) << i;
        EXPECT_TRUE(grid.Switch(16 + i)) << i;
    }
}

TEST_F(StandardValues, ShowWithEmptyLabelsEmptiesTheHeaders) {
    PlainGrid grid;
    for (int column = ColumnLead; column <= ColumnRepetitions; ++column)
        grid.SetCell(column, 0, "old");
    Load("");
    ShowStandardValues(modes, displayTexts, grid);
    for (int column = ColumnLead; column <= ColumnRepetitions; ++column)
        EXPECT_EQ(grid.Cell(column, 0), "") << column;
}

// The report tells, line by line in the file's order, what each line put into the model.
TEST_F(StandardValues, TheReportTellsWhatEachLineGaveTheModel) {
    std::vector<StandardValuesLine> lines;
    LoadStandardValuesFrom(
        dir.Write("K7Std.txt", DisplayLines + "Mode\n7.5\n\n\n-1\n0\n2\n256\n" +
                                   Group(std::string(20, 'N'), 1, 20, 3, 4, 1, 0) + "\\\n"),
        modes, displayTexts, [&lines](const StandardValuesLine& line) { lines.push_back(line); });

    std::vector<StandardValueField> fields;
    for (const int k : DisplayTextFileOrder)
        fields.push_back({StandardValue::DisplayText, k});
    for (int entry = 0; entry < 3; ++entry)
        for (int value = static_cast<int>(StandardValue::ModeName);
             value <= static_cast<int>(StandardValue::SwitchB); ++value)
            fields.push_back({static_cast<StandardValue>(value), entry});
    ASSERT_EQ(lines.size(), fields.size());

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StandardValuesLine& line = lines[i];
        EXPECT_EQ(line.field, fields[i]) << i;
        const ModeEntry& mode = modes[line.field.index];
        switch (line.field.value) {
        case StandardValue::DisplayText:
            EXPECT_EQ(line.taken, displayTexts[line.field.index]) << i;
            break;
        case StandardValue::ModeName:
            EXPECT_EQ(line.taken, mode.ModeName) << i;
            break;
        case StandardValue::LeadTime:
            EXPECT_EQ(line.stored, mode.LeadTime()) << i;
            break;
        case StandardValue::ShotTime:
            EXPECT_EQ(line.stored, mode.ShotTime()) << i;
            break;
        case StandardValue::RunOnTime:
            EXPECT_EQ(line.stored, mode.RunOnTime()) << i;
            break;
        case StandardValue::Repetitions:
            EXPECT_EQ(line.stored, mode.Repetitions()) << i;
            break;
        case StandardValue::SwitchA:
            EXPECT_EQ(line.stored, mode.FlagBits[0]) << i;
            break;
        case StandardValue::SwitchB:
            EXPECT_EQ(line.stored, mode.FlagBits[1]) << i;
            break;
        }
    }
    // Line 11 is skipped after line 10 and line 12 read as empty; the last group has its
    // name line only.
    const std::vector<int> numbers = {9, 10, 12, 13, 14, 15, 16};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(lines[8 + i].line->number, numbers[i]) << i;
    EXPECT_EQ(lines[9].line->skippedEmptyLine, 11);
    EXPECT_EQ(lines[9].number->value, 7);
    EXPECT_EQ(lines[11].inField, 65535);
    EXPECT_EQ(lines[11].stored, 99);
    EXPECT_EQ(lines[15].decoded.text, std::string(20, 'N'));
    EXPECT_EQ(lines[15].taken, std::string(16, 'N'));
    EXPECT_EQ(lines[22].line->text, "\\");
    EXPECT_FALSE(lines[23].line);
}

} // namespace
