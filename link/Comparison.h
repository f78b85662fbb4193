#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/Transfers.h"
#include "model/ValueDifferences.h"

namespace qk7 {

// The settings of an image of the generation as a read-out gives them: on top of held,
// names without their filler.
UnitSettings SettingsAsRead(const UnitGeneration& generation, std::span<const std::uint8_t> image,
                            const UnitSettings& held);

// The image a sending of the grid by a tool that holds `tool` sends to a unit of the
// generation: the sending's conversions and limits. Every cell of the grid must be one the
// generation reads (FirstUnreadableCell).
std::vector<std::uint8_t> ImageAfterSending(const UnitGeneration& generation,
                                            const UnitSettings& tool, const Grid& grid);
// What a unit of the generation that holds `unit` holds after that sending.
UnitSettings SettingsAfterSending(const UnitGeneration& generation, const UnitSettings& tool,
                                  const Grid& grid, const UnitSettings& unit);

// A cell the unit gets otherwise than the grid gives it, as a value of the file: wanted as
// the grid gives it, kept as the unit gets it.
ValueDifference AsDifference(const CellChange& change);
// The value of the field as the grid gives it, where a sending gives the unit another;
// nullopt where it does not.
std::optional<std::string> TypedOtherwise(StandardValueField field,
                                          const std::vector<CellChange>& changes);

// The bytes of one field that the unit holds otherwise than a sending sets them.
struct ByteDifference {
    ImageField field;
    std::vector<std::uint8_t> sent;
    std::vector<std::uint8_t> held;
    bool operator==(const ByteDifference&) const = default;
};

// The bytes in hex, each two digits, a blank between: "80 81".
std::string HexBytes(std::span<const std::uint8_t> bytes);

// Each field of which a sending of `sent` sets a byte that the unit's image `held` holds
// otherwise, but the fields of the values named in `values` already.
std::vector<ByteDifference> DifferingBytes(const UnitGeneration& generation,
                                           std::span<const std::uint8_t> sent,
                                           std::span<const std::uint8_t> held,
                                           const std::vector<ValueDifference>& values);

// What a read-out found against the grid.
struct Comparison {
    // The read-out's; GapInNames or NotANumber where a sending of the grid would stop
    // before it sends. A dump that came whole but is unusable is compared by its bytes.
    TransferOutcome outcome;
    // The values the unit holds otherwise than the grid gives them: wanted as the grid
    // gives it (where a sending changes a value, as the grid shows it before), kept as the
    // unit holds it.
    std::vector<ValueDifference> differences;
    // The rest of what the unit holds otherwise than a sending sets it, byte for byte.
    std::vector<ByteDifference> bytes;

    bool Same() const { return differences.empty() && bytes.empty(); }
};

// Reads the unit out and compares what it holds with what the grid gives and a sending of
// it would send (the image to restore, where one is set for the unit's generation), so
// that no difference means that the unit holds what the grid says and a sending would
// change nothing. Changes neither the grid nor the settings.
Comparison CompareWithUnit(TransferContext& context);

} // namespace qk7
