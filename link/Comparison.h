#pragma once

#include <vector>

#include "link/Transfers.h"
#include "model/ValueDifferences.h"

namespace qk7 {

// The settings of an image of the generation as a read-out gives them: on top of held,
// names without their filler.
UnitSettings SettingsAsRead(const UnitGeneration& generation, std::span<const std::uint8_t> image,
                            const UnitSettings& held);

// What a unit of the generation that holds `unit` holds after a sending of the grid by a
// tool that holds `tool`: the sending's conversions and limits. Every cell of the grid
// must be one the generation reads (FirstUnreadableCell).
UnitSettings SettingsAfterSending(const UnitGeneration& generation, const UnitSettings& tool,
                                  const Grid& grid, const UnitSettings& unit);

// What a read-out found against the grid.
struct Comparison {
    // The read-out's; GapInNames or NotANumber where a sending of the grid would stop
    // before it sends.
    TransferOutcome outcome;
    // The values a sending would change in the unit: wanted as the grid gives them,
    // kept as the unit holds them.
    std::vector<ValueDifference> differences;
};

// Reads the unit out and compares what it holds with what a sending of the grid would
// give it, so that no difference means a sending would change nothing. Changes neither
// the grid nor the settings.
Comparison CompareWithUnit(TransferContext& context);

} // namespace qk7
