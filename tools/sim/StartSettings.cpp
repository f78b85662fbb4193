#include "StartSettings.h"

#include "link/Images.h"
#include "model/StandardValues.h"

namespace {

std::vector<std::uint8_t> BlockSettings(ModeTable modes, const DisplayTexts& displayTexts,
                                        const Grid& grid) {
    for (int entry = 0; entry < ModeCount; ++entry)
        modes[entry].ModeFlags = ModeFlagsFromSwitches(grid, entry);
    const BlockImage image = EncodeBlockImage(modes, displayTexts);
    return {image.begin(), image.end()};
}

std::vector<std::uint8_t> RecordSettings(const DisplayTexts& displayTexts, const Grid& grid) {
    SettingsImage image{};
    BuildSettingsImage(grid, displayTexts, image);
    return {image.begin(), image.end()};
}

} // namespace

std::vector<std::uint8_t> StartSettings(Protocol protocol, const std::string& settingsFile) {
    // The standard values go through the grid as in the tool, which gives the switches
    // and the record protocol's conversions for free.
    ModeTable modes{};
    DisplayTexts displayTexts;
    LoadStandardValuesFrom(settingsFile, modes, displayTexts);
    PlainGrid grid;
    ShowStandardValues(modes, displayTexts, grid);
    return protocol == Protocol::Block ? BlockSettings(modes, displayTexts, grid)
                                       : RecordSettings(displayTexts, grid);
}
