#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "model/Grid.h"
#include "model/ModeColumns.h"
#include "model/ModeTable.h"
#include "text/TextFile.h"

namespace qk7 {

// The line of a mode group that fills ModeColumns[column], and the column a line fills.
constexpr StandardValue ModeGroupLine(std::size_t column) {
    return ModeColumns[column].line;
}
constexpr const ModeColumn& ColumnOf(StandardValue modeGroupLine,
                                     ColumnTable columns = ModeColumns) {
    return *std::ranges::find(columns, modeGroupLine, &ModeColumn::line);
}
// Each column fills a line of its own, and the names of the lines are those of the columns.
constexpr bool EachColumnHasItsOwnLine() {
    for (std::size_t column = 0; column < ModeColumns.size(); ++column)
        if (&ColumnOf(ModeGroupLine(column)) != &ModeColumns[column]) return false;
    return true;
}
static_assert(EachColumnHasItsOwnLine());
static_assert(ColumnOf(StandardValue::ModeName).kind == ColumnKind::Name);
static_assert(ColumnOf(StandardValue::LeadTime).value == SlotLeadTime);
static_assert(ColumnOf(StandardValue::ShotTime).value == SlotShotTime);
static_assert(ColumnOf(StandardValue::RunOnTime).value == SlotRunOnTime);
static_assert(ColumnOf(StandardValue::Repetitions).value == SlotRepetitions);
static_assert(ColumnOf(StandardValue::SwitchA).switchColumn == 0);
static_assert(ColumnOf(StandardValue::SwitchB).switchColumn == 1);

struct StandardValueField {
    StandardValue value;
    int index; // DisplayTexts index, or mode entry
    bool operator==(const StandardValueField&) const = default;
};

// The display texts in the order of the file's first eight lines.
constexpr std::array<int, 8> DisplayTextFileOrder = {5, 6, 7, 0, 1, 2, 3, 4};

// "display line 1 when ready", "mode 3 lead time in tenths", ...
std::string StandardValueName(StandardValueField field, ColumnTable columns = ModeColumns);
bool IsTextValue(StandardValue value);

// A decoded line read as a whole number: blanks, a sign, digits up to the first
// other character; 0 without digits. Wraps like a 32-bit int.
struct ScannedInteger {
    std::int32_t value = 0;
    std::size_t length = 0; // characters that made the number; 0 without digits
};
ScannedInteger ScanInteger(const std::string& text);

// What one line of the file became, as the loader reports it when asked.
struct StandardValuesLine {
    StandardValueField field{};
    std::optional<TextLine> line; // nullopt: the file had no line left
    DecodedLine decoded;
    std::string taken; // the decoded text, cut to the field's length
    // Number lines only: the number as read, in its field's width (16 bits; a switch is a
    // signed byte), and after the field's limits.
    std::optional<ScannedInteger> number;
    int inField = 0;
    int stored = 0;
};
using StandardValuesReport = std::function<void(const StandardValuesLine&)>;

// Whether a number line holds something that is no number, which gives 0.
bool IsNoNumber(const StandardValuesLine& line);

constexpr char StandardValuesFileName[] = "K7Std.txt";

// Resets modes 1..16 and the display texts, then fills them from StandardValuesFileName in
// the working directory, or from the built-in set when that file cannot be opened; false
// when the built-in set was taken. ModeFlags, FlagBits[2..7] and the spare entries 16..19
// are left alone.
bool LoadStandardValues(ModeTable& modes, DisplayTexts& displayTexts);

// The same from a file given by path; report, when given, hears of every line read.
bool LoadStandardValuesFrom(const std::string& path, ModeTable& modes, DisplayTexts& displayTexts,
                            const StandardValuesReport& report = {});

// The same from a file's bytes, which are there: no built-in set. A mode group has a line
// for each of the columns.
void ReadStandardValues(std::istream& in, ModeTable& modes, DisplayTexts& displayTexts,
                        const StandardValuesReport& report = {}, ColumnTable columns = ModeColumns);

// The display step of the standard-values command: headers, names, and the values
// and switches (from FlagBits) of named modes; rows of unnamed modes keep their values.
void ShowStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts, Grid& grid,
                        ColumnTable columns = ModeColumns);

} // namespace qk7
