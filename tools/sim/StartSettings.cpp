#include "StartSettings.h"

#include "link/Images.h"
#include "model/StandardValues.h"

UnitSettings StartSettings(Protocol protocol, const std::string& settingsFile) {
    // The standard values go through the grid as in the tool, which gives the switches
    // and the record protocol's conversions for free.
    UnitSettings unit;
    LoadStandardValuesFrom(settingsFile, unit.modes, unit.displayTexts);
    PlainGrid grid;
    ShowStandardValues(unit.modes, unit.displayTexts, grid);
    if (protocol == Protocol::Block) {
        for (int entry = 0; entry < ModeCount; ++entry)
            unit.modes[entry].ModeFlags = ModeFlagsFromSwitches(grid, entry);
    } else {
        SettingsImage image{};
        BuildSettingsImage(grid, unit.displayTexts, image);
        DecodeSettingsImage(image, image[SettingsCountOffset], unit.modes, unit.displayTexts);
    }
    return unit;
}
