/*
 * Works out what two sides, each a grid with settings or a stored image, would give a unit, and
 * where they differ. Each side is first turned into the image a unit would get; both images are
 * then read back as settings and compared value by value, so that grids and stored images meet in
 * the same form. The bytes come last, because that step takes the value differences already named.
 */
#include "link/FileComparison.h"

#include <algorithm>

namespace qk7 {

namespace {

// What a sending of the side gives a unit of the generation, and the values it gives
// otherwise than the side says; the outcome says when it is not sent.
struct SideSending {
    TransferOutcome outcome;
    std::vector<std::uint8_t> image{};
    std::vector<CellChange> changes{};
};

SideSending SendingOf(const UnitGeneration& generation, const SendingSide& side) {
    SideSending sending{.outcome = {.generation = &generation}};
    if (side.image) {
        // The address is compared, so a stored image fits only the very UnitGeneration object it
        // points to.
        if (side.image->generation == &generation)
            sending.image = side.image->bytes;
        else
            sending.outcome.result = TransferResult::OtherGeneration;
        return sending;
    }
    // A refusal leaves the image empty, which CompareSendings takes as nothing to compare.
    if (RefuseSending(generation, side.grid, sending.outcome)) return sending;
    sending.image = ImageAfterSending(generation, side.settings, side.grid);
    sending.changes = SendingChanges(generation, side.grid);
    return sending;
}

// Given and sent are the same text unless the changes hold one typed otherwise for the field, so
// only such a change can make BeyondRange true.
SideValue ValueOfSide(StandardValueField field, const UnitSettings& sent,
                      const std::vector<CellChange>& changes) {
    std::string value = ValueOf(WithSwitchesOfFlags(sent.modes), sent.displayTexts, field);
    return {TypedOtherwise(field, changes).value_or(value), value};
}

} // namespace

std::vector<const UnitGeneration*> GenerationsToCompare(const SendingSide& first,
                                                        const SendingSide& second) {
    std::vector<const UnitGeneration*> named;
    for (const SendingSide* side : {&first, &second})
        if (side->image && std::ranges::find(named, side->image->generation) == named.end())
            named.push_back(side->image->generation);
    // One image is enough to limit the comparison to its generation, even when the other side is a
    // grid.
    if (!named.empty()) return named;
    for (const UnitGeneration& generation : UnitGenerations())
        named.push_back(&generation);
    return named;
}

SidesComparison CompareSendings(const UnitGeneration& generation, const SendingSide& first,
                                const SendingSide& second) {
    const SideSending one = SendingOf(generation, first);
    const SideSending other = SendingOf(generation, second);
    SidesComparison comparison{&generation, one.outcome, other.outcome, {}, {}};
    if (one.image.empty() || other.image.empty()) return comparison;

    const UnitSettings oneSent = SettingsAsRead(generation, one.image, {});
    const UnitSettings otherSent = SettingsAsRead(generation, other.image, {});
    std::vector<ValueDifference> named;
    // An entry named on either side is compared, so a mode that only one side has shows up too.
    for (const StandardValueField field : FieldsOf([&](int entry) {
             return !oneSent.modes[entry].ModeName.empty() ||
                    !otherSent.modes[entry].ModeName.empty();
         })) {
        SidesDifference difference{field, ValueOfSide(field, oneSent, one.changes),
                                   ValueOfSide(field, otherSent, other.changes)};
        // The given texts count as well: two sides that reach the unit as the same value still
        // differ if they were typed otherwise.
        if (difference.first == difference.second) continue;
        named.push_back({field, difference.first.sent, difference.second.sent});
        comparison.differences.push_back(std::move(difference));
    }
    comparison.bytes = DifferingBytes(generation, one.image, other.image, named);
    return comparison;
}

std::vector<SidesComparison> CompareSendings(const SendingSide& first, const SendingSide& second) {
    std::vector<SidesComparison> comparisons;
    for (const UnitGeneration* generation : GenerationsToCompare(first, second))
        comparisons.push_back(CompareSendings(*generation, first, second));
    return comparisons;
}

} // namespace qk7
