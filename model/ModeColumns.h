#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "text/TextSlot.h"

namespace qk7 {

// The columns of a mode, in the order of a mode group of the standard-values file: what
// each holds, how it is shown, typed and kept. Everything that passes over a mode's
// columns reads this table.

// Bits of the unit's flag byte.
enum ModeFlagBit : std::uint8_t {
    ModeFlagBuilt = 0x80,         // set in every flag byte the tool builds
    ModeFlagEndless = 0x40,       // switch column A
    ModeFlagTurningTarget = 0x10, // switch column B
};

// The whole-number values of a mode (ModeEntry::values), by the slot their column names;
// a slot no column of the table in force names stays 0, and those after the real
// columns' are left for columns a test adds.
enum ValueSlot { SlotLeadTime, SlotShotTime, SlotRunOnTime, SlotRepetitions };
constexpr int ValueSlots = 8;

// The grid's columns: the mode number, then the cells of ModeColumns.
enum GridColumn {
    ColumnNumber = 0,
    ColumnName,
    ColumnLead,
    ColumnShot,
    ColumnRunOn,
    ColumnRepetitions
};

// A closed range of whole numbers (for a text: of its length).
struct ValueLimits {
    int low;
    int high;
};

enum class ColumnKind {
    Name,   // the mode's name, in the grid's name column
    Time,   // tenths of a second, shown as seconds with one decimal
    Count,  // a whole number
    Switch, // a switch box beside the grid
};

// What a character typed into a cell of the column becomes.
enum class KeyRule {
    Any,     // taken as typed
    Decimal, // a comma becomes the point
    Digits,  // digits and backspace only
};

// What a line of the standard-values file gives: a display text, or one of the lines of
// a mode group, which name the mode's columns.
enum class StandardValue {
    DisplayText,
    ModeName,
    LeadTime,
    ShotTime,
    RunOnTime,
    Repetitions,
    SwitchA,
    SwitchB
};

// A column's texts of its own, for a column that has no slots in the text table (one a
// test adds); a real column's come from the text table.
struct ColumnWords {
    const char* heading = "";
    const char* legend = "";
    const char* field = "";
};

// A column's texts in the text table: its heading on the page and in spreadsheets, its
// line in the main window's legend, which a value column's label begins, and the name of
// its value in a mode, as messages and lists of differences give it. A column without
// slots (one a test adds) has all 0 and gives its words instead.
struct ColumnTexts {
    TextSlot heading = TextLanguageName;
    TextSlot legend = TextLanguageName;
    TextSlot field = TextLanguageName;
};

struct ModeColumn {
    StandardValue line; // the line of a mode group it fills; names the column
    ColumnKind kind;
    int gridColumn;   // GridColumn of its cells; a switch: -1
    int switchColumn; // 0: A (endless), 1: B (turning target); else -1
    int value;        // Time and Count: its slot in ModeEntry::values; else -1
    KeyRule keys;
    ValueLimits file;     // what a line of the standard-values file is limited to
    const char* fileName; // the line's meaning, as qk7ctl check names it
    const char* key;      // its name in qk7ctl's JSON
    int header;           // DisplayTexts index of the label heading its grid column; else -1
    std::uint8_t flag;    // a switch: its bit in the unit's flag byte (ModeFlags); else 0
    double pageShare;     // the part of the printed page's width its column takes, beside
                          // the mode number's; together they fill it
    ColumnTexts texts{};
    ColumnWords words{};
};

inline constexpr int SwitchColumnCount = 2;

inline constexpr auto ModeColumns = std::to_array<ModeColumn>({
    {.line = StandardValue::ModeName,
     .kind = ColumnKind::Name,
     .gridColumn = ColumnName,
     .switchColumn = -1,
     .value = -1,
     .keys = KeyRule::Any,
     .file = {0, 16},
     .fileName = "name",
     .key = "name",
     .header = -1,
     .flag = 0,
     .pageShare = 0.25,
     .texts = {.heading = TextNameHeader, .legend = TextLegendName, .field = TextFieldName}},
    {.line = StandardValue::LeadTime,
     .kind = ColumnKind::Time,
     .gridColumn = ColumnLead,
     .switchColumn = -1,
     .value = SlotLeadTime,
     .keys = KeyRule::Decimal,
     .file = {0, 999},
     .fileName = "lead time in tenths",
     .key = "leadTime",
     .header = 0,
     .flag = 0,
     .pageShare = 0.12,
     .texts = {.heading = TextHeaderLeadTime,
               .legend = TextLegendLeadTime,
               .field = TextFieldLeadTime}},
    {.line = StandardValue::ShotTime,
     .kind = ColumnKind::Time,
     .gridColumn = ColumnShot,
     .switchColumn = -1,
     .value = SlotShotTime,
     .keys = KeyRule::Decimal,
     .file = {10, 9999},
     .fileName = "shot time in tenths",
     .key = "shotTime",
     .header = 1,
     .flag = 0,
     .pageShare = 0.12,
     .texts = {.heading = TextHeaderShotTime,
               .legend = TextLegendShotTime,
               .field = TextFieldShotTime}},
    {.line = StandardValue::RunOnTime,
     .kind = ColumnKind::Time,
     .gridColumn = ColumnRunOn,
     .switchColumn = -1,
     .value = SlotRunOnTime,
     .keys = KeyRule::Decimal,
     .file = {0, 99},
     .fileName = "run-on time in tenths",
     .key = "runOnTime",
     .header = 2,
     .flag = 0,
     .pageShare = 0.12,
     .texts = {.heading = TextHeaderRunOnTime,
               .legend = TextLegendRunOnTime,
               .field = TextFieldRunOnTime}},
    {.line = StandardValue::Repetitions,
     .kind = ColumnKind::Count,
     .gridColumn = ColumnRepetitions,
     .switchColumn = -1,
     .value = SlotRepetitions,
     .keys = KeyRule::Digits,
     .file = {1, 10},
     .fileName = "repetitions",
     .key = "repetitions",
     .header = 3,
     .flag = 0,
     .pageShare = 0.13,
     .texts = {.heading = TextHeaderRepetitions,
               .legend = TextLegendRepetitions,
               .field = TextFieldRepetitions}},
    {.line = StandardValue::SwitchA,
     .kind = ColumnKind::Switch,
     .gridColumn = -1,
     .switchColumn = 0,
     .value = -1,
     .keys = KeyRule::Any,
     .file = {0, 1},
     .fileName = "switch A, endless (0 or 1)",
     .key = "switchA",
     .header = -1,
     .flag = ModeFlagEndless,
     .pageShare = 0.10,
     .texts = {.heading = TextHeaderEndless,
               .legend = TextLegendSwitchA,
               .field = TextFieldSwitchA}},
    {.line = StandardValue::SwitchB,
     .kind = ColumnKind::Switch,
     .gridColumn = -1,
     .switchColumn = 1,
     .value = -1,
     .keys = KeyRule::Any,
     .file = {0, 1},
     .fileName = "switch B, turning target (0 or 1)",
     .key = "switchB",
     .header = -1,
     .flag = ModeFlagTurningTarget,
     .pageShare = 0.10,
     .texts = {.heading = TextHeaderTurningTarget,
               .legend = TextLegendSwitchB,
               .field = TextFieldSwitchB}},
});

// The columns in force: ModeColumns, or a table a test makes with a column of its own.
using ColumnTable = std::span<const ModeColumn>;

// The number column and a column for each of the table that has cells.
constexpr int GridColumnCount(ColumnTable columns) {
    return 1 + static_cast<int>(std::ranges::count_if(
                   columns, [](const ModeColumn& column) { return column.gridColumn >= 0; }));
}
inline constexpr int GridColumns = GridColumnCount(ModeColumns);

// The column whose cells are in the given grid column; nullptr for the number column.
const ModeColumn* ColumnAt(int gridColumn, ColumnTable columns = ModeColumns);

// A value of a time or count column as the grid shows it: 70 tenths -> "7.0", 5 -> "5".
std::string ShownValue(ColumnKind kind, int value);

} // namespace qk7
