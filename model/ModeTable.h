#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/ModeColumns.h"

namespace qk7 {

// The tool's copy of the control unit's settings. Texts are Windows-1252 bytes.

constexpr int ModeCount = 16;     // modes the unit offers, entries 0 to 15
constexpr int ModeTableSize = 20; // entries 16 to 19 only catch surplus standard-value groups

struct ModeEntry {
    std::array<std::uint16_t, ValueSlots> values{};
    std::array<std::uint8_t, 8>
        FlagBits{}; // [0] switch A, [1] switch B, as loaded from the standard values
    std::uint8_t ModeFlags = 0;
    std::string ModeName{}; // empty: the mode is not in use

    // Tenths of a second.
    std::uint16_t& LeadTime() { return values[SlotLeadTime]; }
    std::uint16_t LeadTime() const { return values[SlotLeadTime]; }
    std::uint16_t& ShotTime() { return values[SlotShotTime]; }
    std::uint16_t ShotTime() const { return values[SlotShotTime]; }
    std::uint16_t& RunOnTime() { return values[SlotRunOnTime]; }
    std::uint16_t RunOnTime() const { return values[SlotRunOnTime]; }
    std::uint16_t& Repetitions() { return values[SlotRepetitions]; }
    std::uint16_t Repetitions() const { return values[SlotRepetitions]; }

    bool operator==(const ModeEntry&) const = default;
};

using ModeTable = std::array<ModeEntry, ModeTableSize>;

// 0..4: labels of display lines 3+4 (lead, shot, run-on, repetitions, cycle counter);
// 5..7: display line 1 when ready, after the first and after the second start key press.
using DisplayTexts = std::array<std::string, 8>;

} // namespace qk7
