#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/Comparison.h"
#include "link/Transfers.h"

namespace qk7 {

// The mode (entry 0 to 15) a field of an image belongs to; nullopt for the display texts
// and the header.
std::optional<int> ModeOfField(const ImageField& field);

// The cells and switches of the rows (mode numbers 1 to 16).
void CopyModeRows(const Grid& from, const std::vector<int>& rows, Grid& to);

// A sending of only some modes of the grid to a unit: the image it sends, and what that
// changes in the unit.
struct ModesSending {
    std::vector<std::uint8_t> image;
    std::vector<ValueDifference> values{}; // wanted as the unit gets it, kept as it holds it
    std::vector<ByteDifference> bytes{};   // the rest, byte for byte
    // The grid's cells of the chosen modes that the unit gets otherwise than they stand.
    std::vector<CellChange> changes{};
    bool ChangesNothing() const { return values.empty() && bytes.empty(); }
};

// What a unit of the generation that holds the image `held` gets when the grid's rows
// `rows` (mode numbers 1 to 16) replace its modes: each byte of those modes as a sending
// of the grid sets it, and every other byte as the unit holds it, but the number of modes
// in use, which follows. nullopt when the unit could not take it (GapInNames, NotANumber),
// which the outcome then says.
std::optional<ModesSending> SendingOfModes(const UnitGeneration& generation,
                                           std::span<const std::uint8_t> held,
                                           const UnitSettings& tool, const Grid& grid,
                                           const std::vector<int>& rows, TransferOutcome& outcome);

} // namespace qk7
