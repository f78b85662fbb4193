#pragma once

#include <string>

#include "Options.h"
#include "model/ModeTable.h"

// The modes and display texts a unit holds.
struct UnitSettings {
    ModeTable modes{};
    DisplayTexts displayTexts;
};

// What a unit holds before anything is sent to it: standard values, those of the file
// or the tool's built-in set when the path is empty, as the tool sends them to a unit
// of the protocol.
UnitSettings StartSettings(Protocol protocol, const std::string& settingsFile);
