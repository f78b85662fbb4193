/*
 * Checks how the text of a grid cell becomes the number a unit stores, in tenths for times and as
 * a plain count for repetitions. The table tests give LineValue a column and a text for one of two
 * generations. In its time columns the block generation refuses text that is not a plain decimal,
 * while the record generation makes some number of it. UnreadableCells collects such refusals over
 * a grid, and FirstUnreadableCell must agree with the front of that list. The last test compares
 * each generation's tables of limits and places with the value columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "link/UnitGeneration.h"

using namespace qk7;

namespace {

// Digits after the first decimal are cut, not rounded: 12.35 gives 123. The result is then kept
// within the column's limits, so an empty text counts as 0 and becomes 10 for the shot time. A
// value still negative after the cut goes to the upper limit, not the lower: -5 gives 999 as lead
// time, while -0.05 is cut to 0 first. Exponents too long for an integer type must still end at 0
// or at a limit.
TEST(LineValue, BlockReadsPlainDecimalsAndLimitsPerField) {
    struct Case {
        const char* text;
        int column;
        int tenths;
    };
    const Case cases[] = {
        {"12.35", ColumnLead, 123},
        {"0.7", ColumnLead, 7},
        {"99.9", ColumnLead, 999},
        {"100", ColumnLead, 999},
        {"-5", ColumnLead, 999},
        {"-0.05", ColumnLead, 0}, // truncated toward zero: not negative
        {"7000", ColumnShot, 9999},
        {"999.9", ColumnShot, 9999},
        {"0.5", ColumnShot, 10},
        {"9.9", ColumnRunOn, 99},
        {"10", ColumnRunOn, 99},
        {"", ColumnLead, 0},
        {"", ColumnShot, 10},
        {"", ColumnRunOn, 0},
        {".", ColumnLead, 0},
        {".5", ColumnLead, 5},
        {"5.", ColumnLead, 50},
        {"  +1.5  ", ColumnLead, 15},
        {"007.25", ColumnLead, 72},
        {"1e1", ColumnLead, 100},
        {"1E+1", ColumnLead, 100},
        {"25e-1", ColumnRunOn, 25},
        {"0.000000000000000001", ColumnLead, 0},
        {"1e-999999999999999999999", ColumnLead, 0},
        {"1e999999999999999999999", ColumnShot, 9999},
        {"-1e999999999999999999999", ColumnRunOn, 99},
        {"123456789012345678901234567890", ColumnLead, 999},
        {"0e99999", ColumnLead, 0},
        {"0.00012e5", ColumnLead, 120},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineValue(BlockGeneration(), c.column, c.text), c.tenths) << '"' << c.text << '"';
}

// A lone space is refused although an empty text counts as 0, and tabs are refused although spaces
// around a number are accepted.
TEST(LineValue, BlockRefusesAnythingButAPlainDecimal) {
    const char* cases[] = {"12,5", "abc", " ",   "-",   "+",    "1.2.3", "1e", "1e+",
                           "e5",   "1 2", "\t1", "1\t", "0x10", "1,0",   "5s"};
    // The refusal is an empty optional, which keeps it apart from a cell that really holds 0.
    for (const char* text : cases)
        EXPECT_EQ(LineValue(BlockGeneration(), ColumnLead, text), std::nullopt)
            << '"' << text << '"';
}

// Here unreadable text gives 1 instead of a refusal. Leading spaces and one sign are accepted, a
// trailing space or a decimal point is not. Negative counts go to the upper limit, so -3 gives 10.
// 2147483647 still fits 32 bits and is limited to 10; one more does not fit, counts as unreadable
// and gives 1.
TEST(LineValue, BlockRepetitionsAreAWholeNumberFromOneToTen) {
    const std::pair<const char*, int> cases[] = {
        {"", 1},    {"abc", 1}, {"0", 1},           {"1", 1},          {"5", 5},
        {"10", 10}, {"11", 10}, {"-3", 10},         {"+4", 4},         {"  7", 7},
        {"7 ", 1},  {"3.5", 1}, {"2147483647", 10}, {"2147483648", 1}, {"-2147483648", 10},
        {"+-4", 1},
    };
    for (const auto& [text, repetitions] : cases)
        EXPECT_EQ(LineValue(BlockGeneration(), ColumnRepetitions, text), repetitions)
            << '"' << text << '"';
}

// Unlike the block generation, a negative count goes to the lower limit, so -5 gives 1. A number
// too large for 32 bits gives 1 as well, not 99.
TEST(LineValue, RecordRepetitionsAreAWholeNumberFromOneToNinetyNine) {
    const std::pair<const char*, int> cases[] = {
        {"", 1},    {"x", 1},    {"0", 1},  {"-5", 1},          {"42", 42},
        {"99", 99}, {"150", 99}, {" 7", 7}, {"99999999999", 1},
    };
    for (const auto& [text, repetitions] : cases)
        EXPECT_EQ(LineValue(RecordGeneration(), ColumnRepetitions, text), repetitions)
            << '"' << text << '"';
}

// The record protocol reads every text as some number and keeps it in the unit's range.
TEST(LineValue, RecordTimesAreReadLenientlyAndLimited) {
    struct Case {
        const char* text;
        int column;
        int tenths;
    };
    // The comma works as a decimal point here. Text without a number counts as 0 and is raised to
    // the lower limit, as with "abc" giving 10 for the shot time; 25 makes 250 tenths and is held
    // at 199.
    const Case cases[] = {
        {"12,5", ColumnLead, 125}, {"0.5", ColumnLead, 10},  {"100", ColumnLead, 999},
        {"", ColumnShot, 10},      {"abc", ColumnShot, 10},  {"7000", ColumnShot, 9999},
        {"15", ColumnRunOn, 150},  {"25", ColumnRunOn, 199}, {"-3", ColumnRunOn, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineValue(RecordGeneration(), c.column, c.text), c.tenths)
            << '"' << c.text << '"';
}

// All of them, row by row, in named rows or not: the first is where a sending stops.
TEST(UnreadableCells, AreEveryValueCellTheGenerationRefuses) {
    PlainGrid grid;
    grid.SetCell(ColumnName, 1, "Duell");
    grid.SetCell(ColumnShot, 1, "abc");
    grid.SetCell(ColumnLead, 1, "7.5");
    grid.SetCell(ColumnRepetitions, 1, "x"); // a count is read as a single run
    grid.SetCell(ColumnLead, 4, "1,5");
    grid.SetCell(ColumnRunOn, 4, "5s");
    // The order is by row and then by column, and vector equality checks it too.
    const std::vector<CellProblem> expected = {
        {1, ColumnShot, "abc"}, {4, ColumnLead, "1,5"}, {4, ColumnRunOn, "5s"}};
    EXPECT_EQ(UnreadableCells(BlockGeneration(), grid), expected);
    EXPECT_EQ(FirstUnreadableCell(BlockGeneration(), grid), expected.front());
    EXPECT_EQ(UnreadableCells(RecordGeneration(), grid), std::vector<CellProblem>{});
    EXPECT_EQ(FirstUnreadableCell(RecordGeneration(), grid), std::nullopt);
}

// Each generation's limits and places in the image are found by the column: one for every
// value column, none for a column that holds no value.
TEST(UnitGenerations, LimitAndPlaceEveryValueColumnAndNoOther) {
    // A negative value index marks a column without a value, such as one that holds text.
    std::vector<int> valueColumns;
    for (const ModeColumn& column : ModeColumns)
        if (column.value >= 0) valueColumns.push_back(column.gridColumn);
    for (const UnitGeneration& generation : UnitGenerations()) {
        std::vector<int> limited;
        // Collected in the table's own order and compared as vectors, so a missing, extra or
        // misplaced column fails.
        for (const auto& [gridColumn, limits] : generation.limits)
            limited.push_back(gridColumn);
        EXPECT_EQ(limited, valueColumns) << generation.name;
        std::vector<int> placed;
        for (const auto& [gridColumn, place] : generation.places) {
            placed.push_back(gridColumn);
            EXPECT_TRUE(place.size == 1 || place.size == 2) << generation.name;
            // The last mode's value starts ModeCount - 1 strides after the first, and its last
            // byte must still lie inside the image.
            EXPECT_LE(place.offset + place.stride * (ModeCount - 1) + place.size,
                      generation.imageSize)
                << generation.name;
        }
        EXPECT_EQ(placed, valueColumns) << generation.name;
    }
}

} // namespace
