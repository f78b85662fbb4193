#include "link/Comparison.h"

namespace qk7 {

UnitSettings SettingsAsRead(const UnitGeneration& generation, std::span<const std::uint8_t> image,
                            const UnitSettings& held) {
    UnitSettings settings = generation.decodeImage(image, held);
    TrimModeNames(settings.modes);
    return settings;
}

UnitSettings SettingsAfterSending(const UnitGeneration& generation, const UnitSettings& tool,
                                  const Grid& grid, const UnitSettings& unit) {
    PlainGrid converted = EditableContents(grid);
    UnitSettings sent = tool;
    generation.convertGrid(generation, converted, sent);
    return SettingsAsRead(generation, generation.imageToSend(sent, converted), unit);
}

Comparison CompareWithUnit(TransferContext& context) {
    Comparison comparison{ReadFromUnit(context), {}};
    TransferOutcome& outcome = comparison.outcome;
    if (outcome.result != TransferResult::Done) return comparison;
    if (RefuseSending(*outcome.generation, context.grid, outcome)) return comparison;
    const UnitSettings& unit = *outcome.read;
    const UnitSettings expected =
        SettingsAfterSending(*outcome.generation, context.settings, context.grid, unit);
    comparison.differences =
        DifferingValues(expected.modes, expected.displayTexts, unit.modes, unit.displayTexts);
    return comparison;
}

} // namespace qk7
