#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/Grid.h"
#include "model/ModeTable.h"

namespace qk7 {

// The columns of a mode, in the order of a mode group of the standard-values file: what
// each holds, how it is shown, typed and kept. Everything that passes over a mode's
// columns reads this table.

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

struct ModeColumn {
    ColumnKind kind;
    int gridColumn;                  // GridColumn of its cells; a switch: -1
    int switchColumn;                // 0: A (endless), 1: B (turning target); else -1
    std::uint16_t ModeEntry::*value; // Time and Count; else nullptr
    KeyRule keys;
    ValueLimits file;     // what a line of the standard-values file is limited to
    const char* fileName; // the line's meaning, as qk7ctl check names it
    int header;           // DisplayTexts index of the label heading its grid column; else -1
    std::uint8_t flag;    // a switch: its bit in the unit's flag byte (ModeFlags); else 0
};

inline constexpr int SwitchColumnCount = 2;

inline constexpr std::array<ModeColumn, 7> ModeColumns{{
    {ColumnKind::Name, ColumnName, -1, nullptr, KeyRule::Any, {0, 16}, "name", -1, 0},
    {ColumnKind::Time,
     ColumnLead,
     -1,
     &ModeEntry::LeadTime,
     KeyRule::Decimal,
     {0, 999},
     "lead time in tenths",
     0,
     0},
    {ColumnKind::Time,
     ColumnShot,
     -1,
     &ModeEntry::ShotTime,
     KeyRule::Decimal,
     {10, 9999},
     "shot time in tenths",
     1,
     0},
    {ColumnKind::Time,
     ColumnRunOn,
     -1,
     &ModeEntry::RunOnTime,
     KeyRule::Decimal,
     {0, 99},
     "run-on time in tenths",
     2,
     0},
    {ColumnKind::Count,
     ColumnRepetitions,
     -1,
     &ModeEntry::Repetitions,
     KeyRule::Digits,
     {1, 10},
     "repetitions",
     3,
     0},
    {ColumnKind::Switch,
     -1,
     0,
     nullptr,
     KeyRule::Any,
     {0, 1},
     "switch A, endless (0 or 1)",
     -1,
     ModeFlagEndless},
    {ColumnKind::Switch,
     -1,
     1,
     nullptr,
     KeyRule::Any,
     {0, 1},
     "switch B, turning target (0 or 1)",
     -1,
     ModeFlagTurningTarget},
}};

// The column whose cells are in the given grid column; nullptr for the number column.
const ModeColumn* ColumnAt(int gridColumn);

// A value of a time or count column as the grid shows it: 70 tenths -> "7.0", 5 -> "5".
std::string ShownValue(ColumnKind kind, int value);

} // namespace qk7
