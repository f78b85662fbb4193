#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qk7 {

// The tool's copy of the control unit's settings. Texts are Windows-1252 bytes.

constexpr int ModeCount = 16;     // modes the unit offers, entries 0 to 15
constexpr int ModeTableSize = 20; // entries 16 to 19 only catch surplus standard-value groups

// Bits of the unit's flag byte.
enum ModeFlagBit : std::uint8_t {
    ModeFlagBuilt = 0x80,         // set in every flag byte the tool builds
    ModeFlagEndless = 0x40,       // switch column A
    ModeFlagTurningTarget = 0x10, // switch column B
};

struct ModeEntry {
    std::uint16_t LeadTime = 0;  // tenths of a second
    std::uint16_t ShotTime = 0;  // tenths of a second
    std::uint16_t RunOnTime = 0; // tenths of a second
    std::uint16_t Repetitions = 0;
    std::array<std::uint8_t, 8>
        FlagBits{}; // [0] switch A, [1] switch B, as loaded from the standard values
    std::uint8_t ModeFlags = 0;
    std::string ModeName{}; // empty: the mode is not in use
    bool operator==(const ModeEntry&) const = default;
};

using ModeTable = std::array<ModeEntry, ModeTableSize>;

// 0..4: labels of display lines 3+4 (lead, shot, run-on, repetitions, cycle counter);
// 5..7: display line 1 when ready, after the first and after the second start key press.
using DisplayTexts = std::array<std::string, 8>;

} // namespace qk7
