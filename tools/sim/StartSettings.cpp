#include "StartSettings.h"

#include "model/StandardValues.h"

namespace qk7 {

UnitSettings StartSettings(const UnitGeneration& generation, const std::string& settingsFile) {
    // The standard values go through the grid as in the tool, which gives the switches
    // and the generation's conversions for free.
    UnitSettings unit;
    LoadStandardValuesFrom(settingsFile, unit.modes, unit.displayTexts);
    PlainGrid grid;
    ShowStandardValues(unit.modes, unit.displayTexts, grid);
    generation.convertGrid(generation, grid, unit);
    return unit;
}

} // namespace qk7
