#pragma once

#include <optional>
#include <vector>

#include "link/Comparison.h"

namespace qk7 {

// One side of a comparison without a unit: a grid with the settings it is sent with, or
// the image of an entry of the history, which goes as it is to a unit of its generation.
struct SendingSide {
    PlainGrid grid;
    UnitSettings settings;
    std::optional<ImageToRestore> image{};
};

// A value as a side gives it, in the file's form, and as a unit gets it from a sending.
struct SideValue {
    std::string given;
    std::string sent;
    bool operator==(const SideValue&) const = default;
    bool BeyondRange() const { return given != sent; }
};

// A value that two sides give a unit otherwise, or that one gives beyond the unit's range.
struct SidesDifference {
    StandardValueField field;
    SideValue first;
    SideValue second;
    bool operator==(const SidesDifference&) const = default;
};

// What a sending of each side would give a unit of the generation, compared.
struct SidesComparison {
    const UnitGeneration* generation = nullptr;
    // Done, or why that side is not sent to such a unit (GapInNames, NotANumber,
    // OtherGeneration); then nothing else is compared.
    TransferOutcome first;
    TransferOutcome second;
    std::vector<SidesDifference> differences;
    std::vector<ByteDifference> bytes; // the rest, first's bytes as sent, then second's

    bool Same() const {
        return first.result == second.result && differences.empty() && bytes.empty();
    }
};

// The generations the sides are compared for: those whose image a side is, else all.
std::vector<const UnitGeneration*> GenerationsToCompare(const SendingSide& first,
                                                        const SendingSide& second);

SidesComparison CompareSendings(const UnitGeneration& generation, const SendingSide& first,
                                const SendingSide& second);
// The same for each generation they are compared for.
std::vector<SidesComparison> CompareSendings(const SendingSide& first, const SendingSide& second);

} // namespace qk7
